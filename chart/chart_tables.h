// Precomputed line geometry of the chart: end points of every line family in chart units
// (position as a fractional TemperatureIndex, °C + 40; humidity ratio in kg/kg dry air).
#pragma once

#include "calculation.h"

namespace dewvane {

struct AirState;
struct ChartCaches;
struct ChartWindow;

inline constexpr int kTemperatureIndexMax = 110; // 70 °C
inline constexpr int kStateLineSlot = 111;       // the line through the current state
inline constexpr int kAhLineCapacity = 30;       // humidity-ratio lines 0.00 .. 0.29

struct ChartTables {
    // The relations every table below was built with; the window-dependent builders, the
    // drawing and its labels use the same ones.
    Calculation calc = Calculation::Fitted;
    float RhCurveW[11][111] = {};    // [i][t]: humidity ratio at 10·i % RH and t − 40 °C
    float TempLineT[111] = {};
    float TempLineW[111] = {};
    float AhLineT[kAhLineCapacity] = {};
    float AhLineW[kAhLineCapacity] = {};
    int AhLineCount = 0;             // lines filled by BuildAhLines (at most 30)
    float PwLineT[10] = {};
    float PwLineW[10] = {};
    float HLineStartT[112] = {};
    float HLineStartW[112] = {};
    float HLineEndT[112] = {};
    float HLineEndW[112] = {};
    float SvLineStartT[112] = {};
    float SvLineStartW[112] = {};
    float SvLineEndT[112] = {};
    float SvLineEndW[112] = {};
};

// Pressure-dependent tables, built at start-up and after every pressure change, in this order,
// by the relations of tables.calc.
void BuildRhCurves(ChartTables& tables, float patm);
void BuildTempLines(ChartTables& tables);
void BuildAhLines(ChartTables& tables);
// All three, in order, after storing calc as the tables' relations.
void BuildPressureTables(ChartTables& tables, float patm, Calculation calc);

// Window-dependent tables, rebuilt on every redraw after the window step. The slanted families
// keep their property profiles in `caches` between redraws.
void BuildPwLines(ChartTables& tables, const ChartWindow& window, float patm);
void BuildEnthalpyLines(ChartTables& tables, ChartCaches& caches, const ChartWindow& window,
                        const AirState& state);
void BuildVolumeLines(ChartTables& tables, ChartCaches& caches, const ChartWindow& window,
                      const AirState& state);

} // namespace dewvane
