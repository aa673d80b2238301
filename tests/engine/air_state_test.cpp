/*
 * Checks the AirState derivations: the startup state of 20 °C and 50 % at 101.325 kPa with every
 * derived field at seven significant digits, re-derivation from the dry bulb with RH or with a
 * vapour pressure candidate, and the pressure chain that WithPressureText runs. Saturated states
 * take a shortcut that sets the dew point and wet bulb to the dry bulb, and the pressure chain
 * does not keep this for the dew point. A chain that throws must leave the state exactly as it was
 * before the call. Pressure text is parsed, checked against its range and refused with an error
 * naming the range or the text.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "errors.h"
#include "sig7.h"

namespace dewvane {
namespace {

// Every field but Patm, RH and Tdb, which the cases set themselves.
struct Expected {
    double Pws, Pw, AH, Tdp, SV, Twb, Hfg, DOS, H;
};

// Compares each derived field at seven significant digits, so each test lists only the nine
// expected figures.
void ExpectDerived(const AirState& s, const Expected& e)
{
    EXPECT_SIG7(s.Pws, e.Pws);
    EXPECT_SIG7(s.Pw, e.Pw);
    EXPECT_SIG7(s.AH, e.AH);
    EXPECT_SIG7(s.Tdp, e.Tdp);
    EXPECT_SIG7(s.SV, e.SV);
    EXPECT_SIG7(s.Twb, e.Twb);
    EXPECT_SIG7(s.Hfg, e.Hfg);
    EXPECT_SIG7(s.DOS, e.DOS);
    EXPECT_SIG7(s.H, e.H);
}

TEST(AirState, StartupStateIsTwentyDegreesFiftyPercent)
{
    const AirState s = StartupState();
    EXPECT_EQ(s.Patm, 101.325f);
    EXPECT_EQ(s.Tdb, 20.0f);
    EXPECT_EQ(s.RH, 50.0f);
    ExpectDerived(s, {2.338799, 1.1694, 0.007262132, 9.146773, 0.8401951, 13.78683, 2452.6,
                      0.4941621, 38.54475});
}

TEST(AirState, DeriveFromTdbRHTakesSaturationShortcutAt100)
{
    AirState s = StartupState();
    s.RH = 100;
    DeriveFromTdbRH(s, Calculation::Fitted);
    // At 100 % the shortcut sets Pw to Pws, Tdp and Twb to the dry bulb 20 and DOS to 1, instead
    // of running the correlations.
    ExpectDerived(s, {2.338799, 2.338799, 0.01469585, 20, 0.8501211, 20, 2452.6, 1, 57.40484});
    EXPECT_EQ(s.Pw, s.Pws);
}

TEST(AirState, PressureChainAt100TakesDewPointFromCorrelation)
{
    AirState s = StartupState();
    s.RH = 100;
    DeriveFromTdbRH(s, Calculation::Fitted);
    s = WithPressureText(s, "101.325", Calculation::Fitted);
    // The pressure chain keeps Pw = Pws and Twb = 20 but takes Tdp from the correlation, 19.85757,
    // the same value DewPointFromPw gives at saturation for 20 °C.
    ExpectDerived(s, {2.338799, 2.338799, 0.01469585, 19.85757, 0.8501211, 20, 2452.6, 1,
                      57.40484});
}

TEST(AirState, PressureOf80KeepsPressureIndependentFields)
{
    const AirState s = WithPressureText(StartupState(), "80", Calculation::Fitted);
    EXPECT_EQ(s.Patm, 80.0f);
    // Pws, Pw, Tdp, Twb and Hfg match the startup state; only AH, SV, DOS and H move with the
    // pressure.
    ExpectDerived(s, {2.338799, 1.1694, 0.00922666, 9.146773, 1.067482, 13.78683, 2452.6,
                      0.4925828, 43.52896});
}

TEST(AirState, CandidateIgnoredWhenSaturated)
{
    AirState s = StartupState();
    s.RH = 100;
    // The 0.5 kPa candidate is ignored while RH is 100, so the saturated values stay.
    DeriveFromTdbPw(s, 0.5f, Calculation::Fitted);
    EXPECT_EQ(s.Pw, s.Pws);
    EXPECT_EQ(s.Tdp, s.Tdb);
    EXPECT_EQ(s.Twb, s.Tdb);
}

TEST(AirState, DeriveFromTdbRHMatchesStartupChainBelowSaturation)
{
    AirState s = StartupState();
    const AirState before = s;
    DeriveFromTdbRH(s, Calculation::Fitted);
    // Exact equality: re-deriving the startup state must give the same float values, not merely
    // close ones.
    EXPECT_EQ(s, before);
}

// A chain that faults part-way must leave every field as it was.
TEST(AirState, FaultingChainLeavesStateWhole)
{
    const AirState start = StartupState();

    AirState s = start;
    EXPECT_THROW(DeriveFromTdbPw(s, 0.0f, Calculation::Fitted), FloatFault); // dew point of zero vapour pressure
    EXPECT_EQ(s, start);

    s = start;
    s.Patm = 0; // specific volume divides by zero after AH and Tdp
    const AirState zeroPressure = s;
    EXPECT_THROW(DerivePressureChain(s, Calculation::Fitted), FloatFault);
    EXPECT_EQ(s, zeroPressure);

    s = start;
    s.RH = -1; // negative candidate: the logarithm faults after Pws was recomputed
    s.Tdb = 25;
    const AirState badRh = s;
    EXPECT_THROW(DeriveFromTdbRH(s, Calculation::Fitted), FloatFault);
    // Compared with badRh, not with start: the state must keep RH -1 and Tdb 25 as set, and the
    // Pws recomputed for 25 °C must not remain.
    EXPECT_EQ(s, badRh);
}

struct PressureCase {
    std::string name;
    std::string text;
    bool accepted;
};

class PressureText : public ::testing::TestWithParam<PressureCase> {};

TEST_P(PressureText, AcceptedOrRejectedWithoutChange)
{
    const auto& p = GetParam();
    const AirState start = StartupState();
    if (p.accepted) {
        const AirState s = WithPressureText(start, p.text, Calculation::Fitted);
        // An accepted pressure must give finite fields and a positive humidity ratio and specific
        // volume.
        EXPECT_TRUE(AllFinite(s));
        EXPECT_GT(s.AH, 0);
        EXPECT_GT(s.SV, 0);
    } else {
        // Range and conversion failures alike are expected as DewvaneError.
        EXPECT_THROW(WithPressureText(start, p.text, Calculation::Fitted), DewvaneError);
    }
}

// The lower bound is exclusive and equals the saturation pressure at 70 °C, 31.19782 kPa, so that
// text is refused and 31.1979 accepted. 10000 is accepted and 10000.01 refused; 1e39 lies beyond
// the float range.
INSTANTIATE_TEST_SUITE_P(
    Range, PressureText,
    ::testing::Values(PressureCase{"standard", "101.325", true},
                      PressureCase{"just_above_saturation_at_70C", "31.1979", true},
                      PressureCase{"at_saturation_at_70C", "31.19782", false},
                      PressureCase{"zero", "0", false},
                      PressureCase{"lone_point_is_zero", ".", false},
                      PressureCase{"negative", "-101.325", false},
                      PressureCase{"upper_bound", "10000", true},
                      PressureCase{"above_upper_bound", "10000.01", false},
                      PressureCase{"beyond_float", "1e39", false},
                      PressureCase{"not_a_number", "9..5", false},
                      PressureCase{"empty", "", false}),
    [](const auto& info) { return info.param.name; });

TEST(AirState, RejectedPressureNamesTheRange)
{
    try {
        WithPressureText(StartupState(), "20", Calculation::Fitted);
        FAIL();
    } catch (const RangeError& e) {
        // The message names the exclusive lower bound and the inclusive upper one.
        EXPECT_STREQ(e.what(),
                     "The atmospheric pressure must be above 31.19782 kPa and at most 10000 kPa");
    }
}

TEST(AirState, PressureConversionFailureNamesTheText)
{
    try {
        WithPressureText(StartupState(), "1-2", Calculation::Fitted);
        FAIL();
    } catch (const ConvertError& e) {
        // A ConvertError quotes the text as it was typed.
        EXPECT_STREQ(e.what(), "'1-2' is not a valid floating point value");
    }
}

} // namespace
} // namespace dewvane
