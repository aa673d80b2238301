/*
 * Builds the leaving air state for one piece of equipment: sensible heating or cooling, a cooling
 * coil, a steam or evaporative humidifier, or two-stream heat recovery. Each function checks its
 * inputs and works in extended precision through the fp helpers. The leaving dry bulb and humidity
 * ratio are rounded to float and the state is completed by StateFromTdbAH at the source's
 * pressure. Saturation limits come from SaturationW, which builds a Relations for the chosen
 * calculation. Leaving states given as entries go through Entered, so the panel's own entry limits
 * apply.
 */
#include "forward_process.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "errors.h"
#include "exact_psychrometrics.h"
#include "fp.h"
#include "process.h"
#include "property_entry.h"
#include "relations.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

inline constexpr const char* kLoadText = "The load must be a number of kW.";

// Saturation humidity ratio at dry bulb t and pressure patm under calc's relations. It is the
// moisture ceiling of every process and, for a coil, the humidity ratio at the apparatus dew
// point.
float SaturationW(float patm, float t, Calculation calc)
{
    const Relations relations(calc, patm);
    return relations.HumidityRatioFromVapourPressure(relations.SaturationPressure(t));
}

// Types value into the field of a copy of state, as the panel would; a refusal becomes a throw.
AirState Entered(AirState state, EntryField field, float value, Calculation calc)
{
    const EntryOutcome outcome = ApplyEntryValue(field, state, value, false, calc);
    if (outcome.message == EntryOutcome::Message::Set) throw RangeError(outcome.text);
    return state;
}

void CheckEffectiveness(float effectiveness)
{
    // The range is tested in negated form so that a NaN effectiveness is refused too.
    if (!(effectiveness >= 0 && effectiveness <= 1)) throw RangeError(kEffectivenessText);
}

// The stream's state at dry bulb t and humidity ratio w, refused when it would lie above
// saturation.
AirState RecoveredState(const AirState& entering, long double t, long double w, Calculation calc)
{
    const float tdb = Single(t);
    const float ah = Single(w);
    // The test uses the float-rounded values, so the refusal matches the state that StateFromTdbAH
    // would build.
    if (ah > SaturationW(entering.Patm, tdb, calc)) throw RangeError(kRecoveryCondensesText);
    return StateFromTdbAH(entering, tdb, ah, calc);
}

} // namespace

AirState SensibleToDryBulb(const AirState& from, float tdb, Calculation calc)
{
    // Only a drop in dry bulb is tested, because heating at a constant humidity ratio only raises
    // the saturation ceiling.
    if (tdb < from.Tdb && from.AH > SaturationW(from.Patm, tdb, calc))
        throw RangeError(kBelowDewPointText);
    return StateFromTdbAH(from, tdb, from.AH, calc);
}

AirState SensibleByLoad(const AirState& from, float load, float airflow, Calculation calc)
{
    CheckProcessAirflow(airflow);
    if (!std::isfinite(load)) throw RangeError(kLoadText);
    // The mass flow and the enthalpies as ProcessBetween takes them.
    const Ext m = Single(fp::Div(airflow, from.SV));
    // The enthalpy rises by load over mass flow; for example 12 kW at m = 1.2 adds 10.
    const Ext h = EnthalpyRelation(calc, from.Tdb, from.AH) + fp::Div(load, m);
    // The new dry bulb is read from that enthalpy at the unchanged humidity ratio.
    // SensibleToDryBulb then applies the dew-point refusal to cooling loads.
    return SensibleToDryBulb(from, DryBulbFromEnthalpy(calc, h, from.AH), calc);
}

CoilOutcome CoilByAdpBf(const AirState& entering, float adp, float bf, Calculation calc)
{
    if (!(bf >= 0 && bf < 1)) throw RangeError(kBypassFactorText);
    if (!(adp <= entering.Tdp)) throw RangeError(kCoilAdpText);
    const Ext wAdp = SaturationW(entering.Patm, adp, calc);
    const Ext B = bf;
    // Example: Tdb 30, adp 10, bf 0.2 gives 0.2·30 + 0.8·10 = 14. The humidity ratio on the next
    // line is mixed the same way.
    const float t = Single(B * entering.Tdb + (1 - B) * adp);
    const float w = Single(B * entering.AH + (1 - B) * wAdp);
    return {.leaving = StateFromTdbAH(entering, t, w, calc), .ADP = adp, .BF = bf};
}

CoilOutcome CoilByLeaving(const AirState& entering, float tdb, float rh, Calculation calc)
{
    // Dry bulb is entered first and RH second, so the RH is taken at the leaving dry bulb. Each
    // entry may throw its own limit text.
    const AirState leaving =
        Entered(Entered(entering, EntryField::Tdb, tdb, calc), EntryField::RH, rh, calc);
    if (!(leaving.Tdb < entering.Tdb) || !(leaving.AH < entering.AH))
        throw RangeError(kCoilLeavingText);
    const std::optional<float> adp = ApparatusDewPoint(entering, leaving, calc);
    if (!adp) throw RangeError(kCoilNoAdpText);
    // As ProcessBetween reports them.
    const float bf = Single(fp::Div(static_cast<Ext>(leaving.Tdb) - *adp,
                                    static_cast<Ext>(entering.Tdb) - *adp));
    return {.leaving = leaving, .ADP = *adp, .BF = bf};
}

