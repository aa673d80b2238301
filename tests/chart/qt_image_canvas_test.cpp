// The painted chart image: pixels of the markers, lines and labels.
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"

namespace dewvane {
namespace {

const QRgb kWhitePx = qRgb(255, 255, 255);
const QRgb kBluePx = qRgb(0, 0, 255);
const QRgb kGreenPx = qRgb(0, 128, 0);
const QRgb kBlackPx = qRgb(0, 0, 0);

struct Painted {
    AirState state;
    ChartTables tables;
    ChartWindow window;
    QImage image;

    Painted(const AirState& s, const Families& families, int scale = 1)
        : state(s), image(kImageWidth * scale, kImageHeight * scale, QImage::Format_RGB32)
    {
        image.setDevicePixelRatio(scale);
        image.fill(Qt::red); // anything the chart leaves unpainted shows up
        BuildPressureTables(tables, state.Patm, Calculation::Fitted);
        window.ZoomHalfWidth = 10;
        ZoomState zoom;
        ChartCaches caches;
        QtImageCanvas canvas(image);
        PsyChart(canvas, caches, tables, window, zoom, state, true, families);
    }

    QRgb At(int x, int y) const { return image.pixel(x, y); }
};

constexpr Families kNoFamilies{.T = false, .RH = false};

std::string Hex(QRgb p)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06x", p & 0xffffffu);
    return buf;
}

#define EXPECT_PIXEL(image, x, y, color) \
    EXPECT_EQ(Hex((image).pixel((x), (y))), Hex(color)) << "at (" << (x) << ", " << (y) << ")"

TEST(ImageCanvas, circle_is_a_blue_ring_filled_white_inside_its_box)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        QtImageCanvas canvas(image);
        canvas.Clear(40, 40);
        canvas.SetPenWidth(2);
        canvas.SetPenColor(kBlue);
        canvas.Ellipse(17, 17, 23, 23); // the marker box of a point at (20, 20)
    }
    // The outline runs through x 17..22 (the box's right and bottom edges are exclusive); the
    // 2-pixel pen straddles it.
    EXPECT_PIXEL(image, 16, 19, kBluePx);
    EXPECT_PIXEL(image, 23, 19, kBluePx);
    EXPECT_PIXEL(image, 19, 16, kBluePx);
    EXPECT_PIXEL(image, 20, 23, kBluePx);
    for (int x = 18; x <= 21; ++x) EXPECT_PIXEL(image, x, 19, kWhitePx);
    for (int y = 18; y <= 21; ++y) EXPECT_PIXEL(image, 19, y, kWhitePx);
    EXPECT_PIXEL(image, 15, 19, kWhitePx);
    EXPECT_PIXEL(image, 24, 19, kWhitePx);
    EXPECT_PIXEL(image, 0, 0, kWhitePx); // Clear paints the whole image
    EXPECT_PIXEL(image, 39, 39, kWhitePx);
}

// Circles are copies of pixels QPainter painted once; wherever they land, partly outside the
// image included, at whole and fractional pixel ratios, they are the pixels QPainter paints there.
TEST(ImageCanvas, circles_are_the_pixels_qpainter_draws_for_them_anywhere)
{
    struct Circle {
        int width, height, pen;
        Rgb color;
    };
    const Circle circles[] = {{6, 6, 2, kBlue}, {7, 5, 1, kPurple}, {12, 12, 3, kRed}};
    for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
        const int w = 64, h = 40;
        QImage striped(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio)),
                       QImage::Format_RGB32);
        for (int y = 0; y < striped.height(); ++y) {
            for (int x = 0; x < striped.width(); ++x)
                striped.setPixel(x, y, (x + 2 * y) % 5 ? qRgb(0, 128, 0) : qRgb(255, 255, 0));
        }
        striped.setDevicePixelRatio(ratio);
        for (const Circle& c : circles) {
            QImage viaCanvas = striped.copy();
            QImage viaPainter = striped.copy();
            QtImageCanvas canvas(viaCanvas);
            canvas.SetPenWidth(c.pen);
            canvas.SetPenColor(c.color);
            QPainter painter(&viaPainter);
            painter.setPen(QPen(QColor(c.color.r, c.color.g, c.color.b), c.pen, Qt::SolidLine,
                                Qt::FlatCap, Qt::MiterJoin));
            painter.setBrush(Qt::white);
            // Every position on a grid reaching past all four borders.
            for (int y = -c.height; y <= h; y += 3) {
                for (int x = -c.width; x <= w; x += 2) {
                    canvas.Ellipse(x, y, x + c.width, y + c.height);
                    painter.drawEllipse(QRect(QPoint(x, y), QPoint(x + c.width - 1, y + c.height - 1)));
                }
            }
            painter.end();
            EXPECT_TRUE(viaCanvas == viaPainter) << "ratio " << ratio << ", circle " << c.width << "x"
                                                 << c.height << " pen " << c.pen;
        }
    }
}

