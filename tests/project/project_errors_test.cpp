// Bad project files: each is refused with the file's name and its first problem, and the
// project the caller holds stays as it was.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "errors.h"
#include "project_test_support.h"

namespace dewvane {
namespace {

// One table row for the BadProject suite: the whole text of a project file and the tail of the
// message its refusal must carry.
struct BadCase {
    // Becomes the generated test's name through the lambda at the end of INSTANTIATE_TEST_SUITE_P.
    // Each one must therefore be unique and made only of letters, digits and underscores.
    const char* name;
    std::string json;
    std::string problem; // the message after `Cannot open "bad.dewvane": `
};

// Builds a file with only the three required members and appends rest just before the closing
// brace, so rest must start with a comma. Head("") alone is a complete file that opens, as the
// exactly-at-the-limit file test relies on.
std::string Head(const std::string& rest)
{
    return R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325)" + rest + "}";
}

// Wraps a points list in a points array. For example, WithPoints("3") ends in `"points": [3]}`,
// which the point_not_object case uses.
std::string WithPoints(const std::string& points) { return Head(R"(, "points": [)" + points + "]"); }

// Holds the eleven members of a saved state, with no braces, so cases can place them inside a
// state object or after a point's name. The cases below edit this text. substr drops the last four
// characters, "1.17", leaving `"Pw": ` open for another number. find("50") hits RH's value first,
// because no earlier member holds "50".
const std::string kSaved =
    R"("Tdb": 20, "RH": 50, "Twb": 13.8, "Tdp": 9.3, "AH": 0.0073, "H": 38.6, "SV": 0.84,)"
    R"( "Hfg": 2452.6, "DOS_fraction": 0.49, "Pws": 2.34, "Pw": 1.17)";

// Has no state of its own; each instance reads one BadCase through GetParam().
class BadProject : public ::testing::TestWithParam<BadCase> {};

// held is assigned only if ReadProjectBytes returns. When the reader throws, the final comparison
// shows that the caller's project was not touched.
TEST_P(BadProject, is_refused_with_its_first_problem_and_changes_nothing)
{
    Project held;
    // A point is added so that held differs from a default Project, which lets the comparison with
    // before tell them apart.
    held.points.push_back({.name = "kept", .state = StartupState(), .mix = {}});
    const Project before = held;
    try {
        held = ReadProjectBytes(test::Utf8(GetParam().json), "bad.dewvane", test::StandInMixer);
        // This line is reached only when nothing was thrown. ADD_FAILURE is non-fatal, so the
        // equality check below still runs.
        ADD_FAILURE() << "the file was accepted";
    } catch (const ProjectFileError& error) {
        // The expected text is `Cannot open "bad.dewvane": ` plus only the first problem. Any
        // exception other than ProjectFileError escapes this catch and fails the test.
        EXPECT_EQ(std::string(error.what()), "Cannot open \"bad.dewvane\": " + GetParam().problem);
    }
    EXPECT_EQ(held, before);
}

// These two hand-written points, each with Tdb and RH, are reused by the mix and process cases.
// Those files are then valid up to the member under test.
const std::string kOA = R"({"name": "OA", "Tdb": 35, "RH": 40})";
const std::string kRA = R"({"name": "RA", "Tdb": 24, "RH": 50})";

