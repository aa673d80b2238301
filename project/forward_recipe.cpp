/*
 * Turns a stored recipe into the one state a project point keeps. It hands the recipe to the
 * process function of its kind and keeps only the leaving, supply or exhaust state of the result.
 */
#include "forward_recipe.h"

#include "errors.h"

namespace dewvane {

inline constexpr const char* kNoRoomText = "The supply air needs a room point with its loads.";

// When given by total and sensible heat ratio, the pair is derived by LoadsFromTotalAndShr;
// otherwise it is copied as given.
RoomLoads LoadsOf(const RoomLoadsGiven& room)
{
    if (room.byShr) return LoadsFromTotalAndShr(room.total, room.shr);
    return {.sensible = room.sensible, .latent = room.latent};
}

AirState ComputeForward(const ForwardRecipe& r, const AirState& from, const AirState& other,
                        const RoomLoadsGiven* roomOfFrom, Calculation calc)
{
    switch (r.kind) {
    case ForwardKind::Sensible: return SensibleToDryBulb(from, r.tdb, calc);
    case ForwardKind::SensibleLoad: return SensibleByLoad(from, r.load, r.airflow, calc);
    case ForwardKind::CoilAdpBf: return CoilByAdpBf(from, r.adp, r.bf, calc).leaving;
    case ForwardKind::CoilLeaving: return CoilByLeaving(from, r.tdb, r.rh, calc).leaving;
    case ForwardKind::Steam: return SteamHumidify(from, r.steam, r.target, calc);
    case ForwardKind::Evaporative: return EvaporativeCool(from, r.effectiveness, calc);
    case ForwardKind::RecoverySupply:
        return HeatRecovery(from, r.airflow, other, r.otherAirflow, r.recovery, r.effectiveness, calc)
            .supply;
    // The arguments are swapped relative to RecoverySupply: other is passed as the first stream
    // and from as the second, and the exhaust side of the result is kept.
    case ForwardKind::RecoveryExhaust:
        return HeatRecovery(other, r.otherAirflow, from, r.airflow, r.recovery, r.effectiveness, calc)
            .exhaust;
    case ForwardKind::RoomSupply:
        // RoomSupply alone needs the loads of its source room point.
        if (!roomOfFrom) throw RangeError(kNoRoomText);
        return ComputeRoomSupply(r, from, *roomOfFrom, calc).state;
    }
    // Reached only with a kind outside those listed.
    throw RangeError(kNoRoomText);
}

SupplyAir ComputeRoomSupply(const ForwardRecipe& r, const AirState& room, const RoomLoadsGiven& given,
                            Calculation calc)
{
    const RoomLoads loads = LoadsOf(given);
    switch (r.supply) {
    case SupplyBy::DryBulb: return SupplyForDryBulb(room, loads, r.tdb, calc);
    case SupplyBy::Difference: return SupplyForDifference(room, loads, r.difference, calc);
    case SupplyBy::Airflow: return SupplyForAirflow(room, loads, r.airflow, calc);
    }
    throw RangeError(kNoRoomText);
}

} // namespace dewvane