TEST(ImageCanvas, line_starts_on_its_first_point_and_stops_short_of_its_end_point)
{
    QImage image(40, 40, QImage::Format_RGB32);
    {
        QtImageCanvas canvas(image);
        canvas.Clear(40, 40);
        canvas.SetPenColor(kGreen);
        canvas.MoveTo(10, 20);
        canvas.LineTo(30, 20);
        canvas.MoveTo(30, 25); // the same line drawn the other way
        canvas.LineTo(10, 25);
    }
    for (int x = 10; x < 30; ++x) EXPECT_PIXEL(image, x, 20, kGreenPx);
    EXPECT_PIXEL(image, 30, 20, kWhitePx);
    EXPECT_PIXEL(image, 9, 20, kWhitePx);
    EXPECT_PIXEL(image, 20, 19, kWhitePx);
    EXPECT_PIXEL(image, 20, 21, kWhitePx);
    for (int x = 11; x <= 30; ++x) EXPECT_PIXEL(image, x, 25, kGreenPx);
    EXPECT_PIXEL(image, 10, 25, kWhitePx);
}

struct SlantCase {
    const char* name;
    int x0, y0, x1, y1;
    friend void PrintTo(const SlantCase& c, std::ostream* os) { *os << c.name; }
};

class ThinLineTest : public ::testing::TestWithParam<SlantCase> {};

