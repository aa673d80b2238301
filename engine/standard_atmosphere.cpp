#include "standard_atmosphere.h"

#include <cmath>

#include "errors.h"
#include "fp.h"

namespace dewvane {
namespace {

// The standard atmosphere's sea-level pressure, kPa, lapse coefficient, 1/m, and exponent.
constexpr long double kSeaLevelPressure = 101.325L;
constexpr long double kLapse = 2.25577e-5L;
constexpr long double kExponent = 5.2559L;

} // namespace

float StandardAtmospherePressure(long double elevationMetres)
{
    // Written so that a NaN fails the test too.
    if (!(elevationMetres >= kLowestElevation && elevationMetres <= kHighestElevation)) {
        throw RangeError(kElevationText);
    }
    const long double base = 1 - kLapse * elevationMetres;
    return fp::Single(kSeaLevelPressure * std::pow(base, kExponent));
}

} // namespace dewvane

namespace dewvane {

long double StandardAtmosphereElevation(long double pressure)
{
    return (1 - std::pow(pressure / kSeaLevelPressure, 1 / kExponent)) / kLapse;
}

} // namespace dewvane
