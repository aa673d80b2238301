// The named relations against the mode calls they stand for, bit for bit, in both calculations.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "errors.h"
#include "exact_property.h"
#include "relations.h"

namespace dewvane {
namespace {

// A named Relations call paired with the mode call it must equal, plus the pressure both sides
// use.
struct RelationRow {
    const char* name;
    float patm;                          // kPa
    float (*relation)(const Relations&); // the named relation
    int mode;                            // the same relation as a mode call
    // The three arguments of the mode call; for the pressure-dependent modes the fitted call takes
    // the pressure as its first argument, and it matches patm.
    float a, b, c;
};

// gtest prints a failing parameter through this overload, so the report shows the row's name
// instead of raw bytes.
void PrintTo(const RelationRow& r, std::ostream* os) { *os << r.name; }

// The bits of a call's value, or the message of the fault it threw.
template <typename F>
std::string Outcome(F call)
{
    // Turns either a value or a thrown fault into one string, so a single EXPECT_EQ covers both
    // and both sides must fail with the same message.
    try {
        char text[32];
        // %a prints the exact binary value, so even a one-ulp difference or −0 against 0 makes the
        // strings differ.
        std::snprintf(text, sizeof text, "%a", call());
        return text;
    } catch (const DewvaneError& e) {
        // The prefix keeps a fault message from ever comparing equal to the text of a value.
        return std::string("fault: ") + e.what();
    }
}

class NamedRelation : public ::testing::TestWithParam<RelationRow> {};

TEST_P(NamedRelation, GivesTheModeCallsBits)
{
    const RelationRow& r = GetParam();
    // The fitted Relations must agree with AirProperty, which takes no pressure of its own, while
    // the exact one must agree with AirPropertyExact, which receives patm as a fifth argument.
    const Relations fitted(Calculation::Fitted, r.patm);
    EXPECT_EQ(Outcome([&] { return r.relation(fitted); }),
              Outcome([&] { return AirProperty(r.mode, r.a, r.b, r.c); }));
    const Relations exact(Calculation::Exact, r.patm);
    EXPECT_EQ(Outcome([&] { return r.relation(exact); }),
              Outcome([&] { return AirPropertyExact(r.mode, r.a, r.b, r.c, r.patm); }));
}

using R = const Relations&;

// Besides ordinary points, the rows include zero saturation pressure, zero vapour, vapour above
// saturation, dew or wet bulb above the dry bulb, and below-freezing temperatures. In those cases
// either both sides fault alike or both give the same bits.
INSTANTIATE_TEST_SUITE_P(
    Relations, NamedRelation,
    ::testing::Values(
        RelationRow{"SaturationPressure_minus15C", 101.325f,
                    [](R r) { return r.SaturationPressure(-15); }, SatPressure, -15, 0, 0},
        RelationRow{"SaturationPressure_0C", 101.325f,
                    [](R r) { return r.SaturationPressure(0); }, SatPressure, 0, 0, 0},
        RelationRow{"SaturationPressure_70C", 101.325f,
                    [](R r) { return r.SaturationPressure(70); }, SatPressure, 70, 0, 0},
        RelationRow{"LatentHeat_35C", 101.325f, [](R r) { return r.LatentHeat(35); }, LatentHeat,
                    35, 0, 0},
        RelationRow{"VapourPressureFromRH_2p5kPa_40", 101.325f,
                    [](R r) { return r.VapourPressureFromRH(2.5f, 40); }, PwFromRH, 2.5f, 40, 0},
        RelationRow{"VapourPressureFromRH_least", 101.325f,
                    [](R r) { return r.VapourPressureFromRH(0.0124f, 0.001f); }, PwFromRH, 0.0124f,
                    0.001f, 0},
        RelationRow{"VapourPressureFromHumidityRatio_0p01_at80kPa", 80,
                    [](R r) { return r.VapourPressureFromHumidityRatio(0.01f); }, PwFromAH, 80,
                    0.01f, 0},
        RelationRow{"VapourPressureFromHumidityRatio_0_at120kPa", 120,
                    [](R r) { return r.VapourPressureFromHumidityRatio(0); }, PwFromAH, 120, 0, 0},
        RelationRow{"RHFromVapourPressure_1p2_of_2p5", 101.325f,
                    [](R r) { return r.RHFromVapourPressure(1.2f, 2.5f); }, RHFromPw, 1.2f, 2.5f,
                    0},
        RelationRow{"RHFromVapourPressure_caps_at_100", 101.325f,
                    [](R r) { return r.RHFromVapourPressure(2.6f, 2.5f); }, RHFromPw, 2.6f, 2.5f,
                    0},
        RelationRow{"RHFromVapourPressure_no_saturation_pressure", 101.325f,
                    [](R r) { return r.RHFromVapourPressure(1, 0); }, RHFromPw, 1, 0, 0},
        RelationRow{"DegreeOfSaturation_at80kPa", 80,
                    [](R r) { return r.DegreeOfSaturation(2.5f, 1.2f); }, DegreeOfSaturation, 80,
                    2.5f, 1.2f},
        RelationRow{"DegreeOfSaturation_saturated_at60kPa", 60,
                    [](R r) { return r.DegreeOfSaturation(4.2f, 4.2f); }, DegreeOfSaturation, 60,
                    4.2f, 4.2f},
        RelationRow{"HumidityRatio_1p2kPa_at80kPa", 80,
                    [](R r) { return r.HumidityRatioFromVapourPressure(1.2f); }, AHFromPw, 80,
                    1.2f, 0},
        RelationRow{"HumidityRatio_31kPa_at31kPa", 31.2f,
                    [](R r) { return r.HumidityRatioFromVapourPressure(31.2f); }, AHFromPw, 31.2f,
                    31.2f, 0},
        RelationRow{"DewPoint_frost", 101.325f,
                    [](R r) { return r.DewPointFromVapourPressure(5, 0.2f); }, DewPointFromPw, 5,
                    0.2f, 0},
        RelationRow{"DewPoint_below_freezing_dry_bulb", 101.325f,
                    [](R r) { return r.DewPointFromVapourPressure(-10, 0.2f); }, DewPointFromPw,
                    -10, 0.2f, 0},
        RelationRow{"DewPoint_at_most_Tdb", 101.325f,
                    [](R r) { return r.DewPointFromVapourPressure(20, 2.5f); }, DewPointFromPw, 20,
                    2.5f, 0},
        RelationRow{"DewPoint_no_vapour", 101.325f,
                    [](R r) { return r.DewPointFromVapourPressure(20, 0); }, DewPointFromPw, 20, 0,
                    0},
        RelationRow{"Enthalpy_30C_0p012", 101.325f, [](R r) { return r.Enthalpy(30, 0.012f); },
                    Enthalpy, 30, 0.012f, 0},
        RelationRow{"Enthalpy_minus40C_dry", 101.325f, [](R r) { return r.Enthalpy(-40, 0); },
                    Enthalpy, -40, 0, 0},
        RelationRow{"SpecificVolume_30C_0p012_at80kPa", 80,
                    [](R r) { return r.SpecificVolume(30, 0.012f); }, SpecificVolume, 80, 30,
                    0.012f},
        RelationRow{"SpecificVolume_minus40C_dry_at120kPa", 120,
                    [](R r) { return r.SpecificVolume(-40, 0); }, SpecificVolume, 120, -40, 0},
        RelationRow{"WetBulb_30C_dew_10C_at80kPa", 80,
                    [](R r) { return r.WetBulbFromDewPoint(30, 10); }, WetBulbFromDewPoint, 30, 10,
                    0},
        RelationRow{"WetBulb_minus20C_dew_minus30C", 101.325f,
                    [](R r) { return r.WetBulbFromDewPoint(-20, -30); }, WetBulbFromDewPoint, -20,
                    -30, 0},
        RelationRow{"WetBulb_dew_above_Tdb", 80, [](R r) { return r.WetBulbFromDewPoint(10, 11); },
                    WetBulbFromDewPoint, 10, 11, 0},
        RelationRow{"RHFromWetBulb_25C_18C_at90kPa", 90,
                    [](R r) { return r.RHFromWetBulb(25, 18); }, RHFromWetBulb, 25, 18, 0},
        RelationRow{"RHFromWetBulb_saturated", 90, [](R r) { return r.RHFromWetBulb(25, 25); },
                    RHFromWetBulb, 25, 25, 0},
        RelationRow{"RHFromWetBulb_below_freezing", 101.325f,
                    [](R r) { return r.RHFromWetBulb(-5, -6); }, RHFromWetBulb, -5, -6, 0},
        RelationRow{"RHFromWetBulb_wet_bulb_above_Tdb", 101.325f,
                    [](R r) { return r.RHFromWetBulb(20, 21); }, RHFromWetBulb, 20, 21, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
