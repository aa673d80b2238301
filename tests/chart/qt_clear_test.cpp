// The chart is cleared straight into the pixels at every ratio, whole or not: the pixels
// QPainter's own fill of the same rectangle gives.
#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "qt_image_canvas.h"

namespace dewvane {
namespace {

// The chart's size in chart pixels; ImageAt scales it by each ratio under test.
constexpr int kChartW = 577, kChartH = 497;

// Each side is rounded to the nearest device pixel, e.g. 577 × 1.25 = 721.25 gives 721. The blue
// fill makes any pixel a clear leaves untouched stand out from white.
QImage ImageAt(double ratio, int chartW = kChartW, int chartH = kChartH)
{
    QImage image(static_cast<int>(std::lround(chartW * ratio)), static_cast<int>(std::lround(chartH * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(qRgb(40, 90, 200));
    return image;
}

class ClearAtRatio : public ::testing::TestWithParam<double> {};

TEST_P(ClearAtRatio, clearing_the_chart_writes_the_pixels_qpainter_fills)
{
    const double ratio = GetParam();
    // The full chart, a smaller rectangle, one pixel, and a zero-width rectangle that QPainter
    // fills nothing of, so Clear must leave that image as it was.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{kChartW, kChartH}, {300, 211}, {1, 1}, {0, 5}}) {
        QImage mine = ImageAt(ratio), theirs = ImageAt(ratio);
        {
            // The canvas has its own scope, so it is gone before the two images are compared.
            QtImageCanvas canvas(mine);
            canvas.Clear(w, h);
        }
        {
            // QPainter takes the image's device pixel ratio, so the rectangle below is given in
            // chart pixels, as Clear's is.
            QPainter painter(&theirs);
            painter.fillRect(QRect(0, 0, w, h), QColor(Qt::white));
        }
        EXPECT_EQ(mine, theirs) << w << " x " << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ClearAtRatio, ::testing::Values(1.0, 1.25, 1.5, 2.0, 2.02414, 3.0, 3.3),
                         [](const auto& info) {
                             // std::to_string gives six decimals, e.g. 2.02414 becomes "2.024140"
                             // and the name ratio2_024140, since test names cannot hold a dot.
                             std::string name = std::to_string(info.param);
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return "ratio" + name;
                         });

} // namespace
} // namespace dewvane
