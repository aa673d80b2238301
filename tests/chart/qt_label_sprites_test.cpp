// Labels written from kept sprites are QPainter's own pixels at every ratio, wherever they fall
// and whatever lies under them, also after the cache has let sprites go; a redraw of the same
// chart paints no label again.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_scene.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"
#include "qt_label_sprites.h"
#include "qt_sprite_caches.h"

namespace dewvane {
namespace {

QFont AliasedChartFont()
{
    QFont font = DefaultChartFont();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Green and red stripes with white and black pixels among them: a blended pixel of a label's
// edge shows over each.
QImage Striped(int chartW, int chartH, double ratio)
{
    QImage image(static_cast<int>(std::ceil(chartW * ratio)), static_cast<int>(std::ceil(chartH * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const QRgb colours[] = {qRgb(0, 128, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 0),
                            qRgb(255, 255, 255)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, colours[(x + 2 * y) % 5]);
    return image;
}

void PaintLabel(QImage& image, int x, int y, const std::string& text)
{
    QPainter painter(&image);
    const QFont font = AliasedChartFont();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBackground(Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), QString::fromStdString(text));
}

std::string RandomLabel(std::mt19937& random)
{
    static const char* const kWords[] = {"Tdb", "Tdp", "Twb", "kPa", "g/kg", "%", "RH", "kJ/kg"};
    std::uniform_int_distribution<int> kind(0, 3), digits(1, 6), digit(0, 9), word(0, 7);
    if (kind(random) == 0) return kWords[word(random)];
    std::string text = kind(random) == 0 ? "-" : "";
    const int n = digits(random);
    for (int i = 0; i < n; ++i) {
        if (i == 2 && n > 3) text += '.';
        text += static_cast<char>('0' + digit(random));
    }
    return text;
}

// Where two images of one size first differ, for a failure's message.
std::string FirstDifference(const QImage& got, const QImage& expected)
{
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            if (got.pixel(x, y) != expected.pixel(x, y))
                return "device pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       QString::number(got.pixel(x, y), 16).toStdString() + ", QPainter's " +
                       QString::number(expected.pixel(x, y), 16).toStdString();
    return "no pixel differs";
}

struct RatioCase {
    std::string name;
    double ratio;
    friend void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }
};

class LabelsLikeQPainter : public ::testing::TestWithParam<RatioCase> {};
class LabelSpritesAtRatio : public ::testing::TestWithParam<RatioCase> {};

// Random labels at random points, some cut by the image's borders, drawn one over another; texts
// repeat at other phases, so that kept sprites are written again.
TEST_P(LabelsLikeQPainter, random_labels_are_the_pixels_qpainter_draws)
{
    const double ratio = GetParam().ratio;
    std::mt19937 random(23);
    std::uniform_int_distribution<int> px(-30, 130), py(-12, 52);
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i) texts.push_back(RandomLabel(random));
    std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);

    SpriteCaches sprites;
    QImage viaCanvas = Striped(120, 50, ratio);
    QImage viaPainter = viaCanvas.copy();
    for (int i = 0; i < 300; ++i) {
        const std::string& text = texts[pick(random)];
        const int x = px(random), y = py(random);
        {
            QtImageCanvas canvas(viaCanvas, sprites);
            canvas.TextOut(x, y, text);
        }
        PaintLabel(viaPainter, x, y, text);
        ASSERT_TRUE(viaCanvas == viaPainter) << '"' << text << "\" at (" << x << ", " << y << "), label " << i << ": "
                                                << FirstDifference(viaCanvas, viaPainter);
    }
}

// Under a cap that holds a few labels, sprites are let go and painted again: a label drawn again
// is the label drawn before, pixel for pixel, over the same background.
TEST_P(LabelSpritesAtRatio, labels_drawn_again_after_eviction_are_exact)
{
    const double ratio = GetParam().ratio;
    const int period = SpritePeriodOf(ratio);
    ASSERT_NE(period, 0);
    LabelSprites labels(AliasedChartFont(), ratio, period, 64 << 10);
    const QImage background = Striped(120, 50, ratio);
    const auto draw = [&](QImage& image, int x, int y, const std::string& text) {
        labels.Write({.bits = image.bits(), .stride = image.bytesPerLine(), .width = image.width(),
                      .height = image.height()},
                     x, y, text);
    };
    QImage scratch = background.copy();
    std::mt19937 random(5);
    std::uniform_int_distribution<int> px(-10, 100), py(-5, 40);
    for (int round = 0; round < 20; ++round) {
        const int x = px(random), y = py(random);
        const std::string text = RandomLabel(random);
        QImage first = background.copy();
        draw(first, x, y, text);
        for (int i = 0; i < 200; ++i) draw(scratch, px(random), py(random), std::to_string(1000 + i));
        QImage again = background.copy();
        draw(again, x, y, text);
        ASSERT_TRUE(again == first) << '"' << text << "\" at (" << x << ", " << y << "): "
                                    << FirstDifference(again, first);
    }
    EXPECT_GT(labels.Painted(), 20u * 200u) << "the cap let no sprite go";
}

// At 3.3, ratio·x rounds differently at different x, and a label painted once is not QPainter's
// label at every point: it is left out here, and its sprites are checked against themselves.
INSTANTIATE_TEST_SUITE_P(Ratios, LabelsLikeQPainter,
                         ::testing::Values(RatioCase{"ratio1", 1}, RatioCase{"ratio1_25", 1.25},
                                           RatioCase{"ratio1_5", 1.5}, RatioCase{"ratio2", 2},
                                           RatioCase{"ratio2_02414", 2.02414}, RatioCase{"ratio3", 3}),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Ratios, LabelSpritesAtRatio,
                         ::testing::Values(RatioCase{"ratio1", 1}, RatioCase{"ratio1_25", 1.25},
                                           RatioCase{"ratio1_5", 1.5}, RatioCase{"ratio2", 2},
                                           RatioCase{"ratio3", 3}, RatioCase{"ratio3_3", 3.3}),
                         [](const auto& info) { return info.param.name; });

// Sprites are painted near their image's corner whatever their anchor: at these ratios QPainter
// paints a label whole periods away as the same pixels moved by whole device pixels.
TEST_P(LabelsLikeQPainter, label_painted_whole_periods_away_is_the_same_pixels_moved)
{
    const double ratio = GetParam().ratio;
    const int period = SpritePeriodOf(ratio);
    if (period == 0) GTEST_SKIP() << "QPainter draws labels at this ratio";
    const int step = static_cast<int>(ratio * period);
    const auto paint = [&](int x, int y, const std::string& text) {
        QImage image(static_cast<int>(std::ceil(260 * ratio)), static_cast<int>(std::ceil(120 * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        PaintLabel(image, x, y, text);
        return image;
    };
    std::mt19937 random(11);
    for (int i = 0; i < 40; ++i) {
        const std::string text = RandomLabel(random);
        const int phaseX = i % period, phaseY = (i / 2) % period;
        const QImage near = paint(4 * period + phaseX, 4 * period + phaseY, text);
        const int k = 1 + i % 9, m = 1 + i % 5;
        const QImage far = paint((4 + k * 2) * period + phaseX, (4 + m) * period + phaseY, text);
        const QImage moved = far.copy(2 * k * step, m * step, near.width(), near.height());
        ASSERT_TRUE(moved.convertToFormat(near.format()) == near) << '"' << text << "\" " << k << ", " << m;
    }
}

// A label written again and again stays while labels written once are let go around it.
TEST(LabelSprites, label_in_use_is_kept_while_others_are_let_go)
{
    LabelSprites labels(AliasedChartFont(), 2, 1, 64 << 10);
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const PixelTarget target{.bits = image.bits(), .stride = image.bytesPerLine(), .width = image.width(),
                             .height = image.height()};
    labels.Write(target, 5, 5, "57.404");
    for (int i = 0; i < 3000; ++i) {
        labels.Write(target, 60, 20, std::to_string(i));
        const std::size_t before = labels.Painted();
        labels.Write(target, 5, 5, "57.404");
        ASSERT_EQ(labels.Painted(), before) << "painted again after " << i << " others";
    }
}

class ChartRedrawAtRatio : public ::testing::TestWithParam<RatioCase> {};

// The widest chart of every family: its second redraw finds every label's sprite.
TEST_P(ChartRedrawAtRatio, second_redraw_paints_no_label)
{
    const double ratio = GetParam().ratio;
    if (SpritePeriodOf(ratio) == 0) GTEST_SKIP() << "QPainter draws labels at this ratio";
    ChartScene scene;
    scene.state = StartupState();
    scene.families = Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 60;
    QImage image(static_cast<int>(std::lround(kImageWidth * ratio)), static_cast<int>(std::lround(kImageHeight * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    ChartCaches caches;
    SpriteCaches sprites;
    const LabelSprites* labels = sprites.Labels(AliasedChartFont(), ratio);
    ASSERT_NE(labels, nullptr);
    {
        QtImageCanvas canvas(image, sprites);
        DrawScene(canvas, caches, scene);
    }
    const std::size_t first = labels->Painted();
    ASSERT_GT(first, 100u);
    const QImage once = image.copy();
    {
        QtImageCanvas canvas(image, sprites);
        DrawScene(canvas, caches, scene);
    }
    EXPECT_EQ(labels->Painted(), first);
    EXPECT_TRUE(image == once);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ChartRedrawAtRatio,
                         ::testing::Values(RatioCase{"ratio1_5", 1.5}, RatioCase{"ratio2", 2},
                                           RatioCase{"ratio3_3", 3.3}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace dewvane
