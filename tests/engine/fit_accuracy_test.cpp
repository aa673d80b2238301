// How far the fitted dew-point and wet-bulb expressions are from an exact inversion of the
// saturation-pressure equations over the chart's range. The exact side solves the same
// saturation-pressure equations (in long double, coefficients unrounded) by bisection, and the
// wet bulb from the psychrometric energy balance of the same handbook at 101.325 kPa.
// With DEWVANE_ACCURACY_CSV set to a file name the grid is also written there for plotting.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_property.h"
#include "exact_property.h"

namespace dewvane {
namespace {

using Ext = long double;

// Saturation pressure over ice (T <= 0 °C) or water, kPa, without any rounding to float.
Ext ExactSatPressure(Ext t)
{
    const Ext tk = t + 273.15L;
    Ext e;
    if (t > 0) {
        e = -5.8002206e3L / tk + 1.3914993L - 48.640239e-3L * tk + 41.764768e-6L * tk * tk -
            14.452093e-9L * tk * tk * tk + 6.5459673L * std::log(tk);
    } else {
        e = -5.6745359e3L / tk + 6.3925247L - 9.677843e-3L * tk + 0.622157e-6L * tk * tk +
            2.0747825e-9L * tk * tk * tk - 0.9484024e-12L * tk * tk * tk * tk +
            4.1635019L * std::log(tk);
    }
    return std::exp(e) / 1000;
}

// Root of a function that rises through zero between lo and hi.
Ext Bisect(const std::function<Ext(Ext)>& f, Ext lo, Ext hi)
{
    for (int i = 0; i < 200; ++i) {
        const Ext mid = (lo + hi) / 2;
        (f(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

Ext ExactDewPoint(Ext pw)
{
    return Bisect([pw](Ext t) { return ExactSatPressure(t) - pw; }, -120, 100);
}

Ext HumidityRatio(Ext patm, Ext pw) { return 0.621945L * pw / (patm - pw); }

// Thermodynamic wet bulb from the energy balance, over water above 0 °C and ice below. Within
// about a kelvin of 0 °C both forms can have a root; preferWater takes the water form's root
// there (the exact calculation mode's choice), otherwise the search may find either.
Ext ExactWetBulb(Ext tdb, Ext w, Ext patm, Ext tdp, bool preferWater = false)
{
    auto balance = [&](Ext ts) {
        const Ext ws = HumidityRatio(patm, ExactSatPressure(ts));
        const Ext wFromTs =
            ts > 0 ? ((2501 - 2.326L * ts) * ws - 1.006L * (tdb - ts)) / (2501 + 1.86L * tdb - 4.186L * ts)
                   : ((2830 - 0.24L * ts) * ws - 1.006L * (tdb - ts)) / (2830 + 1.86L * tdb - 2.1L * ts);
        return wFromTs - w;
    };
    constexpr Ext kAboveZero = 1e-12L;
    if (preferWater && tdb > kAboveZero && balance(kAboveZero) <= 0)
        return Bisect(balance, kAboveZero, tdb);
    return Bisect(balance, tdp - 1, tdb);
}

struct Sample {
    int tdb, rh;                   // °C, %
    double dewError, wetError;     // fitted minus exact, °C
    double rhError;                // RH from the exact wet bulb minus RH, % (NaN at or below 0 °C)
    // The exact calculation mode's property calls minus the same independent solution (its wet
    // bulb with the water root preferred near 0 °C).
    double exactDewError, exactWetError; // °C
    double exactRhError;                 // % RH, at every dry bulb
};

std::vector<Sample> Grid()
{
    const float patm = 101.325f;
    std::vector<Sample> grid;
    for (int ti = -40; ti <= 70; ++ti) {
        for (int ri = 5; ri <= 100; ri += 5) {
            const float tdb = static_cast<float>(ti);
            const float pws = AirProperty(SatPressure, tdb, 0, 0);
            const float pw = AirProperty(PwFromRH, pws, static_cast<float>(ri), 0);
            const Ext exactTdp = ExactDewPoint(pw);
            const float fitTdp = AirProperty(DewPointFromPw, tdb, pw, 0);
            const Ext exactTwb = ExactWetBulb(tdb, HumidityRatio(patm, pw), patm, exactTdp);
            const float fitTwb = AirProperty(WetBulbFromDewPoint, tdb, fitTdp, 0);
            const double rhError =
                tdb > 0 ? AirProperty(RHFromWetBulb, tdb, static_cast<float>(exactTwb), 0) - ri
                        : NAN;
            const Ext exactTwbWater =
                ExactWetBulb(tdb, HumidityRatio(patm, pw), patm, exactTdp, true);
            const float modeTdp = AirPropertyExact(DewPointFromPw, tdb, pw, 0, patm);
            const float modeTwb = AirPropertyExact(WetBulbFromDewPoint, tdb, modeTdp, 0, patm);
            const float modeRh =
                AirPropertyExact(RHFromWetBulb, tdb, static_cast<float>(exactTwb), 0, patm);
            grid.push_back({ti, ri, static_cast<double>(fitTdp - exactTdp),
                            static_cast<double>(fitTwb - exactTwb), rhError,
                            static_cast<double>(modeTdp - exactTdp),
                            static_cast<double>(modeTwb - exactTwbWater),
                            static_cast<double>(modeRh) - ri});
        }
    }
    if (const char* path = std::getenv("DEWVANE_ACCURACY_CSV")) {
        if (FILE* csv = std::fopen(path, "w")) {
            std::fprintf(csv, "tdb,rh,tdp_fit_error,twb_fit_error,rh_from_twb_error,"
                              "tdp_exact_error,twb_exact_error,rh_from_twb_exact_error\n");
            for (const Sample& s : grid)
                std::fprintf(csv, "%d,%d,%.6f,%.6f,%.6f,%.6f,%.6f,%.6f\n", s.tdb, s.rh,
                             s.dewError, s.wetError, s.rhError, s.exactDewError, s.exactWetError,
                             s.exactRhError);
            std::fclose(csv);
        }
    }
    return grid;
}

struct Region {
    const char* name;
    int tdbFrom, tdbTo, rhFrom;
    double dewBound, wetBound, rhBound; // worst absolute error allowed: °C, °C, % RH
};

void PrintTo(const Region& r, std::ostream* os) { *os << r.name; }

class FitAccuracy : public ::testing::TestWithParam<Region> {};

TEST_P(FitAccuracy, WorstErrorWithinStatedBound)
{
    static const std::vector<Sample> grid = Grid();
    const Region& r = GetParam();
    double dew = 0, wet = 0, rh = 0;
    for (const Sample& s : grid) {
        if (s.tdb < r.tdbFrom || s.tdb > r.tdbTo || s.rh < r.rhFrom) continue;
        dew = std::max(dew, std::fabs(s.dewError));
        wet = std::max(wet, std::fabs(s.wetError));
        if (!std::isnan(s.rhError)) rh = std::max(rh, std::fabs(s.rhError));
    }
    std::printf("%s: dew point %.3f C, wet bulb %.3f C, RH from wet bulb %.2f %%\n", r.name, dew,
                wet, rh);
    EXPECT_LE(dew, r.dewBound);
    EXPECT_LE(wet, r.wetBound);
    EXPECT_LE(rh, r.rhBound);
}

// The bounds are the measured worst cases rounded up: a change of the correlations that
// widens them fails here.
INSTANTIATE_TEST_SUITE_P(
    Regions, FitAccuracy,
    ::testing::Values(Region{"Hvac_10_to_50C_RH_20_to_100", 10, 50, 20, 0.24, 0.31, 2.1},
                      Region{"Above_freezing_RH_20_to_100", 1, 70, 20, 0.24, 1.14, 95.0},
                      Region{"Whole_chart_RH_5_to_100", -40, 70, 5, 3.39, 4.52, 95.0}),
    [](const auto& info) { return std::string(info.param.name); });

// The exact calculation mode agrees with the independent solution over the whole grid, where
// the fits drift by degrees: to within float rounding of the temperatures and 0.01 % RH.
TEST(ExactModeAccuracy, FlatAtZeroOverTheChart)
{
    const std::vector<Sample> grid = Grid();
    double dew = 0, wet = 0, rh = 0;
    for (const Sample& s : grid) {
        dew = std::max(dew, std::fabs(s.exactDewError));
        wet = std::max(wet, std::fabs(s.exactWetError));
        rh = std::max(rh, std::fabs(s.exactRhError));
    }
    std::printf("exact mode: dew point %.2g C, wet bulb %.2g C, RH from wet bulb %.2g %%\n", dew,
                wet, rh);
    EXPECT_LE(dew, 1e-3);
    EXPECT_LE(wet, 1e-3);
    EXPECT_LE(rh, 1e-2);
}

} // namespace
} // namespace dewvane
