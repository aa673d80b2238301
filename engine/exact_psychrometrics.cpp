#include "exact_psychrometrics.h"

#include <algorithm>
#include <cmath>

#include "errors.h"

namespace dewvane::exact {
namespace {

constexpr double kZeroCelsius = 273.15; // K

// ln(Pws / Pa) = C1/T + C2 + C3 T + C4 T² + C5 T³ + C6 T⁴ + C7 ln T, T in K: Hyland and
// Wexler, ASHRAE Handbook — Fundamentals 2017, chapter 1, eq. 5 (over ice, -100..0 °C) and
// eq. 6 (over liquid water, 0..200 °C), with the coefficients as printed there.
struct SatCoefficients {
    double c1, c2, c3, c4, c5, c6, c7;
};

constexpr SatCoefficients kOverIce{
    .c1 = -5.6745359e+03,
    .c2 = 6.3925247e+00,
    .c3 = -9.6778430e-03,
    .c4 = 6.2215701e-07,
    .c5 = 2.0747825e-09,
    .c6 = -9.4840240e-13,
    .c7 = 4.1635019e+00,
};

constexpr SatCoefficients kOverWater{
    .c1 = -5.8002206e+03,
    .c2 = 1.3914993e+00,
    .c3 = -4.8640239e-02,
    .c4 = 4.1764768e-05,
    .c5 = -1.4452093e-08,
    .c6 = 0.0,
    .c7 = 6.5459673e+00,
};

const SatCoefficients& Branch(double t) { return t < 0 ? kOverIce : kOverWater; }

// ln(Pws / Pa) of one branch at tk (K).
double LnSatPressurePa(const SatCoefficients& k, double tk)
{
    return k.c1 / tk + (k.c2 + tk * (k.c3 + tk * (k.c4 + tk * (k.c5 + tk * k.c6)))) +
           k.c7 * std::log(tk);
}

// d ln(Pws) / dT of one branch at tk (K), 1/K.
double DLnSatPressure(const SatCoefficients& k, double tk)
{
    return -k.c1 / (tk * tk) + (k.c3 + tk * (2 * k.c4 + tk * (3 * k.c5 + tk * 4 * k.c6))) +
           k.c7 / tk;
}

void CheckTemperature(double t)
{
    if (!(t >= kLowestTemperature && t <= kHighestTemperature))
        throw RangeError(kTemperatureRangeText);
}

// Saturation pressures at the ends of the range and on both sides of 0 °C, kPa, computed once.
// A vapour pressure between the ice and the water values at 0 °C has its dew point at 0 °C.
struct Landmarks {
    double lowest, highest, iceAtZero, waterAtZero;
};

const Landmarks& SatLandmarks()
{
    static const Landmarks m{
        .lowest = std::exp(LnSatPressurePa(kOverIce, kLowestTemperature + kZeroCelsius)) / 1000,
        .highest = std::exp(LnSatPressurePa(kOverWater, kHighestTemperature + kZeroCelsius)) / 1000,
        .iceAtZero = std::exp(LnSatPressurePa(kOverIce, kZeroCelsius)) / 1000,
        .waterAtZero = std::exp(LnSatPressurePa(kOverWater, kZeroCelsius)) / 1000,
    };
    return m;
}

// Magnus's approximation t = c g / (b - g), g = ln(Pw / a), inverted for a starting point only.
struct Magnus {
    double a; // kPa
    double b;
    double c; // °C
};
constexpr Magnus kMagnusOverWater{.a = 0.61094, .b = 17.625, .c = 243.04};
constexpr Magnus kMagnusOverIce{.a = 0.61115, .b = 22.452, .c = 272.55};

// Tolerance of the iterative solutions, K.
constexpr double kTolerance = 1e-6;
constexpr int kMaxIterations = 200;

// Newton's method on an increasing function with a root inside [lo, hi], falling back to
// bisection whenever a step leaves the bracket. fdf(x, f, df) gives the value and derivative.
template <typename F>
double SolveIncreasing(F fdf, double lo, double hi, double x)
{
    for (int i = 0; i < kMaxIterations; ++i) {
        double f = 0, df = 0;
        fdf(x, f, df);
        if (f == 0) return x;
        (f < 0 ? lo : hi) = x;
        double next = x - f / df;
        // A Newton step this small has converged, even one that lands on the bracket's end.
        if (std::fabs(next - x) <= kTolerance) return std::clamp(next, lo, hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (hi - lo <= kTolerance) return next;
        x = next;
    }
    return x; // the bracket halves at least every other step: not reached
}

// Saturation humidity ratio at tk of one branch, and its derivative in T, at patm (kPa), with
// the saturation pressure pws (kPa) at tk already known.
void SatHumidityRatio(const SatCoefficients& k, double tk, double patm, double pws, double& ws,
                      double& dws)
{
    if (!(pws < patm)) throw RangeError(kVapourAtPressureText);
    const double dpws = pws * DLnSatPressure(k, tk);
    const double dry = patm - pws;
    ws = kMolarMassRatio * pws / dry;
    dws = kMolarMassRatio * patm * dpws / (dry * dry);
}

// The psychrometric equation of ASHRAE 2017 ch. 1: eq. 33 over water and eq. 35 over ice,
// W = ((a - b t*) Ws* - 1.006 (t - t*)) / (a + 1.86 t - c t*), all in kJ/kg.
struct WetBulbForm {
    const SatCoefficients& sat;
    double a, b, c;
};

const WetBulbForm kWetBulbOverWater{kOverWater, 2501, 2.326, 4.186};
const WetBulbForm kWetBulbOverIce{kOverIce, 2830, 0.24, 2.1};

constexpr double kCpDryAir = 1.006;  // kJ/(kg K)
constexpr double kCpVapour = 1.86;   // kJ/(kg K)
constexpr double kHfgAtZero = 2501;  // kJ/kg, latent heat of vaporisation at 0 °C

// W from the wet bulb by one form, and dW/dt*, with the saturation pressure pws (kPa) at twb.
void WetBulbHumidityRatio(const WetBulbForm& form, double tdb, double twb, double pws,
                          double patm, double& w, double& dw)
{
    double ws = 0, dws = 0;
    SatHumidityRatio(form.sat, twb + kZeroCelsius, patm, pws, ws, dws);
    const double num = (form.a - form.b * twb) * ws - kCpDryAir * (tdb - twb);
    const double dnum = -form.b * ws + (form.a - form.b * twb) * dws + kCpDryAir;
    const double den = form.a + kCpVapour * tdb - form.c * twb;
    w = num / den;
    dw = (dnum * den + num * form.c) / (den * den);
}

void WetBulbHumidityRatio(const WetBulbForm& form, double tdb, double twb, double patm,
                          double& w, double& dw)
{
    const double pws = std::exp(LnSatPressurePa(form.sat, twb + kZeroCelsius)) / 1000;
    WetBulbHumidityRatio(form, tdb, twb, pws, patm, w, dw);
}

const WetBulbForm& FormAt(double twb) { return twb >= 0 ? kWetBulbOverWater : kWetBulbOverIce; }

} // namespace

double SatPressure(double t)
{
    CheckTemperature(t);
    return std::exp(LnSatPressurePa(Branch(t), t + kZeroCelsius)) / 1000;
}

double DLnSatPressure(double t)
{
    CheckTemperature(t);
    return DLnSatPressure(Branch(t), t + kZeroCelsius);
}

double HumidityRatio(double pw, double patm)
{
    if (!(pw >= 0)) throw RangeError(kNegativeVapourText);
    if (!(pw < patm)) throw RangeError(kVapourAtPressureText);
    return kMolarMassRatio * pw / (patm - pw);
}

double VapourPressure(double w, double patm)
{
    if (!(w >= 0)) throw RangeError(kNegativeVapourText);
    return patm * w / (kMolarMassRatio + w);
}

double Enthalpy(double t, double w)
{
    return kCpDryAir * t + w * (kHfgAtZero + kCpVapour * t);
}

double SpecificVolume(double t, double w, double patm)
{
    // 0.287042 kJ/(kg K) is the gas constant of dry air; 1.607858 = 1 / 0.621945.
    return 0.287042 * (t + kZeroCelsius) * (1 + 1.607858 * w) / patm;
}

double DegreeOfSaturation(double t, double w, double patm)
{
    return w / HumidityRatio(SatPressure(t), patm);
}

double DewPoint(double pw)
{
    if (!(pw > 0)) throw RangeError(kNoVapourText);
    const Landmarks& m = SatLandmarks();
    if (!(pw >= m.lowest && pw <= m.highest)) throw RangeError(kTemperatureRangeText);
    const bool overIce = pw < m.iceAtZero;
    if (!overIce && pw <= m.waterAtZero) return 0;
    const SatCoefficients& k = overIce ? kOverIce : kOverWater;
    const double lo = overIce ? kLowestTemperature : 0.0;
    const double hi = overIce ? 0.0 : kHighestTemperature;
    // Magnus's formula over the branch's phase starts Newton within a few tenths of a kelvin.
    const double lnPw = std::log(pw);
    const Magnus& magnus = overIce ? kMagnusOverIce : kMagnusOverWater;
    const double g = lnPw - std::log(magnus.a);
    double x = magnus.c * g / (magnus.b - g);
    if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
    const double lnPwPa = lnPw + std::log(1000.0);
    return SolveIncreasing(
        [&](double t, double& f, double& df) {
            const double tk = t + kZeroCelsius;
            f = LnSatPressurePa(k, tk) - lnPwPa;
            df = DLnSatPressure(k, tk);
        },
        lo, hi, x);
}

double HumidityRatioFromWetBulb(double tdb, double twb, double patm)
{
    if (twb > tdb) throw RangeError(kWetBulbAboveDryBulbText);
    double w = 0, dw = 0;
    WetBulbHumidityRatio(FormAt(twb), tdb, twb, patm, w, dw);
    if (w < 0) throw RangeError(kWetBulbBelowDryAirText);
    return w;
}

double WetBulb(double tdb, double w, double patm)
{
    if (!(w >= 0)) throw RangeError(kNegativeVapourText);
    const double wsAtTdb = HumidityRatio(SatPressure(tdb), patm);
    if (w >= wsAtTdb) return tdb;
    const double pw = VapourPressure(w, patm);
    return WetBulb(tdb, w, patm, pw >= SatLandmarks().lowest ? DewPoint(pw) : kLowestTemperature);
}

double WetBulb(double tdb, double w, double patm, double tdp)
{
    if (!(w >= 0)) throw RangeError(kNegativeVapourText);
    CheckTemperature(tdb);
    double lo = tdp;
    double hi = tdb;
    if (!(lo < hi)) return tdb;

    // W(t*) jumps where the equation changes from the ice to the water form at 0 °C. Above a
    // dry bulb of about 0 °C the ice form's W at 0 °C is the higher, so a narrow band of W has a
    // root in each form (a wet bulb a few tenths above 0 °C on water, or below it on ice): the
    // water form's root is taken. Where the jump goes the other way, a W inside it has its wet
    // bulb at 0 °C.
    if (lo < 0 && hi > 0) {
        const Landmarks& m = SatLandmarks();
        const auto wAtZero = [&](const WetBulbForm& form, double pws) {
            const double ws = HumidityRatio(pws, patm);
            return (form.a * ws - kCpDryAir * tdb) / (form.a + kCpVapour * tdb);
        };
        const double wWater = wAtZero(kWetBulbOverWater, m.waterAtZero);
        const double wIce = wAtZero(kWetBulbOverIce, m.iceAtZero);
        if (wWater <= w) {
            lo = 0;
        } else if (wIce >= w) {
            hi = 0;
        } else {
            return 0;
        }
    }
    const WetBulbForm& form = hi <= 0 && lo < 0 ? kWetBulbOverIce : kWetBulbOverWater;
    // At the dew point the saturation pressure is the vapour pressure itself, so one Newton
    // step from there costs no exponential; it lands just past the root, where the convex W(t*)
    // converges from above. Otherwise start 40 % of the way from the dew point to the dry bulb.
    double start = lo + 0.4 * (hi - lo);
    if (lo == tdp && tdp > kLowestTemperature) {
        double f = 0, df = 0;
        WetBulbHumidityRatio(form, tdb, lo, VapourPressure(w, patm), patm, f, df);
        const double step = lo - (f - w) / df;
        if (step > lo && step < hi) start = step;
    }
    return SolveIncreasing(
        [&](double t, double& f, double& df) {
            WetBulbHumidityRatio(form, tdb, t, patm, f, df);
            f -= w;
        },
        lo, hi, start);
}

} // namespace dewvane::exact
