// Everything one drawing of the chart needs, so that the screen, the exports and the printed
// page draw the same chart through the same calls.
#pragma once

#include <vector>

#include "air_state.h"
#include "canvas.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "overlay.h"
#include "psy_chart.h"

namespace dewvane {

struct ChartScene {
    ChartTables tables; // pressure tables at the state's pressure
    ChartWindow window; // half-width and centre; the redraw's window step fills in the rest
    ZoomState zoom;
    AirState state;
    bool centralize = true;
    Families families;
    UnitSystem units = UnitSystem::SI; // the units of the lines and labels
    std::vector<OverlayPoint> points;
    std::vector<OverlayProcess> processes;
};

// The chart (PsyChart) and then the points and processes over it. The scene's window and
// tables are worked on, as a redraw works on the window's own.
void DrawScene(Canvas& canvas, ChartCaches& caches, ChartScene& scene);

} // namespace dewvane
