#include "chart_tables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "air_property.h"
#include "air_state.h"
#include "chart_caches.h"
#include "exact_property.h"
#include "chart_window.h"
#include "fp.h"
#include "relations.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

constexpr int kRhRows = 11;     // 0, 10, .. 100 %
constexpr int kSatRow = 10;     // 100 %: the saturation curve
constexpr int kEdgeSteps = kSlantedEdgeSteps;

// Where a table that rises with its index reaches v, given the index s at which a search
// stopped: linear through s-1 and s, so it extrapolates when the search stopped at its limit.
Ext CrossingIndex(const float* p, Ext v, int s)
{
    if (s == 0) return 0;
    return fp::Div(v - p[s - 1], static_cast<Ext>(p[s]) - p[s - 1]) + s - 1;
}

float TemperatureOf(int t)
{
    return static_cast<float>(t - kIndexOffset); // TemperatureIndex to °C, exact
}

// The enthalpy and specific-volume families share one procedure; they differ in the property,
// the state's value and where the state's line starts.
struct SlantedFamily {
    float (*property)(Calculation calc, float w, float tempC, float patm);
    float stateValue;
    bool stateStartsAtWetBulb; // enthalpy: the state's line starts at the wet-bulb point
    float stateTwb;
    bool edgeGuardInclusive; // volume: a state value equal to the edge's top still ends there
    float* startT;
    float* startW;
    float* endT;
    float* endW;
    SlantedProfiles* kept; // the family's profiles from earlier redraws
};

float EnthalpyAt(Calculation calc, float w, float tempC, float patm)
{
    return Relations(calc, patm).Enthalpy(tempC, w);
}

float VolumeAt(Calculation calc, float w, float tempC, float patm)
{
    return Relations(calc, patm).SpecificVolume(tempC, w);
}

// The family's profiles for this window, in `p`. They depend only on the relations, the
// pressure, the two humidity-ratio rows and the right edge, so what `p` holds from earlier
// redraws is kept and only what is missing or changed is worked out.
const SlantedProfiles& ProfilesFor(SlantedProfiles& p, const float* dry, const float* sat,
                                   Calculation calc, float patm, int right,
                                   float (*property)(Calculation, float, float, float))
{
    const auto patmBits = std::bit_cast<std::uint32_t>(patm);
    if (!p.made || p.calc != calc || p.patmBits != patmBits ||
        std::memcmp(p.dry.data(), dry, sizeof p.dry) != 0 ||
        std::memcmp(p.sat.data(), sat, sizeof p.sat) != 0) {
        p.made = true;
        p.calc = calc;
        p.patmBits = patmBits;
        std::memcpy(p.dry.data(), dry, sizeof p.dry);
        std::memcpy(p.sat.data(), sat, sizeof p.sat);
        p.filledTo = -1;
        p.edgeRight = -1;
    }
    for (int t = p.filledTo + 1; t <= right; ++t) {
        p.base[t] = property(calc, dry[t], TemperatureOf(t), patm);
        p.saturated[t] = property(calc, sat[t], TemperatureOf(t), patm);
        p.filledTo = t;
    }
    if (p.edgeRight != right) {
        p.edgeRight = -1;
        const float edgeTemp = TemperatureOf(right);
        for (int k = 0; k <= kEdgeSteps; ++k) {
            const float wk = Single(static_cast<Ext>(k) * sat[right] * 0.01);
            p.edge[k] = property(calc, wk, edgeTemp, patm);
        }
        p.edgeRight = right;
    }
    return p;
}

void BuildSlantedLines(const float (&rhCurves)[kRhRows][111], Calculation calc,
                       const ChartWindow& window, float patm, const SlantedFamily& family)
{
    const int right = window.WinRight;
    const float* sat = rhCurves[kSatRow];
    const SlantedProfiles& profiles =
        ProfilesFor(*family.kept, rhCurves[0], sat, calc, patm, right, family.property);
    const std::array<float, 111>& baseProfile = profiles.base;
    const std::array<float, 111>& satProfile = profiles.saturated;
    const std::array<float, kEdgeSteps + 1>& edgeProfile = profiles.edge;

    // Family lines: from the saturation point at each whole degree along constant property to
    // the baseline, or to the right edge when they leave the window there first. Each search
    // finds the first profile entry not below the member's value, so for a value no lower than
    // the previous member's it may go on from where that one stopped.
    float lastV = -std::numeric_limits<float>::infinity();
    int baseFrom = 0, edgeFrom = 1;
    for (int r = 0; r <= right; ++r) {
        const float v = satProfile[r];
        if (!(v >= lastV)) baseFrom = 0, edgeFrom = 1;
        lastV = v;
        family.startT[r] = static_cast<float>(r);
        family.startW[r] = sat[r];
        if (baseProfile[right] >= v) {
            int s = baseFrom;
            while (baseProfile[s] < v) ++s;
            baseFrom = s;
            family.endT[r] = Single(CrossingIndex(baseProfile.data(), v, s));
            family.endW[r] = 0;
        } else {
            int s = edgeFrom;
            while (s < kEdgeSteps && edgeProfile[s] < v) ++s;
            edgeFrom = s;
            const float p = Single(CrossingIndex(edgeProfile.data(), v, s)); // % of the edge's top
            family.endT[r] = static_cast<float>(right);
            family.endW[r] = Single(static_cast<Ext>(p) * sat[right] * 0.01);
        }
    }

    // The state's line. Its start is found on the saturation curve; the search stays inside
    // the part of the saturation profile this window filled, and extrapolates past it when the
    // state lies right of the window.
    const Ext v = family.stateValue;
    const int startLimit = std::min(kEdgeSteps, right);
    int s = 1;
    while (s < startLimit && satProfile[s] < v) ++s;
    const Ext f = fp::Div(v - satProfile[s - 1], static_cast<Ext>(satProfile[s]) - satProfile[s - 1]);
    family.startW[kStateLineSlot] =
        Single(f * (static_cast<Ext>(sat[s]) - sat[s - 1]) + sat[s - 1]);
    family.startT[kStateLineSlot] = family.stateStartsAtWetBulb
                                        ? Single(static_cast<Ext>(family.stateTwb) + kIndexOffset)
                                        : Single(f + (s - 1));

    const bool edgeHolds = family.edgeGuardInclusive ? edgeProfile[kEdgeSteps] >= v
                                                     : edgeProfile[kEdgeSteps] > v;
    if (baseProfile[right] >= v) {
        int e = 0;
        while (baseProfile[e] < v) ++e;
        family.endT[kStateLineSlot] = Single(CrossingIndex(baseProfile.data(), v, e));
        family.endW[kStateLineSlot] = 0;
    } else if (edgeHolds) {
        int e = 1;
        while (edgeProfile[e] < v) ++e;
        const float p = Single(CrossingIndex(edgeProfile.data(), v, e));
        family.endT[kStateLineSlot] = static_cast<float>(right);
        family.endW[kStateLineSlot] = Single(static_cast<Ext>(p) * sat[right] * 0.01);
    } else {
        // The state's value lies beyond the top of the right edge (a state right of the
        // window): the line ends on the right edge above the plot. The property is linear in
        // the humidity ratio along the edge, so it is extrapolated over the whole edge, whose
        // two ends always differ (neighbouring hundredths may not, in single precision, at
        // very high pressures).
        const Ext p = fp::Div(v - edgeProfile[0],
                              static_cast<Ext>(edgeProfile[kEdgeSteps]) - edgeProfile[0]) *
                      kEdgeSteps;
        family.endT[kStateLineSlot] = static_cast<float>(right);
        family.endW[kStateLineSlot] = Single(static_cast<Ext>(Single(p)) * sat[right] * 0.01);
    }
}

} // namespace

