// Points built forward and rooms in a project: computed in order on opening, saved and read
// back bit for bit, recomputed when a source changes, described for the Points window.
#include <algorithm>
#include <string>

#include "forward_points.h"
#include "number_text.h"
#include "process.h"
#include "project_document.h"
#include "project_io.h"
#include "report.h"
#include "project_test_support.h"

namespace dewvane {
namespace {

// Outdoor and return air mixed, a coil by ADP and BF, a reheat to 15 °C, and the supply of a
// room 10 K below it. The mix is listed after the forward points that do not need it.
std::string Design(const std::string& forwardExtra = "")
{
    return R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325,
 "points": [{"name": "OA", "Tdb": 32, "RH": 45}, {"name": "RA", "Tdb": 24, "RH": 50},
            {"name": "R", "Tdb": 24, "RH": 50, "room": {"total_kW": 12.5, "shr": 0.8}}],
 "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 0.5, "airflow_b_m3s": 1.5},
           {"name": "M2", "a": "OA", "b": "RH", "airflow_a_m3s": 1, "airflow_b_m3s": 1}],
 "forward": [{"name": "RH", "kind": "sensible", "from": "C", "tdb_C": 15},
             {"name": "C", "kind": "coil", "from": "MA", "adp_C": 11, "bf": 0.1},
             {"name": "S", "kind": "room_supply", "from": "R", "supply_dt_K": 10})" +
           forwardExtra + R"(],
 "processes": [{"from": "C", "to": "RH", "airflow_m3s": 2}]})";
}

const ProjectPoint& Named(const Project& project, const std::string& name)
{
    const auto it = std::find_if(project.points.begin(), project.points.end(),
                                 [&](const ProjectPoint& p) { return p.name == name; });
    if (it == project.points.end()) throw std::runtime_error("no point " + name);
    return *it;
}

template <typename F>
std::string RefusalText(F f)
{
    try {
        f();
    } catch (const RangeError& error) {
        return error.what();
    }
    return "accepted";
}

