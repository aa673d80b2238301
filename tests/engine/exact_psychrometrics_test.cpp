// The exact relations: their solvers' accuracy, the handbook's worked example and the values
// that have no solution.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "errors.h"
#include "exact_property.h"
#include "exact_psychrometrics.h"

namespace dewvane {
namespace {

// The temperatures span both the ice and the water equations, from -110 to 150 °C.
struct TemperatureRow {
    const char* name;
    double t; // °C
};

void PrintTo(const TemperatureRow& r, std::ostream* os) { *os << r.name; }

class SaturationInverse : public ::testing::TestWithParam<TemperatureRow> {};

// -110 °C lies below the handbook's range: the ice equation is extrapolated there.
TEST_P(SaturationInverse, DewPointOfTheSaturationPressureIsTheTemperature)
{
    const double t = GetParam().t;
    // The round trip must close to 1e-6 K on each side of 0 °C.
    EXPECT_NEAR(exact::DewPoint(exact::SatPressure(t)), t, 1e-6);
}

TEST_P(SaturationInverse, DerivativeMatchesCentralDifference)
{
    const double t = GetParam().t;
    // With h = 1e-4 K, the ±0.5 °C rows keep t ± h on one side of 0, so the difference never
    // straddles the switch between the ice and water equations.
    const double h = 1e-4;
    const double numeric =
        (std::log(exact::SatPressure(t + h)) - std::log(exact::SatPressure(t - h))) / (2 * h);
    EXPECT_NEAR(exact::DLnSatPressure(t), numeric, 1e-7 * numeric);
}

INSTANTIATE_TEST_SUITE_P(
    Temperatures, SaturationInverse,
    ::testing::Values(TemperatureRow{"minus110C", -110}, TemperatureRow{"minus100C", -100},
                      TemperatureRow{"minus40C", -40}, TemperatureRow{"minus0_5C", -0.5},
                      TemperatureRow{"0_5C", 0.5}, TemperatureRow{"20C", 20},
                      TemperatureRow{"70C", 70}, TemperatureRow{"150C", 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DewPoint, VapourBetweenTheIceAndWaterValuesAtZeroIsAtZero)
{
    // A pressure between the ice value just below 0 °C and the water value at 0 °C belongs to
    // neither equation's root. DewPoint must return exactly 0 for it.
    const double between = 0.5 * (exact::SatPressure(-1e-12) + exact::SatPressure(0));
    EXPECT_EQ(exact::DewPoint(between), 0.0);
}

struct WetBulbRow {
    const char* name;
    double tdb, twb, patm; // °C, °C, kPa
};

void PrintTo(const WetBulbRow& r, std::ostream* os) { *os << r.name; }

class WetBulbInverse : public ::testing::TestWithParam<WetBulbRow> {};

// Going from wet bulb to humidity ratio and back must return the same wet bulb within 1e-6 K.
TEST_P(WetBulbInverse, WetBulbOfTheHumidityRatioFromTheWetBulbIsTheWetBulb)
{
    const WetBulbRow& r = GetParam();
    const double w = exact::HumidityRatioFromWetBulb(r.tdb, r.twb, r.patm);
    EXPECT_NEAR(exact::WetBulb(r.tdb, w, r.patm), r.twb, 1e-6);
}

// The Water and Ice prefixes name which form of the psychrometric equation holds at the wet bulb.
// Ice_5C_minus2C pairs a dry bulb above 0 with an ice wet bulb.
INSTANTIATE_TEST_SUITE_P(
    Forms, WetBulbInverse,
    ::testing::Values(WetBulbRow{"Water_30C_20C_standard", 30, 20, 101.325},
                      WetBulbRow{"Water_70C_30C_60kPa", 70, 30, 60},
                      WetBulbRow{"Ice_minus10C_minus12C_standard", -10, -12, 101.325},
                      WetBulbRow{"Ice_minus40C_minus40_2C_80kPa", -40, -40.2, 80},
                      WetBulbRow{"Ice_5C_minus2C_standard", 5, -2, 101.325},
                      // Where both forms have a root the water form's is returned.
                      WetBulbRow{"BothFormsHaveRoots_10C_0_2C_80kPa", 10, 0.2, 80}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WetBulb, SaturatedAirHasItsDryBulb)
{
    // Exact equality: for saturated air WetBulb must return the dry bulb itself, not an iterate
    // near it.
    const double ws = exact::HumidityRatio(exact::SatPressure(25), 101.325);
    EXPECT_EQ(exact::WetBulb(25, ws, 101.325), 25.0);
}

TEST(WetBulb, DryAirHasAWetBulbOfZeroHumidityRatio)
{
    // A zero humidity ratio is accepted here, unlike DewPoint's zero vapour pressure. The wet bulb
    // lies below 40 °C and maps back to W = 0 within 1e-9.
    const double twb = exact::WetBulb(40, 0, 101.325);
    EXPECT_LT(twb, 40);
    EXPECT_NEAR(exact::HumidityRatioFromWetBulb(40, twb, 101.325), 0, 1e-9);
}

TEST(WetBulb, FallsWithThePressureAtTheSameRelativeHumidity)
{
    // The vapour pressure is the same at both pressures (40 % of saturation at 30 °C). The 60 kPa
    // wet bulb must lie more than 0.5 K below the sea-level one.
    const double pw = exact::SatPressure(30) * 0.4;
    EXPECT_LT(exact::WetBulb(30, exact::HumidityRatio(pw, 60), 60),
              exact::WetBulb(30, exact::HumidityRatio(pw, 101.325), 101.325) - 0.5);
}

// ASHRAE Handbook — Fundamentals 2017, ch. 1, Example 1: air at 40 °C dry bulb and 20 °C wet
// bulb at 101.325 kPa has W = 0.0065 kg/kg, h = 56.7 kJ/kg and v = 0.896 m³/kg (as printed).
// The example takes Ws* at 20 °C from the real-gas Table 2 (0.014758); the perfect-gas
// relation gives 0.014695, and W 0.00640.
TEST(HandbookExample1, PropertiesFromDryAndWetBulb)
{
    const double w = exact::HumidityRatioFromWetBulb(40, 20, 101.325);
    EXPECT_NEAR(w, 0.0065, 0.0001);
    EXPECT_NEAR(exact::Enthalpy(40, w), 56.7, 0.05);
    EXPECT_NEAR(exact::SpecificVolume(40, w, 101.325), 0.896, 0.0005);
    // Inverting the computed W must give back the example's 20 °C wet bulb.
    EXPECT_NEAR(exact::WetBulb(40, w, 101.325), 20, 1e-6);
}

// Wrapping the call in std::function lets each row call a different relation. The message is
// compared by string content against the engine's constant.
struct RefusalRow {
    const char* name;
    std::function<void()> call;
    const char* message;
};

void PrintTo(const RefusalRow& r, std::ostream* os) { *os << r.name; }

class NoSolution : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(NoSolution, IsRefusedWithItsMessage)
{
    const RefusalRow& r = GetParam();
    // Any other exception type escapes the catch and fails the test. A call that returns reaches
    // FAIL.
    try {
        r.call();
        FAIL() << "no RangeError";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), r.message);
    }
}

// NaN must be refused as out of range, not passed on into the result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The dispatch rows check that AirPropertyExact passes the relations' messages through unchanged.
// WetBulb at 70 °C and 30 kPa is refused because saturation there (about 31.2 kPa) exceeds the
// pressure. SatPressure refuses -180 and 201 °C but accepts -110 and 150 °C.
INSTANTIATE_TEST_SUITE_P(
    Relations, NoSolution,
    ::testing::Values(
        RefusalRow{"WetBulbAboveDryBulb",
                   [] { exact::HumidityRatioFromWetBulb(20, 20.5, 101.325); },
                   exact::kWetBulbAboveDryBulbText},
        RefusalRow{"WetBulbBelowDryAirs", [] { exact::HumidityRatioFromWetBulb(40, 5, 101.325); },
                   exact::kWetBulbBelowDryAirText},
        RefusalRow{"DewPointOfNoVapour", [] { exact::DewPoint(0); }, exact::kNoVapourText},
        RefusalRow{"DewPointOfNegativeVapour", [] { exact::DewPoint(-1); }, exact::kNoVapourText},
        RefusalRow{"DewPointAboveTheRange", [] { exact::DewPoint(2000); },
                   exact::kTemperatureRangeText},
        RefusalRow{"HumidityRatioAtThePressure", [] { exact::HumidityRatio(101.325, 101.325); },
                   exact::kVapourAtPressureText},
        RefusalRow{"HumidityRatioOfNegativeVapour", [] { exact::HumidityRatio(-0.1, 101.325); },
                   exact::kNegativeVapourText},
        RefusalRow{"NegativeHumidityRatio", [] { exact::VapourPressure(-0.001, 101.325); },
                   exact::kNegativeVapourText},
        RefusalRow{"WetBulbWhereSaturationExceedsThePressure", [] { exact::WetBulb(70, 0.01, 30); },
                   exact::kVapourAtPressureText},
        RefusalRow{"SaturationBelowTheRange", [] { exact::SatPressure(-180); },
                   exact::kTemperatureRangeText},
        RefusalRow{"SaturationAboveTheRange", [] { exact::SatPressure(201); },
                   exact::kTemperatureRangeText},
        RefusalRow{"SaturationOfNaN", [] { exact::SatPressure(kNaN); },
                   exact::kTemperatureRangeText},
        RefusalRow{"DispatchWetBulbAboveDryBulb",
                   [] { AirPropertyExact(RHFromWetBulb, 20, 21, 0, 101.325f); },
                   exact::kWetBulbAboveDryBulbText},
        RefusalRow{"DispatchDewPointOfNoVapour",
                   [] { AirPropertyExact(DewPointFromPw, 20, 0, 0, 101.325f); },
                   exact::kNoVapourText},
        RefusalRow{"DispatchHumidityRatioAtThePressure",
                   [] { AirPropertyExact(AHFromPw, 60, 60, 0, 60); },
                   exact::kVapourAtPressureText}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
