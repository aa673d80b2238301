// The visible temperature window of the chart, its zoom, and the mapping between chart values
// and pixels of the chart image.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "errors.h"

namespace dewvane {

struct ChartTables;

// A chart-table column (TemperatureIndex) is the temperature in whole °C plus this offset:
// column 0 is -40 °C, column 110 is 70 °C.
inline constexpr std::int32_t kIndexOffset = 40;

inline constexpr int kPlotWidth = 550;  // chart pixels, x = 0 is the window's left edge
inline constexpr int kPlotHeight = 480; // chart pixels, y = 480 is zero humidity ratio
inline constexpr int kImageWidth = 577;
inline constexpr int kImageHeight = 497;

struct ChartWindow {
    std::int32_t ZoomHalfWidth = 0; // half the window's width, whole °C (5..60)
    std::int32_t WinLeft = 0;       // left edge, TemperatureIndex (°C + 40)
    std::int32_t WinRight = 0;      // right edge, TemperatureIndex
    std::int32_t WinCentre = 0;     // centre, whole °C
    float YScale = 0;               // pixels per kg/kg of humidity ratio
    float XScale = 0;               // pixels per °C
};

struct ZoomState {
    bool canZoomIn = true;
    bool canZoomOut = true;
};

struct Pixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct ChartPoint {
    float tdb = 0; // °C
    float w = 0;   // humidity ratio, kg/kg
};

// The window step run at the start of every redraw: centres on tdb (truncated toward zero)
// when centralize is on, clamps to -40..70 °C, sets the scales; may disable zoom out.
void WindowStep(ChartWindow& window, ZoomState& zoom, float tdb, bool centralize,
                const ChartTables& tables);

// Zoom steps of 5 °C of half-width; the caller redraws afterwards.
void ZoomOut(ChartWindow& window, ZoomState& zoom);
void ZoomIn(ChartWindow& window, ZoomState& zoom);
// Resets the zoom to half-width 10 and centres on tdb whether or not centring is on.
void ResetZoomAndCentre(ChartWindow& window, ZoomState& zoom, float tdb);

// Truncation toward zero to a 32-bit integer, as every pixel coordinate is made. Inline: a
// redraw makes thousands of coordinates.
inline std::int32_t Trunc(long double v)
{
    // A not-a-number has no pixel; it is the invalid operation the conversion would raise.
    if (std::isnan(v)) throw FloatFault(FloatFault::Kind::Invalid);
    // Coordinates of points far outside the plot are clamped to what an int32 holds, so that a
    // huge value stays a huge (clipped) coordinate instead of undefined behaviour.
    constexpr long double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr long double kMin = std::numeric_limits<std::int32_t>::min();
    if (v >= kMax) return std::numeric_limits<std::int32_t>::max();
    if (v <= kMin) return std::numeric_limits<std::int32_t>::min();
    // A direct long double to integer conversion switches the x87 rounding mode twice, which
    // stalls. The nearest double in the current rounding mode lies on one side of v with no
    // other double between, so its truncation is v's truncation or one step away from zero of
    // it, which the comparison in long double takes back: the same result in every mode.
    auto n = static_cast<std::int64_t>(static_cast<double>(v));
    if (v >= 0) {
        if (static_cast<long double>(n) > v) --n;
    } else if (static_cast<long double>(n) < v) {
        ++n;
    }
    return static_cast<std::int32_t>(n);
}

// Temperature in °C and humidity ratio to pixel; no clamping.
Pixel ChartToPixel(const ChartWindow& window, float tempC, float w);
// A table position already in TemperatureIndex units.
inline std::int32_t IndexToPixelX(const ChartWindow& window, float index)
{
    return Trunc((static_cast<long double>(index) - window.WinLeft) * window.XScale);
}
inline std::int32_t HumidityToPixelY(const ChartWindow& window, float w)
{
    return Trunc(kPlotHeight - static_cast<long double>(w) * window.YScale);
}
// The dry bulb under pixel column x, °C: right of the plot it stays at the window's right edge.
float PixelToTdb(const ChartWindow& window, std::int32_t x);
// Pixel to temperature (°C) and humidity ratio, each rounded to float.
ChartPoint PixelToChart(const ChartWindow& window, std::int32_t x, std::int32_t y);

} // namespace dewvane
