// Mixes in a project file open whatever order the user's list gives them: each is mixed after
// its inputs, and only mixes whose inputs lead back to themselves are refused.
#include <algorithm>

#include "project_document.h"
#include "project_io.h"
#include "project_test_support.h"

namespace dewvane {
namespace {

// Reads the JSON as the file "mixes.dewvane" and returns the message it is refused with, or
// "accepted" if it reads.
std::string Refusal(const std::string& json)
{
    try {
        ReadProjectBytes(test::Utf8(json), "mixes.dewvane", ProjectMixer());
    } catch (const ProjectFileError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(MixOrder, a_mix_moved_above_its_input_saves_a_file_that_opens_again)
{
    const Project opened = OpenProject(QStringLiteral(DEWVANE_PROJECT_CORPUS "/mixed_air_example_saved.dewvane"));
    ProjectDocument document;
    document.Reset(opened.points, opened.processes);
    // The new mix is appended last and, as the assert below shows, is named P1. Moving it up one
    // place puts it above its input MA.
    const int mixed = document.AddMix(document.IndexOf("MA"), 1, document.IndexOf("SA"), 1,
                                      opened.calculation);
    ASSERT_TRUE(document.MovePoint(mixed, -1));
    ASSERT_LT(document.IndexOf("P1"), document.IndexOf("MA"));

    Project saved = opened;
    saved.points = document.Points();
    const QByteArray bytes = ProjectBytes(saved);
    // The reopened points are matched by name, so a reader that changed their order would still
    // pass these per-point checks.
    const Project reopened = ReadProjectBytes(bytes, "moved.dewvane", ProjectMixer());
    ASSERT_EQ(reopened.points.size(), saved.points.size());
    for (const ProjectPoint& point : saved.points) {
        SCOPED_TRACE(point.name);
        const auto it = std::find_if(reopened.points.begin(), reopened.points.end(),
                                     [&](const ProjectPoint& p) { return p.name == point.name; });
        ASSERT_NE(it, reopened.points.end());
        EXPECT_SAME_BITS(it->state, point.state);
        EXPECT_EQ(it->mix, point.mix);
    }
    // Equal bytes on a second save show the reader kept the listed order rather than putting mixes
    // after their inputs.
    EXPECT_EQ(ProjectBytes(reopened), bytes);
}

std::string Head(const std::string& mixes)
{
    // Two plain points, OA and RA, take indices 0 and 1, so the first mix listed lands at index 2.
    return R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325, "points": [)"
           R"({"name": "OA", "Tdb": 35, "RH": 40}, {"name": "RA", "Tdb": 24, "RH": 50}], "mixes": [)" +
           mixes + "]}";
}

std::string Mix(const std::string& name, const std::string& a, const std::string& b)
{
    // Every mix uses airflows of 1 and 3 m3/s, so mixes differ only in the inputs they name.
    return R"({"name": ")" + name + R"(", "a": ")" + a + R"(", "b": ")" + b +
           R"(", "airflow_a_m3s": 1, "airflow_b_m3s": 3})";
}

TEST(MixOrder, hand_written_mixes_listed_before_their_inputs_mix_as_in_input_order)
{
    // Read in reverse, M3 is listed before M2 and M1, both of which it depends on. Each mix's
    // state must still match the in-order result bit for bit.
    const Project inOrder = ReadProjectBytes(
        test::Utf8(Head(Mix("M1", "OA", "RA") + ", " + Mix("M2", "M1", "RA") + ", " + Mix("M3", "M2", "M1"))),
        "ordered.dewvane", ProjectMixer());
    const Project reversed = ReadProjectBytes(
        test::Utf8(Head(Mix("M3", "M2", "M1") + ", " + Mix("M2", "M1", "RA") + ", " + Mix("M1", "OA", "RA"))),
        "reversed.dewvane", ProjectMixer());
    for (const char* name : {"M1", "M2", "M3"}) {
        SCOPED_TRACE(name);
        const auto find = [&](const Project& p) {
            return *std::find_if(p.points.begin(), p.points.end(),
                                 [&](const ProjectPoint& point) { return point.name == name; });
        };
        EXPECT_SAME_BITS(find(reversed).state, find(inOrder).state);
    }
    // The file's order stays the list's order.
    EXPECT_EQ(reversed.points[2].name, "M3");
    // With the two points ahead, index 2 holds the first mix listed, M3, and index 4 the last, M1.
    EXPECT_EQ(reversed.points[4].name, "M1");
}

// The expected problem is the message that follows the 'Cannot open "mixes.dewvane": ' prefix.
struct CycleCase {
    const char* name;
    std::string mixes;
    std::string problem;
};

class MixCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(MixCycle, is_refused_naming_the_mixes)
{
    EXPECT_EQ(Refusal(Head(GetParam().mixes)), "Cannot open \"mixes.dewvane\": " + GetParam().problem);
}

// A mix naming itself is refused as such. In the longer case M0 reads fine, but M1, M3 and M2 form
// a loop. The message names M1, the first of the loop in the list, and the path back to it.
INSTANTIATE_TEST_SUITE_P(
    Files, MixCycle,
    ::testing::Values(
        CycleCase{"of_itself", Mix("M1", "OA", "M1"), "mix \"M1\": \"b\" names the mix itself"},
        CycleCase{"three_behind_a_good_one",
                  Mix("M0", "OA", "RA") + ", " + Mix("M1", "M0", "M3") + ", " + Mix("M2", "M1", "RA") +
                      ", " + Mix("M3", "OA", "M2"),
                  "mix \"M1\": its inputs lead back to it: \"M1\" → \"M3\" → \"M2\" → \"M1\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
