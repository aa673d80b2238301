// The exact mode's property dispatch and state chain against the double-precision relations.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "errors.h"
#include "exact_property.h"
#include "exact_psychrometrics.h"
#include "exact_state.h"

namespace dewvane {
namespace {

// One chart state, given by pressure, dry bulb and relative humidity; `name` labels the test
// through PrintTo and the instantiation's name lambda.
struct StateRow {
    const char* name;
    float patm, tdb, rh; // kPa, °C, %
};

// Lets a failing case print as its name instead of the struct's raw bytes.
void PrintTo(const StateRow& r, std::ostream* os) { *os << r.name; }

// Sets only the three given fields and fills the rest through the exact chain, so each test sees
// the state the engine itself would store.
AirState Derived(const StateRow& r)
{
    AirState s{.Patm = r.patm, .RH = r.rh, .Tdb = r.tdb};
    DeriveFromTdbRHExact(s);
    return s;
}

class ExactChain : public ::testing::TestWithParam<StateRow> {};

// Each field is the double-precision relation rounded once, from double inputs.
TEST_P(ExactChain, FieldsAreTheDoubleRelationsRoundedOnce)
{
    const StateRow& r = GetParam();
    const AirState s = Derived(r);
    // The chain is rebuilt here in double, apart from the engine. At the start-up row (20 °C, 50
    // %), pws is about 2.3388 kPa and pw about 1.1694 kPa.
    const double pws = exact::SatPressure(r.tdb);
    const double pw = pws * static_cast<double>(r.rh) / 100;
    const double w = exact::HumidityRatio(pw, r.patm);
    EXPECT_EQ(s.Patm, r.patm);
    EXPECT_EQ(s.Tdb, r.tdb);
    EXPECT_EQ(s.RH, r.rh);
    // Exact equality rather than a tolerance: each field must be the double result cast to float
    // once, so a float intermediate anywhere in the chain would show up here.
    EXPECT_EQ(s.Pws, static_cast<float>(pws));
    EXPECT_EQ(s.Pw, static_cast<float>(pw));
    EXPECT_EQ(s.AH, static_cast<float>(w));
    // The stored dew point is the rounded relation capped at the dry bulb, so Tdp never exceeds
    // Tdb.
    EXPECT_EQ(s.Tdp, std::min(static_cast<float>(exact::DewPoint(pw)), r.tdb));
    EXPECT_EQ(s.Twb, static_cast<float>(exact::WetBulb(r.tdb, w, r.patm)));
    EXPECT_EQ(s.SV, static_cast<float>(exact::SpecificVolume(r.tdb, w, r.patm)));
    // Latent heat is taken from the design relation, not from an exact one.
    EXPECT_EQ(s.Hfg, AirProperty(LatentHeat, r.tdb, 0, 0));
    EXPECT_EQ(s.DOS, static_cast<float>(exact::DegreeOfSaturation(r.tdb, w, r.patm)));
    EXPECT_EQ(s.H, static_cast<float>(exact::Enthalpy(r.tdb, w)));
}

// The wet bulb read back through the wet-bulb entry's relation gives the relative humidity.
TEST_P(ExactChain, WetBulbReadsBackTheRelativeHumidity)
{
    const StateRow& r = GetParam();
    const AirState s = Derived(r);
    // The tolerance grows with RH. It is 0.001 % plus 2e-6 of the RH, for example 0.0011 % at 50 %
    // RH.
    EXPECT_NEAR(AirPropertyExact(RHFromWetBulb, s.Tdb, s.Twb, 0, s.Patm), r.rh,
                1e-3 + 2e-6 * r.rh);
}

INSTANTIATE_TEST_SUITE_P(
    States, ExactChain,
    ::testing::Values(StateRow{"Startup_20C_50", 101.325f, 20, 50},
                      StateRow{"Cold_minus30C_80", 101.325f, -30, 80},
                      StateRow{"DryHot_70C_1_at60kPa", 60, 70, 1},
                      StateRow{"Freezing_0C_60_at80kPa", 80, 0, 60},
                      StateRow{"Driest_minus40C_0_001", 101.325f, -40, 0.001f}),
    [](const auto& info) { return std::string(info.param.name); });

// The row has an empty name because it is used directly, not as a parameter.
TEST(ExactChain, SaturatedAirHasItsDryBulbForDewPointAndWetBulb)
{
    const AirState s = Derived({"", 80, 10, 100});
    // At 100 % RH, Pw equals Pws bit for bit. The dew-point cap then returns the dry bulb, and the
    // wet bulb lands on it exactly.
    EXPECT_EQ(s.Pw, s.Pws);
    EXPECT_EQ(s.Tdp, 10.0f);
    EXPECT_EQ(s.Twb, 10.0f);
    EXPECT_EQ(s.DOS, 1.0f);
}

TEST(ExactChain, NoSolutionLeavesTheStateAsItWas)
{
    // Only the compared fields are checked: after each RangeError they must still hold the values
    // of the earlier derivation.
    AirState s{.Patm = 101.325f, .RH = 50, .Tdb = 20};
    DeriveFromTdbRHExact(s);
    const AirState before = s;
    AirState noVapour = s;
    noVapour.RH = 0;
    EXPECT_THROW(DeriveFromTdbRHExact(noVapour), RangeError);
    EXPECT_EQ(noVapour.Pw, before.Pw);
    AirState lowPressure = s;
    // Any pressure at or below the saturation pressure has no humidity ratio, so the chain must
    // throw before it writes AH or Twb.
    lowPressure.Patm = 1; // below the saturation pressure at 20 °C
    EXPECT_THROW(DeriveFromTdbRHExact(lowPressure), RangeError);
    EXPECT_EQ(lowPressure.AH, before.AH);
    EXPECT_EQ(lowPressure.Twb, before.Twb);
}

// `mode` is the dispatch code passed to AirPropertyExact. `a`, `b`, `c` and `patm` are its
// arguments, and each mode reads them in its own order.
struct ModeRow {
    const char* name;
    int mode;
    float a, b, c, patm;
    double expected; // the double relation before rounding
};

void PrintTo(const ModeRow& r, std::ostream* os) { *os << r.name; }

class ExactDispatch : public ::testing::TestWithParam<ModeRow> {};

TEST_P(ExactDispatch, IsTheDoubleRelationRoundedOnce)
{
    const ModeRow& r = GetParam();
    EXPECT_EQ(AirPropertyExact(r.mode, r.a, r.b, r.c, r.patm), static_cast<float>(r.expected));
}

// Shared by the DegreeOfSaturation and AHFromPw rows. The float arguments widen to double before
// the relation runs.
const double kW = exact::HumidityRatio(1.2f, 80.0f); // 1.2 kPa of vapour at 80 kPa
const double kWetBulbW = exact::HumidityRatioFromWetBulb(25, 18, 90);

// The argument order differs by mode. DegreeOfSaturation takes pressure, Pws, Pw. AHFromPw and
// PwFromAH take the pressure first, and so does SpecificVolume. The wet-bulb modes read pressure
// from the fourth argument. The capped rows clamp their results: RHFromPw gives 100 rather than
// 104 for 2.6 over 2.5, DewPointFromPw at 2.5 kPa and 20 °C gives 20, and a dew point of 11 over a
// dry bulb of 10 gives 10. Modes 0 and 13 return 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, ExactDispatch,
    ::testing::Values(
        ModeRow{"SatPressure_minus15C", SatPressure, -15, 0, 0, 0, exact::SatPressure(-15)},
        ModeRow{"SatPressure_35C", SatPressure, 35, 0, 0, 0, exact::SatPressure(35)},
        ModeRow{"LatentHeat_keeps_the_design_relation", LatentHeat, 35, 0, 0, 0,
                AirProperty(LatentHeat, 35, 0, 0)},
        ModeRow{"PwFromRH", PwFromRH, 2.5f, 40, 0, 0, 2.5f * 40.0 / 100},
        ModeRow{"PwFromAH", PwFromAH, 80, 0.01f, 0, 0, exact::VapourPressure(0.01f, 80)},
        ModeRow{"RHFromPw", RHFromPw, 1.2f, 2.5f, 0, 0, 100.0 * 1.2f / 2.5f},
        ModeRow{"RHFromPw_caps_at_100", RHFromPw, 2.6f, 2.5f, 0, 0, 100},
        ModeRow{"DegreeOfSaturation", DegreeOfSaturation, 80, 2.5f, 1.2f, 0,
                kW / exact::HumidityRatio(2.5f, 80)},
        ModeRow{"AHFromPw", AHFromPw, 80, 1.2f, 0, 0, kW},
        ModeRow{"DewPointFromPw_frost", DewPointFromPw, 5, 0.2f, 0, 0, exact::DewPoint(0.2f)},
        ModeRow{"DewPointFromPw_dew", DewPointFromPw, 30, 1.2f, 0, 0, exact::DewPoint(1.2f)},
        ModeRow{"DewPointFromPw_at_most_Tdb", DewPointFromPw, 20, 2.5f, 0, 0, 20},
        ModeRow{"Enthalpy", Enthalpy, 30, 0.012f, 0, 0, exact::Enthalpy(30, 0.012f)},
        ModeRow{"SpecificVolume", SpecificVolume, 80, 30, 0.012f, 0,
                exact::SpecificVolume(30, 0.012f, 80)},
        ModeRow{"WetBulbFromDewPoint", WetBulbFromDewPoint, 30, 10, 0, 80,
                exact::WetBulb(30, exact::HumidityRatio(exact::SatPressure(10), 80), 80)},
        ModeRow{"WetBulbFromDewPoint_above_Tdb", WetBulbFromDewPoint, 10, 11, 0, 80, 10},
        ModeRow{"RHFromWetBulb", RHFromWetBulb, 25, 18, 0, 90,
                100 * exact::VapourPressure(kWetBulbW, 90) / exact::SatPressure(25)},
        ModeRow{"RHFromWetBulb_below_freezing", RHFromWetBulb, -5, -6, 0, 101.325f,
                100 * exact::VapourPressure(exact::HumidityRatioFromWetBulb(-5, -6, 101.325f),
                                            101.325f) / exact::SatPressure(-5)},
        ModeRow{"RHFromWetBulb_saturated", RHFromWetBulb, 25, 25, 0, 90, 100},
        ModeRow{"Mode_0", 0, 1, 1, 1, 100, 0},
        ModeRow{"Mode_13", 13, 1, 1, 1, 100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
