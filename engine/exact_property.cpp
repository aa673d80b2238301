/*
 * Dispatches one mode to the exact relations. The float arguments are widened to double, and the
 * results are narrowed through fp::Single. LatentHeat is handed to AirProperty instead.
 */
#include "exact_property.h"

#include <algorithm>

#include "air_property.h"
#include "exact_psychrometrics.h"
#include "fp.h"

namespace dewvane {

float AirPropertyExact(int mode, float a, float b, float c, float patm)
{
    const double A = a, B = b, C = c, P = patm;
    switch (mode) {
    case SatPressure:
        return fp::Single(exact::SatPressure(A));
    case LatentHeat:
        return AirProperty(LatentHeat, a, 0, 0);
    case PwFromRH:
        return fp::Single(A * B / 100);
    case PwFromAH:
        return fp::Single(exact::VapourPressure(B, A));
    case RHFromPw:
        // The percentage A / B × 100 is capped at 100.
        return std::min(fp::Single(fp::Div(A, B) * 100), 100.0f);
    case DegreeOfSaturation:
        // W / Ws with both humidity ratios at Patm: the molar-mass ratio cancels.
        return fp::Single(fp::Div(exact::HumidityRatio(C, A), exact::HumidityRatio(B, A)));
    case AHFromPw:
        return fp::Single(exact::HumidityRatio(B, A));
    case DewPointFromPw:
        // The dew point is capped at the dry bulb a.
        return std::min(fp::Single(exact::DewPoint(B)), a);
    case Enthalpy:
        return fp::Single(exact::Enthalpy(A, B));
    case SpecificVolume:
        return fp::Single(exact::SpecificVolume(B, C, A));
    case WetBulbFromDewPoint: {
        // B is taken as the dew point: the saturation pressure there gives the humidity ratio, and
        // the wet bulb is solved at dry bulb A.
        const double w = exact::HumidityRatio(exact::SatPressure(B), P);
        return fp::Single(exact::WetBulb(A, w, P));
    }
    case RHFromWetBulb: {
        const double w = exact::HumidityRatioFromWetBulb(A, B, P);
        const double pw = exact::VapourPressure(w, P);
        // The humidity ratio from the wet bulb becomes a vapour pressure. It is divided by the
        // saturation pressure at the dry bulb A and capped at 100 %.
        return std::min(fp::Single(100 * pw / exact::SatPressure(A)), 100.0f);
    }
    default:
        return 0;
    }
}

} // namespace dewvane
