#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "errors.h"
#include "project_document.h"
#include "property_entry.h"

namespace dewvane {
namespace {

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

TEST_F(ThreePoints, names_are_the_next_free_ones)
{
    EXPECT_EQ(Names(), (std::vector<std::string>{"P1", "P2", "P3"}));
    doc.RenamePoint(0, "OA");
    EXPECT_EQ(doc.Points()[doc.AddPoint(StartupState())].name, "P1");
    EXPECT_EQ(doc.Points()[doc.AddPoint(StartupState())].name, "P4");
}

TEST_F(ThreePoints, rename_follows_into_processes_and_mixes)
{
    doc.AddMix(0, 0.6f, 1, 1.4f, Calculation::Fitted);
    doc.RenamePoint(0, "OA");
    EXPECT_EQ(doc.Processes()[0].from, "OA");
    ASSERT_TRUE(doc.Points()[3].mix);
    EXPECT_EQ(doc.Points()[3].mix->a, "OA");
}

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
    doc.AddMix(0, 1.0f, 1, 1.0f, Calculation::Fitted);
    int processSignals = 0;
    QObject::connect(&doc, &ProjectDocument::processesChanged, [&] { ++processSignals; });
    EXPECT_EQ(doc.ProcessesUsing(0), 1);
    doc.RemovePoint(0);
    EXPECT_TRUE(doc.Processes().empty());
    EXPECT_EQ(processSignals, 1);
    EXPECT_FALSE(doc.Points().back().mix);
}

TEST_F(ThreePoints, points_move_within_the_list)
{
    EXPECT_FALSE(doc.MovePoint(0, -1));
    EXPECT_TRUE(doc.MovePoint(0, +1));
    EXPECT_FALSE(doc.MovePoint(2, +1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"P2", "P1", "P3"}));
    EXPECT_EQ(doc.LoadsOf(0, Calculation::Fitted).kind, ProcessKind::CoolingAndDehumidifying);
}

TEST_F(ThreePoints, processes_refused_change_nothing)
{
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

} // namespace
} // namespace dewvane