// The cut cases expect the column one past the last character. For example, ` "points": [` is 12
// characters long, so the file ends at column 13. In trailing_comma the é of "vérsion" is two
// bytes in UTF-8, so the closing brace is byte 17 of its line, and that is the column expected.
// The misspelled name is never reported, because the syntax error comes first. newer_version
// carries an unknown member, yet the version message wins. 1e999 overflows a double and fails in
// the parser, while 1e308 fits a double but not a float. 3.5e38 in state_beyond_float is above the
// largest float but within a double.
INSTANTIATE_TEST_SUITE_P(
    Files, BadProject,
    ::testing::Values(
        BadCase{"empty", "", "not JSON: the file is empty"},
        BadCase{"white_space_only", " \n\t", "not JSON: the file is empty"},
        BadCase{"cut_short", "{\"format\": \"dewvane-project\",\n \"version\": 1,\n \"points\": [",
                "not JSON: the file ends early, at line 3, column 13"},
        BadCase{"cut_in_a_number", R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.3)",
                "not JSON: the file ends early, at line 1, column 66"},
        BadCase{"cut_after_a_comma", "{\"format\": \"dewvane-project\",\n  ",
                "not JSON: the file ends early, at line 2, column 3"},
        BadCase{"cut_in_a_name", "{\"format\": \"dewvane-project\",\n \"vers",
                "not JSON: the file ends early, at line 2, column 7"},
        BadCase{"trailing_comma", "{\"format\": \"dewvane-project\",\n  \"vérsion\": 1,}",
                "not JSON: object is missing after a comma at line 2, column 17"},
        BadCase{"array_at_top", "[1, 2]", "not a Dewvane project: the JSON is not an object"},
        BadCase{"no_format", R"({"version": 1})", "not a Dewvane project: \"format\" is missing"},
        BadCase{"other_format", R"({"format": "sketch", "version": 1})",
                "not a Dewvane project: \"format\" is \"sketch\", not \"dewvane-project\""},
        BadCase{"format_not_text", R"({"format": 7, "version": 1})",
                "not a Dewvane project: \"format\" is not a string, not \"dewvane-project\""},
        BadCase{"newer_version", R"({"format": "dewvane-project", "version": 2, "more": true})",
                "the project is of version 2, newer than this program reads (version 1)"},
        BadCase{"version_zero", R"({"format": "dewvane-project", "version": 0})", "\"version\" must be 1"},
        BadCase{"no_version", R"({"format": "dewvane-project"})", "\"version\" is missing"},
        BadCase{"no_pressure", R"({"format": "dewvane-project", "version": 1})", "\"pressure_kPa\" is missing"},
        BadCase{"pressure_text", R"({"format": "dewvane-project", "version": 1, "pressure_kPa": "101"})",
                "\"pressure_kPa\" is not a number"},
        BadCase{"pressure_too_low", R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 31})",
                "\"pressure_kPa\": The atmospheric pressure must be above 31.19782 kPa and at most 10000 kPa"},
        BadCase{"pressure_too_high", R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 10000.01})",
                "\"pressure_kPa\": The atmospheric pressure must be above 31.19782 kPa and at most 10000 kPa"},
        BadCase{"pressure_beyond_double", R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 1e999})",
                "not JSON: illegal number at line 1, column 66"},
        BadCase{"pressure_beyond_float", R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 1e308})",
                "\"pressure_kPa\" is not a finite number as a float"},
        BadCase{"unknown_member", Head(R"(, "colour": "blue")"), "unknown member \"colour\""},
        BadCase{"calculation", Head(R"(, "calculation": "fast")"), "\"calculation\" must be \"design\" or \"exact\""},
        BadCase{"units", Head(R"(, "units": "metric")"), "\"units\" must be \"si\" or \"ip\""},
        BadCase{"step_zero", Head(R"(, "step_px": 0)"), "\"step_px\" must be a whole number from 1 to 10"},
        BadCase{"step_eleven", Head(R"(, "step_px": 11)"), "\"step_px\" must be a whole number from 1 to 10"},
        BadCase{"step_fraction", Head(R"(, "step_px": 2.5)"), "\"step_px\" must be a whole number from 1 to 10"},
        BadCase{"half_width_7", Head(R"(, "window": {"half_width_C": 7})"), "window: \"half_width_C\" must be a multiple of 5"},
        BadCase{"half_width_65", Head(R"(, "window": {"half_width_C": 65})"),
                "window: \"half_width_C\" must be a whole number from 5 to 60"},
        BadCase{"centralize_text", Head(R"(, "window": {"centralize": "yes"})"), "window: \"centralize\" is not true or false"},
        BadCase{"family_unknown", Head(R"(, "families": {"DB": true})"), "families: unknown member \"DB\""},
        BadCase{"state_not_object", Head(R"(, "state": [20, 50])"), "\"state\" is not an object"},
        BadCase{"state_beyond_float", Head(R"(, "state": {)" + kSaved.substr(0, kSaved.size() - 4) + "3.5e38}"),
                "state: \"Pw\" is not a finite number as a float"},
        BadCase{"state_negative_RH", Head(R"(, "state": {)" + std::string(kSaved).replace(kSaved.find("50"), 2, "-1") + "}"),
                "state: \"RH\" must not be negative"},
        BadCase{"state_partly_saved", Head(R"(, "state": {"Tdb": 20, "RH": 50, "H": 38})"), "state: \"Twb\" is missing"},
        BadCase{"saved_with_DOS_percent", WithPoints(R"({"name": "P", )" + kSaved + R"(, "DOS": 49})"),
                "point \"P\": a saved state holds \"DOS_fraction\", not \"DOS\""},
        BadCase{"points_not_array", Head(R"(, "points": {})"), "\"points\" is not an array"},
        BadCase{"point_not_object", WithPoints("3"), "points[0] is not an object"},
        BadCase{"point_without_name", WithPoints(R"({"Tdb": 20, "RH": 50})"), "points[0]: \"name\" is missing"},
        BadCase{"point_empty_name", WithPoints(R"({"name": "", "Tdb": 20, "RH": 50})"), "points[0]: \"name\" is empty"},
        BadCase{"point_name_number", WithPoints(R"({"name": 1, "Tdb": 20, "RH": 50})"), "points[0]: \"name\" is not a string"},
        BadCase{"point_unknown_member", WithPoints(R"({"name": "OA", "Tdb": 20, "rh": 50})"),
                "point \"OA\": unknown member \"rh\""},
        BadCase{"point_without_Tdb", WithPoints(R"({"name": "OA", "RH": 50})"), "point \"OA\": \"Tdb\" is missing"},
        BadCase{"point_Tdb_only", WithPoints(R"({"name": "OA", "Tdb": 20})"),
                "point \"OA\": one of \"RH\", \"Twb\", \"Tdp\", \"AH\", \"DOS\" or \"Pw\" is missing"},
        BadCase{"point_two_entries", WithPoints(R"({"name": "OA", "Tdb": 20, "RH": 50, "Twb": 15})"),
                "point \"OA\": both \"RH\" and \"Twb\" are given; a state written by hand gives Tdb and one other property"},
        BadCase{"point_RH_text", WithPoints(R"({"name": "OA", "Tdb": 20, "RH": "50"})"), "point \"OA\": \"RH\" is not a number"},
        BadCase{"point_RH_too_high", WithPoints(R"({"name": "OA", "Tdb": 20, "RH": 100.01})"),
                "point \"OA\": RH is too high. Please reinput!!"},
        BadCase{"point_Tdb_too_low", WithPoints(R"({"name": "OA", "Tdb": -40.01, "RH": 50})"),
                "point \"OA\": Tdb is too low. Please reinput!!"},
        BadCase{"point_Twb_above_Tdb", WithPoints(R"({"name": "OA", "Tdb": 20, "Twb": 21})"),
                "point \"OA\": Twb is too high. Please reinput!!"},
        BadCase{"point_Pw_beyond_float", WithPoints(R"({"name": "OA", "Tdb": 20, "Pw": 1e39})"),
                "point \"OA\": Floating point overflow"},
        BadCase{"duplicate_points", WithPoints(kOA + ", " + kOA), "two points are named \"OA\""},
        BadCase{"mix_named_as_point", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                           R"(], "mixes": [{"name": "RA", "a": "OA", "b": "RA", "airflow_a_m3s": 1, "airflow_b_m3s": 1}])"),
                "two points are named \"RA\""},
        BadCase{"mix_missing_point", Head(R"(, "points": [)" + kOA +
                                          R"(], "mixes": [{"name": "MA", "a": "OA", "b": "XA", "airflow_a_m3s": 1, "airflow_b_m3s": 1}])"),
                "mix \"MA\": \"b\" names \"XA\", which is not a point"},
        BadCase{"mixes_of_each_other", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                            R"(], "mixes": [{"name": "M1", "a": "OA", "b": "M2", "airflow_a_m3s": 1, "airflow_b_m3s": 1},)"
                                            R"( {"name": "M2", "a": "M1", "b": "RA", "airflow_a_m3s": 1, "airflow_b_m3s": 1}])"),
                "mix \"M1\": its inputs lead back to it: \"M1\" → \"M2\" → \"M1\""},
        BadCase{"mix_without_airflow", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                            R"(], "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 1}])"),
                "mix \"MA\": \"airflow_b_m3s\" is missing"},
        BadCase{"mix_negative_airflow", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                             R"(], "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 2, "airflow_b_m3s": -1}])"),
                "mix \"MA\": an airflow must not be negative"},
        BadCase{"mix_no_airflow", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                       R"(], "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 0, "airflow_b_m3s": 0}])"),
                "mix \"MA\": the total airflow must be above 0"},
        BadCase{"mix_partly_saved", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                         R"(], "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 1, "airflow_b_m3s": 1, "Tdb": 30}])"),
                "mix \"MA\": \"RH\" is missing; a mix gives no properties or all eleven"},
        BadCase{"process_missing_point", Head(R"(, "points": [)" + kOA + R"(], "processes": [{"from": "OA", "to": "SA"}])"),
                "processes[0]: \"to\" names \"SA\", which is not a point"},
        BadCase{"process_to_itself", Head(R"(, "points": [)" + kOA + R"(], "processes": [{"from": "OA", "to": "OA"}])"),
                "processes[0]: a process joins two different points"},
        BadCase{"process_no_airflow", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                           R"(], "processes": [{"from": "OA", "to": "RA", "airflow_m3s": 0}])"),
                "processes[0]: \"airflow_m3s\" must be above 0"},
        BadCase{"process_airflow_beyond_bound", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                                     R"(], "processes": [{"from": "OA", "to": "RA", "airflow_m3s": 3.4e38}])"),
                "processes[0]: \"airflow_m3s\" must be at most 1000000 m³/s"},
        BadCase{"mix_airflow_beyond_bound", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                                 R"(], "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 1, "airflow_b_m3s": 1000001}])"),
                "mix \"MA\": \"airflow_b_m3s\" must be at most 1000000 m³/s"},
        BadCase{"process_unknown_member", Head(R"(, "points": [)" + kOA + ", " + kRA +
                                               R"(], "processes": [{"from": "OA", "to": "RA", "flow": 1}])"),
                "processes[0]: unknown member \"flow\""}),
    [](const auto& info) { return std::string(info.param.name); });

