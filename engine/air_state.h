// The one moist-air state the program holds, and the chains that derive it.
#pragma once

#include <string_view>

#include "calculation.h"

namespace dewvane {

struct AirState {
    float Patm = 0; // atmospheric pressure, kPa
    float RH = 0;   // relative humidity, % (0..100)
    float Tdb = 0;  // dry-bulb temperature, °C
    float Pws = 0;  // saturation vapour pressure at Tdb, kPa
    float Pw = 0;   // vapour pressure, kPa
    float AH = 0;   // humidity ratio, kg water / kg dry air
    float Tdp = 0;  // dew-point temperature, °C
    float SV = 0;   // specific volume, m³ / kg dry air
    float Twb = 0;  // wet-bulb temperature, °C
    float Hfg = 0;  // heat of vaporisation at Tdb, kJ/kg
    float DOS = 0;  // degree of saturation, fraction 0..1
    float H = 0;    // enthalpy, kJ / kg dry air

    bool operator==(const AirState&) const = default;
};

// The relative humidity a state holds instead of 0 %, %: the dew point needs a positive vapour
// pressure, and the panel still shows it as "0".
inline constexpr float kLeastRH = 0.001f;

// True when all twelve values of the state are finite.
bool AllFinite(const AirState& state);

// Every chain below changes the state all or nothing: it works on a copy and commits only when
// every step succeeded, so a fault (FloatFault) leaves the state exactly as it was. Each takes
// the calculation whose relations it uses; in exact mode a value without a solution throws
// RangeError (exact_psychrometrics.h).

// Completes the state from Tdb, RH and Pws already stored and a candidate vapour pressure, kPa.
// At RH exactly 100 the state is saturated and the candidate is ignored.
void DeriveFromTdbPw(AirState& state, float candidatePw, Calculation calc);

// Completes SV, Hfg, DOS and H once Tdb, Pws, Pw and AH are stored (in place: the callers work
// on a copy).
void CompleteFromHumidityRatio(AirState& state, Calculation calc);

// Air with no vapour at all has no dew point: the state of the least relative humidity at the
// same dry bulb stands for it.
AirState DriestState(const AirState& state, Calculation calc);

// Recomputes every field but Patm, Tdb and RH from those three.
void DeriveFromTdbRH(AirState& state, Calculation calc);

// DeriveFromTdbRH by the fitted relations, given the saturation pressure (kPa) that their
// SaturationPressure gives at the state's dry bulb: for a chain that has just computed it.
void DeriveFromTdbRHFitted(AirState& state, float pws);

// The chain run at start-up and after a pressure change: like DeriveFromTdbRH but without the
// saturation shortcut, so at RH 100 the dew point and wet bulb come from the correlations. The
// exact relations need no such difference: in exact mode it is DeriveFromTdbRH.
void DerivePressureChain(AirState& state, Calculation calc);

// 20 °C, 50 % at 101.325 kPa, derived by the pressure chain.
AirState StartupState();

// Accepted atmospheric pressures, kPa: above the saturation pressure at 70 °C by the
// calculation's relation (below it the chart's hottest column has no positive saturation
// humidity ratio) and at most kMaxPatm.
inline constexpr float kMaxPatm = 10000.0f;
float MinPatmExclusive(Calculation calc);
bool PatmAccepted(float patm, Calculation calc);

// Applies a pressure typed as text: converts it, checks the accepted range and re-derives the
// state with the pressure chain. Throws ConvertError, FloatFault or RangeError; the state
// passed in is never touched.
AirState WithPressureText(const AirState& state, std::string_view text,
                          Calculation calc);

} // namespace dewvane
