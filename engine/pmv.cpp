/*
 * Computes the comfort vote of a heat-balance model as a straight line in the vapour pressure.
 * PmvLineFor solves the clothing surface temperature by damped iteration, then returns the vote at
 * zero vapour pressure and its slope per pascal. Pmv evaluates that line at a given pressure, Ppd
 * turns a vote into a dissatisfied percentage, and PmvVapourPressure supplies the pressure from
 * temperature and humidity.
 */
#include "pmv.h"

#include <cmath>

#include "errors.h"

namespace dewvane {

namespace {

// Constants of the standard's program, named after its variables.
constexpr long double kWattsPerMet = 58.15;       // W/m²
constexpr long double kM2KPerWPerClo = 0.155;     // m²K/W
constexpr long double kKelvinOffset = 273;       // the program's own offset
constexpr long double kTolerance = 0.00015;       // of the clothing temperature / 100 K
constexpr int kMaxIterations = 150;

long double Fourth(long double x)
{
    const long double x2 = x * x;
    return x2 * x2;
}

} // namespace

PmvLine PmvLineFor(const PmvConditions& c)
{
    const long double ta = c.airTemperature;
    const long double icl = kM2KPerWPerClo * c.clo;
    const long double m = c.met * kWattsPerMet;
    const long double mw = m; // no external work
    // The area factor changes slope at icl 0.078: 0.5 clo gives icl 0.0775, the first branch, fcl
    // ≈ 1.10.
    const long double fcl = icl <= 0.078 ? 1 + 1.29 * icl : 1.05 + 0.645 * icl;
    const long double hcf = 12.1 * std::sqrt(static_cast<long double>(c.airSpeed));
    const long double taa = ta + kKelvinOffset;
    const long double tra = c.radiantTemperature + kKelvinOffset;

    const long double tcla = taa + (35.5 - ta) / (3.5 * icl + 0.1);
    const long double p1 = icl * fcl;
    const long double p2 = p1 * 3.96;
    const long double p3 = p1 * 100;
    const long double p4 = p1 * taa;
    const long double p5 = 308.7 - 0.028 * mw + p2 * Fourth(tra / 100);
    // The two guesses start a factor of two apart, so the loop runs at least once unless tcla is
    // zero.
    long double xn = tcla / 100;
    long double xf = tcla / 50;
    long double hc = hcf;
    int n = 0;
    while (std::fabs(xn - xf) > kTolerance) {
        // Averaging the previous guess with the new one damps the iteration.
        xf = (xf + xn) / 2;
        const long double hcn = 2.38 * std::sqrt(std::sqrt(std::fabs(100 * xf - taa)));
        // Convection takes the larger of the forced and the natural coefficient.
        hc = hcf > hcn ? hcf : hcn;
        xn = (p5 + p4 * hc - p2 * Fourth(xf)) / (100 + p3 * hc);
        // Gives up after 150 rounds or on a non-finite guess, so bad inputs end in an error, not a
        // hang.
        if (++n > kMaxIterations || !std::isfinite(xn))
            throw RangeError("The comfort vote has no solution for these conditions.");
    }
    const long double tcl = 100 * xn - kKelvinOffset;

    // The heat losses with the vapour pressure set to 0; the two terms that carry it (diffusion
    // through the skin, latent respiration) add perPa × pa.
    const long double skin = 3.05e-3 * (5733 - 6.99 * mw);
    const long double sweat = mw > kWattsPerMet ? 0.42 * (mw - kWattsPerMet) : 0;
    const long double latentRespiration = 1.7e-5 * m * 5867;
    const long double dryRespiration = 0.0014 * m * (34 - ta);
    const long double radiation = 3.96 * fcl * (Fourth(xn) - Fourth(tra / 100));
    const long double convection = fcl * hc * (tcl - ta);
    const long double ts = 0.303 * std::exp(-0.036 * m) + 0.028;
    return PmvLine{
        .atNoVapour = ts * (mw - skin - sweat - latentRespiration - dryRespiration - radiation -
                            convection),
        .perPa = ts * (3.05e-3 + 1.7e-5 * m),
    };
}

long double Pmv(const PmvConditions& conditions, long double pa)
{
    return PmvLineFor(conditions).At(pa);
}

long double Ppd(long double pmv)
{
    const long double p2 = pmv * pmv;
    // A vote of 0 gives the least value, 5 %.
    return 100 - 95 * std::exp(-0.03353 * p2 * p2 - 0.2179 * p2);
}

long double PmvVapourPressure(long double t, long double rh)
{
    // rh is in percent and the exponential is in kPa, so rh × 10 yields Pa: 20 °C, 50 % gives
    // about 1168.
    return rh * 10 * std::exp(16.6536 - 4030.183 / (t + 235));
}

} // namespace dewvane
