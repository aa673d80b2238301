/*
 * Converts a user elevation to standard-atmosphere pressure, multiplying feet by 0.3048 in IP.
 * There, a range error is rethrown with the feet range.
 */
#include "elevation_units.h"

#include "errors.h"
#include "standard_atmosphere.h"

namespace dewvane {

const char* ElevationUnit(UnitSystem units) { return units == UnitSystem::IP ? "ft" : "m"; }

float StandardAtmospherePressureIn(UnitSystem units, long double elevation)
{
    if (units == UnitSystem::SI) return StandardAtmospherePressure(elevation);
    try {
        return StandardAtmospherePressure(elevation * kMetresPerFoot);
    } catch (const RangeError&) {
        throw RangeError(kElevationFeetText);
    }
}

} // namespace dewvane
