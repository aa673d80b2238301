// The panel's entries, limits and chains in exact mode: they give the exact relations' values,
// refuse what has no solution with a message, and change the state all or nothing.
#include <string>

#include <gtest/gtest.h>

#include "air_state.h"
#include "errors.h"
#include "exact_psychrometrics.h"
#include "exact_state.h"
#include "panel_properties.h"
#include "process.h"
#include "property_entry.h"

namespace dewvane {
namespace {

// A state's field against the exact relation's double, as the state stores it: rounded to
// float (within 4 ulps).
#define EXPECT_AS_FLOAT(actual, expected) EXPECT_FLOAT_EQ(actual, static_cast<float>(expected))

constexpr Calculation kExact = Calculation::Exact;

// The start-up state at a pressure with Tdb and RH typed into the panel in exact mode.
AirState Typed(float patm, const std::string& tdb, const std::string& rh)
{
    AirState s = WithPressureText(StartupState(), std::to_string(patm), kExact);
    ApplyEntry(EntryField::Tdb, s, tdb, kExact);
    ApplyEntry(EntryField::RH, s, rh, kExact);
    return s;
}

// The exact relations' state at the same Tdb, RH and pressure, from the engine's own chain.
AirState ExactAt(const AirState& s)
{
    AirState e{.Patm = s.Patm, .RH = s.RH, .Tdb = s.Tdb};
    DeriveFromTdbRHExact(e);
    return e;
}

TEST(ExactEntry, dry_cold_air_has_the_frost_point)
{
    const AirState s = Typed(101.325f, "2.3", "1");
    // The design's fit gives -35.1 C here.
    EXPECT_NEAR(s.Tdp, -44.99, 0.01);
    EXPECT_AS_FLOAT(s.Tdp, exact::DewPoint(s.Pw));
    EXPECT_EQ(s, ExactAt(s));
}

TEST(ExactEntry, wet_bulb_at_minus_40_is_the_ice_bulb)
{
    const AirState s = Typed(101.325f, "-40", "59");
    EXPECT_AS_FLOAT(s.Twb, exact::WetBulb(s.Tdb, s.AH, s.Patm));
    EXPECT_EQ(s, ExactAt(s));
}

TEST(ExactEntry, wet_bulb_follows_the_pressure)
{
    const AirState sea = Typed(101.325f, "30", "40");
    const AirState high = Typed(60, "30", "40");
    EXPECT_AS_FLOAT(sea.Twb, exact::WetBulb(30, sea.AH, 101.325f));
    EXPECT_AS_FLOAT(high.Twb, exact::WetBulb(30, high.AH, 60));
    // Lower pressure: the same vapour pressure is more water per kg of air, and the wet bulb
    // lies lower.
    EXPECT_LT(high.Twb, sea.Twb - 1);
}

struct EntryCase {
    const char* name;
    float patm;       // kPa
    const char* tdb;  // typed first, °C
    EntryField field; // then this one
    const char* text;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class ExactEntryGivesExactRelations : public ::testing::TestWithParam<EntryCase> {};

// Each entry stores the typed value and the rest agrees with the exact relations at 7 digits.
TEST_P(ExactEntryGivesExactRelations, rest_of_the_state_follows)
{
    const EntryCase& c = GetParam();
    AirState s = WithPressureText(StartupState(), std::to_string(c.patm), kExact);
    ApplyEntry(EntryField::Tdb, s, c.tdb, kExact);
    const EntryOutcome outcome = ApplyEntry(c.field, s, c.text, kExact);
    ASSERT_EQ(outcome.message, EntryOutcome::Message::Clear) << outcome.text;
    ASSERT_TRUE(outcome.changed);
    const float v = std::stof(c.text);
    switch (c.field) {
    case EntryField::Twb:
        EXPECT_EQ(s.Twb, v);
        EXPECT_AS_FLOAT(s.AH, exact::HumidityRatioFromWetBulb(s.Tdb, v, s.Patm));
        break;
    case EntryField::Tdp:
        EXPECT_EQ(s.Tdp, v);
        EXPECT_AS_FLOAT(s.Pw, exact::SatPressure(v));
        break;
    case EntryField::AH:
        EXPECT_EQ(s.AH, v);
        EXPECT_AS_FLOAT(s.Pw, exact::VapourPressure(v, s.Patm));
        break;
    case EntryField::DOS:
        EXPECT_AS_FLOAT(s.DOS, v / 100);
        break;
    default:
        break;
    }
    EXPECT_AS_FLOAT(s.Tdp, exact::DewPoint(s.Pw));
    if (c.field != EntryField::Twb) {
        EXPECT_AS_FLOAT(s.Twb, exact::WetBulb(s.Tdb, s.AH, s.Patm));
    }
    EXPECT_AS_FLOAT(s.H, exact::Enthalpy(s.Tdb, s.AH));
    EXPECT_AS_FLOAT(s.SV, exact::SpecificVolume(s.Tdb, s.AH, s.Patm));
    EXPECT_AS_FLOAT(s.Pws, exact::SatPressure(s.Tdb));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ExactEntryGivesExactRelations,
    ::testing::Values(
        // The design refuses a wet bulb below 0 C dry bulb; the exact relations take it.
        EntryCase{"Twb_at_minus10C", 101.325f, "-10", EntryField::Twb, "-12"},
        EntryCase{"Twb_at_minus40C", 101.325f, "-40", EntryField::Twb, "-40.05"},
        EntryCase{"Twb_at_25C_60kPa", 60, "25", EntryField::Twb, "15"},
        EntryCase{"Twb_at_66C_60kPa", 60, "66", EntryField::Twb, "30"},
        EntryCase{"Tdp_frost_point", 101.325f, "5", EntryField::Tdp, "-30"},
        EntryCase{"Tdp_above_0C", 80, "30", EntryField::Tdp, "18.5"},
        EntryCase{"AH_at_20C", 101.325f, "20", EntryField::AH, "0.006"},
        EntryCase{"DOS_at_40C", 101.325f, "40", EntryField::DOS, "35"},
        EntryCase{"Pw_at_10C", 101.325f, "10", EntryField::Pw, "0.5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    const char* tdb;
    EntryField field;
    const char* text;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ExactEntryRefusal : public ::testing::TestWithParam<RefusalCase> {};

// The limits by the exact relations, with the panel's messages; the state stays as it was.
TEST_P(ExactEntryRefusal, message_and_state_unchanged)
{
    const RefusalCase& c = GetParam();
    AirState s = StartupState();
    ApplyEntry(EntryField::Tdb, s, c.tdb, kExact);
    const AirState before = s;
    const EntryOutcome outcome = ApplyEntry(c.field, s, c.text, kExact);
    EXPECT_EQ(outcome.message, EntryOutcome::Message::Set);
    EXPECT_EQ(outcome.text, c.message);
    EXPECT_FALSE(outcome.changed);
    EXPECT_EQ(s, before);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ExactEntryRefusal,
    ::testing::Values(
        RefusalCase{"Twb_above_Tdb", "20", EntryField::Twb, "20.01", "Twb is too high. Please reinput!!"},
        RefusalCase{"Twb_below_dry_air", "20", EntryField::Twb, "-5", "Twb is too low. Please reinput!!"},
        RefusalCase{"Twb_above_Tdb_below_0C", "-10", EntryField::Twb, "-9", "Twb is too high. Please reinput!!"},
        RefusalCase{"Tdp_above_Tdb", "-10", EntryField::Tdp, "-9.9", "Tdp is too high. Please reinput!!"},
        RefusalCase{"AH_above_saturation", "20", EntryField::AH, "0.0148", "AH is too high. Please reinput!!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExactLimits, follow_the_exact_relations)
{
    AirState s = StartupState();
    DerivePressureChain(s, kExact);
    EXPECT_AS_FLOAT(SaturationHumidityRatio(s, kExact), exact::HumidityRatio(s.Pws, s.Patm));
    const float tdp = DewPointLowerLimit(s, kExact);
    EXPECT_AS_FLOAT(tdp, exact::DewPoint(static_cast<double>(s.Pws) * 0.01f / 100));
    EXPECT_NE(tdp, DewPointLowerLimit(s, Calculation::Fitted));
    const PropertyHint hint = HintOf(PanelField::Twb, s, kExact);
    EXPECT_EQ(hint.range.find("Range: "), 0u);
    EXPECT_NE(hint.range, HintOf(PanelField::Twb, s, Calculation::Fitted).range);
}

// The saturation pressure at 70 C by the exact relation lies above the design's: a pressure
// between them is a valid design pressure and no exact one.
TEST(ExactPressure, range_follows_the_relations)
{
    const float designMin = MinPatmExclusive(Calculation::Fitted);
    const float exactMin = MinPatmExclusive(kExact);
    ASSERT_LT(designMin, exactMin);
    const std::string between = std::to_string((designMin + exactMin) / 2);
    const AirState start = StartupState();
    EXPECT_NO_THROW(WithPressureText(start, between, Calculation::Fitted));
    try {
        WithPressureText(start, between, kExact);
        FAIL() << "accepted " << between;
    } catch (const RangeError& e) {
        EXPECT_NE(std::string(e.what()).find("The atmospheric pressure must be above 31."),
                  std::string::npos)
            << e.what();
    }
}

// A saturation pressure at or above the atmospheric pressure has no humidity ratio: the chain
// throws the exact engine's message and leaves the state whole.
TEST(ExactChain, no_solution_leaves_the_state)
{
    AirState s{.Patm = 20, .RH = 50, .Tdb = 70};
    const AirState before = s;
    try {
        DerivePressureChain(s, kExact);
        FAIL() << "derived";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), exact::kVapourAtPressureText);
    }
    EXPECT_EQ(s, before);
}

TEST(ExactMix, mixture_is_completed_by_the_exact_relations)
{
    const AirState a = Typed(101.325f, "30", "60");
    const AirState b = Typed(101.325f, "10", "30");
    const AirState m = MixStates(a, 1, b, 1, kExact);
    EXPECT_AS_FLOAT(m.Tdp, exact::DewPoint(m.Pw));
    EXPECT_AS_FLOAT(m.Twb, exact::WetBulb(m.Tdb, m.AH, m.Patm));
    EXPECT_AS_FLOAT(m.H, exact::Enthalpy(m.Tdb, m.AH));
}

} // namespace
} // namespace dewvane
