/*
 * Places the chart's visible temperature window inside the -40 to 70 °C range, steps its zoom, and
 * converts between chart values and plot pixels. WindowStep has to run before any conversion,
 * since it sets WinLeft, WinRight and both scales that ChartToPixel, PixelToTdb and PixelToChart
 * read; its y scale also reads the pressure tables, which must be built first.
 */
#include "chart_window.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "chart_tables.h"
#include "fp.h"

namespace dewvane {
namespace {

using fp::Ext;

inline constexpr std::int64_t kRangeLeftC = -40; // °C, TemperatureIndex 0
inline constexpr std::int64_t kRangeRightC = 70; // °C, TemperatureIndex 110

} // namespace

void WindowStep(ChartWindow& window, ZoomState& zoom, float tdb, bool centralize,
                const ChartTables& tables)
{
    // Without centralize the earlier centre stays, so the window does not follow the state.
    if (centralize) window.WinCentre = Trunc(tdb);

    // 64-bit so that a centre far outside the range cannot overflow before the clamping.
    const std::int64_t half = window.ZoomHalfWidth;
    std::int64_t right = static_cast<std::int64_t>(window.WinCentre) + half;
    std::int64_t left = static_cast<std::int64_t>(window.WinCentre) - half;
    // A window past one end is shifted back whole: half 10 at centre 65 gives right 75, clamped to
    // 70 with left 50. Only a window wider than the range is cut on both sides, which disables
    // zooming out; half 60 at centre 0 ends as -40 to 70.
    if (right > kRangeRightC) {
        right = kRangeRightC;
        left = kRangeRightC - 2 * half;
        if (left < kRangeLeftC) {
            left = kRangeLeftC;
            zoom.canZoomOut = false;
        }
    } else if (left < kRangeLeftC) {
        left = kRangeLeftC;
        right = kRangeLeftC + 2 * half;
        if (right > kRangeRightC) {
            right = kRangeRightC;
            zoom.canZoomOut = false;
        }
    }
    // Adding kIndexOffset turns °C into TemperatureIndex, so -40 °C becomes index 0.
    window.WinLeft = static_cast<std::int32_t>(left + kIndexOffset);
    window.WinRight = static_cast<std::int32_t>(right + kIndexOffset);

    window.XScale = fp::Single(fp::Div(kPlotWidth, static_cast<Ext>(window.WinRight - window.WinLeft)));
    // The plot's top is the saturation humidity ratio at the right edge, so the y scale depends on
    // where the window ends.
    window.YScale = fp::Single(fp::Div(kPlotHeight, static_cast<Ext>(tables.RhCurveW[10][window.WinRight])));
}

void ZoomOut(ChartWindow& window, ZoomState& zoom)
{
    // Leaving the narrowest width re-enables zooming in; the upper limit is enforced only by
    // WindowStep clearing canZoomOut.
    if (window.ZoomHalfWidth == 5) zoom.canZoomIn = true;
    window.ZoomHalfWidth += 5;
}

void ZoomIn(ChartWindow& window, ZoomState& zoom)
{
    if (window.ZoomHalfWidth > 5) window.ZoomHalfWidth -= 5;
    if (window.ZoomHalfWidth == 5) zoom.canZoomIn = false;
    zoom.canZoomOut = true;
}

void ResetZoomAndCentre(ChartWindow& window, ZoomState& zoom, float tdb)
{
    window.ZoomHalfWidth = 10;
    zoom.canZoomIn = true;
    zoom.canZoomOut = true;
    window.WinCentre = Trunc(tdb);
}

Pixel ChartToPixel(const ChartWindow& window, float tempC, float w)
{
    return {Trunc((static_cast<Ext>(tempC) + kIndexOffset - window.WinLeft) * window.XScale),
            HumidityToPixelY(window, w)};
}

float PixelToTdb(const ChartWindow& window, std::int32_t x)
{
    const float t = fp::Single(fp::Div(x, window.XScale) + window.WinLeft - kIndexOffset);
    // An x past the plot's width gives the right edge's temperature instead of one beyond the
    // window.
    if (x > kPlotWidth) return fp::Single(static_cast<Ext>(window.WinRight) - kIndexOffset);
    return t;
}

ChartPoint PixelToChart(const ChartWindow& window, std::int32_t x, std::int32_t y)
{
    // Pixel y grows downwards, so the humidity ratio is measured up from the plot's bottom.
    return {fp::Single(fp::Div(x, static_cast<Ext>(window.XScale)) + window.WinLeft - kIndexOffset),
            fp::Single(fp::Div(kPlotHeight - static_cast<Ext>(y), window.YScale))};
}

} // namespace dewvane
