#include "room_load.h"

#include <cmath>

#include "errors.h"
#include "fp.h"
#include "process.h"
#include "property_entry.h"
#include "relations.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

// The airflow's fixed point settles within a few rounds; this many is a sure bound.
constexpr int kMaxRounds = 100;

void CheckLoads(const RoomLoads& loads)
{
    if (!std::isfinite(loads.sensible) || !std::isfinite(loads.latent))
        throw RangeError(kRoomLoadsText);
}

// The supply state at (t, w), refused above saturation and below dry air.
AirState SupplyState(const AirState& room, Ext t, Ext w, Calculation calc)
{
    if (w < 0) throw RangeError(kSupplyTooDryText);
    const float tdb = Single(t);
    const float ah = Single(w);
    const Relations relations(calc, room.Patm);
    if (ah > relations.HumidityRatioFromVapourPressure(relations.SaturationPressure(tdb)))
        throw RangeError(kSupplyFogText);
    return StateFromTdbAH(room, tdb, ah, calc);
}

SupplyAir WithAirflow(const AirState& supply, Ext massFlow)
{
    return {.state = supply,
            .airflow = Single(massFlow * supply.SV),
            .massFlow = Single(massFlow)};
}

} // namespace

RoomLoads LoadsFromTotalAndShr(float total, float shr)
{
    if (!std::isfinite(total)) throw RangeError(kRoomLoadsText);
    if (!std::isfinite(shr)) throw RangeError(kRoomShrText);
    const Ext sensible = static_cast<Ext>(total) * shr;
    return {.sensible = Single(sensible), .latent = Single(total - sensible)};
}

AirState LoadLineState(const AirState& room, const RoomLoads& loads, float tdb, Calculation calc)
{
    CheckLoads(loads);
    const Ext qs = loads.sensible, ql = loads.latent;
    const Ext dt = static_cast<Ext>(room.Tdb) - tdb;
    if (qs == 0) {
        if (dt != 0) throw RangeError(kRoomNoSensibleText);
        return room;
    }
    // qs / ql = cp(w) dt / (A (W_room − w)), with cp(w) = cpa + cpv w and A the vapour's
    // enthalpy at the room's dry bulb: linear in w.
    const Ext cpa = MoistAirSpecificHeat(calc, 0);
    const Ext cpv = MoistAirSpecificHeat(calc, 1) - cpa;
    const Ext A = VapourEnthalpy(calc, room.Tdb);
    const Ext w = fp::Div(A * room.AH * qs - ql * dt * cpa, A * qs + ql * dt * cpv);
    return SupplyState(room, tdb, w, calc);
}

SupplyAir SupplyForDryBulb(const AirState& room, const RoomLoads& loads, float tdb,
                           Calculation calc)
{
    const AirState supply = LoadLineState(room, loads, tdb, calc);
    const Ext dt = static_cast<Ext>(room.Tdb) - supply.Tdb;
    const Ext qs = loads.sensible;
    if (!(qs * dt > 0)) throw RangeError(kSupplySideText);
    return WithAirflow(supply, fp::Div(qs, MoistAirSpecificHeat(calc, supply.AH) * dt));
}

SupplyAir SupplyForDifference(const AirState& room, const RoomLoads& loads, float difference,
                              Calculation calc)
{
    if (!std::isfinite(difference)) throw RangeError(kSupplySideText);
    return SupplyForDryBulb(room, loads, Single(static_cast<Ext>(room.Tdb) - difference), calc);
}

SupplyAir SupplyForAirflow(const AirState& room, const RoomLoads& loads, float airflow,
                           Calculation calc)
{
    CheckProcessAirflow(airflow);
    CheckLoads(loads);
    const Ext A = VapourEnthalpy(calc, room.Tdb);
    // The airflow is counted at the supply state, which depends on it: start at the room's
    // specific volume and repeat until the supply state stays as it is.
    Ext sv = room.SV;
    AirState previous = room;
    for (int round = 0; round < kMaxRounds; ++round) {
        const Ext m = fp::Div(airflow, sv);
        const Ext w = room.AH - fp::Div(static_cast<Ext>(loads.latent), m * A);
        if (w < 0) throw RangeError(kSupplyTooDryText);
        const Ext dt = fp::Div(static_cast<Ext>(loads.sensible),
                               m * MoistAirSpecificHeat(calc, Single(w)));
        const AirState supply = SupplyState(room, room.Tdb - dt, w, calc);
        if (round > 0 && supply.Tdb == previous.Tdb && supply.AH == previous.AH)
            return WithAirflow(supply, fp::Div(airflow, supply.SV));
        previous = supply;
        sv = supply.SV;
    }
    throw RangeError(kSupplyNoSolutionText);
}

} // namespace dewvane
