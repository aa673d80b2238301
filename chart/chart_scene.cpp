#include "chart_scene.h"

namespace dewvane {

void DrawScene(Canvas& canvas, ChartCaches& caches, ChartScene& scene)
{
    PsyChart(canvas, caches, scene.tables, scene.window, scene.zoom, scene.state, scene.centralize,
             scene.families, scene.units);
    if (!scene.points.empty()) DrawOverlay(canvas, scene.window, scene.points, scene.processes);
}

} // namespace dewvane