std::string Refusal(const std::string& json)
{
    try {
        ReadProjectBytes(test::Utf8(json), "forward.dewvane", ProjectMixer());
    } catch (const ProjectFileError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(ForwardPoints, OpenComputedAfterTheirSourcesAndSaveBackBitForBit)
{
    const Project opened = ReadProjectBytes(test::Utf8(Design()), "design.dewvane", ProjectMixer());
    EXPECT_TRUE(opened.notices.empty());
    const Calculation calc = opened.calculation;
    const AirState mixed = Named(opened, "MA").state;
    const CoilOutcome coil = CoilByAdpBf(mixed, 11, 0.1f, calc);
    EXPECT_SAME_BITS(Named(opened, "C").state, coil.leaving);
    const AirState reheated = Named(opened, "RH").state;
    EXPECT_EQ(reheated.AH, coil.leaving.AH);
    EXPECT_EQ(reheated.Tdb, 15);
    EXPECT_EQ(ProcessBetween(coil.leaving, reheated, 2, calc).Ql, 0.0f);
    // A hand-written mix made from a forward point waits for it.
    EXPECT_SAME_BITS(Named(opened, "M2").state,
                     MixStates(Named(opened, "OA").state, 1, reheated, 1, calc));
    // The room keeps its loads; its supply lies 10 K below it on its load line.
    const ProjectPoint& room = Named(opened, "R");
    ASSERT_TRUE(room.room);
    const RoomLoadsGiven given{.byShr = true, .total = 12.5f, .shr = 0.8f};
    EXPECT_EQ(*room.room, given);
    EXPECT_SAME_BITS(Named(opened, "S").state,
                     SupplyForDifference(room.state, LoadsOf(given), 10, calc).state);

    const QByteArray bytes = ProjectBytes(opened);
    const Project reopened = ReadProjectBytes(bytes, "saved.dewvane", ProjectMixer());
    ASSERT_EQ(reopened.points.size(), opened.points.size());
    for (const ProjectPoint& point : opened.points) {
        SCOPED_TRACE(point.name);
        const ProjectPoint& back = Named(reopened, point.name);
        EXPECT_SAME_BITS(back.state, point.state);
        EXPECT_EQ(back.forward, point.forward);
        EXPECT_EQ(back.room, point.room);
        EXPECT_EQ(back.mix, point.mix);
    }
    EXPECT_EQ(ProjectBytes(reopened), bytes);
}

// Each kind of recipe as the file writes it reads back to the same recipe.
TEST(ForwardPoints, EveryKindOfRecipeReadsBackAsWritten)
{
    const std::string extra = R"(,
  {"name": "L", "kind": "sensible_load", "from": "RA", "load_kW": -3, "airflow_m3s": 1.2},
  {"name": "CL", "kind": "coil_leaving", "from": "OA", "tdb_C": 13, "rh_pct": 92},
  {"name": "ST1", "kind": "steam", "from": "RA", "target_rh_pct": 60},
  {"name": "ST2", "kind": "steam", "from": "RA", "target_tdp_C": 15},
  {"name": "ST3", "kind": "steam", "from": "RA", "target_w_kgkg": 0.01},
  {"name": "EV", "kind": "evaporative", "from": "OA", "effectiveness": 0.85},
  {"name": "HS", "kind": "recovery_supply", "from": "OA", "other": "RA", "recovery": "total",
   "effectiveness": 0.6, "airflow_m3s": 1, "other_airflow_m3s": 0.9},
  {"name": "HE", "kind": "recovery_exhaust", "from": "RA", "other": "OA", "recovery": "sensible",
   "effectiveness": 0.6, "airflow_m3s": 0.9, "other_airflow_m3s": 1},
  {"name": "S2", "kind": "room_supply", "from": "R", "supply_tdb_C": 13.5},
  {"name": "S3", "kind": "room_supply", "from": "R", "airflow_m3s": 1.1})";
    const Project opened = ReadProjectBytes(test::Utf8(Design(extra)), "all.dewvane", ProjectMixer());
    EXPECT_TRUE(opened.notices.empty()) << opened.notices.front();
    const Project reopened = ReadProjectBytes(ProjectBytes(opened), "all.dewvane", ProjectMixer());
    for (const ProjectPoint& point : opened.points) {
        SCOPED_TRACE(point.name);
        EXPECT_EQ(Named(reopened, point.name).forward, point.forward);
        EXPECT_SAME_BITS(Named(reopened, point.name).state, point.state);
    }
    EXPECT_EQ(Named(opened, "ST2").forward->steam, HumidityTarget::DewPoint);
    EXPECT_EQ(Named(opened, "S3").forward->supply, SupplyBy::Airflow);
    EXPECT_EQ(Named(opened, "HS").forward->recovery, RecoveryKind::Total);
}

TEST(ForwardPoints, ARecipeThatCannotBeComputedIsNamedAndTheRestOpens)
{
    // An ADP above the mixed air's dew point.
    std::string json = Design(R"(, {"name": "BAD", "kind": "coil", "from": "MA", "adp_C": 30, "bf": 0.1})");
    const Project opened = ReadProjectBytes(test::Utf8(json), "bad.dewvane", ProjectMixer());
    ASSERT_EQ(opened.notices.size(), 1u);
    EXPECT_EQ(opened.notices[0], std::string("point \"BAD\": ") + kCoilAdpText);
    // It keeps its recipe and stands at its source until the recipe can be computed.
    EXPECT_SAME_BITS(Named(opened, "BAD").state, Named(opened, "MA").state);
    EXPECT_EQ(Named(opened, "BAD").forward->adp, 30);
    EXPECT_EQ(opened.points.size(), 9u);
}

TEST(ForwardPoints, RefusesLoopsAndUnknownSources)
{
    EXPECT_EQ(Refusal(Design(R"(, {"name": "X", "kind": "sensible", "from": "Y", "tdb_C": 20},
                                  {"name": "Y", "kind": "sensible", "from": "X", "tdb_C": 21})")),
              "Cannot open \"forward.dewvane\": point \"X\": its sources lead back to it: \"X\" → "
              "\"Y\" → \"X\"");
    EXPECT_EQ(Refusal(Design(R"(, {"name": "X", "kind": "sensible", "from": "nowhere", "tdb_C": 20})")),
              "Cannot open \"forward.dewvane\": point \"X\": \"nowhere\" is not a point");
    EXPECT_EQ(Refusal(Design(R"(, {"name": "X", "kind": "magic", "from": "OA"})")),
              "Cannot open \"forward.dewvane\": point \"X\": \"kind\" must be one of \"sensible\", "
              "\"sensible_load\", \"coil\", \"coil_leaving\", \"steam\", \"evaporative\", "
              "\"recovery_supply\", \"recovery_exhaust\", \"room_supply\"");
    EXPECT_EQ(Refusal(Design(R"(, {"name": "X", "kind": "steam", "from": "OA", "target_rh_pct": 60, "target_tdp_C": 10})")),
              "Cannot open \"forward.dewvane\": point \"X\": give only one of \"target_rh_pct\", "
              "\"target_tdp_C\", \"target_w_kgkg\"");
}

// A change of a source (here the outdoor air) carries through the mix, the coil and the reheat.
TEST(ForwardPoints, FollowTheirSourcesWhenRecomputed)
{
    Project project = ReadProjectBytes(test::Utf8(Design()), "design.dewvane", ProjectMixer());
    const Calculation calc = project.calculation;
    ProjectPoint& outdoor = project.points[0];
    ASSERT_EQ(outdoor.name, "OA");
    outdoor.state = test::Typed(101.325f, "35", EntryField::RH, "40");
    const Mixer mixer = ProjectMixer();
    EXPECT_TRUE(RecomputeForwardPoints(project.points, calc, &mixer).empty());
    const AirState mixed = Named(project, "MA").state;
    EXPECT_SAME_BITS(mixed, MixStates(outdoor.state, 0.5f, Named(project, "RA").state, 1.5f, calc));
    const AirState coil = CoilByAdpBf(mixed, 11, 0.1f, calc).leaving;
    EXPECT_SAME_BITS(Named(project, "C").state, coil);
    EXPECT_SAME_BITS(Named(project, "RH").state, SensibleToDryBulb(coil, 15, calc));
}

// The report ends with how each forward point was made and, for a design with a room, the
// room's loads with its supply air and the airflow that takes them up; a project without any
// reports as it always did, and the forward points follow their recipes in the report's
// calculation.
TEST(ForwardPoints, ReportListsHowEachWasMadeAndTheRooms)
{
    const Project opened = ReadProjectBytes(test::Utf8(Design()), "design.dewvane", ProjectMixer());
    const std::string report = ReportCsv(opened, opened.calculation, UnitSystem::SI);
    // 12.5 kW at SHR 0.8: 10 kW sensible, 2.5 kW latent; the supply 10 K below the room.
    const SupplyAir supply = SupplyForDifference(Named(opened, "R").state, {.sensible = 10, .latent = 2.5},
                                                 10, opened.calculation);
    const std::string tail =
        "\r\nname,how it was made\r\nRH,from C: sensible to 15 °C\r\n"
        "C,\"from MA: coil ADP 11 °C, BF 0.1\"\r\nS,supply of R: ΔT 10 K\r\n"
        "\r\nroom,sensible load (kW),latent load (kW),sensible heat ratio,supply,"
        "supply Tdb (degree C),supply airflow (m3/s),dry-air mass flow (kg/s)\r\n"
        "R,10,2.5,0.8,S,14," + FormatPattern(supply.airflow, "0.####") + "," +
        FormatPattern(supply.massFlow, "0.####") + "\r\n";
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
    // The airflow takes up the room's loads: 10 kW sensible over 10 K at the moist air's
    // specific heat, about 1.02 kJ/(kg K), takes about 0.98 kg/s of dry air, about 0.81 m³/s at
    // the supply's specific volume of about 0.823 m³/kg.
    EXPECT_NEAR(supply.massFlow, 0.98, 0.01);
    EXPECT_NEAR(supply.airflow, 0.81, 0.01);

    // A room without a supply point is listed with its loads only; in IP the loads are kBtu/h.
    Project roomOnly = opened;
    std::erase_if(roomOnly.points, [](const ProjectPoint& p) { return p.name == "S"; });
    const std::string ip = ReportCsv(roomOnly, roomOnly.calculation, UnitSystem::IP);
    EXPECT_NE(ip.find("\r\nroom,sensible load (kBtu/h),latent load (kBtu/h),sensible heat ratio,"
                      "supply,supply Tdb (degree F),supply airflow (cfm),dry-air mass flow (lb/h)\r\n"
                      "R,34.121,8.53,0.8,,,,\r\n"),
              std::string::npos)
        << ip;

    Project plain = opened;
    std::erase_if(plain.points, [](const ProjectPoint& p) { return p.forward.has_value() || p.room; });
    plain.processes.clear();
    EXPECT_EQ(ReportCsv(plain, plain.calculation, UnitSystem::SI),
              PointsCsv(plain.points, UnitSystem::SI) + "\r\n" +
                  ProcessesCsv(plain.points, {}, plain.calculation, UnitSystem::SI));
}

// The Points window's edits: a point built forward follows renames of its source, becomes a
// plain point when its source is deleted, and a room's new loads move its supply point.
TEST(ForwardDocument, EditsKeepRecipesWhole)
{
    const Calculation calc = Calculation::Fitted;
    ProjectDocument doc;
    doc.Reset({ProjectPoint{.name = "MA", .state = test::Typed(101.325f, "28", EntryField::RH, "55")},
               ProjectPoint{.name = "R", .state = test::Typed(101.325f, "24", EntryField::RH, "50"),
                            .room = RoomLoadsGiven{.sensible = 10, .latent = 2.5f}}},
              {});
    const int coil = doc.AddForward({.kind = ForwardKind::CoilAdpBf, .from = "MA", .adp = 11, .bf = 0.1f}, calc);
    EXPECT_SAME_BITS(doc.Points()[coil].state, CoilByAdpBf(doc.Points()[0].state, 11, 0.1f, calc).leaving);
    EXPECT_EQ(RefusalText([&] { doc.AddForward({.kind = ForwardKind::CoilAdpBf, .from = "MA", .adp = 30, .bf = 0.1f}, calc); }),
              kCoilAdpText);
    EXPECT_EQ(doc.Points().size(), 3u);

    const int supply = doc.AddForward({.kind = ForwardKind::RoomSupply, .from = "R", .tdb = 14}, calc);
    const float before = doc.Points()[supply].state.AH;
    EXPECT_TRUE(doc.SetRoom(1, RoomLoadsGiven{.sensible = 10, .latent = 5}, calc).empty());
    EXPECT_LT(doc.Points()[supply].state.AH, before); // more latent load: drier supply air

    doc.RenamePoint(0, "Mixed");
    EXPECT_EQ(doc.Points()[coil].forward->from, "Mixed");
    doc.RemovePoint(0);
    EXPECT_FALSE(doc.Points()[coil - 1].forward.has_value());
}

struct DescriptionCase {
    const char* name;
    ForwardRecipe recipe;
    const char* si;
    const char* ip;
};

class ForwardText : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ForwardText, SaysHowThePointWasMade)
{
    const DescriptionCase& c = GetParam();
    EXPECT_EQ(ForwardDescription(c.recipe, UnitSystem::SI), c.si);
    EXPECT_EQ(ForwardDescription(c.recipe, UnitSystem::IP), c.ip);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ForwardText,
    ::testing::Values(
        DescriptionCase{.name = "Coil", .recipe = {.kind = ForwardKind::CoilAdpBf, .from = "MA", .adp = 11, .bf = 0.1f},
                        .si = "from MA: coil ADP 11 °C, BF 0.1", .ip = "from MA: coil ADP 51.8 °F, BF 0.1"},
        DescriptionCase{.name = "Reheat", .recipe = {.kind = ForwardKind::Sensible, .from = "C", .tdb = 15},
                        .si = "from C: sensible to 15 °C", .ip = "from C: sensible to 59 °F"},
        DescriptionCase{.name = "SteamToDewPoint",
                        .recipe = {.kind = ForwardKind::Steam, .from = "RA", .steam = HumidityTarget::DewPoint, .target = 10},
                        .si = "from RA: steam to dew point 10 °C", .ip = "from RA: steam to dew point 50 °F"},
        DescriptionCase{.name = "SupplyByDifference",
                        .recipe = {.kind = ForwardKind::RoomSupply, .from = "R", .supply = SupplyBy::Difference, .difference = 10},
                        .si = "supply of R: ΔT 10 K", .ip = "supply of R: ΔT 18 °F"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
