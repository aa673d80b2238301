#include "air_property.h"

#include <array>
#include <cmath>

#include "fp.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;
using fp::Double;

// Saturation vapour pressure over ice and over liquid water, Hyland and Wexler, with the
// coefficients of the ASHRAE Handbook of Fundamentals. Each coefficient is a double mantissa
// times an exact power of ten, and enters the sum rounded to float.
struct SatCoefficients {
    std::array<float, 7> c; // C1 (1/TK) .. C6 (TK^4), C7 (ln TK)
};

float Coefficient(double mantissa, int power10)
{
    return static_cast<float>(static_cast<Ext>(mantissa) * std::pow(10.0L, power10));
}

const SatCoefficients& IceCoefficients()
{
    static const SatCoefficients k{{
        Coefficient(-5.6745359, 3), Coefficient(6.3925247, 0), Coefficient(-9.677843, -3),
        Coefficient(0.622157, -6), Coefficient(2.0747825, -9), Coefficient(-0.9484024, -12),
        Coefficient(4.1635019, 0)}};
    return k;
}

const SatCoefficients& WaterCoefficients()
{
    static const SatCoefficients k{{
        Coefficient(-5.8002206, 3), Coefficient(1.3914993, 0), Coefficient(-48.640239, -3),
        Coefficient(41.764768, -6), Coefficient(-14.452093, -9), 0.0f,
        Coefficient(6.5459673, 0)}};
    return k;
}

float SaturationPressure(float t)
{
    const float tk = Single(static_cast<Ext>(t) + 273.15); // kelvin
    // The ice set holds up to and including 0 °C exactly.
    const auto& k = t > 0 ? WaterCoefficients().c : IceCoefficients().c;
    const Ext x = tk;
    Ext sum = fp::Div(k[0], x) + k[1];
    sum = sum + k[2] * x;
    sum = sum + k[3] * x * x;
    sum = sum + k[4] * x * x * x;
    sum = sum + k[5] * x * x * x * x;
    const float e = Single(sum + k[6] * fp::Ln(static_cast<double>(tk)));
    return Single(fp::Exp(e) * 0.001L); // Pa to kPa
}

// Exact integer power by repeated squaring, in extended precision.
Ext IntPower(Ext base, int n)
{
    Ext result = 1;
    while (n > 0) {
        if (n & 1) result = result * base;
        base = base * base;
        n >>= 1;
    }
    return result;
}

float DewPoint(float tdb, float pw)
{
    const float alpha = Single(fp::Ln(1000.0f * static_cast<Ext>(pw))); // ln of Pw in Pa
    const Ext a = alpha;
    float tdp;
    if (tdb >= 0) {
        tdp = Single((-35.957 - 1.8726 * a) + 1.1689 * a * a);
    } else {
        tdp = Single((7.0322 * a - 60.45) + 0.37 * a * a);
    }
    return tdp > tdb ? tdb : tdp;
}

// Wet bulb fitted as a cubic in the dew point with coefficients that are functions of the dry
// bulb. A partial sum carried across the evaluation of a power is held as a double.
float WetBulb(float x, float y)
{
    if (std::fabs(static_cast<Ext>(x) - y) < static_cast<Ext>(0.001)) return x;
    const Ext X = x;
    const Ext x2 = IntPower(X, 2), x3 = IntPower(X, 3), x4 = IntPower(X, 4);

    const float p0 = Single(static_cast<Ext>(Double(static_cast<Ext>(Double(
                         static_cast<Ext>(Double(0.011569f + 0.6134239f * X)) -
                         0.00643928f * x2)) + 7.52158e-5f * x3)) - 4.5287e-7f * x4);
    const Ext p1Num = Double(0.41963667f + 0.007711576f * X) + 0.00023861f * x2;
    const Ext p1Den = Double(1.0f + 0.02743685f * X) + 0.001536155f * x2;
    const float p1 = Single(fp::Div(Double(p1Num), p1Den));
    const Ext p2Num = Double(0.011146403f + 0.000255119f * X) + 7.1215e-6f * x2;
    const Ext p2Den = Double(1.0f + 0.027956529f * X) + 0.002122386f * x2;
    const float p2 = Single(fp::Div(Double(p2Num), p2Den));
    const Ext p3Num = 9.65426e-5f + 7.15163e-7f * X;
    const Ext p3Den = Double(1.0f - 0.00292091f * X) + 0.001201577f * x2;
    const float p3 = Single(fp::Div(Double(p3Num), p3Den));

    const Ext Y = y;
    float twb = Single(p0 + p1 * Y + p2 * Y * Y + p3 * Y * Y * Y);
    if (twb > x) twb = x;
    if (!(twb >= y)) twb = y;
    return twb;
}

