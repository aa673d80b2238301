// The user's points and the processes between them, drawn on top of the chart: each point a
// marker with its name, each process a line from its "from" point to its "to" point with an
// arrowhead at "to".
#pragma once

#include <span>
#include <string>

#include "canvas.h"
#include "chart_window.h"

namespace dewvane {

struct OverlayPoint {
    std::string name;
    float Tdb = 0; // dry-bulb temperature, °C
    float AH = 0;  // humidity ratio, kg/kg dry air
};

// Indices into the points; a process whose indices are out of range or equal is not drawn.
struct OverlayProcess {
    int from = 0;
    int to = 0;
};

inline constexpr Rgb kPointColor = kPurple;
inline constexpr Rgb kProcessColor = kOrange;

// Draws the processes, then the points over them, in the window the chart was just drawn in.
// Markers whose centre lies outside the plot are left out, and process lines are clipped to the
// plot. With no points nothing at all is drawn. Without `names` the markers are drawn alone
// (a picture that places the names itself, furniture_layout.h).
void DrawOverlay(Canvas& canvas, const ChartWindow& window, std::span<const OverlayPoint> points,
                 std::span<const OverlayProcess> processes, bool names = true);

} // namespace dewvane