// This mixer throws, so the test checks that the reader reports the failure with the mix's name in
// front. Inside EXPECT_THROW, the catch checks the message and then rethrows. EXPECT_THROW
// therefore also confirms that the type is ProjectFileError, not an unwrapped RangeError.
TEST(BadProject, a_mix_that_the_mixer_refuses_is_refused_with_its_message)
{
    // A mixer is given two states, each with its airflow, plus the calculation mode, and returns
    // the mixed state.
    const Mixer refusing = [](const AirState&, float, const AirState&, float, Calculation) -> AirState {
        throw RangeError("The mixed air is beyond the chart");
    };
    const std::string json = Head(R"(, "points": [)" + kOA + ", " + kRA +
                                  R"(], "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 1, "airflow_b_m3s": 1}])");
    EXPECT_THROW(
        {
            try {
                ReadProjectBytes(test::Utf8(json), "mix.dewvane", refusing);
            } catch (const ProjectFileError& error) {
                EXPECT_STREQ(error.what(), "Cannot open \"mix.dewvane\": mix \"MA\": The mixed air is beyond the chart");
                throw;
            }
        },
        ProjectFileError);
}

// Each test gets its own QTemporaryDir, which is removed with the fixture. Refusal returns the
// error text, or "accepted" when the read succeeds. An empty mixer is passed because none of these
// files hold mixes.
class BadFile : public ::testing::Test {
protected:
    std::string Refusal(const QString& path)
    {
        try {
            ReadProjectFile(path, {});
        } catch (const ProjectFileError& error) {
            return error.what();
        }
        return "accepted";
    }
    // The expected path is in native separators, so on Windows it shows backslashes, matching how
    // the error message quotes the path.
    std::string Quoted(const QString& path) { return "\"" + QDir::toNativeSeparators(path).toStdString() + "\""; }
    QTemporaryDir dir_;
};