// Relative humidity fitted as a cubic in the wet bulb; the fit takes ln and the root of the
// Celsius dry bulb, so it needs a dry bulb above 0 °C.
float RelativeHumidityFromWetBulb(float x, float y)
{
    float rh;
    if (std::fabs(static_cast<Ext>(x) - y) < static_cast<Ext>(0.001)) {
        rh = 100;
    } else {
        const Ext X = x;
        const Ext lnx = fp::Ln(X);
        const Ext rx = fp::Sqrt(X);
        const Ext x2 = IntPower(X, 2), x3 = IntPower(X, 3);

        const float q0 = Single(
            static_cast<Ext>(Double(static_cast<Ext>(Double(fp::Div(27478.51412 * lnx, x2) +
                                                            6.5283207)) -
                                    fp::Div(3243.72695, X))) -
            fp::Div(31804.835, x2));
        const float q1 = Single(
            static_cast<Ext>(Double(fp::Div(45.725691, rx) + 0.00014449003 * x2 * rx)) -
            5.7823757 - 1.2648953e-5 * x3);
        const float q2 = Single(static_cast<Ext>(Double(1.6161997 * rx)) - 1.8793625 -
                                0.034446164 * X - 0.51282028 * lnx * lnx);
        const float q3 = Single(
            static_cast<Ext>(Double(static_cast<Ext>(Double(0.0018867775 - 2.0696545e-7 * x2 * rx)) +
                                    2.0593745e-8 * x3)) -
            59.002463 * fp::Exp(-X));
        const Ext Y = y;
        rh = Single(q0 + q1 * Y + q2 * Y * Y + q3 * Y * Y * Y);
    }
    if (!(rh >= 0)) rh = 0;
    if (rh > 100) rh = 100;
    return rh;
}

} // namespace

float AirProperty(int mode, float a, float b, float c)
{
    const Ext A = a, B = b, C = c;
    switch (mode) {
    case SatPressure:
        return SaturationPressure(a);
    case LatentHeat:
        return Single(2501.0f - 2.42 * A);
    case PwFromRH:
        return Single(A * B * 0.01L);
    case PwFromAH:
        return Single(fp::Div(A * B, 0.62198 + B));
    case RHFromPw: {
        const float rh = Single(fp::Div(A, B) * 100);
        return rh > 100 ? 100.0f : rh;
    }
    case DegreeOfSaturation: {
        const float dos = Single(fp::Div(fp::Div(C, B) * (A - B), A - C));
        return dos > 100 ? 100.0f : dos;
    }
    case AHFromPw:
        return Single(fp::Div(0.62198 * B, A - B));
    case DewPointFromPw:
        return DewPoint(a, b);
    case Enthalpy:
        return Single(1.006 * A + B * (2501.0f + 1.805 * A));
    case SpecificVolume: {
        const float p = Single(1000.0f * A);             // Pa
        const float tk = Single(B + 273.15);             // K
        return Single(fp::Div(1, p) * 287.05518 * tk * (1.6078 * C + 1.0f));
    }
    case WetBulbFromDewPoint:
        return WetBulb(a, b);
    case RHFromWetBulb:
        return RelativeHumidityFromWetBulb(a, b);
    default:
        return 0;
    }
}

} // namespace dewvane
