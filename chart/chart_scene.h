// Everything one picture of the chart depends on, and the one function that draws it: the
// window's image at any device pixel ratio, the PNG, SVG and PDF files, the printed page, the
// benchmarks and the tools all draw a ChartScene through DrawScene.
#pragma once

#include <variant>
#include <vector>

#include "air_state.h"
#include "canvas.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "overlay.h"
#include "psy_chart.h"
#include "unit_system.h"

namespace dewvane {

// The design's points and the processes between them (DrawOverlay). With no points nothing is
// drawn.
struct PointsLayer {
    std::vector<OverlayPoint> points;
    std::vector<OverlayProcess> processes;
};

// One kind of drawing over the chart. A new kind is a struct beside PointsLayer, one more
// alternative here and one more DrawLayer overload; the chart itself is drawn the same.
using ChartLayer = std::variant<PointsLayer>;

struct ChartScene {
    ChartTables tables; // pressure tables at the state's pressure; tables.calc is the calculation
    ChartWindow window; // half-width and centre; the window step of each drawing fills in the rest
    ZoomState zoom;
    AirState state;         // the current state: its crosshair and the lines through it
    bool centralize = true; // the window follows the state ("Centralize")
    Families families;
    UnitSystem units = UnitSystem::SI; // the units of the lines and labels
    std::vector<ChartLayer> layers;    // drawn over the chart, first to last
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

// The chart (PsyChart), then every layer in order. The window step and the window-dependent
// tables work on the scene's own window, zoom and tables, as a redraw of the window does.
void DrawScene(Canvas& canvas, ChartCaches& caches, ChartScene& scene);

} // namespace dewvane
