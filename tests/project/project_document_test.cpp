/*
 * Exercises ProjectDocument, the editable list of named points and the airflow processes between
 * them, through its edit calls. New points take the lowest free "P<n>" name, renames carry into
 * processes and mixes, refused edits leave both lists as they were, and Rederive changes every
 * point or none. It also checks which signals each change sends, and that Revision moves with
 * every real change and stays put on an edit that changes nothing. The ThreePoints fixture gives
 * each test three points and one process from the first point to the third.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "errors.h"
#include "project_document.h"
#include "property_entry.h"

namespace dewvane {
namespace {

// Starts from StartupState and types the dry bulb, then the relative humidity, as the entry fields
// would, both with the Fitted calculation.
AirState Typed(const char* tdb, const char* rh)
{
    AirState s = StartupState();
    ApplyEntry(EntryField::Tdb, s, tdb, Calculation::Fitted);
    ApplyEntry(EntryField::RH, s, rh, Calculation::Fitted);
    return s;
}

// Outdoor, return and a coil's leaving air, with a process from outdoor to the coil.
struct ThreePoints : ::testing::Test {
    ProjectDocument doc;
    // The points land at indices 0, 1 and 2 with the names P1 to P3. The process runs from point 0
    // to point 2 at airflow 2.0, so point 0 has exactly one process using it.
    void SetUp() override
    {
        doc.AddPoint(Typed("35", "40"));
        doc.AddPoint(Typed("24", "50"));
        doc.AddPoint(Typed("13", "95"));
        doc.AddProcess(0, 2, 2.0f);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const ProjectPoint& p : doc.Points()) names.push_back(p.name);
        return names;
    }
};

// Renaming P1 to OA frees "P1", and the next new point takes it. The one after that gets P4,
// because P2 and P3 are still in use.
TEST_F(ThreePoints, names_are_the_next_free_ones)
{
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "P3"}));
    doc.RenamePoint(0, "OA");
    EXPECT_EQ(doc.Points()[doc.AddPoint(StartupState())].name, "P1");
    EXPECT_EQ(doc.Points()[doc.AddPoint(StartupState())].name, "P4");
}

TEST_F(ThreePoints, rename_follows_into_processes_and_mixes)
{
    // AddMix appends the mix as point 3, and its input "a" refers to point 0 by name, so the
    // rename must reach it.
    doc.AddMix(0, 0.6f, 1, 1.4f, Calculation::Fitted);
    doc.RenamePoint(0, "OA");
    EXPECT_EQ(doc.Processes()[0].from, "OA");
    ASSERT_TRUE(doc.Points()[3].mix);
    EXPECT_EQ(doc.Points()[3].mix->a, "OA");
}

// An empty name and a name another point already holds both throw RangeError; the duplicate throws
// with the message shown. Neither refusal changes any name.
TEST_F(ThreePoints, bad_names_are_refused_and_change_nothing)
{
    EXPECT_THROW(doc.RenamePoint(0, ""), RangeError);
    try {
        doc.RenamePoint(0, "P2");
        FAIL() << "a duplicate name was taken";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), "Another point is already named \"P2\".");
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "P3"}));
}

TEST_F(ThreePoints, deleting_a_point_takes_its_processes_and_frees_its_mixes)
{
    // The mix is appended as point 3 and takes point 0 as one of its inputs.
    doc.AddMix(0, 1.0f, 1, 1.0f, Calculation::Fitted);
    int processSignals = 0;
    QObject::connect(&doc, &ProjectDocument::processesChanged, [&] { ++processSignals; });
    EXPECT_EQ(doc.ProcessesUsing(0), 1);
    // Removing point 0 removes its single process with one processesChanged signal. The mix stays
    // as a point but no longer has a mix link.
    doc.RemovePoint(0);
    EXPECT_TRUE(doc.Processes().empty());
    EXPECT_EQ(processSignals, 1);
    EXPECT_FALSE(doc.Points().back().mix);
}

TEST_F(ThreePoints, points_move_within_the_list)
{
    // A move past either end returns false and does nothing, so only the swap of P1 and P2 takes
    // effect.
    EXPECT_FALSE(doc.MovePoint(0, -1));
    EXPECT_TRUE(doc.MovePoint(0, +1));
    EXPECT_FALSE(doc.MovePoint(2, +1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"P2", "P1", "P3"}));
    // The process still runs from the 35 °C, 40 % point to the 13 °C, 95 % point after the move,
    // so its loads still read as cooling and dehumidifying.
    EXPECT_EQ(doc.LoadsOf(0, Calculation::Fitted).kind, ProcessKind::CoolingAndDehumidifying);
}

TEST_F(ThreePoints, processes_refused_change_nothing)
{
    // A process from a point to itself is refused. So are airflows of zero, below zero, NaN and
    // infinity, both when a process is added and when its airflow is changed. A mix with both
    // airflows at 0 is refused without adding a point.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_THROW(doc.AddProcess(1, 1, 1.0f), RangeError);
    for (float airflow : {0.0f, -1.0f, nan, inf}) {
        EXPECT_THROW(doc.AddProcess(0, 1, airflow), RangeError) << airflow;
        EXPECT_THROW(doc.SetProcessAirflow(0, airflow), RangeError) << airflow;
    }
    ASSERT_EQ(doc.Processes().size(), 1u);
    EXPECT_EQ(doc.Processes()[0].airflow, 2.0f);
    EXPECT_THROW(doc.AddMix(0, 0.0f, 1, 0.0f, Calculation::Fitted), RangeError);
    EXPECT_EQ(doc.Points().size(), 3u);
}

TEST_F(ThreePoints, rederiving_is_all_or_nothing)
{
    const auto before = doc.Points();
    int seen = 0;
    // The callback throws on the second point after it has already changed the first one. The
    // points must still compare equal to before, so that first change does not stay.
    EXPECT_THROW(doc.Rederive([&](AirState& s) {
        if (++seen == 2) throw RangeError("no");
        s.Patm = 80;
    }),
                 RangeError);
    EXPECT_EQ(doc.Points(), before);
    doc.Rederive([](AirState& s) {
        s.Patm = 80;
        DerivePressureChain(s, Calculation::Fitted);
    });
    for (const ProjectPoint& p : doc.Points()) EXPECT_EQ(p.state.Patm, 80.0f);
}

TEST_F(ThreePoints, reset_is_announced_by_reset_alone)
{
    int resets = 0, others = 0;
    QObject::connect(&doc, &ProjectDocument::reset, [&] { ++resets; });
    QObject::connect(&doc, &ProjectDocument::pointsChanged, [&] { ++others; });
    QObject::connect(&doc, &ProjectDocument::processesChanged, [&] { ++others; });
    // Reset sends reset exactly once and neither pointsChanged nor processesChanged, yet it still
    // moves the revision.
    const std::uint64_t before = doc.Revision();
    doc.Reset({ProjectPoint{.name = "OA", .state = Typed("30", "40"), .mix = std::nullopt}}, {});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(others, 0);
    EXPECT_NE(doc.Revision(), before);
    EXPECT_EQ(Names(), (std::vector<std::string>{"OA"}));
}

// An edit on the three points, and whether it changes the document.
struct RevisionCase {
    const char* name;
    std::function<void(ProjectDocument&)> edit;
    // Whether this edit is expected to move Revision.
    bool changes;
};

class Revisions : public ThreePoints, public ::testing::WithParamInterface<RevisionCase> {};

// The title's modified mark skips comparing the lists while the revision stands still: every
// change moves it, and an edit that changes nothing leaves it.
TEST_P(Revisions, move_with_every_change_only)
{
    // The lists are copied first, so an edit expected to change nothing is also checked to leave
    // both lists equal.
    const std::uint64_t before = doc.Revision();
    const auto points = doc.Points();
    const auto processes = doc.Processes();
    // Refused edits throw RangeError. The throw is caught so that the revision can still be
    // compared afterwards.
    try {
        GetParam().edit(doc);
    } catch (const RangeError&) {
    }
    EXPECT_EQ(doc.Revision() != before, GetParam().changes);
    if (!GetParam().changes) {
        EXPECT_EQ(doc.Points(), points);
        EXPECT_EQ(doc.Processes(), processes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Document, Revisions,
    ::testing::Values(
        RevisionCase{"add_point", [](ProjectDocument& d) { d.AddPoint(StartupState()); }, true},
        RevisionCase{"rename", [](ProjectDocument& d) { d.RenamePoint(0, "OA"); }, true},
        RevisionCase{"rename_to_own_name", [](ProjectDocument& d) { d.RenamePoint(0, "P1"); }, false},
        RevisionCase{"rename_refused", [](ProjectDocument& d) { d.RenamePoint(0, "P2"); }, false},
        RevisionCase{"remove_point", [](ProjectDocument& d) { d.RemovePoint(1); }, true},
        RevisionCase{"move", [](ProjectDocument& d) { d.MovePoint(0, +1); }, true},
        RevisionCase{"move_past_the_end", [](ProjectDocument& d) { d.MovePoint(2, +1); }, false},
        RevisionCase{"add_process", [](ProjectDocument& d) { d.AddProcess(1, 2, 1.0f); }, true},
        RevisionCase{"add_process_refused", [](ProjectDocument& d) { d.AddProcess(1, 1, 1.0f); }, false},
        RevisionCase{"same_airflow", [](ProjectDocument& d) { d.SetProcessAirflow(0, 2.0f); }, false},
        RevisionCase{"new_airflow", [](ProjectDocument& d) { d.SetProcessAirflow(0, 3.0f); }, true},
        RevisionCase{"remove_process", [](ProjectDocument& d) { d.RemoveProcess(0); }, true},
        RevisionCase{"mix", [](ProjectDocument& d) { d.AddMix(0, 1.0f, 1, 1.0f, Calculation::Fitted); }, true},
        RevisionCase{"rederive", [](ProjectDocument& d) { d.Rederive([](AirState& s) { s.Patm = 80; DerivePressureChain(s, Calculation::Fitted); }); }, true},
        RevisionCase{"rederive_refused", [](ProjectDocument& d) { d.Rederive([](AirState&) { throw RangeError("no"); }); }, false},
        RevisionCase{"reset", [](ProjectDocument& d) { d.Reset({}, {}); }, true}),
    [](const ::testing::TestParamInfo<RevisionCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
