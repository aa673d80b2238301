// Processes between two states and mixing: loads, kinds, apparatus dew point, refusals.
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "errors.h"
#include "process.h"
#include "property_entry.h"
#include "sig7.h"

namespace dewvane {
namespace {

// A state as the panel makes it: the dry bulb typed, then the relative humidity.
AirState Typed(const std::string& tdb, const std::string& rh, const std::string& patm = "101.325")
{
    // The pressure is set first so that both entries derive at that pressure. Tdb and RH go
    // through the same text parsing as panel input, in that order.
    AirState s = WithPressureText(StartupState(), patm, Calculation::Fitted);
    ApplyEntry(EntryField::Tdb, s, tdb, Calculation::Fitted);
    ApplyEntry(EntryField::RH, s, rh, Calculation::Fitted);
    return s;
}

AirState AtTdbAH(float tdb, float ah)
{
    return StateFromTdbAH(StartupState(), tdb, ah, Calculation::Fitted);
}

float SaturationW(float patm, float t)
{
    // Saturation pressure at t, turned into a humidity ratio at patm. It gives the curve on which
    // an apparatus dew point must lie.
    return AirProperty(AHFromPw, patm, AirProperty(SatPressure, t, 0, 0), 0);
}

// Runs f and returns the RangeError message. Any other exception type is not caught and propagates
// to the test.
template <typename F>
std::string RefusalOf(F f)
{
    try {
        f();
    } catch (const RangeError& e) {
        return e.what();
    }
    // Returned when f finishes without throwing, so a case can expect acceptance as a plain
    // string.
    return "accepted";
}

// --- A cooling coil worked by hand ----------------------------------------------------------

// Air at 26.7 °C / 50 % through a coil to 12 °C / 90 %, 1 m³/s, at 101.325 kPa. The states:
//   from: SV 0.8644305 m³/kg, W 0.01094683 kg/kg, H 54.76580 kJ/kg
//   to:   W 0.007846520 kg/kg, H 31.86610 kJ/kg
// ṁ  = 1 / 0.8644305                                              = 1.156831 kg/s
// Q  = 1.156831 × (31.86610 − 54.76580)                           = −26.49108 kW
// h(12 °C, W_from) = 1.006 × 12 + 0.01094683 × (2501 + 1.805 × 12) = 39.68714 kJ/kg
// Qs = 1.156831 × (39.68714 − 54.76580)                           = −17.44346 kW
// Ql = −26.49108 − (−17.44346)                                    = −9.047621 kW
// SHR = −17.44346 / −26.49108                                     = 0.6584654
// moisture = 1.156831 × (0.007846520 − 0.01094683) × 3600         = −12.91154 kg/h
// The line W = 0.007846520 + 0.0002109055 (T − 12) meets the saturation curve at 9.3044 °C:
// BF = (12 − 9.3044) / (26.7 − 9.3044)                            = 0.15496
TEST(CoolingCoil, loads_shr_adp_and_bypass_factor_worked_by_hand)
{
    // The states are checked first, so a wrong state is told apart from a wrong load.
    const AirState from = Typed("26.7", "50");
    const AirState to = Typed("12", "90");
    EXPECT_SIG7(from.SV, 0.8644305);
    EXPECT_SIG7(from.AH, 0.01094683);
    EXPECT_SIG7(from.H, 54.76580);
    EXPECT_SIG7(to.AH, 0.007846520);
    EXPECT_SIG7(to.H, 31.86610);

    // Mass flow is the airflow over the entering state's specific volume: 1 / 0.8644305 = 1.156831
    // kg/s.
    const ProcessLoads l = ProcessBetween(from, to, 1.0f, Calculation::Fitted);
    EXPECT_SIG7(l.massFlow, 1.156831);
    EXPECT_SIG7(l.Q, -26.49108);
    EXPECT_SIG7(l.Qs, -17.44346);
    EXPECT_SIG7(l.Ql, -9.047621);
    // ASSERT before dereferencing: SHR is optional and is absent when there is no total load.
    ASSERT_TRUE(l.SHR);
    EXPECT_SIG7(*l.SHR, 0.6584654);
    EXPECT_SIG7(l.moisture, -12.91154);
    EXPECT_EQ(l.kind, ProcessKind::CoolingAndDehumidifying);
    ASSERT_TRUE(l.ADP && l.BF);
    // The hand-worked ADP and BF are given to four and five decimals, so the tolerance is one unit
    // of that last digit.
    EXPECT_NEAR(*l.ADP, 9.3044, 1e-4);
    EXPECT_NEAR(*l.BF, 0.15496, 1e-5);
}

// Outdoor 35 °C / 40 % and return 24 °C / 50 % mixed 0.6 + 1.4 m³/s, then a coil from the
// mixed air to 13 °C / 95 % at 2 m³/s. Expected figures worked from the formulas on the states.
TEST(CoolingCoil, classic_mixed_air_example)
{
    const AirState outdoor = Typed("35", "40");
    const AirState ret = Typed("24", "50");
    // Airflows are volumes in m³/s, so each stream is weighed by its dry-air mass (volume over its
    // own specific volume) and not by 0.6 and 1.4 directly.
    const AirState mixed = MixStates(outdoor, 0.6f, ret, 1.4f, Calculation::Fitted);
    EXPECT_SIG7(mixed.Tdb, 27.21862);
    EXPECT_SIG7(mixed.AH, 0.01070479);
    EXPECT_SIG7(mixed.H, 54.68053);

    const AirState coil = Typed("13", "95");
    // The 2 m³/s is taken at the mixed state, so 2 / 2.310551 puts the mixed specific volume near
    // 0.8656 m³/kg.
    const ProcessLoads l = ProcessBetween(mixed, coil, 2.0f, Calculation::Fitted);
    EXPECT_SIG7(l.massFlow, 2.310551);
    EXPECT_SIG7(l.Q, -44.45144);
    EXPECT_SIG7(l.Qs, -33.68475);
    EXPECT_SIG7(l.Ql, -10.76669);
    ASSERT_TRUE(l.SHR);
    EXPECT_SIG7(*l.SHR, 0.7577876);
    EXPECT_SIG7(l.moisture, -15.35379);
    EXPECT_EQ(l.kind, ProcessKind::CoolingAndDehumidifying);
    ASSERT_TRUE(l.ADP && l.BF);
    EXPECT_NEAR(*l.ADP, 11.9967, 1e-4);
    EXPECT_NEAR(*l.BF, 0.06591, 1e-5);

    // Prints the worked figures to seven digits for reading against hand work; nothing here is
    // checked.
    std::cout.precision(7);
    std::cout << "mixed " << mixed.Tdb << " °C W " << mixed.AH << " H " << mixed.H
              << "; m " << l.massFlow << " kg/s, Q " << l.Q << " kW, Qs " << l.Qs << " kW, Ql "
              << l.Ql << " kW, SHR " << *l.SHR << ", moisture " << l.moisture << " kg/h, ADP "
              << *l.ADP << " °C, BF " << *l.BF << "\n";
}

// --- Kinds -----------------------------------------------------------------------------------

struct KindCase {
    std::string name;
    // Dry bulb and humidity ratio of the entering and leaving states; each becomes a state through
    // AtTdbAH.
    float fromTdb, fromAH; // °C, kg/kg
    float toTdb, toAH;
    ProcessKind kind;
};

class ProcessKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ProcessKindTest, named_from_the_signs)
{
    const KindCase& c = GetParam();
    const AirState from = AtTdbAH(c.fromTdb, c.fromAH);
    const AirState to = AtTdbAH(c.toTdb, c.toAH);
    // Unit airflow: only the signs and the sizes of the parts decide the kind.
    const ProcessLoads l = ProcessBetween(from, to, 1.0f, Calculation::Fitted);
    // The kind's name is printed on failure, because enum values alone are hard to read.
    EXPECT_EQ(l.kind, c.kind) << ProcessKindName(l.kind);
    // Only coil lines that cool and dry get an apparatus dew point.
    EXPECT_EQ(l.ADP.has_value(), c.kind == ProcessKind::CoolingAndDehumidifying);
    // Water goes the way the humidity ratio goes.
    EXPECT_EQ(l.moisture > 0, c.toAH > c.fromAH);
    // Zero change in humidity ratio must give moisture that is neither positive nor negative.
    EXPECT_EQ(l.moisture < 0, c.toAH < c.fromAH);
}

INSTANTIATE_TEST_SUITE_P(
    Signs, ProcessKindTest,
    ::testing::Values(
        KindCase{.name = "SensibleHeating", .fromTdb = 10, .fromAH = 0.006f, .toTdb = 30,
                 .toAH = 0.006f, .kind = ProcessKind::SensibleHeating},
        KindCase{.name = "SensibleCooling", .fromTdb = 30, .fromAH = 0.006f, .toTdb = 10,
                 .toAH = 0.006f, .kind = ProcessKind::SensibleCooling},
        KindCase{.name = "Humidifying", .fromTdb = 20, .fromAH = 0.005f, .toTdb = 20, .toAH = 0.008f,
                 .kind = ProcessKind::Humidifying},
        KindCase{.name = "Dehumidifying", .fromTdb = 20, .fromAH = 0.008f, .toTdb = 20,
                 .toAH = 0.005f, .kind = ProcessKind::Dehumidifying},
        KindCase{.name = "HeatingAndHumidifying", .fromTdb = 10, .fromAH = 0.005f, .toTdb = 30,
                 .toAH = 0.010f, .kind = ProcessKind::HeatingAndHumidifying},
        KindCase{.name = "CoolingAndDehumidifying", .fromTdb = 30, .fromAH = 0.012f, .toTdb = 14,
                 .toAH = 0.009f, .kind = ProcessKind::CoolingAndDehumidifying},
        KindCase{.name = "HeatingAndDehumidifying", .fromTdb = 20, .fromAH = 0.010f, .toTdb = 35,
                 .toAH = 0.006f, .kind = ProcessKind::HeatingAndDehumidifying},
        KindCase{.name = "CoolingAndHumidifying", .fromTdb = 30, .fromAH = 0.006f, .toTdb = 20,
                 .toAH = 0.0075f, .kind = ProcessKind::CoolingAndHumidifying},
        // A latent part of 3e-6 kg/kg × 2555 kJ/kg = 0.008 kJ/kg counts as none.
        KindCase{.name = "TinyMoistureGainIsSensible", .fromTdb = 10, .fromAH = 0.006f, .toTdb = 30,
                 .toAH = 0.006003f, .kind = ProcessKind::SensibleHeating},
        KindCase{.name = "TinyDryBulbRiseIsHumidifying", .fromTdb = 20, .fromAH = 0.005f,
                 .toTdb = 20.005f, .toAH = 0.008f, .kind = ProcessKind::Humidifying},
        // Both parts below 0.01 kJ/kg but 0.017 together: the larger (latent) one names it.
        KindCase{.name = "BothPartsTinyLargerCounts", .fromTdb = 20, .fromAH = 0.005f,
                 .toTdb = 20.008f, .toAH = 0.0050035f, .kind = ProcessKind::Humidifying}),
    [](const auto& info) { return info.param.name; });

TEST(ProcessKind, constant_enthalpy_is_adiabatic_and_has_no_shr_at_zero_load)
{
    const AirState from = AtTdbAH(30, 0.006f);
    // Evaporative cooling: along the enthalpy line to a wetter state.
    const AirState to = AtTdbAH(DryBulbFromEnthalpy(Calculation::Fitted, from.H, 0.009f), 0.009f);
    const ProcessLoads l = ProcessBetween(from, to, 1.0f, Calculation::Fitted);
    EXPECT_EQ(l.kind, ProcessKind::Adiabatic);
    // Float rounding in the inverse and in the state derivation leaves the total a little off
    // zero, so only a bound is asserted.
    EXPECT_LT(std::fabs(l.Q), 0.01f);
    EXPECT_LT(l.Qs, 0);
    EXPECT_GT(l.Ql, 0);

    // Two points holding the same state.
    const ProcessLoads same = ProcessBetween(from, from, 1.0f, Calculation::Fitted);
    EXPECT_EQ(same.kind, ProcessKind::Adiabatic);
    EXPECT_EQ(same.Q, 0);
    EXPECT_FALSE(same.SHR);
}

// --- Apparatus dew point -----------------------------------------------------------------------

struct AdpCase {
    std::string name;
    float fromTdb, fromAH, toTdb, toAH;
    // Empty where the extended line misses the saturation curve, or where the process is no coil
    // line.
    std::optional<float> adp; // °C, worked from the line and the saturation relation
};

class ApparatusDewPointTest : public ::testing::TestWithParam<AdpCase> {};

TEST_P(ApparatusDewPointTest, where_the_extended_line_meets_saturation)
{
    const AdpCase& c = GetParam();
    const AirState from = AtTdbAH(c.fromTdb, c.fromAH);
    const AirState to = AtTdbAH(c.toTdb, c.toAH);
    // The dew point function is called directly, outside ProcessBetween.
    const std::optional<float> adp = ApparatusDewPoint(from, to, Calculation::Fitted);
    // ASSERT, because a case that should miss and yet finds a point, or the reverse, leaves
    // nothing to compare.
    ASSERT_EQ(adp.has_value(), c.adp.has_value());
    if (!adp) return;
    EXPECT_NEAR(*adp, *c.adp, 1e-4);
    // The dew point must lie at or below the leaving dry bulb, beyond "to" on the line from
    // "from".
    EXPECT_LE(*adp, to.Tdb);
    // On the line, at saturation.
    const long double slope = (static_cast<long double>(from.AH) - to.AH) / (from.Tdb - to.Tdb);
    const long double lineW = to.AH + slope * (*adp - to.Tdb);
    EXPECT_NEAR(static_cast<double>(lineW), SaturationW(to.Patm, *adp), 1e-7);
}

// The first case is the hand-worked coil above. Its ADP, 9.3044, matches the hand work.
INSTANTIATE_TEST_SUITE_P(
    Lines, ApparatusDewPointTest,
    ::testing::Values(
        AdpCase{.name = "CoilAboveFreezing", .fromTdb = 26.7f, .fromAH = 0.01094683f, .toTdb = 12,
                .toAH = 0.00784652f, .adp = 9.3044f},
        // The line reaches the ice branch of the curve.
        AdpCase{.name = "BelowFreezing", .fromTdb = 10, .fromAH = 0.0040f, .toTdb = 2,
                .toAH = 0.0032f, .adp = -4.7902f},
        // Steeper than the curve: it reaches zero humidity ratio first.
        AdpCase{.name = "SteepLineMisses", .fromTdb = 30, .fromAH = 0.020f, .toTdb = 25,
                .toAH = 0.005f, .adp = std::nullopt},
        // Rising toward "to" in humidity ratio: no coil line.
        AdpCase{.name = "HumidifiedCooling", .fromTdb = 30, .fromAH = 0.006f, .toTdb = 20,
                .toAH = 0.0075f, .adp = std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(ApparatusDewPoint, saturated_leaving_air_is_its_own_dew_point_with_no_bypass)
{
    const AirState from = Typed("28", "50");
    const AirState to = Typed("11", "100");
    const ProcessLoads l = ProcessBetween(from, to, 1.0f, Calculation::Fitted);
    // Leaving air at 100 % is already on the curve. The dew point is its own dry bulb, exactly,
    // and BF = (12 − 12)/(28 − 12)-style arithmetic gives exactly 0.
    ASSERT_TRUE(l.ADP && l.BF);
    EXPECT_EQ(*l.ADP, to.Tdb);
    EXPECT_EQ(*l.BF, 0);
}

// --- Exact enthalpy relation -----------------------------------------------------------------

TEST(EnthalpyRelation, exact_relation_sets_the_sensible_load)
{
    // Constant humidity ratio: the whole load is sensible, and the Exact relation sets its size.
    const AirState from = AtTdbAH(10, 0.006f);
    const AirState to = AtTdbAH(30, 0.006f);
    const ProcessLoads l = ProcessBetween(from, to, 1.0f, Calculation::Exact);
    // h = 1.006 t + W (2501 + 1.86 t): Δh = 20 × (1.006 + 0.006 × 1.86) = 20.3432 kJ/kg.
    EXPECT_SIG7(l.Qs, static_cast<double>(l.massFlow) * 20.3432);
}

struct InverseCase {
    std::string name;
    Calculation calc;
    float t, w;
};

class EnthalpyInverseTest : public ::testing::TestWithParam<InverseCase> {};

TEST_P(EnthalpyInverseTest, dry_bulb_from_enthalpy_round_trips)
{
    const InverseCase& c = GetParam();
    // Enthalpy at (t, w), then back to a dry bulb, then forward again. The second enthalpy must
    // equal the first bit for bit, while the dry bulb need only be within 1e-4 °C.
    const float h = EnthalpyRelation(c.calc, c.t, c.w);
    EXPECT_EQ(EnthalpyRelation(c.calc, DryBulbFromEnthalpy(c.calc, h, c.w), c.w), h);
    EXPECT_NEAR(DryBulbFromEnthalpy(c.calc, h, c.w), c.t, 1e-4);
}

// The cases cover a design point under both relations, cold dry air at −30 °C, and hot, very humid
// air at 65 °C with W 0.2.
INSTANTIATE_TEST_SUITE_P(
    Relations, EnthalpyInverseTest,
    ::testing::Values(InverseCase{.name = "Design_27C_0p0107", .calc = Calculation::Fitted,
                                  .t = 27.21862f, .w = 0.01070479f},
                      InverseCase{.name = "Design_minus30C_0p0002", .calc = Calculation::Fitted,
                                  .t = -30, .w = 0.0002f},
                      InverseCase{.name = "Exact_27C_0p0107", .calc = Calculation::Exact,
                                  .t = 27.21862f, .w = 0.01070479f},
                      InverseCase{.name = "Exact_65C_0p2", .calc = Calculation::Exact, .t = 65,
                                  .w = 0.2f}),
    [](const auto& info) { return info.param.name; });

// --- Mixing ------------------------------------------------------------------------------------

TEST(MixStates, equal_dry_air_flows_give_the_midpoint_in_w_and_h)
{
    const AirState a = Typed("35", "40");
    const AirState b = Typed("24", "50");
    // An airflow equal to the specific volume carries 1 kg/s of dry air.
    const AirState m = MixStates(a, a.SV, b, b.SV, Calculation::Fitted);
    // Equal dry-air masses make W and H plain averages. The reference is formed in double so it
    // carries no float rounding of its own.
    EXPECT_SIG7(m.AH, (static_cast<double>(a.AH) + b.AH) / 2);
    EXPECT_SIG7(m.H, (static_cast<double>(a.H) + b.H) / 2);
    // The mixed state keeps a's pressure.
    EXPECT_EQ(m.Patm, a.Patm);
}

TEST(MixStates, unequal_flows_weigh_by_dry_air_mass)
{
    const AirState a = Typed("-5", "80");
    const AirState b = Typed("22", "40");
    // 1 kg/s of a and 3 kg/s of b.
    const AirState m = MixStates(a, a.SV, b, 3 * b.SV, Calculation::Fitted);
    EXPECT_SIG7(m.AH, (static_cast<double>(a.AH) + 3.0 * b.AH) / 4);
    EXPECT_SIG7(m.H, (static_cast<double>(a.H) + 3.0 * b.H) / 4);
    // The mixed dry bulb lies strictly between the two dry bulbs.
    EXPECT_GT(m.Tdb, a.Tdb);
    EXPECT_LT(m.Tdb, b.Tdb);
    // The rest is what a humidity-ratio entry at the mixed dry bulb derives.
    EXPECT_EQ(m, StateFromTdbAH(a, m.Tdb, m.AH, Calculation::Fitted));
}

TEST(MixStates, one_flow_of_zero_gives_the_other_state)
{
    const AirState a = Typed("18", "60");
    const AirState b = Typed("30", "30");
    // A zero airflow of a gives a zero weight, so W comes out as b's exactly.
    const AirState m = MixStates(a, 0.0f, b, 2.0f, Calculation::Fitted);
    EXPECT_EQ(m.AH, b.AH);
    // The dry bulb and RH are rederived from the mixture rather than copied, so they are checked
    // only to seven digits.
    EXPECT_SIG7(m.Tdb, b.Tdb);
    EXPECT_SIG7(m.RH, b.RH);
}

// --- Refusals ----------------------------------------------------------------------------------

struct RefusalCase {
    std::string name;
    // The process uses only airflowA; the mix uses both.
    float airflowA, airflowB; // the process takes airflowA
    bool otherPressure;       // b at 90 kPa
    // The expected RangeError message, or "accepted" when nothing is thrown.
    std::string processText;  // "accepted" when the process takes it
    std::string mixText;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, refused_with_the_message)
{
    const RefusalCase& c = GetParam();
    const AirState a = Typed("30", "50");
    // With otherPressure, b is derived at 90 kPa while a stays at 101.325 kPa.
    const AirState b = c.otherPressure ? Typed("20", "50", "90") : Typed("20", "50");
    // Both operations run on the same pair, each with its own expected outcome.
    EXPECT_EQ(RefusalOf([&] { ProcessBetween(a, b, c.airflowA, Calculation::Fitted); }), c.processText);
    EXPECT_EQ(RefusalOf([&] { MixStates(a, c.airflowA, b, c.airflowB, Calculation::Fitted); }), c.mixText);
}

// A zero airflow is refused for a process but accepted in a mix as long as the other flow is
// positive; two zeros give the total-flow refusal. NaN and infinity are refused with the same text
// as a negative flow. kMaxAirflow itself passes while 1.01e6 does not, and 3.4e38 reaches only the
// mix because the process never uses airflowB.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusalTest,
    ::testing::Values(
        RefusalCase{.name = "ZeroAirflow", .airflowA = 0, .airflowB = 1, .otherPressure = false,
                    .processText = kAirflowText, .mixText = "accepted"},
        RefusalCase{.name = "NegativeAirflow", .airflowA = -1, .airflowB = 1, .otherPressure = false,
                    .processText = kAirflowText, .mixText = kMixAirflowText},
        RefusalCase{.name = "NaNAirflow", .airflowA = kNaN, .airflowB = 1, .otherPressure = false,
                    .processText = kAirflowText, .mixText = kMixAirflowText},
        RefusalCase{.name = "InfiniteAirflow", .airflowA = kInf, .airflowB = 1,
                    .otherPressure = false, .processText = kAirflowText,
                    .mixText = kMixAirflowText},
        RefusalCase{.name = "NegativeSecondAirflow", .airflowA = 1, .airflowB = -0.5f,
                    .otherPressure = false, .processText = "accepted", .mixText = kMixAirflowText},
        RefusalCase{.name = "BothAirflowsZero", .airflowA = 0, .airflowB = 0, .otherPressure = false,
                    .processText = kAirflowText, .mixText = kMixTotalText},
        RefusalCase{.name = "AirflowAboveBound", .airflowA = 1.01e6f, .airflowB = 1,
                    .otherPressure = false, .processText = kAirflowBoundText,
                    .mixText = kAirflowBoundText},
        RefusalCase{.name = "AirflowOfFloatMax", .airflowA = 1, .airflowB = 3.4e38f,
                    .otherPressure = false, .processText = "accepted", .mixText = kAirflowBoundText},
        RefusalCase{.name = "AirflowAtBound", .airflowA = kMaxAirflow, .airflowB = 1,
                    .otherPressure = false, .processText = "accepted", .mixText = "accepted"},
        RefusalCase{.name = "DifferentPressures", .airflowA = 1, .airflowB = 1,
                    .otherPressure = true, .processText = kProcessPressureText,
                    .mixText = kMixPressureText}),
    [](const auto& info) { return info.param.name; });

TEST(MixStates, mixture_above_saturation_is_refused_as_fog)
{
    // Both streams are saturated, far apart in dry bulb. The straight mixing line between them
    // passes above the curve, which bends upward, so the mixture would hold liquid and is refused.
    const AirState cold = Typed("-10", "100");
    const AirState hot = Typed("35", "100");
    EXPECT_EQ(RefusalOf([&] { MixStates(cold, 1.0f, hot, 1.0f, Calculation::Fitted); }), kMixFogText);
}

} // namespace
} // namespace dewvane
