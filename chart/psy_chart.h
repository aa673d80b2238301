// The chart renderer: redraws the whole chart from the tables, the window and the state.
#pragma once

#include "air_state.h"
#include "canvas.h"
#include "chart_caches.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "unit_system.h"

namespace dewvane {

// Which line families are drawn (the six check boxes).
struct Families {
    bool T = true;   // temperature lines, "Temp."
    bool RH = true;  // relative-humidity curves
    bool AH = false; // humidity-ratio lines
    bool Pw = false; // vapour-pressure lines
    bool H = false;  // enthalpy lines
    bool SV = false; // specific-volume lines

    bool operator==(const Families&) const = default;
};

// Which of the families' axis labels the chart draws itself: a picture with the furniture
// (furniture_layout.h) draws its own dry-bulb labels and humidity-ratio scale instead.
struct ChartLabels {
    bool temperature = true;   // under the temperature lines
    bool humidityRatio = true; // right of the humidity-ratio lines
};

// Draws the chart from tables that the window step and the window-dependent builders have
// just filled. In IP the temperature, humidity-ratio, enthalpy and volume lines are drawn at
// round IP values and labelled in IP; everything else is drawn as in SI. `caches` keeps what
// the chart's owner redraws often (the slanted families' label texts).
void DrawChart(Canvas& canvas, ChartCaches& caches, const ChartTables& tables,
               const ChartWindow& window, const AirState& state, const Families& families,
               UnitSystem units = UnitSystem::SI, ChartLabels labels = {});

// A full redraw: the window step, the three window-dependent builders, then DrawChart.
void PsyChart(Canvas& canvas, ChartCaches& caches, ChartTables& tables, ChartWindow& window,
              ZoomState& zoom, const AirState& state, bool centralize, const Families& families,
              UnitSystem units = UnitSystem::SI, ChartLabels labels = {});

// The three parts DrawChart draws in turn. The base clears the image and draws the saturation
// curve and the plot's edges; the state's marks are its markers, labels and lines; the families
// start by setting the pen they draw with. The state's marks lie under the families' lines and
// labels and over the base.
void DrawChartBase(Canvas& canvas, const ChartTables& tables, const ChartWindow& window);
void DrawStateMarks(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                    const AirState& state);
void DrawFamilies(Canvas& canvas, ChartCaches& caches, const ChartTables& tables,
                  const ChartWindow& window, const AirState& state, const Families& families,
                  UnitSystem units = UnitSystem::SI, ChartLabels labels = {});

// What PsyChart does before drawing: the window step and the window-dependent tables.
void PrepareChart(ChartCaches& caches, ChartTables& tables, ChartWindow& window, ZoomState& zoom,
                  const AirState& state, bool centralize);

} // namespace dewvane
