// Where the chart's lines and labels go in inch-pound units. The window stays in whole °C; these
// functions choose round IP values inside it and place them with the SI mapping. No drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chart_window.h"
#include "units.h"

namespace dewvane {

// Width of a chart label, pixels, estimated for the chart font (DejaVu Sans, 11 pixels): a digit
// advances 7.0 pixels and "-" 4.0, so 7 per character is never short of the drawn width.
inline constexpr int kLabelCharWidth = 7;
// Free pixels kept between neighbouring temperature labels.
inline constexpr int kLabelGap = 2;
// Temperature labels are drawn this far left of their line, as in SI.
inline constexpr int kTempLabelDx = -7;

int LabelWidthEstimate(std::string_view text);

// The temperature-line steps in °F, finest first.
inline constexpr int kIpTempSteps[] = {1, 2, 5, 10, 20};

struct IpTempLine {
    int fahrenheit;   // the line's value, °F (its label)
    std::int32_t x;   // chart pixel of the line, mapped as an SI temperature line
    std::string label;
};

// The chart pixel of a temperature in °F.
std::int32_t FahrenheitToPixelX(const ChartWindow& window, long double fahrenheit);

// The finest step whose narrowest pixel spacing in this window leaves the widest label of that
// step plus kLabelGap.
int IpTemperatureStep(const ChartWindow& window);

// The whole-°F lines at multiples of IpTemperatureStep inside the window (edges included).
std::vector<IpTempLine> IpTemperatureLines(const ChartWindow& window);

// A round IP value and the SI value where its line is drawn.
struct IpLineValue {
    long double ip;
    long double si;
};

// The round IP values of a quantity across an SI range (ends included): multiples of the finest
// 1-2-5 step (…, 0.1, 0.2, 0.5, 1, 2, 5, 10, …) that gives at most maxCount lines. Humidity
// ratio lines are in grains/lb, enthalpy in Btu/lb, volume in ft³/lb.
std::vector<IpLineValue> RoundIpLines(Quantity quantity, long double siLow, long double siHigh,
                                      int maxCount);
// The step RoundIpLines chose, in IP units.
long double RoundIpStep(Quantity quantity, long double siLow, long double siHigh, int maxCount);

} // namespace dewvane