void BuildRhCurves(ChartTables& tables, float patm)
{
    const Relations relations(tables.calc, patm);
    for (int i = 0; i < kRhRows; ++i) {
        const float rh = static_cast<float>(10 * i);
        for (int t = 0; t <= kTemperatureIndexMax; ++t) {
            const float pws = relations.SaturationPressure(TemperatureOf(t));
            const float pw = AirProperty(PwFromRH, pws, rh, 0);
            tables.RhCurveW[i][t] = relations.HumidityRatioFromVapourPressure(pw);
        }
    }
}

void BuildTempLines(ChartTables& tables)
{
    for (int t = 0; t <= kTemperatureIndexMax; ++t) {
        tables.TempLineT[t] = static_cast<float>(t);
        tables.TempLineW[t] = tables.RhCurveW[kSatRow][t];
    }
}

void BuildAhLines(ChartTables& tables)
{
    const float* sat = tables.RhCurveW[kSatRow];
    // Lines every 0.01 kg/kg up to the saturation humidity ratio at 70 °C; at low pressures
    // that asks for more lines than the chart has, and the family stops at its capacity.
    const Ext top = 100 * static_cast<Ext>(sat[kTemperatureIndexMax]);
    int i = 0;
    for (; i < kAhLineCapacity && top >= i; ++i) {
        const Ext w = i * static_cast<Ext>(0.01);
        tables.AhLineW[i] = Single(w);
        // The search starts at -20 °C: the 0.00 line starts where the curve through -21 and
        // -20 °C meets zero.
        int j = 20;
        while (j < kTemperatureIndexMax && w > sat[j]) ++j;
        tables.AhLineT[i] = Single(CrossingIndex(sat, w, j));
    }
    tables.AhLineCount = i;
}

void BuildPressureTables(ChartTables& tables, float patm, Calculation calc)
{
    tables.calc = calc;
    BuildRhCurves(tables, patm);
    BuildTempLines(tables);
    BuildAhLines(tables);
}

void BuildPwLines(ChartTables& tables, const ChartWindow& window, float patm)
{
    const float* sat = tables.RhCurveW[kSatRow];
    const Relations relations(tables.calc, patm);
    const float pwsRight = relations.SaturationPressure(TemperatureOf(window.WinRight));
    tables.PwLineT[0] = pwsRight;
    const float wRight = relations.HumidityRatioFromVapourPressure(pwsRight);
    for (int k = 1; k <= 9; ++k) {
        const Ext w = k * static_cast<Ext>(0.1) * wRight;
        tables.PwLineW[k] = Single(w);
        int j = 0;
        while (j < kTemperatureIndexMax && w > sat[j]) ++j;
        tables.PwLineT[k] = Single(CrossingIndex(sat, w, j));
    }
}

void BuildEnthalpyLines(ChartTables& tables, ChartCaches& caches, const ChartWindow& window,
                        const AirState& state)
{
    BuildSlantedLines(tables.RhCurveW, tables.calc, window, state.Patm,
                      {EnthalpyAt, state.H, true, state.Twb, false, tables.HLineStartT,
                       tables.HLineStartW, tables.HLineEndT, tables.HLineEndW,
                       &caches.enthalpy.profiles});
}

void BuildVolumeLines(ChartTables& tables, ChartCaches& caches, const ChartWindow& window,
                      const AirState& state)
{
    BuildSlantedLines(tables.RhCurveW, tables.calc, window, state.Patm,
                      {VolumeAt, state.SV, false, 0, true, tables.SvLineStartT,
                       tables.SvLineStartW, tables.SvLineEndT, tables.SvLineEndW,
                       &caches.volume.profiles});
}

} // namespace dewvane
