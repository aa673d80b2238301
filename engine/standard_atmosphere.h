// The atmospheric pressure of the standard atmosphere at an elevation, for a site whose
// barometric pressure is not measured.
#pragma once

namespace dewvane {

// The elevations the standard-atmosphere relation holds for, m above sea level: the handbook
// gives it as accurate from -5000 m to the top of the troposphere at 11000 m. The highest of
// them give pressures below those the chart accepts (PatmAccepted), which the caller checks as
// it checks a typed pressure.
inline constexpr long double kLowestElevation = -5000.0L;
inline constexpr long double kHighestElevation = 11000.0L;
inline constexpr const char* kElevationText =
    "The elevation must be a number of metres from -5000 to 11000.";

// p = 101.325 (1 − 2.25577e-5 Z)^5.2559, kPa, with Z the elevation in m (ASHRAE Handbook of
// Fundamentals, chapter 1), rounded to float. Throws RangeError (kElevationText) for an
// elevation outside [kLowestElevation, kHighestElevation] or not a number.
float StandardAtmospherePressure(long double elevationMetres);

} // namespace dewvane