AirState SteamHumidify(const AirState& from, HumidityTarget kind, float target, Calculation calc)
{
    // NaN is refused up front because it would pass every comparison below.
    if (std::isnan(target)) throw RangeError(kSteamDriesText);
    switch (kind) {
    case HumidityTarget::RH:
        if (target > 100) throw RangeError(kAboveSaturationText);
        if (target < from.RH) throw RangeError(kSteamDriesText);
        if (target == from.RH) return from;
        return Entered(from, EntryField::RH, target, calc);
    case HumidityTarget::DewPoint:
        if (target > from.Tdb) throw RangeError(kAboveSaturationText);
        if (target < from.Tdp) throw RangeError(kSteamDriesText);
        if (target == from.Tdp) return from;
        return Entered(from, EntryField::Tdp, target, calc);
    case HumidityTarget::HumidityRatio:
        if (target > SaturationW(from.Patm, from.Tdb, calc)) throw RangeError(kAboveSaturationText);
        if (target < from.AH) throw RangeError(kSteamDriesText);
        if (target == from.AH) return from;
        return StateFromTdbAH(from, from.Tdb, target, calc);
    }
    return from;
}

AirState EvaporativeCool(const AirState& from, float effectiveness, Calculation calc)
{
    CheckEffectiveness(effectiveness);
    if (effectiveness == 0) return from;
    const Ext e = effectiveness;
    // t2 = t1 − ε(t1 − twb); for example t1 35, twb 20, ε 0.8 gives 23.
    const float t = Single(from.Tdb - e * (static_cast<Ext>(from.Tdb) - from.Twb));
    Ext w = calc == Calculation::Exact
                ? exact::HumidityRatioFromWetBulb(t, from.Twb, from.Patm)
                : HumidityRatioFromEnthalpy(calc, from.H, t);
    // The clamp keeps w from falling below the entering humidity ratio, since evaporation only
    // adds moisture, and from rising above saturation at the leaving dry bulb.
    w = std::clamp<Ext>(w, from.AH, SaturationW(from.Patm, t, calc));
    return StateFromTdbAH(from, t, Single(w), calc);
}

RecoveryOutcome HeatRecovery(const AirState& supply, float supplyAirflow, const AirState& exhaust,
                             float exhaustAirflow, RecoveryKind kind, float effectiveness,
                             Calculation calc)
{
    CheckProcessAirflow(supplyAirflow);
    CheckProcessAirflow(exhaustAirflow);
    CheckEffectiveness(effectiveness);
    if (supply.Patm != exhaust.Patm) throw RangeError(kRecoveryPressureText);

    const Ext ms = fp::Div(supplyAirflow, supply.SV); // dry air, kg/s
    const Ext me = fp::Div(exhaustAirflow, exhaust.SV);
    const Ext e = effectiveness;
    if (kind == RecoveryKind::Sensible) {
        // Capacity rates, kW/K: the smaller one sets the heat that can move.
        const Ext cs = ms * MoistAirSpecificHeat(calc, supply.AH);
        const Ext ce = me * MoistAirSpecificHeat(calc, exhaust.AH);
        // q = ε·min(cs, ce)·(te − ts). The supply gains q/cs and the exhaust loses q/ce. For
        // example, cs 1.2, ce 1.0, ε 0.7 and a 10 K difference give q 7: the supply rises 5.83 K
        // and the exhaust falls 7 K.
        const Ext q = e * std::min(cs, ce) * (static_cast<Ext>(exhaust.Tdb) - supply.Tdb);
        return {.supply = RecoveredState(supply, supply.Tdb + fp::Div(q, cs), supply.AH, calc),
                .exhaust = RecoveredState(exhaust, exhaust.Tdb - fp::Div(q, ce), exhaust.AH, calc)};
    }
    // Share is the fraction of the entering enthalpy and humidity differences that the supply
    // takes, ε·min(ms, me)/ms.
    const Ext share = fp::Div(e * std::min(ms, me), ms);
    const Ext dh = share * (static_cast<Ext>(exhaust.H) - supply.H);
    const Ext dw = share * (static_cast<Ext>(exhaust.AH) - supply.AH);
    // The exhaust's change is the supply's scaled by ms/me, so that the dry-air mass-weighted gain
    // and loss are equal.
    const Ext ratio = fp::Div(ms, me);
    const Ext ws = supply.AH + dw, we = exhaust.AH - ratio * dw;
    const float wsF = Single(ws), weF = Single(we);
    return {.supply = RecoveredState(supply, DryBulbFromEnthalpy(calc, supply.H + dh, wsF), ws, calc),
            .exhaust = RecoveredState(exhaust, DryBulbFromEnthalpy(calc, exhaust.H - ratio * dh, weF),
                                      we, calc)};
}

} // namespace dewvane
