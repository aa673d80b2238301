/*
 * Checks the panel's property table and the text built from it. It requires one uniquely named row
 * per panel field, in field order, with limits and a recipe exactly where a row takes entry. It
 * also checks the three-line hint and the displayed text of each field at the startup state, and
 * the entry lower limits. The state-based tests start from StartupState(); AtDryBulb changes only
 * the dry bulb. EXPECT_SIG7 compares to seven significant digits, and the expected strings match
 * exactly.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "panel_properties.h"
#include "sig7.h"

namespace dewvane {
namespace {

// Sets only Tdb on the startup state, then has DeriveFromTdbRH recompute the state with the Fitted
// calculation.
AirState AtDryBulb(float tdb)
{
    AirState s = StartupState();
    s.Tdb = tdb;
    DeriveFromTdbRH(s, Calculation::Fitted);
    return s;
}

TEST(PanelProperties, OneRowPerFieldInTheFieldsOrder)
{
    const auto rows = PanelProperties();
    // ASSERT, because the loop indexes rows by position and compares each position with its field.
    ASSERT_EQ(rows.size(), kPanelFieldCount);
    std::set<std::string> names;
    int entries = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row i must hold field i, so the table can be indexed directly by a field's value.
        EXPECT_EQ(static_cast<std::size_t>(rows[i].field), i) << rows[i].name;
        // insert(...).second is false for a name already seen, so a duplicate name fails here.
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
        // An entry needs its limits and its recipe; a field without one has neither.
        EXPECT_EQ(rows[i].entry.has_value(), rows[i].limits != nullptr) << rows[i].name;
        // A derive recipe must be present exactly where an entry is.
        EXPECT_EQ(rows[i].entry.has_value(), rows[i].derive != nullptr) << rows[i].name;
        if (rows[i].entry) {
            ++entries;
            // The property reached through the row's entry must name the same field as the row.
            EXPECT_EQ(PropertyOf(*rows[i].entry).field, rows[i].field);
        }
    }
    // Exactly seven rows take entry.
    EXPECT_EQ(entries, 7);
}

struct HintCase {
    PanelField field;
    const char* name;
    const char* range;
    const char* status;
};

class HintAtStartup : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintAtStartup, ThreeLines)
{
    const HintCase& c = GetParam();
    // The hint is worked out from the startup state with the Fitted calculation.
    const PropertyHint hint = HintOf(c.field, StartupState(), Calculation::Fitted);
    EXPECT_EQ(hint.name, c.name);
    EXPECT_EQ(hint.range, c.range);
    EXPECT_EQ(hint.status, c.status);
}

// Status line for the fields whose range in the hint is worked out from the current dry bulb.
constexpr const char* kTdbBased = "Base on current Tdb.";

INSTANTIATE_TEST_SUITE_P(
    Panel, HintAtStartup,
    ::testing::Values(
        HintCase{PanelField::Tdb, "Dry bulb temperature", "Range:-40 C - 70 C", ""},
        HintCase{PanelField::RH, "Relative Humidity", "Range:0 % - 100 %", ""},
        HintCase{PanelField::Twb, "Wet bulb temperature", "Range: 5.95 C - 20.00 C", kTdbBased},
        HintCase{PanelField::Tdp, "Dew Point Temperature", "Range: -30.77 C - 20.00 C", kTdbBased},
        HintCase{PanelField::AH, "Absolute Humidity (Humidity Ratio)",
                 "Range: 0 kg/kg - 0.0147 kg/kg", kTdbBased},
        HintCase{PanelField::H, "Enthalpy", "No input yet.", ""},
        HintCase{PanelField::SV, "Specific volume", "No input yet.", ""},
        HintCase{PanelField::Hfg, "Heat of vaporization", "No input allowed.", ""},
        HintCase{PanelField::DOS, "Degree of Saturation", "Range: 0 % - 100 %", ""},
        HintCase{PanelField::Pws, "Saturation Vapor Pressure", "No input allowed.", ""},
        HintCase{PanelField::Pw, "Pressure of water vapor", "Range: 0 kPa - 2.3388 kPa", kTdbBased}),
    [](const auto& info) { return std::string(PropertyOf(info.param.field).name); });

// ---- The panel ----------------------------------------------------------------------------

struct PanelCase {
    PanelField field;
    const char* name;
    const char* text;
};

class PanelAtStartup : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelAtStartup, ShowsFieldInItsPattern)
{
    // PanelText formats the one field of the state in that field's own pattern.
    EXPECT_EQ(PanelText(StartupState(), GetParam().field), GetParam().text);
}

// The decimals differ by field, from none for "20" to four for "0.0073". Trailing zeros are
// dropped, so Hfg reads "2452.6".
INSTANTIATE_TEST_SUITE_P(
    Fields, PanelAtStartup,
    ::testing::Values(PanelCase{PanelField::Tdb, "Tdb", "20"}, PanelCase{PanelField::RH, "RH", "50"},
                      PanelCase{PanelField::Twb, "Twb", "13.79"},
                      PanelCase{PanelField::Tdp, "Tdp", "9.15"},
                      PanelCase{PanelField::AH, "AH", "0.0073"},
                      PanelCase{PanelField::H, "H", "38.545"},
                      PanelCase{PanelField::SV, "SV", "0.8402"},
                      PanelCase{PanelField::Hfg, "Hfg", "2452.6"},
                      PanelCase{PanelField::DOS, "DOS", "49.42"},
                      PanelCase{PanelField::Pws, "Pws", "2.3388"},
                      PanelCase{PanelField::Pw, "Pw", "1.17"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dew point is set directly, with no rederivation. At two decimals, -0.004 rounds to zero and
// shows without a sign, while -0.006 rounds away to -0.01.
TEST(PanelText, SmallNegativeDewPointRoundsToZeroWithoutSign)
{
    AirState s = StartupState();
    s.Tdp = -0.004f;
    EXPECT_EQ(PanelText(s, PanelField::Tdp), "0");
    s.Tdp = -0.006f;
    EXPECT_EQ(PanelText(s, PanelField::Tdp), "-0.01");
}

TEST(PanelText, LeastRelativeHumidityShowsAsZero)
{
    AirState s = StartupState();
    // 0.001 is well under half of RH's last shown digit and reads as "0".
    s.RH = 0.001f;
    EXPECT_EQ(PanelText(s, PanelField::RH), "0");
}

TEST(EntryLimits, AtStartup)
{
    const AirState s = StartupState();
    // These figures are the ones the startup hint ranges show once rounded.
    EXPECT_SIG7(WetBulbLowerLimit(s, Calculation::Fitted), 5.951145);
    EXPECT_SIG7(DewPointLowerLimit(s, Calculation::Fitted), -30.7686);
    EXPECT_SIG7(SaturationHumidityRatio(s, Calculation::Fitted), 0.01469585);
}

TEST(EntryLimits, WetBulbAtFiveDegrees)
{
    // At 5 °C dry bulb, with the relative humidity carried over from startup, the wet-bulb lower
    // limit falls below freezing.
    EXPECT_SIG7(WetBulbLowerLimit(AtDryBulb(5), Calculation::Fitted), -1.852567);
}

} // namespace
} // namespace dewvane
