// The chart image at device pixel ratios other than 1: lines and labels written straight into
// the pixels are where QPainter's aliased drawing puts them, segment by segment and label by
// label, and a line drawn again over labels comes out as if drawn in full.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "air_state.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

const QRgb kWhitePx = qRgb(255, 255, 255);

QImage Blank(int chartW, int chartH, double ratio)
{
    QImage image(static_cast<int>(std::ceil(chartW * ratio)), static_cast<int>(std::ceil(chartH * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Pixels where the images differ; each must have its colour within `reach` device pixels in the
// other image (a boundary pixel decided the other way), else `stray` counts it.
int Differing(const QImage& a, const QImage& b, int* stray, int reach = 1)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            ++count;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px < 0 || py < 0 || px >= a.width() || py >= a.height()) continue;
                    near = b.pixel(px, py) == a.pixel(x, y) || a.pixel(px, py) == b.pixel(x, y);
                }
            *stray += !near;
        }
    return count;
}

struct RatioCase {
    std::string name;
    double ratio;
    friend void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }
};

const auto kRatios = ::testing::Values(RatioCase{"ratio1_25", 1.25}, RatioCase{"ratio1_5", 1.5},
                                       RatioCase{"ratio2", 2}, RatioCase{"ratio3", 3});
const auto kRatioName = [](const auto& info) { return info.param.name; };

class RatioLines : public ::testing::TestWithParam<RatioCase> {};

