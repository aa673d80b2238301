// Projects written by hand: each point is derived as typing its values into the panel would
// derive it, at the project's pressure, and a mix is computed through the mixer hook.
#include "project_test_support.h"

namespace dewvane {
namespace {

using test::StandInMixer;
using test::Typed;

// The example holds three hand-written points, each with Tdb and one other property, a mix of OA
// and RA at 0.6 and 1.4 m³/s, and a process from the mix to SA.
const char* const kHandWrittenExample = R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325,
 "points": [{"name": "OA", "Tdb": 35, "RH": 40}, {"name": "RA", "Tdb": 24, "Twb": 17.1},
            {"name": "SA", "Tdb": 13, "RH": 95}],
 "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 0.6, "airflow_b_m3s": 1.4}],
 "processes": [{"from": "MA", "to": "SA", "airflow_m3s": 2}]})";

// Dry bulb is applied before the second field, so the second entry is derived against the new Tdb,
// as typing in that order would derive it. Fitted is the calculation used when the file names
// none.
AirState TypedAtStartup(const char* tdb, EntryField field, const char* value)
{
    AirState state = StartupState();
    ApplyEntry(EntryField::Tdb, state, tdb, Calculation::Fitted);
    ApplyEntry(field, state, value, Calculation::Fitted);
    return state;
}

// The counting mixer checks that the reader calls the hook exactly once, with the file's airflows
// as floats. It then forwards to StandInMixer, so the expected state can be recomputed below.
TEST(HandWrittenProject, the_mixed_air_example_derives_as_typed_at_start_up)
{
    int mixes = 0;
    const Mixer counting = [&mixes](const AirState& a, float fa, const AirState& b, float fb,
                                    Calculation) {
        ++mixes;
        // Exact equality holds because the text 0.6 and the literal 0.6f round to the same float.
        EXPECT_EQ(fa, 0.6f);
        EXPECT_EQ(fb, 1.4f);
        return StandInMixer(a, fa, b, fb, Calculation::Fitted);
    };
    const Project p = ReadProjectBytes(kHandWrittenExample, "example.dewvane", counting);

    ASSERT_EQ(p.points.size(), 4u);
    EXPECT_EQ(p.points[0].name, "OA");
    EXPECT_SAME_BITS(p.points[0].state, TypedAtStartup("35", EntryField::RH, "40"));
    EXPECT_EQ(p.points[1].name, "RA");
    EXPECT_SAME_BITS(p.points[1].state, TypedAtStartup("24", EntryField::Twb, "17.1"));
    EXPECT_EQ(p.points[2].name, "SA");
    EXPECT_SAME_BITS(p.points[2].state, TypedAtStartup("13", EntryField::RH, "95"));
    // The mix is appended after the three plain points, at index 3.
    EXPECT_EQ(p.points[3].name, "MA");
    EXPECT_EQ(mixes, 1);
    // The hook's result must be stored unchanged, bit for bit.
    EXPECT_SAME_BITS(p.points[3].state,
                     StandInMixer(p.points[0].state, 0.6f, p.points[1].state, 1.4f, Calculation::Fitted));
    EXPECT_EQ(p.points[3].mix, (MixInputs{.a = "OA", .b = "RA", .airflowA = 0.6f, .airflowB = 1.4f}));
    ASSERT_EQ(p.processes.size(), 1u);
    EXPECT_EQ(p.processes[0], (ProjectProcess{.from = "MA", .to = "SA", .airflow = 2}));
    // The pressure dialog at the start-up pressure leaves the start-up state as it is.
    EXPECT_SAME_BITS(p.state, StartupState());
    // The file gives no state, so the window centres on the start-up dry bulb, 20.
    EXPECT_EQ(p.window.centre, 20);
}

// A project in exact mode derives its hand-written points and state by the exact relations, at
// its own pressure: a wet bulb typed below 0 C dry bulb is taken.
TEST(HandWrittenProject, exact_project_derives_by_the_exact_relations)
{
    // The file sets pressure 80, exact mode, a current state at 2.3 C and 1 % RH, and one point
    // with its wet bulb below 0 C.
    const char* const text = R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 80,
 "calculation": "exact", "state": {"Tdb": 2.3, "RH": 1},
 "points": [{"name": "C", "Tdb": -10, "Twb": -11}]})";
    const Project p = ReadProjectBytes(text, "cold.dewvane", {});
    EXPECT_EQ(p.calculation, Calculation::Exact);
    const auto typed = [](const char* tdb, EntryField field, const char* value) {
        // The pressure is applied first, then Tdb, then the other field, all in Exact mode. This
        // matches the order the reader must follow for the bits to agree.
        AirState s = WithPressureText(StartupState(), "80", Calculation::Exact);
        ApplyEntry(EntryField::Tdb, s, tdb, Calculation::Exact);
        ApplyEntry(field, s, value, Calculation::Exact);
        return s;
    };
    EXPECT_SAME_BITS(p.state, typed("2.3", EntryField::RH, "1"));
    ASSERT_EQ(p.points.size(), 1u);
    EXPECT_SAME_BITS(p.points[0].state, typed("-10", EntryField::Twb, "-11"));
    // The typed wet bulb of -11 is kept exactly as given.
    EXPECT_EQ(p.points[0].state.Twb, -11.0f);
    // At 2.3 C and 1 % RH the dew point falls near -45 C; the 0.1 tolerance checks it loosely.
    EXPECT_NEAR(p.state.Tdp, -45, 0.1);
}

