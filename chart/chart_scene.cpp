#include "chart_scene.h"

namespace dewvane {

void DrawLayer(Canvas& canvas, const ChartScene& scene, const PointsLayer& layer)
{
    if (!layer.points.empty()) DrawOverlay(canvas, scene.window, layer.points, layer.processes);
}

void DrawScene(Canvas& canvas, ChartCaches& caches, ChartScene& scene)
{
    PsyChart(canvas, caches, scene.tables, scene.window, scene.zoom, scene.state, scene.centralize,
             scene.families, scene.units);
    for (const ChartLayer& layer : scene.layers)
        std::visit([&](const auto& each) { DrawLayer(canvas, scene, each); }, layer);
}

} // namespace dewvane
