#include "process.h"

#include <cmath>

#include "air_property.h"
#include "errors.h"
#include "fp.h"
#include "property_entry.h"
#include "relations.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

// h = cpa t + W (hg0 + cpv t), kJ/kg dry air. The design coefficients are those of AirProperty
// mode Enthalpy (which stays the one place the design relation is evaluated); the exact ones are
// the ASHRAE Handbook of Fundamentals' ideal-gas relation.
struct EnthalpyCoefficients {
    long double cpa; // dry air, kJ/(kg K)
    long double hg0; // water vapour at 0 °C, kJ/kg
    long double cpv; // water vapour, kJ/(kg K)
};

constexpr EnthalpyCoefficients kFittedEnthalpy{1.006, 2501.0f, 1.805};
constexpr EnthalpyCoefficients kExactEnthalpy{1.006, 2501, 1.86};

const EnthalpyCoefficients& CoefficientsOf(Calculation calc)
{
    return calc == Calculation::Fitted ? kFittedEnthalpy : kExactEnthalpy;
}

// A change of enthalpy per kg of dry air below this counts as none, kJ/kg: the same measure
// names an adiabatic process and a sensible or latent part that is too small to count.
constexpr Ext kNoChange = 0.01L;

// The dry bulb the apparatus dew point is searched down to, °C (the program's lowest), and the
// step of the search, °C: the line meets the curve first within a step, then by bisection.
constexpr float kLowestDryBulb = -40.0f;
constexpr Ext kSearchStep = 0.1L;

bool PositiveFinite(float v)
{
    return std::isfinite(v) && v > 0;
}

float SaturationW(float patm, float t, Calculation calc)
{
    const Relations relations(calc, patm);
    return relations.HumidityRatioFromVapourPressure(relations.SaturationPressure(t));
}

// The kind from the signs of the sensible part h(T_to, W_from) − h(T_from, W_from) and the latent
// part h(T_to, W_to) − h(T_to, W_from) of the enthalpy change, each per kg of dry air:
//  - |ΔH| < 0.01 kJ/kg is adiabatic, whatever moves (evaporative cooling, or no change at all);
//  - a part below 0.01 kJ/kg counts as none; when both are, the larger one counts;
//  - no latent part: sensible heating or cooling; no sensible part: humidifying or dehumidifying;
//  - both: heating or cooling, and humidifying or dehumidifying, by their signs.
ProcessKind KindOf(Ext dH, Ext sensible, Ext latent)
{
    if (std::fabs(dH) < kNoChange) return ProcessKind::Adiabatic;
    bool hasSensible = std::fabs(sensible) >= kNoChange;
    bool hasLatent = std::fabs(latent) >= kNoChange;
    if (!hasSensible && !hasLatent) {
        hasSensible = std::fabs(sensible) >= std::fabs(latent);
        hasLatent = !hasSensible;
    }
    if (!hasLatent) {
        return sensible > 0 ? ProcessKind::SensibleHeating : ProcessKind::SensibleCooling;
    }
    if (!hasSensible) return latent > 0 ? ProcessKind::Humidifying : ProcessKind::Dehumidifying;
    if (sensible > 0) {
        return latent > 0 ? ProcessKind::HeatingAndHumidifying
                          : ProcessKind::HeatingAndDehumidifying;
    }
    return latent > 0 ? ProcessKind::CoolingAndHumidifying : ProcessKind::CoolingAndDehumidifying;
}

// Narrows a bracket of dry bulbs with f(below) < 0 <= f(above) down to adjacent floats and
// returns the end nearer the crossing.
template <typename F>
float Bisect(float below, float above, F f)
{
    Ext fBelow = f(below), fAbove = f(above);
    for (;;) {
        const float mid = Single((static_cast<Ext>(below) + above) / 2);
        if (mid == below || mid == above) break;
        const Ext fm = f(mid);
        if (fm < 0) {
            below = mid;
            fBelow = fm;
        } else {
            above = mid;
            fAbove = fm;
        }
    }
    return -fBelow < fAbove ? below : above;
}

} // namespace

std::string_view ProcessKindName(ProcessKind kind)
{
    switch (kind) {
    case ProcessKind::Adiabatic: return "adiabatic";
    case ProcessKind::SensibleHeating: return "sensible heating";
    case ProcessKind::SensibleCooling: return "sensible cooling";
    case ProcessKind::Humidifying: return "humidifying";
    case ProcessKind::Dehumidifying: return "dehumidifying";
    case ProcessKind::HeatingAndHumidifying: return "heating and humidifying";
    case ProcessKind::CoolingAndDehumidifying: return "cooling and dehumidifying";
    case ProcessKind::HeatingAndDehumidifying: return "heating and dehumidifying";
    case ProcessKind::CoolingAndHumidifying: return "cooling and humidifying";
    }
    return {};
}

float EnthalpyRelation(Calculation calc, float t, float w)
{
    if (calc == Calculation::Fitted) return AirProperty(Enthalpy, t, w, 0);
    const EnthalpyCoefficients& k = kExactEnthalpy;
    const Ext T = t, W = w;
    return Single(k.cpa * T + W * (k.hg0 + k.cpv * T));
}

float DryBulbFromEnthalpy(Calculation calc, long double h, float w)
{
    const EnthalpyCoefficients& k = CoefficientsOf(calc);
    const Ext W = w;
    const float t = Single(fp::Div(h - k.hg0 * W, k.cpa + k.cpv * W));
    // The relation rounds to float: of t and its neighbours, keep the one whose enthalpy is
    // nearest h.
    float best = t;
    Ext bestError = std::fabs(EnthalpyRelation(calc, t, w) - h);
    for (const float candidate : {std::nextafter(t, -INFINITY), std::nextafter(t, INFINITY)}) {
        const Ext error = std::fabs(EnthalpyRelation(calc, candidate, w) - h);
        if (error < bestError) {
            best = candidate;
            bestError = error;
        }
    }
    return best;
}

