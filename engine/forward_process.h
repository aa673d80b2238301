// Processes built forward: from a source state and what a piece of equipment does, the state
// the air leaves at, at the source's pressure and in the given calculation. Every leaving state
// is completed as a dry-bulb and humidity-ratio entry completes it (StateFromTdbAH), so a
// process that keeps the humidity ratio keeps it exactly. Each function throws RangeError with
// one of the texts below (or an entry's own limit text) and FloatFault; nothing is changed on a
// throw.
#pragma once

#include <optional>

#include "air_state.h"
#include "calculation.h"

namespace dewvane {

inline constexpr const char* kBelowDewPointText =
    "Sensible cooling cannot go below the air's dew point: the air would condense.";
inline constexpr const char* kCoilAdpText =
    "The apparatus dew point must be below the entering air's dew point.";
inline constexpr const char* kBypassFactorText =
    "The bypass factor must be a number from 0 up to, but not including, 1.";
inline constexpr const char* kCoilLeavingText =
    "A cooling coil must leave the air cooler and drier than it enters.";
inline constexpr const char* kCoilNoAdpText =
    "The line through the entering and leaving air does not reach the saturation curve, so the "
    "coil has no apparatus dew point.";
inline constexpr const char* kAboveSaturationText =
    "The target lies above saturation (fog), so it is no air state on the chart.";
inline constexpr const char* kSteamDriesText =
    "A steam humidifier only adds moisture: the target must be at least the air's humidity.";
inline constexpr const char* kEffectivenessText =
    "The effectiveness must be a number from 0 to 1.";
inline constexpr const char* kRecoveryPressureText =
    "The two airstreams of a heat recovery must be at the same pressure.";
inline constexpr const char* kRecoveryCondensesText =
    "The heat recovery would cool an airstream below its dew point: the air would condense.";

// Heating or cooling to the dry bulb tdb (°C) at the source's humidity ratio.
AirState SensibleToDryBulb(const AirState& from, float tdb, Calculation calc);
// Heating (load > 0) or cooling (load < 0) by load kW at airflow m³/s at the source state,
// counted as ProcessBetween counts a sensible load.
AirState SensibleByLoad(const AirState& from, float load, float airflow, Calculation calc);

struct CoilOutcome {
    AirState leaving;
    float ADP = 0; // apparatus dew point, °C
    float BF = 0;  // bypass factor, fraction
};
// A cooling coil of apparatus dew point adp (°C, at most the entering dew point) and bypass
// factor bf (0 <= bf < 1): the leaving air lies at bf of the way from the saturated state at adp
// to the entering air, in dry bulb and humidity ratio alike.
CoilOutcome CoilByAdpBf(const AirState& entering, float adp, float bf, Calculation calc);
// A cooling coil whose leaving air is tdb (°C) at rh (%); its apparatus dew point and bypass
// factor as ProcessBetween gives them.
CoilOutcome CoilByLeaving(const AirState& entering, float tdb, float rh, Calculation calc);

// What a steam humidifier's target is given as.
enum class HumidityTarget { RH, DewPoint, HumidityRatio };
// Steam humidification at the source's dry bulb to the target: RH in %, a dew point in °C or a
// humidity ratio in kg/kg. A target equal to the source's humidity gives the source's state.
AirState SteamHumidify(const AirState& from, HumidityTarget kind, float target, Calculation calc);

// An evaporative (adiabatic) humidifier of effectiveness 0..1: the leaving dry bulb is
// t1 − ε (t1 − twb1). The exact calculation follows the line of the entering wet bulb, the
// fitted one the line of the entering enthalpy (capped at saturation).
AirState EvaporativeCool(const AirState& from, float effectiveness, Calculation calc);

// A heat (or energy) recovery exchanger between the supply and exhaust airstreams, airflows in
// m³/s at their entering states. The sensible effectiveness moves only the dry bulbs; the total
// one moves enthalpy and humidity ratio by the same effectiveness (an enthalpy wheel). What one
// stream gains per second the other loses, by dry-air mass flow.
enum class RecoveryKind { Sensible, Total };
struct RecoveryOutcome {
    AirState supply;  // the supply air leaving the exchanger
    AirState exhaust; // the exhaust air leaving it
};
RecoveryOutcome HeatRecovery(const AirState& supply, float supplyAirflow, const AirState& exhaust,
                             float exhaustAirflow, RecoveryKind kind, float effectiveness,
                             Calculation calc);

} // namespace dewvane