// Each segment inside the image alone against QPainter's: horizontal and vertical ones pixel for
// pixel, slanted ones but for a few boundary pixels, each next to its colour.
TEST_P(RatioLines, every_segment_covers_the_pixels_qpainter_covers)
{
    const double ratio = GetParam().ratio;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coord(1, 39);
    for (int i = 0; i < 300; ++i) {
        const int x0 = coord(random), y0 = coord(random);
        const int x1 = i % 3 == 1 ? x0 : coord(random);
        const int y1 = i % 3 == 0 ? y0 : coord(random);
        QImage direct = Blank(40, 40, ratio);
        {
            QtImageCanvas canvas(direct);
            canvas.SetPenColor(kTeal);
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
        }
        QImage painted = Blank(40, 40, ratio);
        {
            QPainter painter(&painted);
            painter.setPen(QPen(QColor(0, 128, 128), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.drawLine(QPoint(x0, y0), QPoint(x1, y1));
        }
        int stray = 0;
        const int differing = Differing(direct, painted, &stray);
        const std::string segment = "(" + std::to_string(x0) + ", " + std::to_string(y0) + ") to (" +
                                    std::to_string(x1) + ", " + std::to_string(y1) + ")";
        if (x0 == x1 || y0 == y1) {
            EXPECT_EQ(differing, 0) << segment;
        } else {
            const double steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) * ratio;
            // Centres that lie exactly on a slanted edge are decided by QPainter's fixed-point
            // arithmetic; they are at most one in two steps.
            EXPECT_LE(differing, 2 + steps / 2) << segment;
        }
        EXPECT_EQ(stray, 0) << segment;
    }
}

// Labels at every phase of the ratio are QPainter's own pixels.
TEST_P(RatioLines, labels_are_the_pixels_qpainter_draws_for_them)
{
    const double ratio = GetParam().ratio;
    const char* labels[] = {"Tdb", "100", "-40", "0.27", "-40.04", "57.404"};
    for (const char* label : labels)
        for (int x = 7; x < 11; ++x) {
            QImage striped = Blank(80, 30, ratio);
            for (int y = 0; y < striped.height(); ++y)
                for (int px = 0; px < striped.width(); ++px)
                    if ((px + y) % 3) striped.setPixel(px, y, qRgb(0, 128, 0));
            QImage viaCanvas = striped.copy();
            {
                QtImageCanvas canvas(viaCanvas);
                canvas.TextOut(x, x + 1, label);
                canvas.TextOut(74, -3, label); // cut by the right and top borders
            }
            QImage viaPainter = striped.copy();
            {
                QPainter painter(&viaPainter);
                QFont font = DefaultChartFont();
                font.setStyleStrategy(QFont::NoAntialias);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.setBackground(Qt::white);
                painter.setBackgroundMode(Qt::OpaqueMode);
                const int ascent = QFontMetrics(font).ascent();
                painter.drawText(QPoint(x, x + 1 + ascent), QString::fromLatin1(label));
                painter.drawText(QPoint(74, -3 + ascent), QString::fromLatin1(label));
            }
            EXPECT_TRUE(viaCanvas == viaPainter) << label << " at x " << x;
        }
}

RecordingCanvas Record(const Families& families, int halfWidth)
{
    const AirState state = StartupState();
    ChartTables tables;
    BuildPressureTables(tables, state.Patm, Calculation::Fitted);
    ChartWindow window;
    window.ZoomHalfWidth = halfWidth;
    ZoomState zoom;
    RecordingCanvas recording;
    ChartCaches caches;
    PsyChart(recording, caches, tables, window, zoom, state, true, families);
    return recording;
}

// Plays the calls on `canvas`; with `toggle`, a change of the pen's colour and back before
// every line, which changes no pixel but makes every line be drawn in full.
void Replay(const RecordingCanvas& recording, Canvas& canvas, bool toggle)
{
    Rgb pen = kBlack;
    for (const CanvasCall& c : recording.calls()) {
        switch (c.kind) {
        case CanvasCall::Kind::Clear: canvas.Clear(c.a, c.b); break;
        case CanvasCall::Kind::PenColor: pen = c.color; canvas.SetPenColor(c.color); break;
        case CanvasCall::Kind::PenWidth: canvas.SetPenWidth(c.a); break;
        case CanvasCall::Kind::MoveTo: canvas.MoveTo(c.a, c.b); break;
        case CanvasCall::Kind::LineTo:
            if (toggle) {
                canvas.SetPenColor(pen == kBlack ? kRed : kBlack);
                canvas.SetPenColor(pen);
            }
            canvas.LineTo(c.a, c.b);
            break;
        case CanvasCall::Kind::Ellipse: canvas.Ellipse(c.a, c.b, c.c, c.d); break;
        case CanvasCall::Kind::TextOut: canvas.TextOut(c.a, c.b, c.text); break;
        }
    }
}

const Families kAll{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};

class RatioChart : public ::testing::TestWithParam<RatioCase> {};

TEST_P(RatioChart, line_drawn_again_over_labels_is_the_line_drawn_in_full)
{
    const double ratio = GetParam().ratio;
    const RecordingCanvas recording = Record(kAll, 60);
    QImage again = Blank(kImageWidth, kImageHeight, ratio);
    QImage full = Blank(kImageWidth, kImageHeight, ratio);
    {
        QtImageCanvas canvas(again);
        Replay(recording, canvas, false);
    }
    {
        QtImageCanvas canvas(full);
        Replay(recording, canvas, true);
    }
    EXPECT_TRUE(again == full);
}

// The whole chart against the chart QPainter paints from the same calls, also where lines leave
// the image: the same pixels but for a few on the boundaries of slanted lines, each within two
// device pixels of its colour (a lone pixel or two of the shortest segments may be decided
// otherwise).
TEST_P(RatioChart, whole_chart_is_the_chart_qpainter_paints)
{
    const double ratio = GetParam().ratio;
    const RecordingCanvas recording = Record(kAll, 60);
    QImage direct = Blank(kImageWidth, kImageHeight, ratio);
    {
        QtImageCanvas canvas(direct);
        Replay(recording, canvas, false);
    }
    QImage painted = Blank(kImageWidth, kImageHeight, ratio);
    {
        QPainter painter(&painted);
        QFont font = DefaultChartFont();
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setBackground(Qt::white);
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBrush(Qt::white);
        const int ascent = QFontMetrics(font).ascent();
        QPen pen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        QPoint at;
        for (const CanvasCall& c : recording.calls()) {
            switch (c.kind) {
            case CanvasCall::Kind::Clear: painter.fillRect(QRect(0, 0, c.a, c.b), Qt::white); break;
            case CanvasCall::Kind::PenColor: pen.setColor(QColor(c.color.r, c.color.g, c.color.b)); break;
            case CanvasCall::Kind::PenWidth: pen.setWidth(c.a); break;
            case CanvasCall::Kind::MoveTo: at = QPoint(c.a, c.b); break;
            case CanvasCall::Kind::LineTo:
                painter.setPen(pen);
                painter.drawLine(at, QPoint(c.a, c.b));
                at = QPoint(c.a, c.b);
                break;
            case CanvasCall::Kind::Ellipse:
                painter.setPen(pen);
                painter.drawEllipse(QRect(QPoint(c.a, c.b), QPoint(c.c - 1, c.d - 1)));
                break;
            case CanvasCall::Kind::TextOut:
                painter.setPen(Qt::black);
                painter.drawText(QPoint(c.a, c.b + ascent), QString::fromStdString(c.text));
                break;
            }
        }
    }
    int stray = 0;
    const int differing = Differing(direct, painted, &stray, 2);
    EXPECT_LT(differing, direct.width() * direct.height() / 500);
    EXPECT_LE(stray, 2);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RatioLines, kRatios, kRatioName);
INSTANTIATE_TEST_SUITE_P(Ratios, RatioChart, kRatios, kRatioName);

// At ratio 1 lines keep their one-pixel-per-step rule, which is not QPainter's; only the
// redrawing of lines is checked there.
class RatioOneChart : public RatioChart {};
TEST_P(RatioOneChart, line_drawn_again_over_labels_is_the_line_drawn_in_full)
{
    const RecordingCanvas recording = Record(kAll, 60);
    QImage again = Blank(kImageWidth, kImageHeight, 1);
    QImage full = Blank(kImageWidth, kImageHeight, 1);
    {
        QtImageCanvas canvas(again);
        Replay(recording, canvas, false);
    }
    {
        QtImageCanvas canvas(full);
        Replay(recording, canvas, true);
    }
    EXPECT_TRUE(again == full);
}
INSTANTIATE_TEST_SUITE_P(Ratios, RatioOneChart, ::testing::Values(RatioCase{"ratio1", 1}), kRatioName);

} // namespace
} // namespace dewvane
