/*
 * Checks how a value typed into one entry field turns into a new AirState through ApplyEntry and
 * ApplyEntryValue. Each test starts from StartupState, or from a state derived at a chosen dry
 * bulb. It then checks the returned EntryOutcome (message kind, message text, changed flag)
 * together with the state left behind. The groups cover refusals beyond the limits, the recipe
 * each accepted field uses, and the text-based change test. They also cover conversion failures,
 * entries with no water vapour, wet-bulb refusals at freezing, and a seeded random run that checks
 * invariants. A final group checks that entering a value directly gives the same result as typing
 * its text.
 */
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "errors.h"
#include "number_text.h"
#include "property_entry.h"
#include "sig7.h"

namespace dewvane {
namespace {

using Message = EntryOutcome::Message;

// One expected field of the state, compared at 7 significant digits.
using FieldValue = std::pair<float AirState::*, double>;

// Looks up the field's property record and returns its name, which the suites use to build test
// names and failure traces.
const char* FieldName(EntryField f)
{
    return PropertyOf(f).name;
}

// A test name from a typed text: "-40.01" becomes "minus40_01", "" becomes "empty".
std::string TextName(const std::string& text)
{
    // gtest rejects empty parameter names, so the empty text gets a word of its own.
    if (text.empty()) return "empty";
    std::string out;
    // gtest names allow only letters, digits and underscores, so '-' and '.' are replaced; every
    // other character is copied, so "1e-44" becomes "1eminus44".
    for (char c : text) {
        if (c == '-') {
            out += "minus";
        } else if (c == '.') {
            out += "_";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The state at the same dry bulb with the least relative humidity, as a typed 0 % leaves it.
AirState DriestAt(AirState s)
{
    // 0.001 is the value the RH "0" recipe stores (asserted in
    // ZeroRelativeHumidityTypedAgainRecomputesNothing), so this copies that outcome exactly.
    s.RH = 0.001f;
    // Re-deriving every other field from Tdb and RH lets EntryZeroVapour compare whole states with
    // operator== rather than field by field.
    DeriveFromTdbRH(s, Calculation::Fitted);
    return s;
}

// Keeps the startup RH and Patm and replaces only the dry bulb, so the rest of the state is
// consistent with the new temperature.
AirState AtDryBulb(float tdb)
{
    AirState s = StartupState();
    s.Tdb = tdb;
    DeriveFromTdbRH(s, Calculation::Fitted);
    return s;
}

// ---- Values outside the limits --------------------------------------------------------------

struct RejectCase {
    EntryField field;
    std::string text;
    // The exact text expected in EntryOutcome::text, including the capitalisation of the property
    // name ("dos" for DOS).
    std::string message;
};

class EntryRejected : public ::testing::TestWithParam<RejectCase> {};

TEST_P(EntryRejected, WritesMessageAndKeepsState)
{
    const auto& p = GetParam();
    const AirState start = StartupState();
    AirState s = start;
    // ApplyEntry works on s in place, so comparing s with the untouched copy shows whether
    // anything was written.
    const EntryOutcome out = ApplyEntry(p.field, s, p.text, Calculation::Fitted);
    // A refusal must carry Message::Set with its text, report no change and leave every field
    // bit-identical.
    EXPECT_EQ(out.message, Message::Set);
    EXPECT_EQ(out.text, p.message);
    EXPECT_FALSE(out.changed);
    EXPECT_EQ(s, start);
}

// Each text lies 0.01 or one unit beyond a bound at the startup state. Twb and Tdp are capped by
// the startup dry bulb of 20, and Pw by its saturation pressure. AH is capped by the saturated
// humidity ratio 0.01469585, which the RH "100" recipe yields.
INSTANTIATE_TEST_SUITE_P(
    StartupState, EntryRejected,
    ::testing::Values(
        RejectCase{EntryField::Tdb, "70.01", "Tdb is too high. Please reinput!!"},
        RejectCase{EntryField::Tdb, "-40.01", "Tdb is too low. Please reinput!!"},
        RejectCase{EntryField::RH, "100.01", "RH is too high. Please reinput!!"},
        RejectCase{EntryField::RH, "-0.01", "RH is too low. Please reinput!!"},
        RejectCase{EntryField::Twb, "20.01", "Twb is too high. Please reinput!!"},
        RejectCase{EntryField::Twb, "5.95", "Twb is too low. Please reinput!!"},
        RejectCase{EntryField::Tdp, "20.01", "Tdp is too high. Please reinput!!"},
        RejectCase{EntryField::Tdp, "-30.77", "Tdp is too low. Please reinput!!"},
        RejectCase{EntryField::AH, "0.0147", "AH is too high. Please reinput!!"},
        RejectCase{EntryField::AH, "-0.0001", "AH is too low. Please reinput!!"},
        RejectCase{EntryField::DOS, "100.01", "dos is too high. Please reinput!!"},
        RejectCase{EntryField::DOS, "-1", "dos is too low. Please reinput!!"},
        // Its float exceeds the stored saturation pressure 2.338799.
        RejectCase{EntryField::Pw, "2.3388", "Pw is too high. Please reinput!!"},
        RejectCase{EntryField::Pw, "-0.01", "Pw is too low. Please reinput!!"}),
    [](const auto& info) {
        // Produces names such as "Tdb_minus40_01" or "AH_0_0147".
        return std::string(FieldName(info.param.field)) + "_" + TextName(info.param.text);
    });

TEST(EntryRejected, FieldShowsStoredValueAgain)
{
    AirState s = StartupState();
    ApplyEntry(EntryField::Tdb, s, "70.01", Calculation::Fitted);
    // The panel text is built from the stored state, so after a refusal it still shows the startup
    // dry bulb.
    EXPECT_EQ(PanelText(s, PanelField::Tdb), "20");
    ApplyEntry(EntryField::Tdb, s, "-40.01", Calculation::Fitted);
    EXPECT_EQ(PanelText(s, PanelField::Tdb), "20");
}

// ---- Accepted values and their recipes ------------------------------------------------------

struct RecipeCase {
    EntryField field;
    std::string text;
    // Pairs of a member pointer and the value that member should hold after the entry.
    std::vector<FieldValue> expected;
};

class EntryRecipe : public ::testing::TestWithParam<RecipeCase> {};

TEST_P(EntryRecipe, DerivesStateFromStartup)
{
    const auto& p = GetParam();
    const AirState start = StartupState();
    AirState s = start;
    // Every entry is applied to a fresh startup state, so the expected values depend only on the
    // startup state and the typed text.
    const EntryOutcome out = ApplyEntry(p.field, s, p.text, Calculation::Fitted);
    EXPECT_TRUE(out.changed);
    EXPECT_EQ(out.message, Message::Clear);
    EXPECT_EQ(s.Patm, start.Patm);
    // EXPECT_SIG7 compares at 7 significant digits, which allows for float rounding in the derived
    // fields.
    for (const auto& [member, value] : p.expected) EXPECT_SIG7(s.*member, value);
    if (p.field != EntryField::Tdb) {
        // Every entry but the dry bulb holds the temperature and its saturation pressure.
        EXPECT_EQ(s.Tdb, start.Tdb);
        // Pws and Hfg depend only on Tdb, so they must keep their exact startup bits whenever Tdb
        // is held.
        EXPECT_EQ(s.Pws, start.Pws);
        EXPECT_EQ(s.Hfg, start.Hfg);
    }
    // AllFinite must hold for the whole derived state, not only for the fields listed in the row.
    EXPECT_TRUE(AllFinite(s));
}

INSTANTIATE_TEST_SUITE_P(
    StartupState, EntryRecipe,
    ::testing::Values(
        RecipeCase{EntryField::Tdb, "70", {{&AirState::Tdb, 70}, {&AirState::RH, 50}}},
        RecipeCase{EntryField::Tdb, "-40", {{&AirState::Tdb, -40}, {&AirState::RH, 50}}},
        RecipeCase{EntryField::Tdb,
                   "25",
                   {{&AirState::Tdb, 25},
                    {&AirState::Pws, 3.169209},
                    {&AirState::Pw, 1.584605},
                    {&AirState::AH, 0.009881577},
                    {&AirState::Tdp, 13.70364},
                    {&AirState::SV, 0.8580829},
                    {&AirState::Twb, 17.80455},
                    {&AirState::Hfg, 2440.5},
                    {&AirState::DOS, 0.4920564},
                    {&AirState::H, 50.30973}}},
        RecipeCase{EntryField::RH,
                   "0",
                   {{&AirState::RH, 0.001},
                    {&AirState::Pw, 2.338799e-5},
                    {&AirState::Tdp, -12.4382},
                    {&AirState::Twb, 7.462062},
                    {&AirState::H, 20.12037}}},
        // The saturation shortcut: dew point and wet bulb equal the dry bulb.
        RecipeCase{EntryField::RH,
                   "100",
                   {{&AirState::Pw, 2.338799},
                    {&AirState::Tdp, 20},
                    {&AirState::Twb, 20},
                    {&AirState::AH, 0.01469585},
                    {&AirState::SV, 0.8501211},
                    {&AirState::DOS, 1},
                    {&AirState::H, 57.40484}}},
        RecipeCase{EntryField::Twb,
                   "15",
                   {{&AirState::Twb, 15},
                    {&AirState::RH, 58.18841},
                    {&AirState::Pw, 1.36091},
                    {&AirState::AH, 0.00846763},
                    {&AirState::Tdp, 11.39434},
                    {&AirState::SV, 0.8418047},
                    {&AirState::DOS, 0.5761919},
                    {&AirState::H, 41.60323}}},
        RecipeCase{EntryField::Twb, "20", {{&AirState::Twb, 20}, {&AirState::RH, 100}}},
        RecipeCase{EntryField::Tdp,
                   "10",
                   {{&AirState::Tdp, 10},
                    {&AirState::Pw, 1.227993},
                    {&AirState::RH, 52.50527},
                    {&AirState::AH, 0.007630468},
                    {&AirState::Twb, 14.19868},
                    {&AirState::DOS, 0.5192261},
                    {&AirState::H, 39.47926}}},
        RecipeCase{EntryField::Tdp,
                   "20",
                   {{&AirState::Tdp, 20},
                    {&AirState::Pw, 2.338799},
                    {&AirState::RH, 100},
                    {&AirState::Twb, 20}}},
        RecipeCase{EntryField::AH,
                   "0.01",
                   {{&AirState::AH, 0.01},
                    {&AirState::Pw, 1.603294},
                    {&AirState::RH, 68.55203},
                    {&AirState::Tdp, 13.88381},
                    {&AirState::Twb, 16.26665},
                    {&AirState::DOS, 0.6804642},
                    {&AirState::H, 45.491}}},
        RecipeCase{EntryField::DOS,
                   "50",
                   {{&AirState::DOS, 0.5},
                    {&AirState::AH, 0.007347925},
                    {&AirState::Pw, 1.183053},
                    {&AirState::RH, 50.58379},
                    {&AirState::Tdp, 9.316899},
                    {&AirState::Twb, 13.86777},
                    {&AirState::H, 38.76242}}},
        RecipeCase{EntryField::Pw,
                   "1.5",
                   {{&AirState::Pw, 1.5},
                    {&AirState::RH, 64.13548},
                    {&AirState::AH, 0.009346056},
                    {&AirState::Tdp, 12.86477},
                    {&AirState::Twb, 15.69253},
                    {&AirState::DOS, 0.6359656},
                    {&AirState::H, 43.83188}}}),
    [](const auto& info) {
        return std::string(FieldName(info.param.field)) + "_" + TextName(info.param.text);
    });

// The exact equalities check that RH 100 copies Tdb and Pws directly rather than computing values
// that only come close.
TEST(EntryRecipe, SaturationShortcutEqualsDryBulbForRh100)
{
    AirState s = StartupState();
    ApplyEntry(EntryField::RH, s, "100", Calculation::Fitted);
    EXPECT_EQ(s.Tdp, s.Tdb);
    EXPECT_EQ(s.Twb, s.Tdb);
    EXPECT_EQ(s.Pw, s.Pws);
}

TEST(EntryRecipe, DewPointAtDryBulbSaturates)
{
    AirState s = StartupState();
    // A dew point equal to the dry bulb must end at exact saturation, with Pw equal to Pws and RH
    // exactly 100.
    ApplyEntry(EntryField::Tdp, s, "20", Calculation::Fitted);
    EXPECT_EQ(s.Pw, s.Pws);
    EXPECT_EQ(s.RH, 100.0f);
    EXPECT_EQ(s.Twb, 20.0f);
}

// ---- The change test ------------------------------------------------------------------------

struct UnchangedCase {
    EntryField field;
    // One of the texts the startup panel shows for that field.
    std::string text;
};

class EntryUnchanged : public ::testing::TestWithParam<UnchangedCase> {};

// Leaving a field with the text it shows recomputes nothing and keeps Message3.
TEST_P(EntryUnchanged, ShownTextRecomputesNothing)
{
    const auto& p = GetParam();
    const AirState start = StartupState();
    AirState s = start;
    // 13.79, 9.15 and 49.42 are the startup Twb, Tdp and DOS×100 as the panel formats them, to at
    // most two decimals.
    const EntryOutcome out = ApplyEntry(p.field, s, p.text, Calculation::Fitted);
    EXPECT_EQ(out.message, Message::Keep);
    EXPECT_FALSE(out.changed);
    EXPECT_EQ(s, start);
}

// Names come out as "Twb_13_79", "AH_0_0073" and so on.
INSTANTIATE_TEST_SUITE_P(StartupPanel, EntryUnchanged,
                         ::testing::Values(UnchangedCase{EntryField::Tdb, "20"},
                                           UnchangedCase{EntryField::RH, "50"},
                                           UnchangedCase{EntryField::Twb, "13.79"},
                                           UnchangedCase{EntryField::Tdp, "9.15"},
                                           UnchangedCase{EntryField::AH, "0.0073"},
                                           UnchangedCase{EntryField::DOS, "49.42"},
                                           UnchangedCase{EntryField::Pw, "1.17"}),
                         [](const auto& info) {
                             return std::string(FieldName(info.param.field)) + "_" +
                                    TextName(info.param.text);
                         });

TEST(EntryChangeTest, ComparesTextsNotValues)
{
    const AirState start = StartupState();
    AirState s = start;
    // "20.0" differs from the shown "20" as text even though it is the same number, so the entry
    // counts as a change.
    const EntryOutcome out = ApplyEntry(EntryField::Tdb, s, "20.0", Calculation::Fitted);
    EXPECT_TRUE(out.changed);
    EXPECT_EQ(out.message, Message::Clear);
    // The recomputation from the same Tdb and RH is deterministic, so the recomputed state matches
    // the startup state bit for bit.
    EXPECT_EQ(s, start); // recomputed with the same results
}

TEST(EntryChangeTest, ZeroRelativeHumidityTypedAgainRecomputesNothing)
{
    AirState s = StartupState();
    // ASSERT stops the test here, because the second entry is only meaningful after the first one
    // has stored RH 0.001.
    ASSERT_TRUE(ApplyEntry(EntryField::RH, s, "0", Calculation::Fitted).changed);
    EXPECT_EQ(s.RH, 0.001f);
    const AirState dry = s;
    // Typing "0" again matches the text shown for RH 0.001 at two decimals, so nothing is
    // recomputed and the floor value stays.
    const EntryOutcome again = ApplyEntry(EntryField::RH, s, "0", Calculation::Fitted);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.message, Message::Keep);
    EXPECT_EQ(s, dry);
}

// The panel shows DOS × 100 rounded to float; the change test formats the unrounded product.
// At DOS = 0.40015 the two differ: the panel shows 40.01, the change test sees 40.02.
TEST(EntryChangeTest, DegreeOfSaturationComparesUnroundedPercentage)
{
    AirState s = StartupState();
    s.DOS = 0.40015f;
    // Confirms the premise that the panel rounds this DOS to "40.01" before the two entries are
    // compared with it.
    ASSERT_EQ(PanelText(s, PanelField::DOS), "40.01");
    const AirState held = s;

    // "40.02" matches the formatted unrounded product, so the change test treats it as the current
    // value and leaves the state alone.
    EXPECT_FALSE(ApplyEntry(EntryField::DOS, s, "40.02", Calculation::Fitted).changed);
    EXPECT_EQ(s, held);

    // The shown "40.01" counts as new text and is recomputed, so DOS becomes 40.01 / 100 = 0.4001.
    EXPECT_TRUE(ApplyEntry(EntryField::DOS, s, "40.01", Calculation::Fitted).changed);
    EXPECT_SIG7(s.DOS, 0.4001);
}

// ---- Text that is no number -----------------------------------------------------------------

struct ConvertCase {
    std::string name;
    std::string text;
    bool overflow; // a number beyond the float range, else not a number at all
};

// Combines seven fields with five texts, giving 35 tests that show every field parses its text the
// same way.
class EntryConversion
    : public ::testing::TestWithParam<std::tuple<EntryField, ConvertCase>> {};

TEST_P(EntryConversion, ThrowsAndLeavesStateWhole)
{
    const auto& [field, c] = GetParam();
    const AirState start = StartupState();
    AirState s = start;
    // An overflowing number must throw FloatFault of kind Overflow; anything else that is not a
    // number must throw ConvertError.
    if (c.overflow) {
        try {
            ApplyEntry(field, s, c.text, Calculation::Fitted);
            // Reached only if ApplyEntry returned normally, which counts as a failure on either
            // branch.
            ADD_FAILURE() << "no overflow";
        } catch (const FloatFault& e) {
            EXPECT_EQ(e.kind(), FloatFault::Kind::Overflow);
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    } else {
        try {
            ApplyEntry(field, s, c.text, Calculation::Fitted);
            ADD_FAILURE() << "converted";
        } catch (const ConvertError& e) {
            // The message quotes the typed text, so the empty text gives "'' is not a valid
            // floating point value".
            EXPECT_EQ(std::string(e.what()), "'" + c.text + "' is not a valid floating point value");
        }
    }
    // Neither exception may leave a partly written state, so conversion must fail before any field
    // is assigned.
    EXPECT_EQ(s, start);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EntryConversion,
    ::testing::Combine(::testing::Values(EntryField::Tdb, EntryField::RH, EntryField::Twb,
                                         EntryField::Tdp, EntryField::AH, EntryField::DOS,
                                         EntryField::Pw),
                       ::testing::Values(ConvertCase{"empty", "", false},
                                         ConvertCase{"lone_minus", "-", false},
                                         ConvertCase{"two_points", "1.2.3", false},
                                         ConvertCase{"trailing_minus", "5-", false},
                                         ConvertCase{"forty_digits",
                                                     std::string(40, '9'), true})),
    [](const auto& info) {
        // Forty nines is about 1e40, beyond the float maximum of about 3.4e38, hence the overflow
        // case; names read like "DOS_forty_digits".
        return std::string(FieldName(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

// ---- Zero vapour pressure -------------------------------------------------------------------

struct ZeroVapourCase {
    std::string name;
    float tdb;
    EntryField field;
    std::string text;
};

class EntryZeroVapour : public ::testing::TestWithParam<ZeroVapourCase> {};

// Air without vapour has no dew point: such an entry leaves the state of 0 % typed into RH.
TEST_P(EntryZeroVapour, GivesLeastRelativeHumidity)
{
    const auto& p = GetParam();
    // Starting from a dry bulb of the case's choosing lets the same expectation hold at any
    // temperature.
    const AirState start = AtDryBulb(p.tdb);
    AirState s = start;
    const EntryOutcome out = ApplyEntry(p.field, s, p.text, Calculation::Fitted);
    EXPECT_TRUE(out.changed);
    EXPECT_EQ(out.message, Message::Clear);
    // The whole state must equal the RH-floor state at the same dry bulb, not merely resemble it.
    EXPECT_EQ(s, DriestAt(start));
    EXPECT_EQ(s.RH, 0.001f);
    // The 0.001 % floor keeps Pw above zero even though the typed vapour amount was zero.
    EXPECT_GT(s.Pw, 0.0f);
    EXPECT_TRUE(AllFinite(s));
}

// The names are written out by hand, because TextName would turn "-0" and "51e-45" into less
// readable names.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryZeroVapour,
    ::testing::Values(ZeroVapourCase{"AH_0", 20, EntryField::AH, "0"},
                      ZeroVapourCase{"DOS_0", 20, EntryField::DOS, "0"},
                      ZeroVapourCase{"Pw_0", 20, EntryField::Pw, "0"},
                      ZeroVapourCase{"Pw_minus0", 20, EntryField::Pw, "-0"},
                      // Non-zero vapour pressures whose humidity ratio rounds to zero.
                      ZeroVapourCase{"Pw_5e_minus44", 20, EntryField::Pw, "51e-45"},
                      ZeroVapourCase{"Pw_1e_minus44", 20, EntryField::Pw, "1e-44"}),
    [](const auto& info) { return info.param.name; });

// ---- Wet bulb at or below freezing ----------------------------------------------------------

class WetBulbAtFreezing : public ::testing::TestWithParam<float> {};

TEST_P(WetBulbAtFreezing, RefusedWithMessage)
{
    const AirState start = AtDryBulb(GetParam());
    // The lower wet-bulb limit must sit below Tdb − 0.5, so the typed text passes the limit check
    // and the freezing rule alone causes the refusal.
    const float lower = WetBulbLowerLimit(start, Calculation::Fitted);
    ASSERT_LT(lower, start.Tdb - 0.5f);
    AirState s = start;
    // "###0.##" prints at most two decimals, so the typed text is "-0.5", "-10.5" or "-40.5" for
    // the three dry bulbs.
    const EntryOutcome out = ApplyEntry(EntryField::Twb, s, FormatPattern(start.Tdb - 0.5f, "###0.##"), Calculation::Fitted);
    EXPECT_EQ(out.message, Message::Set);
    // The dry bulb of 0 is refused too, so the rule requires a dry bulb strictly above freezing.
    EXPECT_EQ(out.text, "Twb input needs Tdb above 0 C.");
    EXPECT_FALSE(out.changed);
    EXPECT_EQ(s, start);
}

// The text the field shows is no entry at all, so leaving it says nothing.
TEST_P(WetBulbAtFreezing, ShownTextStaysSilent)
{
    const AirState start = AtDryBulb(GetParam());
    AirState s = start;
    // The shown text matches the current value, so the change test returns Keep before the
    // freezing rule can refuse it.
    const EntryOutcome out = ApplyEntry(EntryField::Twb, s, PanelText(start, PanelField::Twb), Calculation::Fitted);
    EXPECT_EQ(out.message, Message::Keep);
    EXPECT_EQ(s, start);
}

INSTANTIATE_TEST_SUITE_P(DryBulbs, WetBulbAtFreezing, ::testing::Values(0.0f, -10.0f, -40.0f),
                         [](const auto& info) {
                             // The "0" pattern prints whole numbers, giving names "Tdb_0",
                             // "Tdb_minus10" and "Tdb_minus40".
                             return "Tdb_" + TextName(FormatPattern(info.param, "0"));
                         });

// ---- Random texts ---------------------------------------------------------------------------

// Random texts of the characters the key filter lets through, typed into every entry field
// from varied states: each entry either throws a conversion error or overflow with the state
// untouched, or leaves a finite state that satisfies what its recipe guarantees.
TEST(EntryRandomTexts, StateStaysFiniteAndWhole)
{
    // A fixed seed makes each run type the same texts, so a failure can be reproduced.
    std::mt19937 rng(20240611);
    const std::string alphabet = "0123456789.-";
    const EntryField fields[] = {EntryField::Tdb, EntryField::RH,  EntryField::Twb,
                                 EntryField::Tdp, EntryField::AH, EntryField::DOS,
                                 EntryField::Pw};
    // The pressures and dry bulbs include extremes and values just above freezing, to push the
    // recipes toward their edges.
    const float pressures[] = {101.325f, 80.0f, 200.0f, 31.5f, 10000.0f};
    const float dryBulbs[] = {-40, -12.5f, 0, 0.3f, 5, 20, 37.5f, 70};
    const float humidities[] = {0.001f, 3, 50, 99.9f, 100};

    int changed = 0, messages = 0, throws = 0;
    // 40 rounds of 150 entries give 6000 entries, enough for the 500-per-outcome minimums checked
    // at the end.
    for (int round = 0; round < 40; ++round) {
        AirState s = StartupState();
        s.Patm = pressures[rng() % std::size(pressures)];
        s.Tdb = dryBulbs[rng() % std::size(dryBulbs)];
        s.RH = humidities[rng() % std::size(humidities)];
        // Each round derives a consistent start, and the state then carries over from one entry to
        // the next within the round.
        DeriveFromTdbRH(s, Calculation::Fitted);
        for (int i = 0; i < 150; ++i) {
            const EntryField field = fields[rng() % std::size(fields)];
            std::string text;
            // Texts are zero to eight characters long, so the empty text, which always throws
            // ConvertError, occurs often.
            for (unsigned n = rng() % 9; n > 0; --n) text.push_back(alphabet[rng() % alphabet.size()]);
            // Attaches the field, text, dry bulb and pressure to any failure, so the failing entry
            // can be identified.
            SCOPED_TRACE(std::string(FieldName(field)) + " '" + text + "' at Tdb " +
                         std::to_string(s.Tdb) + " Patm " + std::to_string(s.Patm));

            const AirState before = s;
            EntryOutcome out;
            try {
                out = ApplyEntry(field, s, text, Calculation::Fitted);
            } catch (const ConvertError&) {
                ++throws;
                ASSERT_EQ(s, before);
                continue;
            } catch (const FloatFault& e) {
                ++throws;
                ASSERT_EQ(e.kind(), FloatFault::Kind::Overflow);
                ASSERT_EQ(s, before);
                continue;
            }
            // An unchanged entry is either a refusal (Set) or the shown text (Keep), and must
            // never clear the message.
            if (!out.changed) {
                ++messages;
                ASSERT_EQ(s, before);
                ASSERT_NE(out.message, Message::Clear);
                continue;
            }
            ++changed;
            ASSERT_EQ(out.message, Message::Clear);
            ASSERT_TRUE(AllFinite(s));
            ASSERT_EQ(s.Patm, before.Patm);
            // Zero-vapour entries fall back to the RH floor, so an accepted entry always leaves
            // some vapour.
            ASSERT_GT(s.Pw, 0.0f);
            ASSERT_GT(s.AH, 0.0f);
            ASSERT_GE(s.RH, 0.0f);
            // RH = 100 × Pw / Pws has no cap: at the saturation limits of the humidity-ratio and
            // degree-of-saturation entries it may round a few float steps above 100.
            ASSERT_LE(s.RH, 100.0001f);
            ASSERT_LE(s.Tdp, s.Tdb);
            ASSERT_LE(s.Twb, s.Tdb);
            // The wet-bulb entry keeps the typed wet bulb, which may lie below the dew point
            // that its fit gives; every other recipe derives the wet bulb from the dew point.
            if (field != EntryField::Twb || s.RH == 0.001f) {
                ASSERT_LE(s.Tdp, s.Twb);
            }
            // Only a dry-bulb entry may move Tdb.
            if (field != EntryField::Tdb) {
                ASSERT_EQ(s.Tdb, before.Tdb);
            }
        }
    }
    // The mix exercised every outcome.
    EXPECT_GT(changed, 500);
    // Refusals and Keep outcomes are counted together here.
    EXPECT_GT(messages, 500);
    EXPECT_GT(throws, 500);
}

// A value converted from another unit system takes exactly the text entry's path; the field's
// own text (sameAsShown) never refuses, even where its value lies beyond a limit.
struct ValueEntryCase {
    const char* name;
    EntryField field;
    float value;
    // The text that, typed into the field, stands for the same SI value.
    const char* text; // the SI text of the same value
};

class ValueEntry : public ::testing::TestWithParam<ValueEntryCase> {};

TEST_P(ValueEntry, equals_the_text_entry_and_the_shown_text_changes_nothing)
{
    const ValueEntryCase& c = GetParam();
    AirState byValue = StartupState(), byText = StartupState();
    // The false flag marks the value as differing from the shown text, so the value must follow
    // the same path as typing it.
    const EntryOutcome v = ApplyEntryValue(c.field, byValue, c.value, false, Calculation::Fitted);
    const EntryOutcome t = ApplyEntry(c.field, byText, c.text, Calculation::Fitted);
    EXPECT_EQ(v.message, t.message);
    EXPECT_EQ(v.text, t.text);
    EXPECT_EQ(v.changed, t.changed);
    EXPECT_EQ(byValue, byText);

    AirState shown = StartupState();
    // With the flag set, the entry is treated as the field's own text, so it returns Keep even for
    // values beyond a limit.
    const EntryOutcome same = ApplyEntryValue(c.field, shown, c.value, true, Calculation::Fitted);
    EXPECT_EQ(same.message, Message::Keep);
    EXPECT_FALSE(same.changed);
    EXPECT_EQ(shown, StartupState());
}

// Tdb 70.5 exceeds the limit of 70, Twb 21 exceeds the startup dry bulb of 20, and Pw −1 is below
// zero, so three of these are refused on the text path.
INSTANTIATE_TEST_SUITE_P(
    Entries, ValueEntry,
    ::testing::Values(ValueEntryCase{"Tdb_25", EntryField::Tdb, 25.0f, "25"},
                      ValueEntryCase{"Tdb_too_high", EntryField::Tdb, 70.5f, "70.5"},
                      ValueEntryCase{"Twb_above_Tdb", EntryField::Twb, 21.0f, "21"},
                      ValueEntryCase{"Tdp_5", EntryField::Tdp, 5.0f, "5"},
                      ValueEntryCase{"Pw_negative", EntryField::Pw, -1.0f, "-1"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
