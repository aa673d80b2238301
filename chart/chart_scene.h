// Everything one picture of the chart depends on, and the one function that draws it: the
// window's image at any device pixel ratio, the PNG, SVG and PDF files, the printed page, the
// benchmarks and the tools all draw a ChartScene through DrawScene.
#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "air_state.h"
#include "canvas.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "data_layer.h"
#include "furniture.h"
#include "overlay.h"
#include "psy_chart.h"
#include "unit_system.h"
#include "zone_layer.h"
#include "room_layer.h"

namespace dewvane {

// The design's points and the processes between them (DrawOverlay). With no points nothing is
// drawn.
struct PointsLayer {
    std::vector<OverlayPoint> points;
    std::vector<OverlayProcess> processes;
};

// One kind of drawing over the chart. A new kind is a struct beside PointsLayer, one more
// alternative here and one more DrawLayer overload; the chart itself is drawn the same.
// DataLayer: data_layer.h; ZoneLayer: zone_layer.h.
using ChartLayer = std::variant<PointsLayer, DataLayer, ZoneLayer, RoomLayer>;

struct ChartScene {
    ChartTables tables; // pressure tables at the state's pressure; tables.calc is the calculation
    ChartWindow window; // half-width and centre; the window step of each drawing fills in the rest
    ZoomState zoom;
    AirState state;         // the current state: its crosshair and the lines through it
    bool centralize = true; // the window follows the state ("Centralize")
    Families families;
    UnitSystem units = UnitSystem::SI; // the units of the lines and labels
    std::vector<ChartLayer> layers;    // drawn over the chart, first to last
    ChartFurniture furniture;          // titles, scale, legend, placed labels; all off by default
    bool showState = true; // the state's markers and the lines through it ("state" group)
};

// Replaces the scene's layer of that kind, or puts it on top when the scene has none.
template <typename Layer>
void SetLayer(ChartScene& scene, Layer layer)
{
    for (ChartLayer& each : scene.layers) {
        if (std::holds_alternative<Layer>(each)) {
            each = std::move(layer);
            return;
        }
    }
    scene.layers.emplace_back(std::move(layer));
}

void DrawLayer(Canvas& canvas, const ChartScene& scene, const PointsLayer& layer);
void DrawLayer(Canvas& canvas, const ChartScene& scene, const ZoneLayer& layer);
// RoomLayer: room_layer.h (drawn there).
void DrawLayer(Canvas& canvas, const ChartScene& scene, const RoomLayer& layer);
// A data layer draws from its projection in the caches; `ordinal` counts the data layers below
// it, whose legends it keeps clear of.
void DrawLayer(Canvas& canvas, const ChartScene& scene, const DataLayer& layer,
               DataProjection& projection, int ordinal);

// The caches' projection of each data layer, in the layers' order (made on first use).
DataProjection& ProjectionOf(ChartCaches& caches, std::size_t ordinal);

// The shown record nearest to chart pixel (x, y) of any data layer of the scene, within
// `radius` pixels, in the window of the scene's last drawing; of records equally near, the one
// in the higher layer.
struct RecordHit {
    std::size_t layer = 0;  // index in scene.layers
    std::size_t record = 0; // index in that layer's records
};
std::optional<RecordHit> NearestRecord(const ChartScene& scene, ChartCaches& caches, int x, int y,
                                       int radius);

// The chart (PsyChart), then every layer in order. The window step and the window-dependent
// tables work on the scene's own window, zoom and tables, as a redraw of the window does.
void DrawScene(Canvas& canvas, ChartCaches& caches, ChartScene& scene);

// Every layer of the scene in order, as DrawScene draws them over the chart.
void DrawLayers(Canvas& canvas, ChartCaches& caches, const ChartScene& scene);
// The layers from index `first` on, as DrawLayers draws them.
void DrawLayersFrom(Canvas& canvas, ChartCaches& caches, const ChartScene& scene, std::size_t first);

} // namespace dewvane
