// What a chart shows around its lines for a reader who has only the picture: axis titles with
// units, the humidity-ratio scale at the right, axis labels at a round step that fits, point
// names placed clear of each other, a legend, and the wet-bulb lines. All off draws the chart
// exactly as the window at its first size shows it.
#pragma once

#include "humidity_ratio_shown.h"

namespace dewvane {

struct ChartFurniture {
    bool axisTitles = false;    // "Dry-bulb temperature (°C)" at the bottom, the humidity ratio's at the right
    bool humidityScale = false; // humidity-ratio ticks and labels at the right edge, in `shown`
    bool roundLabels = false;   // dry-bulb labels at a round step; point names clear of everything
    bool legend = false;        // points, processes, zones and data sets, when any is shown
    bool wetBulbLines = false;  // the constant wet-bulb family, labelled at the saturation curve
    HumidityRatioShown shown = HumidityRatioShown::PerMass; // the unit of the scale and its title

    bool operator==(const ChartFurniture&) const = default;
};

// Everything a picture handed to someone else carries; the wet-bulb lines stay the user's choice.
constexpr ChartFurniture FullFurniture(bool wetBulbLines, HumidityRatioShown shown)
{
    return ChartFurniture{.axisTitles = true, .humidityScale = true, .roundLabels = true,
                          .legend = true, .wetBulbLines = wetBulbLines, .shown = shown};
}

} // namespace dewvane
