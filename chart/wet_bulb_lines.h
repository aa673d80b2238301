// The chart's family of constant wet-bulb lines: each runs from the saturation curve at its
// temperature down and to the right to dry air, at a round step of °C (SI) or °F (IP) that
// leaves room between the lines. Along the calculation's own wet bulb: the exact calculation's
// true wet bulb, or the fitted relation the fitted calculation derives the wet bulb with.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calculation.h"
#include "canvas.h"
#include "chart_window.h"
#include "unit_system.h"

namespace dewvane {

inline constexpr Rgb kWetBulbColor{0, 100, 160};

struct WetBulbLine {
    long double value = 0; // the line's wet bulb in the unit shown, °C or °F
    float twb = 0;         // the same, °C
    Pixel saturation;      // where the line meets the saturation curve (may lie outside the plot)
    std::vector<std::array<CanvasPoint, 2>> segments; // the line clipped to the plot
    bool labelled = false; // carries its value at the saturation curve
    std::string label;
};

// The lines crossing the window, lowest wet bulb first.
std::vector<WetBulbLine> WetBulbLines(Calculation calc, float patm, const ChartWindow& window,
                                      UnitSystem units);

// The humidity ratio (kg/kg) of air at tdb (°C) whose wet bulb is twb (°C) in the calculation,
// or nothing where the calculation gives no humid air there.
std::optional<long double> HumidityRatioAtWetBulb(Calculation calc, float patm, float tdb,
                                                  float twb);

} // namespace dewvane
