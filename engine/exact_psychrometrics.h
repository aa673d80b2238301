// The exact relations of moist air: the perfect-gas relations and the Hyland–Wexler saturation
// pressure of the ASHRAE Handbook — Fundamentals (2017, SI, chapter 1), in double precision,
// with the dew point and the wet bulb solved iteratively to 1e-6 K.
//
// A value that has no solution (a wet bulb above the dry bulb, no vapour, a vapour pressure at
// or above the atmospheric pressure) throws RangeError with the message the user reads.
#pragma once

namespace dewvane::exact {

// Messages of the values that have no solution.
inline constexpr const char* kWetBulbAboveDryBulbText =
    "The wet-bulb temperature cannot be above the dry-bulb temperature.";
inline constexpr const char* kWetBulbBelowDryAirText =
    "The wet-bulb temperature is below that of perfectly dry air at this dry bulb.";
inline constexpr const char* kNoVapourText = "The vapour pressure must be above 0 kPa.";
inline constexpr const char* kNegativeVapourText = "The vapour pressure cannot be negative.";
inline constexpr const char* kVapourAtPressureText =
    "The vapour pressure must be below the atmospheric pressure.";
inline constexpr const char* kTemperatureRangeText =
    "The temperature must be above -173.15 C and at most 200 C.";

// Ratio of the molar masses of water and dry air (18.015268 / 28.966).
inline constexpr double kMolarMassRatio = 0.621945;

// Temperatures the saturation pressure is evaluated at, °C. The handbook gives the ice equation
// from -100 °C; below it the same equation is extrapolated so that the driest states the
// program accepts (a frost point near -110 °C at -40 °C and 0.001 % RH) still have a dew point.
inline constexpr double kLowestTemperature = -173.15; // 100 K
inline constexpr double kHighestTemperature = 200;

// Saturation vapour pressure over ice below 0 °C and over liquid water at and above 0 °C, kPa
// (t in °C). Throws RangeError outside kLowestTemperature..kHighestTemperature.
double SatPressure(double t);

// d ln(Pws) / dT at t (°C), 1/K, of the same branch as SatPressure.
double DLnSatPressure(double t);

// Humidity ratio, kg/kg dry air, from the vapour pressure pw and the atmospheric pressure patm
// (kPa). Throws RangeError for pw < 0 or pw >= patm.
double HumidityRatio(double pw, double patm);

// Vapour pressure, kPa, from the humidity ratio w (kg/kg, >= 0) at patm (kPa).
double VapourPressure(double w, double patm);

// Moist-air enthalpy, kJ/kg dry air, at t (°C) and w (kg/kg).
double Enthalpy(double t, double w);

// Specific volume, m³/kg dry air, at t (°C), w (kg/kg) and patm (kPa).
double SpecificVolume(double t, double w, double patm);

// Degree of saturation, fraction: w over the saturation humidity ratio at t (°C) and patm (kPa).
double DegreeOfSaturation(double t, double w, double patm);

// Dew point, °C, of the vapour pressure pw (kPa): the temperature at which SatPressure equals
// pw, a frost point over ice below 0 °C. A pw between the ice and water values at 0 °C gives
// 0 °C. Throws RangeError for pw <= 0 or beyond the saturation pressure range.
double DewPoint(double pw);

// Humidity ratio, kg/kg, from the dry bulb tdb and the thermodynamic wet bulb twb (°C) at patm
// (kPa), by the psychrometric equation over water (twb >= 0 °C) or ice (twb < 0 °C).
// Throws RangeError when twb > tdb or the result is negative.
double HumidityRatioFromWetBulb(double tdb, double twb, double patm);

// Thermodynamic wet bulb, °C, of air at tdb (°C) with humidity ratio w (kg/kg, >= 0) at patm
// (kPa): the root of HumidityRatioFromWetBulb(tdb, twb, patm) = w between the dew point and
// tdb. Air at or beyond saturation gives tdb. Where both forms of the equation have a root
// (a band of W whose wet bulb lies within about a kelvin of 0 °C) the water form's root, at or
// above 0 °C, is the one returned. Throws RangeError when the saturation pressure at tdb
// reaches patm.
double WetBulb(double tdb, double w, double patm);

// The same with the dew point tdp (°C) of w already known (DewPoint of its vapour pressure, or
// kLowestTemperature for a vapour pressure below that range): saves solving it again.
double WetBulb(double tdb, double w, double patm, double tdp);

} // namespace dewvane::exact
