// An elevation as the user gives it: metres in SI, feet in IP.
#pragma once

#include "unit_system.h"

namespace dewvane {

inline constexpr long double kMetresPerFoot = 0.3048L; // exact by definition
// The elevations of the standard atmosphere, -500 m to 11000 m, in whole feet inside them.
inline constexpr const char* kElevationFeetText =
    "The elevation must be a number of feet from -1640 to 36089.";

// "m", or "ft" in IP.
const char* ElevationUnit(UnitSystem units);

// The standard-atmosphere pressure, kPa, at an elevation in the system's unit; an elevation
// outside the relation's range throws RangeError naming the range in that unit.
float StandardAtmospherePressureIn(UnitSystem units, long double elevation);

} // namespace dewvane
