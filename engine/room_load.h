// A room's loads, the line of its sensible heat ratio on the chart and the supply air that
// meets them. The supply air takes up the loads on its way to the room state, counted as
// ProcessBetween(supply, room, airflow) counts them: sensible by the moist air's specific heat at
// the supply's humidity ratio, latent by the vapour's enthalpy at the room's dry bulb.
#pragma once

#include "air_state.h"
#include "calculation.h"

namespace dewvane {

inline constexpr const char* kRoomLoadsText = "The room's loads must be numbers of kW.";
inline constexpr const char* kRoomShrText = "The sensible heat ratio must be a number.";
inline constexpr const char* kRoomNoSensibleText =
    "The room has no sensible load, so its load line stays at the room's dry bulb.";
inline constexpr const char* kSupplySideText =
    "The supply air must be cooler than the room to take up a sensible gain, and warmer to make "
    "up a sensible loss.";
inline constexpr const char* kSupplyFogText =
    "The supply air on the room's load line would be above saturation (fog).";
inline constexpr const char* kSupplyTooDryText =
    "The latent load is too large for this airflow: the supply air would need less than no "
    "moisture.";
inline constexpr const char* kSupplyNoSolutionText =
    "No supply state meets the room's loads at this airflow.";

// Heat the room gains, kW: the supply air must take it up. Negative for a loss.
struct RoomLoads {
    float sensible = 0; // kW
    float latent = 0;   // kW

    bool operator==(const RoomLoads&) const = default;
};

// The loads of a total gain (kW) at a sensible heat ratio. Throws RangeError (kRoomLoadsText,
// kRoomShrText).
RoomLoads LoadsFromTotalAndShr(float total, float shr);

// The state at dry bulb tdb (°C) on the room's load line: the states s that, carried to the
// room, split their enthalpy change into sensible and latent parts in the ratio of the loads.
// Throws RangeError: kRoomLoadsText, kRoomNoSensibleText (tdb away from the room's dry bulb),
// kSupplyFogText, kSupplyTooDryText, or an entry's limit text.
AirState LoadLineState(const AirState& room, const RoomLoads& loads, float tdb, Calculation calc);

struct SupplyAir {
    AirState state;
    float airflow = 0;  // m³/s at the supply state
    float massFlow = 0; // dry air, kg/s
};

// The supply air at dry bulb tdb (°C) on the load line and the airflow that takes up the loads.
// Throws RangeError as LoadLineState does, and kSupplySideText for a supply at the room's dry
// bulb or on the wrong side of it.
SupplyAir SupplyForDryBulb(const AirState& room, const RoomLoads& loads, float tdb,
                           Calculation calc);
// The same for a room-minus-supply temperature difference, K: positive to cool the room.
SupplyAir SupplyForDifference(const AirState& room, const RoomLoads& loads, float difference,
                              Calculation calc);
// The supply air that takes up the loads at airflow m³/s at the supply state. Throws RangeError:
// the airflow's texts (CheckProcessAirflow), kRoomLoadsText, kSupplyFogText, kSupplyTooDryText,
// kSupplyNoSolutionText.
SupplyAir SupplyForAirflow(const AirState& room, const RoomLoads& loads, float airflow,
                           Calculation calc);

} // namespace dewvane
