// Where the furniture of a scene goes (chart/furniture.h): every title, axis label, wet-bulb
// label, legend and point name in a box that meets no other, nor a marker, nor the labels of
// the state and the families drawn under them. Worked out from the scene after its window step;
// drawn by DrawScene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "chart_scene.h"
#include "label_placement.h"
#include "wet_bulb_lines.h"

namespace dewvane {

inline constexpr const char* kDryBulbTitleSi = "Dry-bulb temperature (°C)";
inline constexpr const char* kDryBulbTitleIp = "Dry-bulb temperature (°F)";

// "Humidity ratio (kg/kg)", "(g/kg)", "(lb/lb)" or "(grains/lb)".
std::string HumidityRatioTitle(UnitSystem units, HumidityRatioShown shown);

struct FurnitureText {
    LabelBox box; // where the text is drawn (top-left) and the room it was given
    std::string text;
};

struct FurnitureLine {
    CanvasPoint from, to;
    Rgb color;
};

struct LegendEntry {
    std::string name;
    Rgb color;
};

struct FurnitureLegend {
    LabelBox box;
    std::vector<LegendEntry> entries; // one row each, top down
};

struct FurnitureLayout {
    std::vector<FurnitureText> texts; // titles, axis labels, wet-bulb labels, point names
    std::vector<FurnitureLine> lines; // scale ticks and leader lines
    std::vector<WetBulbLine> wetBulb; // drawn under the layers
    std::optional<FurnitureLegend> legend;
    std::vector<LabelBox> obstacles; // what the placement kept clear of, drawn by others
};

// The legend's rows for the scene's layers: "Points", "Processes", each zone and data set.
std::vector<LegendEntry> LegendEntries(const ChartScene& scene);

// The layout for the scene's furniture, in the window of the scene's last window step.
FurnitureLayout LayOutFurniture(const ChartScene& scene);

// Which of the chart's own axis labels the furniture draws instead.
ChartLabels ChartLabelsUnder(const ChartFurniture& furniture);

void DrawWetBulbLines(Canvas& canvas, const FurnitureLayout& layout);
// Everything but the wet-bulb lines, over the layers.
void DrawFurniture(Canvas& canvas, const FurnitureLayout& layout);

} // namespace dewvane
