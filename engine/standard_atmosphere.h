// The atmospheric pressure of the standard atmosphere at an elevation, for a site whose
// barometric pressure is not measured.
#pragma once

namespace dewvane {

// The elevations the standard-atmosphere relation holds for, m above sea level: from below sea
// level to the top of the troposphere. Elevations at the top of this range give pressures below
// those the chart accepts (PatmAccepted), which the caller checks as for a typed pressure.
inline constexpr long double kLowestElevation = -500.0L;
inline constexpr long double kHighestElevation = 11000.0L;
inline constexpr const char* kElevationText =
    "The elevation must be a number of metres from -500 to 11000.";

// p = 101.325 (1 − 2.25577e-5 Z)^5.2559, kPa, with Z the elevation in m (ASHRAE Handbook of
// Fundamentals, chapter 1), rounded to float. Throws RangeError (kElevationText) for an
// elevation outside [kLowestElevation, kHighestElevation] or not a number.
float StandardAtmospherePressure(long double elevationMetres);

} // namespace dewvane

namespace dewvane {

// The elevation, m, whose standard-atmosphere pressure is `pressure` (kPa): the relation above
// solved for Z. A site's pressure below 22.632 kPa or above 107.478 kPa gives an elevation
// outside [kLowestElevation, kHighestElevation], returned as it is.
long double StandardAtmosphereElevation(long double pressure);

} // namespace dewvane