// A one-pixel line is one pixel per step along its longer axis, each within half a pixel of the
// exact line, from its first point up to the pixel before its end; the pen colour and nothing
// else.
TEST_P(ThinLineTest, one_pixel_per_step_on_the_exact_line)
{
    const SlantCase& c = GetParam();
    QImage image(60, 60, QImage::Format_RGB32);
    {
        QtImageCanvas canvas(image);
        canvas.Clear(60, 60);
        canvas.SetPenColor(kGreen);
        canvas.MoveTo(c.x0, c.y0);
        canvas.LineTo(c.x1, c.y1);
    }
    const bool shallow = std::abs(c.x1 - c.x0) >= std::abs(c.y1 - c.y0);
    const int steps = shallow ? std::abs(c.x1 - c.x0) : std::abs(c.y1 - c.y0);
    int painted = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == kWhitePx) continue;
            ASSERT_EQ(Hex(p), Hex(kGreenPx)) << x << "," << y;
            ++painted;
            const double t = shallow ? double(x - c.x0) / (c.x1 - c.x0) : double(y - c.y0) / (c.y1 - c.y0);
            EXPECT_GE(t, 0) << x << "," << y;
            EXPECT_LT(t, 1) << x << "," << y;
            const double exact = shallow ? c.y0 + t * (c.y1 - c.y0) : c.x0 + t * (c.x1 - c.x0);
            EXPECT_LE(std::fabs((shallow ? y : x) - exact), 0.5) << x << "," << y;
        }
    }
    EXPECT_EQ(painted, steps);
    EXPECT_PIXEL(image, c.x0, c.y0, kGreenPx);
    EXPECT_PIXEL(image, c.x1, c.y1, kWhitePx);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ThinLineTest,
    ::testing::Values(SlantCase{"shallow_down_right", 5, 10, 50, 30},
                      SlantCase{"shallow_up_left", 50, 30, 5, 10},
                      SlantCase{"steep_up_right", 10, 55, 25, 3},
                      SlantCase{"steep_down_left", 25, 3, 10, 55},
                      SlantCase{"diagonal", 2, 2, 40, 40},
                      SlantCase{"vertical_up", 30, 50, 30, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageCanvas, thin_line_from_far_outside_crosses_the_image_on_its_exact_course)
{
    // From (-1000000, -1000000) to (1000000, 1000000): the diagonal through the image.
    QImage image(30, 30, QImage::Format_RGB32);
    {
        QtImageCanvas canvas(image);
        canvas.Clear(30, 30);
        canvas.SetPenColor(kRed);
        canvas.MoveTo(-1000000, -1000000);
        canvas.LineTo(1000000, 1000000);
        canvas.SetPenColor(kBlue);
        canvas.MoveTo(-2147483647, 20);
        canvas.LineTo(2147483647, 21);
    }
    for (int i = 0; i < 30; ++i) {
        if (i != 20 && i != 21) {
            EXPECT_PIXEL(image, i, i, qRgb(255, 0, 0));
        }
        EXPECT_PIXEL(image, i, i == 0 ? 1 : 0, kWhitePx);
    }
    int blue = 0;
    for (int x = 0; x < 30; ++x) blue += image.pixel(x, 20) == kBluePx || image.pixel(x, 21) == kBluePx;
    EXPECT_EQ(blue, 30);
}

TEST(ImageCanvas, labels_are_the_pixels_qpainter_draws_for_them)
{
    const char* labels[] = {"Tdb", "Tdp", "Twb", "100", "-40", "0.27", "-40.04", "0.8501",
                            "4.24609375", "57.404"};
    QImage striped(200, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) striped.setPixel(x, y, (x + y) % 3 ? qRgb(0, 128, 0) : qRgb(255, 0, 0));
    }
    for (const char* label : labels) {
        QImage viaCanvas = striped.copy();
        {
            QtImageCanvas canvas(viaCanvas);
            canvas.SetPenColor(kTeal);
            canvas.TextOut(7, 11, label);
            canvas.TextOut(190, -4, label); // cut by the right and top borders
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
            painter.drawText(QPoint(7, 11 + ascent), QString::fromLatin1(label));
            painter.drawText(QPoint(190, -4 + ascent), QString::fromLatin1(label));
        }
        EXPECT_TRUE(viaCanvas == viaPainter) << label;
    }
}