TEST_F(BadFile, a_missing_file_cannot_be_read)
{
    const QString path = dir_.filePath("absent.dewvane");
    EXPECT_EQ(Refusal(path), "Cannot open " + Quoted(path) + ": No such file or directory");
}

TEST_F(BadFile, a_folder_is_no_project)
{
    // The temporary directory's own path is passed as if it were a file.
    EXPECT_EQ(Refusal(dir_.path()), "Cannot open " + Quoted(dir_.path()) + ": it is a folder");
}

// QFile::resize grows the file to one byte over kMaxProjectBytes without writing any content. The
// check therefore has to rely on the file's size.
TEST_F(BadFile, a_file_over_the_limit_is_refused_before_it_is_read)
{
    const QString path = dir_.filePath("huge.dewvane");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(kMaxProjectBytes + 1));
    file.close();
    EXPECT_EQ(Refusal(path), "Cannot open " + Quoted(path) + ": the file is larger than 256 MB");
}

// A valid head is padded with spaces to exactly kMaxProjectBytes. Trailing white space is legal
// JSON, so the file opens. Together with the test above, this shows that the limit itself is
// allowed.
TEST_F(BadFile, a_file_of_exactly_the_limit_is_parsed)
{
    const QString path = dir_.filePath("large.dewvane");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray head = test::Utf8(Head(""));
    file.write(head);
    file.write(QByteArray(kMaxProjectBytes - head.size(), ' '));
    file.close();
    EXPECT_EQ(Refusal(path), "accepted");
}

} // namespace
} // namespace dewvane
