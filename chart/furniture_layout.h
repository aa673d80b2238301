// Where the furniture of a scene goes (chart/furniture.h): every title, axis label, wet-bulb
// label, legend and point name in a box that meets no other, nor a marker, nor the labels of
// the state and the families drawn under them. Worked out from the scene after its window step;
// drawn by DrawScene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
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
    std::vector<WetBulbLine> wetBulb; // drawn under the layers (DrawWetBulbLines)
    std::optional<FurnitureLegend> legend;
    std::vector<LabelBox> obstacles; // what the placement kept clear of, drawn by others
};

// The legend's rows for the scene's layers: "Points", "Processes", each zone and data set.
std::vector<LegendEntry> LegendEntries(const ChartScene& scene);

// The layout for the scene's furniture, in the window of the scene's last window step, clear
// of `drawnTexts`: the boxes of the texts the chart and the layers drew (TextTapCanvas).
// `wetBulb`: the wet-bulb lines drawn (WetBulbLines), whose labels it places.
FurnitureLayout LayOutFurniture(const ChartScene& scene, std::span<const LabelBox> drawnTexts,
                                std::vector<WetBulbLine> wetBulb);

// Passes every call on to the canvas it wraps and keeps the box of each text drawn.
class TextTapCanvas : public Canvas {
public:
    explicit TextTapCanvas(Canvas& inner) : inner_(inner) {}
    // Goes on from the texts of a drawing under this one.
    TextTapCanvas(Canvas& inner, std::vector<LabelBox> texts) : inner_(inner), texts_(std::move(texts)) {}
    void Clear(int width, int height) override { inner_.Clear(width, height); }
    void SetPenColor(Rgb color) override { inner_.SetPenColor(color); }
    void SetPenWidth(int width) override { inner_.SetPenWidth(width); }
    void MoveTo(int x, int y) override { inner_.MoveTo(x, y); }
    void LineTo(int x, int y) override { inner_.LineTo(x, y); }
    void Ellipse(int x1, int y1, int x2, int y2) override { inner_.Ellipse(x1, y1, x2, y2); }
    void TextOut(int x, int y, const std::string& text) override;
    void FillRects(std::span<const CanvasRect> rects, Rgb color) override { inner_.FillRects(rects, color); }
    void FillDots(std::span<const CanvasPoint> centres, int size, Rgb color) override
    {
        inner_.FillDots(centres, size, color);
    }
    void FillPolygon(std::span<const CanvasPoint> points, Rgb color, std::uint8_t alpha) override
    {
        inner_.FillPolygon(points, color, alpha);
    }
    void BeginGroup(const std::string& id) override { inner_.BeginGroup(id); }
    void EndGroup() override { inner_.EndGroup(); }
    const std::vector<LabelBox>& Texts() const { return texts_; }

private:
    Canvas& inner_;
    std::vector<LabelBox> texts_;
};

// Which of the chart's own axis labels the furniture draws instead.
ChartLabels ChartLabelsUnder(const ChartFurniture& furniture);

void DrawWetBulbLines(Canvas& canvas, std::span<const WetBulbLine> lines);
// Everything but the wet-bulb lines, over the layers.
void DrawFurniture(Canvas& canvas, const FurnitureLayout& layout);

// A furnished scene (furniture not all off) drawn in two parts, as DrawScene draws it whole:
// the chart, the wet-bulb lines and the layers under layer `first`, which a drag keeps as an
// image; then, over a copy of that image, the layers from `first` on and the furniture, laid out
// around the texts of both parts.
struct FurnishedUnder {
    std::size_t first = 0;
    std::vector<LabelBox> texts;      // the texts drawn under, for the furniture to keep clear of
    std::vector<WetBulbLine> wetBulb; // drawn under, labelled over
};
FurnishedUnder DrawFurnishedUnder(Canvas& canvas, ChartCaches& caches, ChartScene& scene, std::size_t first);
void DrawFurnishedOver(Canvas& canvas, ChartCaches& caches, const ChartScene& scene, FurnishedUnder under);

} // namespace dewvane