// The empty mixer on the second read shows that a saved mix opens from its stored properties and
// calls no hook. The bit check confirms the mixed state survives the save exactly.
TEST(HandWrittenProject, a_saved_hand_written_project_opens_without_mixing_again)
{
    const Project first = ReadProjectBytes(kHandWrittenExample, "example.dewvane", StandInMixer);
    const Project again = ReadProjectBytes(ProjectBytes(first), "example.dewvane", {});
    EXPECT_EQ(again, first);
    EXPECT_SAME_BITS(again.points[3].state, first.points[3].state);
}

// The pressure is given twice: as the JSON text placed in the file and as the float the typed
// state is built at. tdb and value are the panel texts that should give the same state.
struct TypedCase {
    const char* name;
    const char* pressure;  // JSON text
    const char* point;     // JSON members after the name
    float patm;            // kPa
    const char* tdb;       // text typed into Edit_tdb
    EntryField field;
    const char* value;     // text typed into the other field
};

class TypedPoint : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedPoint, derives_as_the_panel_would)
{
    const TypedCase& c = GetParam();
    const std::string json = std::string(R"({"format": "dewvane-project", "version": 1, "pressure_kPa": )") +
                             c.pressure + R"(, "points": [{"name": "P", )" + c.point + "}]}";
    const Project p = ReadProjectBytes(test::Utf8(json), "typed.dewvane", {});
    ASSERT_EQ(p.points.size(), 1u);
    EXPECT_SAME_BITS(p.points[0].state, Typed(c.patm, c.tdb, c.field, c.value));
    // The stored pressure must be the float that the file's number parses to.
    EXPECT_EQ(p.pressure, c.patm);
}

// Several cases pair different file text with the same typed text. AH_exponent writes 1e-2 against
// the typed "0.01", Tdb_unchanged_20 writes 20.0 against "20", and nine_digits gives more digits
// than a float holds. The pressure_first cases use pressures other than 101.325, so the pressure
// must be applied before the entries.
INSTANTIATE_TEST_SUITE_P(
    Entries, TypedPoint,
    ::testing::Values(
        TypedCase{"RH_40", "101.325", R"("Tdb": 35, "RH": 40)", 101.325f, "35", EntryField::RH, "40"},
        TypedCase{"RH_0_stored_as_least", "101.325", R"("Tdb": 20, "RH": 0)", 101.325f, "20", EntryField::RH, "0"},
        TypedCase{"Twb_17_1", "101.325", R"("Tdb": 24, "Twb": 17.1)", 101.325f, "24", EntryField::Twb, "17.1"},
        TypedCase{"Tdp_10", "101.325", R"("Tdb": 20, "Tdp": 10)", 101.325f, "20", EntryField::Tdp, "10"},
        TypedCase{"AH_exponent", "101.325", R"("Tdb": 25, "AH": 1e-2)", 101.325f, "25", EntryField::AH, "0.01"},
        TypedCase{"DOS_50_percent", "101.325", R"("Tdb": 20, "DOS": 50)", 101.325f, "20", EntryField::DOS, "50"},
        TypedCase{"Pw_1_5", "101.325", R"("Tdb": 20, "Pw": 1.5)", 101.325f, "20", EntryField::Pw, "1.5"},
        TypedCase{"Tdb_unchanged_20", "101.325", R"("Tdb": 20.0, "RH": 60)", 101.325f, "20", EntryField::RH, "60"},
        TypedCase{"pressure_first_84_5", "84.5", R"("Tdb": 30, "Twb": 20)", 84.5f, "30", EntryField::Twb, "20"},
        TypedCase{"pressure_first_300", "300", R"("Tdb": -10.25, "RH": 80)", 300.0f, "-10.25", EntryField::RH, "80"},
        TypedCase{"nine_digits", "101.325", R"("Tdb": 21.1234567, "RH": 33.3333333)", 101.325f,
                  "21.1234567", EntryField::RH, "33.3333333"}),
    [](const auto& info) { return std::string(info.param.name); });

// The window member gives only centralize. The centre therefore follows the hand-written state's
// dry bulb, and halfWidth keeps its start-up value of 10.
TEST(HandWrittenProject, a_hand_written_current_state_and_window_defaults_follow_it)
{
    const Project p = ReadProjectBytes(
        R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 95,
            "state": {"Tdb": -5.5, "Tdp": -9}, "window": {"centralize": false}})",
        "state.dewvane", {});
    EXPECT_SAME_BITS(p.state, Typed(95, "-5.5", EntryField::Tdp, "-9"));
    EXPECT_EQ(p.window.centre, -5); // truncated toward zero, as the window step centres
    EXPECT_FALSE(p.window.centralize);
    EXPECT_EQ(p.window.halfWidth, 10);
}

} // namespace
} // namespace dewvane