long double HumidityRatioFromEnthalpy(Calculation calc, long double h, float t)
{
    const EnthalpyCoefficients& k = CoefficientsOf(calc);
    const Ext T = t;
    return fp::Div(h - k.cpa * T, k.hg0 + k.cpv * T);
}

long double MoistAirSpecificHeat(Calculation calc, float w)
{
    const EnthalpyCoefficients& k = CoefficientsOf(calc);
    return k.cpa + k.cpv * static_cast<Ext>(w);
}

long double VapourEnthalpy(Calculation calc, float t)
{
    const EnthalpyCoefficients& k = CoefficientsOf(calc);
    return k.hg0 + k.cpv * static_cast<Ext>(t);
}

std::optional<float> ApparatusDewPoint(const AirState& from, const AirState& to, Calculation calc)
{
    if (!(from.Tdb > to.Tdb) || !(from.AH > to.AH)) return std::nullopt;
    const float patm = to.Patm;
    const Ext slope =
        fp::Div(static_cast<Ext>(from.AH) - to.AH, static_cast<Ext>(from.Tdb) - to.Tdb);
    // Humidity ratio of the line less that of saturation: negative below the curve.
    const auto above = [&](float t) {
        return to.AH + slope * (static_cast<Ext>(t) - to.Tdb) - SaturationW(patm, t, calc);
    };

    // Step down from "to" (below the curve) to the first dry bulb on or above it.
    float previous = to.Tdb;
    if (above(previous) >= 0) return previous; // "to" lies on the curve
    for (int k = 1;; ++k) {
        float t = Single(static_cast<Ext>(to.Tdb) - k * kSearchStep);
        if (t < kLowestDryBulb) t = kLowestDryBulb;
        // Below zero humidity ratio the line has left the chart.
        if (to.AH + slope * (static_cast<Ext>(t) - to.Tdb) < 0) return std::nullopt;
        if (above(t) >= 0) return Bisect(previous, t, above);
        if (t == kLowestDryBulb) return std::nullopt;
        previous = t;
    }
}

void CheckProcessAirflow(float airflow)
{
    if (!PositiveFinite(airflow)) throw RangeError(kAirflowText);
    if (airflow > kMaxAirflow) throw RangeError(kAirflowBoundText);
}

void CheckMixAirflow(float airflow)
{
    if (!std::isfinite(airflow) || airflow < 0) throw RangeError(kMixAirflowText);
    if (airflow > kMaxAirflow) throw RangeError(kAirflowBoundText);
}

ProcessLoads ProcessBetween(const AirState& from, const AirState& to, float airflow,
                            Calculation calc)
{
    CheckProcessAirflow(airflow);
    if (from.Patm != to.Patm) throw RangeError(kProcessPressureText);

    ProcessLoads r;
    r.massFlow = Single(fp::Div(airflow, from.SV));
    const Ext m = r.massFlow;
    const float hFrom = EnthalpyRelation(calc, from.Tdb, from.AH);
    const float hSensible = EnthalpyRelation(calc, to.Tdb, from.AH);
    const float hTo = EnthalpyRelation(calc, to.Tdb, to.AH);

    r.Q = Single(m * (static_cast<Ext>(to.H) - from.H));
    r.Qs = Single(m * (static_cast<Ext>(hSensible) - hFrom));
    r.Ql = Single(static_cast<Ext>(r.Q) - r.Qs);
    if (r.Q != 0) r.SHR = Single(fp::Div(r.Qs, r.Q));
    r.moisture = Single(m * (static_cast<Ext>(to.AH) - from.AH) * 3600);

    r.kind = KindOf(static_cast<Ext>(to.H) - from.H, static_cast<Ext>(hSensible) - hFrom,
                    static_cast<Ext>(hTo) - hSensible);
    if (r.kind == ProcessKind::CoolingAndDehumidifying) {
        r.ADP = ApparatusDewPoint(from, to, calc);
        if (r.ADP) {
            r.BF = Single(fp::Div(static_cast<Ext>(to.Tdb) - *r.ADP,
                                  static_cast<Ext>(from.Tdb) - *r.ADP));
        }
    }
    return r;
}

AirState MixStates(const AirState& a, float airflowA, const AirState& b, float airflowB,
                   Calculation calc)
{
    for (const float airflow : {airflowA, airflowB}) CheckMixAirflow(airflow);
    if (!(airflowA > 0) && !(airflowB > 0)) throw RangeError(kMixTotalText);
    if (a.Patm != b.Patm) throw RangeError(kMixPressureText);

    const Ext ma = fp::Div(airflowA, a.SV); // dry air, kg/s
    const Ext mb = fp::Div(airflowB, b.SV);
    const Ext total = ma + mb;
    const float w = Single(fp::Div(ma * a.AH + mb * b.AH, total));
    const Ext h = fp::Div(ma * a.H + mb * b.H, total);
    const float tdb = DryBulbFromEnthalpy(calc, h, w);

    if (w > SaturationW(a.Patm, tdb, calc)) throw RangeError(kMixFogText);
    // The rest of the state follows the derivation of the humidity-ratio entry.
    return StateFromTdbAH(a, tdb, w, calc);
}

} // namespace dewvane
