// How a point built forward was made, and the loads a room point keeps: the recipe is kept
// beside the point's state and computed again when its sources, the pressure or the
// calculation change.
#pragma once

#include <string>

#include "forward_process.h"
#include "room_load.h"

namespace dewvane {

enum class ForwardKind {
    Sensible,        // to the dry bulb tdb
    SensibleLoad,    // by load kW at airflow
    CoilAdpBf,       // coil of apparatus dew point adp and bypass factor bf
    CoilLeaving,     // coil leaving at tdb and rh
    Steam,           // steam humidifier to target (of kind steam)
    Evaporative,     // evaporative humidifier of effectiveness
    RecoverySupply,  // the supply stream (from) leaving a heat recovery with exhaust stream other
    RecoveryExhaust, // the exhaust stream (from) leaving a heat recovery with supply stream other
    RoomSupply,      // the supply air of the room point from, by supply
};

// What gives a room's supply air.
enum class SupplyBy { DryBulb, Difference, Airflow };

// Only the members of the recipe's kind are used; the others keep their defaults.
struct ForwardRecipe {
    ForwardKind kind = ForwardKind::Sensible;
    std::string from = {};   // name of the source point (the room, for RoomSupply)
    float tdb = 0;           // °C: Sensible, CoilLeaving; RoomSupply by DryBulb
    float rh = 0;            // %: CoilLeaving
    float load = 0;          // kW, positive heating: SensibleLoad
    float airflow = 0;       // m³/s at from: SensibleLoad, Recovery*; RoomSupply by Airflow
    float adp = 0;           // °C: CoilAdpBf
    float bf = 0;            // fraction: CoilAdpBf
    HumidityTarget steam = HumidityTarget::RH;
    float target = 0;        // Steam: %, °C or kg/kg as steam says
    float effectiveness = 0; // fraction: Evaporative, Recovery*
    RecoveryKind recovery = RecoveryKind::Sensible;
    std::string other = {};  // Recovery*: name of the other stream's entering point
    float otherAirflow = 0;  // Recovery*: m³/s at other
    SupplyBy supply = SupplyBy::DryBulb;
    float difference = 0;    // K, room minus supply: RoomSupply by Difference

    bool operator==(const ForwardRecipe&) const = default;
};

// A room's loads as the user gave them: sensible and latent, or total and sensible heat ratio.
struct RoomLoadsGiven {
    bool byShr = false;
    float sensible = 0; // kW, when !byShr
    float latent = 0;   // kW, when !byShr
    float total = 0;    // kW, when byShr
    float shr = 0;      // fraction, when byShr

    bool operator==(const RoomLoadsGiven&) const = default;
};

// The sensible and latent loads of a room as given (either pair). Throws RangeError
// (room_load.h's texts).
RoomLoads LoadsOf(const RoomLoadsGiven& room);

// The state a recipe gives from the states of its points: from, and other for a heat recovery.
// roomOfFrom is the loads of the room point `from` (RoomSupply only). Throws RangeError and
// FloatFault.
AirState ComputeForward(const ForwardRecipe& recipe, const AirState& from, const AirState& other,
                        const RoomLoadsGiven* roomOfFrom, Calculation calc);

// The supply air of a RoomSupply recipe for the room state and its loads: the state with the
// airflow that takes up the loads. Throws RangeError as the room's supply functions do.
SupplyAir ComputeRoomSupply(const ForwardRecipe& recipe, const AirState& room,
                            const RoomLoadsGiven& loads, Calculation calc);

} // namespace dewvane
