#include "chart_scale.h"

#include <algorithm>
#include <cmath>

#include "chart_window.h"

namespace dewvane {

namespace {

// A position a whole number of chart pixels from the origin may come out a hair below it after
// the division; it still belongs to that pixel.
constexpr double kEdgeTolerance = 1e-9;

int ChartCoordinate(double view, double factor) { return static_cast<int>(std::floor(view / factor + kEdgeTolerance)); }

int ViewCoordinate(int chart, double factor)
{
    return static_cast<int>(std::ceil(chart * factor - kEdgeTolerance));
}

} // namespace

ChartScale ChartScale::Fitting(QSize area)
{
    const double across = static_cast<double>(area.width()) / kImageWidth;
    const double down = static_cast<double>(area.height()) / kImageHeight;
    return {.factor = std::max(0.0, std::min(across, down))};
}

QSize ChartScale::ViewSize() const
{
    return {static_cast<int>(std::lround(kImageWidth * factor)), static_cast<int>(std::lround(kImageHeight * factor))};
}

QSize ChartScale::ImageSize(double deviceRatio) const
{
    const QSize view = ViewSize();
    return {static_cast<int>(std::lround(view.width() * deviceRatio)),
            static_cast<int>(std::lround(view.height() * deviceRatio))};
}

QPoint ChartScale::ChartPixelAt(QPointF viewPosition) const
{
    return {ChartCoordinate(viewPosition.x(), factor), ChartCoordinate(viewPosition.y(), factor)};
}

QPoint ChartScale::ViewPixelOf(QPoint chartPixel) const
{
    return {ViewCoordinate(chartPixel.x(), factor), ViewCoordinate(chartPixel.y(), factor)};
}

} // namespace dewvane
