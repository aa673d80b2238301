// Processes between two air states at one pressure and the mixing of two airflows: loads,
// sensible heat ratio, the kind of process, and a cooling coil's apparatus dew point and bypass
// factor. Airflows are volume flows, m³/s, at the state they belong to.
#pragma once

#include <optional>
#include <string_view>

#include "air_state.h"
#include "calculation.h"

namespace dewvane {

// Named from the signs of the dry-bulb and humidity-ratio changes (see KindOf in process.cpp for
// what counts as no change).
enum class ProcessKind {
    Adiabatic,
    SensibleHeating,
    SensibleCooling,
    Humidifying,
    Dehumidifying,
    HeatingAndHumidifying,
    CoolingAndDehumidifying,
    HeatingAndDehumidifying,
    CoolingAndHumidifying,
};

// The kind as the program shows it, e.g. "cooling and dehumidifying".
std::string_view ProcessKindName(ProcessKind kind);

struct ProcessLoads {
    float massFlow = 0;       // dry-air mass flow, kg/s
    float Q = 0;              // total load, kW; positive when heat is added to the air
    float Qs = 0;             // sensible load, kW
    float Ql = 0;             // latent load, kW
    std::optional<float> SHR; // sensible heat ratio Qs / Q; none when Q is 0
    float moisture = 0;       // water added to the air, kg/h; negative when removed
    ProcessKind kind = ProcessKind::Adiabatic;
    std::optional<float> ADP; // apparatus dew point, °C: cooling and dehumidifying only
    std::optional<float> BF;  // bypass factor, fraction: with the apparatus dew point
};

inline constexpr const char* kAirflowText = "The airflow must be a positive number of m³/s.";
// The largest airflow of a process or a mix, m³/s: far beyond the largest air-handling plants,
// and small enough that every load, kW or kg/h, stays a finite float.
inline constexpr float kMaxAirflow = 1e6f;
inline constexpr const char* kAirflowBoundText = "The airflow must be at most 1000000 m³/s.";
inline constexpr const char* kSamePointText = "A process needs two different points.";
inline constexpr const char* kProcessPressureText =
    "The two points of a process must be at the same pressure.";
inline constexpr const char* kMixAirflowText =
    "The airflows to mix must be numbers of m³/s, zero or more.";
inline constexpr const char* kMixTotalText =
    "The airflows to mix add up to 0 m³/s. Please give at least one a positive airflow.";
inline constexpr const char* kMixPressureText = "The points to mix must be at the same pressure.";
inline constexpr const char* kMixFogText =
    "The mixed air would be above saturation (fog), so it is no air state on the chart.";

// Throws RangeError: kAirflowText for a process airflow that is not a positive finite number,
// kAirflowBoundText for one above kMaxAirflow.
void CheckProcessAirflow(float airflow);
// Throws RangeError: kMixAirflowText for a negative or non-finite mix airflow, kAirflowBoundText
// for one above kMaxAirflow.
void CheckMixAirflow(float airflow);

// The enthalpy relation h(t, W), kJ/kg dry air, of a calculation; t in °C, w in kg/kg. The
// design relation is the program's own (AirProperty mode Enthalpy).
float EnthalpyRelation(Calculation calc, float t, float w);
// Its inverse: the dry bulb, °C, at which the relation gives h at humidity ratio w. Closed form,
// then the float whose enthalpy lies nearest h.
float DryBulbFromEnthalpy(Calculation calc, long double h, float w);

// The humidity ratio, kg/kg dry air, at which the enthalpy relation gives h (kJ/kg dry air) at
// the dry bulb t (°C): the line of constant enthalpy through the chart.
long double HumidityRatioFromEnthalpy(Calculation calc, long double h, float t);
// The specific heat of moist air of humidity ratio w (kg/kg) in the enthalpy relation,
// kJ/(kg dry air K): the sensible heat per kelvin as ProcessBetween counts it.
long double MoistAirSpecificHeat(Calculation calc, float w);
// The heat per kg of dry air that one kg/kg of humidity ratio carries at the dry bulb t (°C) in
// the enthalpy relation, kJ/kg: the latent heat as ProcessBetween counts it.
long double VapourEnthalpy(Calculation calc, float t);

// The process from → to with `airflow` m³/s at the "from" state. Throws RangeError with
// CheckProcessAirflow's texts and kProcessPressureText for
// states at different pressures; a process between a point and itself is the caller's to refuse
// (kSamePointText), two distinct points may hold equal states.
ProcessLoads ProcessBetween(const AirState& from, const AirState& to, float airflow,
                            Calculation calc);

// Where the straight chart line through (Tdb, AH) of from and to, extended beyond "to", meets
// the saturation curve at their pressure, °C; searched down to -40 °C. Only for a line that
// falls toward "to" in both dry bulb and humidity ratio; none otherwise or when it misses. The
// saturation curve is the calculation's.
std::optional<float> ApparatusDewPoint(const AirState& from, const AirState& to,
                                      Calculation calc);

// The adiabatic mixture of airflowA m³/s of a and airflowB m³/s of b: W and H are the dry-air
// mass-weighted means, the dry bulb follows from them by the enthalpy relation, and the state is
// completed as a humidity-ratio entry at that dry bulb completes it (StateFromTdbAH). Throws
// RangeError: CheckMixAirflow's texts, kMixTotalText, kMixPressureText,
// kMixFogText (the mixture lies above the saturation curve).
AirState MixStates(const AirState& a, float airflowA, const AirState& b, float airflowB,
                   Calculation calc);

} // namespace dewvane