// The labels' pixels are kept between redraws; thousands of other labels in between (more than
// are kept, at two pixel ratios) change nothing about how a label is drawn again.
TEST(ImageCanvas, a_label_comes_out_the_same_after_thousands_of_others)
{
    for (const double ratio : {1.0, 2.0}) {
        QImage image(static_cast<int>(200 * ratio), static_cast<int>(40 * ratio), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        SpriteCaches sprites;
        const auto drawAlone = [&] {
            image.fill(Qt::white);
            QtImageCanvas canvas(image, sprites);
            canvas.TextOut(7, 11, "57.404");
            return image.copy();
        };
        const QImage first = drawAlone();
        {
            QtImageCanvas canvas(image, sprites);
            for (int i = 0; i < 6000; ++i) canvas.TextOut(7 + i % 3, 11, std::to_string(i));
        }
        EXPECT_TRUE(drawAlone() == first) << "ratio " << ratio;
    }
}

// A chart drawn with the sprites and caches kept from charts of other states, pressures and
// windows is the chart drawn with none kept.
TEST(ImageCanvas, kept_sprites_and_caches_draw_the_chart_drawn_without_them)
{
    const Families all{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};
    struct Chart {
        float patm, tdb;
        int halfWidth;
    };
    const Chart charts[] = {{101.325f, 24, 10}, {80, -10, 60}, {101.325f, 45, 25}, {120, 24, 10}};
    for (const double ratio : {1.0, 1.5, 2.0}) {
        SpriteCaches sprites;
        ChartCaches kept;
        const auto draw = [&](const Chart& c, SpriteCaches* keptSprites, ChartCaches& caches) {
            AirState state = StartupState();
            state.Patm = c.patm;
            state.Tdb = c.tdb;
            DerivePressureChain(state, Calculation::Fitted);
            ChartTables tables;
            BuildPressureTables(tables, state.Patm, Calculation::Fitted);
            ChartWindow window;
            window.ZoomHalfWidth = c.halfWidth;
            ZoomState zoom;
            QImage image(static_cast<int>(std::ceil(kImageWidth * ratio)),
                         static_cast<int>(std::ceil(kImageHeight * ratio)), QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            {
                std::optional<QtImageCanvas> canvas;
                if (keptSprites) canvas.emplace(image, *keptSprites);
                else canvas.emplace(image);
                PsyChart(*canvas, caches, tables, window, zoom, state, true, all);
            }
            return image;
        };
        for (std::size_t i = 0; i < std::size(charts); ++i) {
            const QImage withKept = draw(charts[i], &sprites, kept);
            ChartCaches none;
            EXPECT_TRUE(withKept == draw(charts[i], nullptr, none))
                << "ratio " << ratio << ", chart " << i;
        }
        // The first chart again, after the others.
        ChartCaches none;
        EXPECT_TRUE(draw(charts[0], &sprites, kept) == draw(charts[0], nullptr, none))
            << "ratio " << ratio << ", first chart again";
    }
}

TEST(ImageCanvas, text_is_black_on_white_with_its_top_left_at_the_point)
{
    QImage image(60, 30, QImage::Format_RGB32);
    {
        QtImageCanvas canvas(image);
        canvas.Clear(60, 30);
        canvas.SetPenColor(kGreen);
        canvas.SetPenWidth(1);
        for (int y = 0; y < 30; ++y) {
            canvas.MoveTo(0, y);
            canvas.LineTo(60, y);
        }
        canvas.TextOut(10, 10, "88");
    }
    int black = 0, white = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == kBlackPx) ++black;
            if (p == kWhitePx) ++white;
            // Nothing of the text lies above or left of its corner.
            if (x < 10 || y < 10) {
                EXPECT_EQ(p, kGreenPx) << x << "," << y;
            } else if (p != kGreenPx) {
                EXPECT_TRUE(p == kBlackPx || p == kWhitePx) << Hex(p) << " at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(black, 10);  // glyphs in the font's colour, not the green pen's
    EXPECT_GT(white, 20);  // the opaque background
    EXPECT_EQ(image.pixel(10, 10), kWhitePx);
}

TEST(ImageCanvas, coordinates_far_outside_the_image_are_clipped)
{
    QImage image(50, 50, QImage::Format_RGB32);
    {
        QtImageCanvas canvas(image);
        canvas.Clear(50, 50);
        canvas.SetPenWidth(2);
        canvas.SetPenColor(kBlue);
        // A line from a point far out to the left edge passes through the image on y = 25.
        canvas.MoveTo(-2147483647, 25);
        canvas.LineTo(2147483647, 25);
        canvas.Ellipse(2147483640, 0, 2147483647, 6);
        canvas.TextOut(-2147483647, 10, "x");
    }
    EXPECT_PIXEL(image, 0, 25, kBluePx);
    EXPECT_PIXEL(image, 49, 25, kBluePx);
    EXPECT_PIXEL(image, 25, 10, kWhitePx);
}

TEST(ChartImage, dew_point_marker_is_a_blue_ring_white_inside)
{
    // 20 °C at 80 %: the dew point, about 16.4 °C, lies inside the window 10..30 °C.
    AirState state = StartupState();
    state.RH = 80;
    DeriveFromTdbRH(state, Calculation::Fitted);
    const Painted p(state, kNoFamilies);
    const Pixel d = ChartToPixel(p.window, state.Tdp, state.AH);
    ASSERT_GT(d.x, 10);
    ASSERT_LT(d.x, 540);
    // The guide runs right from the centre; the left half of the circle is open.
    EXPECT_PIXEL(p.image, d.x - 2, d.y - 1, kWhitePx);
    EXPECT_PIXEL(p.image, d.x - 2, d.y, kWhitePx);
    EXPECT_PIXEL(p.image, d.x - 1, d.y - 2, kWhitePx);
    EXPECT_PIXEL(p.image, d.x - 1, d.y + 1, kWhitePx);
    EXPECT_PIXEL(p.image, d.x - 4, d.y - 1, kBluePx);
    EXPECT_PIXEL(p.image, d.x - 1, d.y - 4, kBluePx);
    EXPECT_PIXEL(p.image, d.x - 1, d.y + 3, kBluePx);
    EXPECT_PIXEL(p.image, d.x - 6, d.y, kWhitePx);
    EXPECT_PIXEL(p.image, d.x + 20, d.y, kBluePx); // the guide to the right edge
}

TEST(ChartImage, temperature_line_at_25C_is_a_one_pixel_green_column)
{
    const Painted p(StartupState(), Families{});
    // 25 °C: x = 15 × 27.5 = 412. Below the 10 % curve (y ≈ 445) nothing else crosses it.
    for (int y = 450; y < 480; ++y) {
        EXPECT_PIXEL(p.image, 412, y, kGreenPx);
        EXPECT_PIXEL(p.image, 411, y, kWhitePx);
        EXPECT_PIXEL(p.image, 413, y, kWhitePx);
    }
    // The baseline; each temperature line starts on it and covers its pixel.
    EXPECT_PIXEL(p.image, 411, 480, kBlackPx);
    EXPECT_PIXEL(p.image, 412, 480, kGreenPx);
    EXPECT_PIXEL(p.image, 576, 496, kWhitePx); // the whole image was cleared
}

TEST(ChartImage, device_pixel_ratio_2_keeps_chart_pixel_coordinates)
{
    const Painted p(StartupState(), Families{}, 2);
    ASSERT_EQ(p.image.width(), 2 * 577);
    // The one-pixel line at chart x 412 is two device pixels wide at device x 824.
    for (int y = 2 * 450; y < 2 * 480; ++y) {
        int green = 0;
        for (int x = 816; x <= 832; ++x) green += p.image.pixel(x, y) == kGreenPx;
        EXPECT_EQ(green, 2) << "row " << y;
        EXPECT_PIXEL(p.image, 824, y, kGreenPx);
    }
    EXPECT_PIXEL(p.image, 2 * 577 - 1, 2 * 497 - 1, kWhitePx);
}

struct ExtremeCase {
    const char* name;
    int scale; // device pixel ratio
    friend void PrintTo(const ExtremeCase& c, std::ostream* os) { *os << c.name; }
};

class ExtremeChartTest : public ::testing::TestWithParam<ExtremeCase> {};

// The hottest saturated state at the least accepted pressure, right of a cold window: its marks
// and lines lie millions of pixels outside; the painting clips them and draws the window's own
// lines as usual.
TEST_P(ExtremeChartTest, state_far_outside_the_window_paints_and_clips)
{
    const int scale = GetParam().scale;
    AirState state;
    state.Patm = 31.19783f;
    state.Tdb = 70;
    state.RH = 100;
    DerivePressureChain(state, Calculation::Fitted);
    ChartTables tables;
    BuildPressureTables(tables, state.Patm, Calculation::Fitted);
    ChartWindow window;
    window.ZoomHalfWidth = 5;
    window.WinCentre = -35;
    ZoomState zoom;
    QImage image(kImageWidth * scale, kImageHeight * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::red);
    {
        ChartCaches caches;
        QtImageCanvas canvas(image);
        PsyChart(canvas, caches, tables, window, zoom, state, false,
                 Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true});
    }
    ASSERT_EQ(window.WinRight, 10);
    EXPECT_GT(ChartToPixel(window, state.Tdb, state.AH).x, 4000);
    EXPECT_LT(ChartToPixel(window, state.Tdb, state.AH).y, -1000000);
    // Cleared everywhere, and the -35 °C temperature line stands at x = 5 × 55 = 275.
    EXPECT_PIXEL(image, 0, image.height() - 1, kWhitePx);
    EXPECT_PIXEL(image, 275 * scale, 470 * scale, kGreenPx);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ExtremeChartTest,
                         ::testing::Values(ExtremeCase{"ratio1", 1}, ExtremeCase{"ratio2", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane

int main(int argc, char** argv)
{
    // Headless also when the test list is collected at build time, outside CTest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
