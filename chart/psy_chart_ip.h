// The chart's labelled families in inch-pound units: the same window, scale and curves as in SI,
// with lines at round °F, grains/lb, Btu/lb and ft³/lb, labelled in those units. Each family's
// labels never overlap: a label that would meet one already drawn is left out, its line stays.
#pragma once

#include "air_state.h"
#include "canvas.h"
#include "chart_tables.h"
#include "chart_window.h"

namespace dewvane {

// Height of a chart label, pixels, for the overlap rule (the 11-pixel font's line).
inline constexpr int kLabelHeight = 13;

// Without `labelled` the lines are drawn alone.
void DrawIpTempLines(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                     bool labelled = true);
void DrawIpAhLines(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                   bool labelled = true);

enum class IpSlantedKind { Enthalpy, Volume };
void DrawIpSlantedFamily(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                         const AirState& state, IpSlantedKind kind, Rgb color);

} // namespace dewvane
