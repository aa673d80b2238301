// Zones: the data-centre envelopes at their limits, the comfort zone at PMV ±0.5, the fast form
// against the direct one, and the outline.
#include <cmath>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "pmv.h"
#include "zone.h"
#include "zone_outline.h"
#include "zone_table.h"

namespace dewvane {
namespace {

// Sea-level atmospheric pressure in kPa; every Relations in this file is built with it, so all
// humidity ratios here are for air at 101.325 kPa.
constexpr float kSeaLevel = 101.325f; // kPa

// Chains saturation pressure at tdb, vapour pressure at rh and humidity ratio through the same
// Relations, so the state lands on an RH limit as the chosen calculation itself sees it, not as a
// second formula would.
float WFromRH(const Relations& r, float tdb, float rh)
{
    return r.HumidityRatioFromVapourPressure(r.VapourPressureFromRH(r.SaturationPressure(tdb), rh));
}

// The state at tdb whose dew point, by the calculation's own relation, is tdp (found by
// halving: the fitted dew point is not the inverse of the saturation pressure).
float WFromDewPoint(const Relations& r, float tdb, float tdp)
{
    // Bisection over vapour pressure between 0.01 and 20 kPa. It relies on the dew point rising
    // with vapour pressure; a tdp whose vapour pressure lies outside this bracket converges to one
    // of its ends.
    double lo = 0.01, hi = 20; // kPa
    // 200 halvings shrink the 20 kPa bracket far below float resolution, so the loop count is
    // never what limits the answer.
    for (int i = 0; i < 200; ++i) {
        // The midpoint is kept in double so the bracket keeps narrowing after float steps would
        // stall; it is cast to float only for the relation call.
        const double mid = (lo + hi) / 2;
        (r.DewPointFromVapourPressure(tdb, static_cast<float>(mid)) < tdp ? lo : hi) = mid;
    }
    // hi is always the end whose dew point is not below tdp, so the returned state sits on or just
    // above the requested dew point.
    return r.HumidityRatioFromVapourPressure(static_cast<float>(hi));
}

// Says whether EnvelopeCase::value is a relative humidity in % or a dew point in °C, choosing
// between WFromRH and WFromDewPoint.
enum class Given { RH, DewPoint };

struct EnvelopeCase {
    const char* name;
    const char* zone;
    float tdb;   // °C
    Given given;
    float value; // % or °C
    // The verdict both the direct test and the table must give for this state.
    bool inside;
};

void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

// Each row runs under both Fitted and Exact, so every limit is checked with the relations of each
// calculation.
class Envelope : public ::testing::TestWithParam<std::tuple<EnvelopeCase, Calculation>> {};

TEST_P(Envelope, HoldsTheStatesWithinItsLimits)
{
    const auto& [c, calc] = GetParam();
    const Relations r(calc, kSeaLevel);
    // The humidity ratio is derived per calculation, so for a dew-point row at the limit the state
    // shifts with the calculation while the verdict stays the same.
    const float w = c.given == Given::RH ? WFromRH(r, c.tdb, c.value) : WFromDewPoint(r, c.tdb, c.value);
    const DataRecord record{.tdb = c.tdb, .w = w};
    const std::optional<Zone> zone = FindBuiltInZone(c.zone);
    ASSERT_TRUE(zone);
    EXPECT_EQ(Contains(*zone, record, r), c.inside);
    const ZoneShape shape(*zone, r);
    // The table's dry-bulb grid from -10 to 50 °C covers every tdb in the rows (4.9 to 45.1 °C),
    // so the table is asked only inside its grid.
    const ZoneTable table(shape, DryBulbGrid::Covering(-10, 50, kZoneTableStep));
    // The tabulated form must agree with the direct Contains on each of these boundary states, not
    // only on states far from the edges.
    EXPECT_EQ(table.Contains(c.tdb, w), c.inside);
}

// Each limit from just inside and just outside: 0.1 K or 0.1 % beyond it, states between two
// limits where a corner is meant.
INSTANTIATE_TEST_SUITE_P(
    DataCentre, Envelope,
    ::testing::Combine(
        ::testing::Values(
            EnvelopeCase{"rec_18C_in", "recommended", 18.0f, Given::RH, 50, true},
            EnvelopeCase{"rec_17p9C_out", "recommended", 17.9f, Given::RH, 50, false},
            EnvelopeCase{"rec_27C_in", "recommended", 27.0f, Given::RH, 40, true},
            EnvelopeCase{"rec_27p1C_out", "recommended", 27.1f, Given::RH, 40, false},
            EnvelopeCase{"rec_dp14p9_in", "recommended", 26, Given::DewPoint, 14.9f, true},
            EnvelopeCase{"rec_dp15p1_out", "recommended", 26, Given::DewPoint, 15.1f, false},
            EnvelopeCase{"rec_dpm8p9_in", "recommended", 22, Given::DewPoint, -8.9f, true},
            EnvelopeCase{"rec_dpm9p1_out", "recommended", 22, Given::DewPoint, -9.1f, false},
            EnvelopeCase{"rec_rh69p9_in", "recommended", 18.5f, Given::RH, 69.9f, true},
            EnvelopeCase{"rec_rh70p1_out", "recommended", 18.5f, Given::RH, 70.1f, false},
            EnvelopeCase{"rec_corner_18C_rh70_in", "recommended", 18.0f, Given::RH, 69.9f, true},
            EnvelopeCase{"A1_15C_in", "A1", 15.0f, Given::RH, 50, true},
            EnvelopeCase{"A1_14p9C_out", "A1", 14.9f, Given::RH, 50, false},
            EnvelopeCase{"A1_32C_in", "A1", 32.0f, Given::RH, 30, true},
            EnvelopeCase{"A1_32p1C_out", "A1", 32.1f, Given::RH, 30, false},
            EnvelopeCase{"A1_dp16p9_in", "A1", 30, Given::DewPoint, 16.9f, true},
            EnvelopeCase{"A1_dp17p1_out", "A1", 30, Given::DewPoint, 17.1f, false},
            EnvelopeCase{"A1_rh79p9_in", "A1", 16, Given::RH, 79.9f, true},
            EnvelopeCase{"A1_rh80p1_out", "A1", 16, Given::RH, 80.1f, false},
            EnvelopeCase{"A1_rh8p1_in", "A1", 30, Given::RH, 8.1f, true},
            EnvelopeCase{"A1_rh7p9_out", "A1", 30, Given::RH, 7.9f, false},
            EnvelopeCase{"A1_dpm11p9_in", "A1", 16, Given::DewPoint, -11.9f, true},
            EnvelopeCase{"A1_dpm12p1_out", "A1", 16, Given::DewPoint, -12.1f, false},
            EnvelopeCase{"A2_10C_in", "A2", 10.0f, Given::RH, 50, true},
            EnvelopeCase{"A2_9p9C_out", "A2", 9.9f, Given::RH, 50, false},
            EnvelopeCase{"A2_35C_in", "A2", 35.0f, Given::RH, 20, true},
            EnvelopeCase{"A2_35p1C_out", "A2", 35.1f, Given::RH, 20, false},
            EnvelopeCase{"A2_dp20p9_in", "A2", 33, Given::DewPoint, 20.9f, true},
            EnvelopeCase{"A2_dp21p1_out", "A2", 33, Given::DewPoint, 21.1f, false},
            EnvelopeCase{"A2_rh80p1_out", "A2", 12, Given::RH, 80.1f, false},
            EnvelopeCase{"A2_rh7p9_out", "A2", 34, Given::RH, 7.9f, false},
            EnvelopeCase{"A3_5C_in", "A3", 5.0f, Given::RH, 50, true},
            EnvelopeCase{"A3_4p9C_out", "A3", 4.9f, Given::RH, 50, false},
            EnvelopeCase{"A3_40C_in", "A3", 40.0f, Given::RH, 20, true},
            EnvelopeCase{"A3_40p1C_out", "A3", 40.1f, Given::RH, 20, false},
            EnvelopeCase{"A3_dp23p9_in", "A3", 38, Given::DewPoint, 23.9f, true},
            EnvelopeCase{"A3_dp24p1_out", "A3", 38, Given::DewPoint, 24.1f, false},
            EnvelopeCase{"A3_rh84p9_in", "A3", 10, Given::RH, 84.9f, true},
            EnvelopeCase{"A3_rh85p1_out", "A3", 10, Given::RH, 85.1f, false},
            EnvelopeCase{"A3_dpm12p1_out", "A3", 6, Given::DewPoint, -12.1f, false},
            EnvelopeCase{"A4_45C_in", "A4", 45.0f, Given::RH, 20, true},
            EnvelopeCase{"A4_45p1C_out", "A4", 45.1f, Given::RH, 20, false},
            EnvelopeCase{"A4_rh89p9_in", "A4", 10, Given::RH, 89.9f, true},
            EnvelopeCase{"A4_rh90p1_out", "A4", 10, Given::RH, 90.1f, false},
            EnvelopeCase{"A4_dp24p1_out", "A4", 42, Given::DewPoint, 24.1f, false},
            EnvelopeCase{"A4_rh8p1_in", "A4", 44, Given::RH, 8.1f, true}),
        ::testing::Values(Calculation::Fitted, Calculation::Exact)),
    [](const auto& info) {
        // Gives names such as "rec_18C_in_fitted" and "A1_32p1C_out_exact".
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Calculation::Exact ? "_exact" : "_fitted");
    });

TEST(BuiltInZones, AreFoundByIdWithoutRegardToCase)
{
    // Lower-case "a3" still finds A3, and "A5" has no built-in zone, so the lookup returns an
    // empty optional.
    EXPECT_TRUE(FindBuiltInZone("a3"));
    EXPECT_TRUE(FindBuiltInZone("Comfort"));
    EXPECT_FALSE(FindBuiltInZone("A5"));
}

struct ComfortCase {
    const char* name;
    float tdb;  // °C
    ComfortZone zone;
};

void PrintTo(const ComfortCase& c, std::ostream* os) { *os << c.name; }

class ComfortEdge : public ::testing::TestWithParam<ComfortCase> {};

// At each edge the vote is ±0.5; a state a hair inside holds, a hair outside does not.
TEST_P(ComfortEdge, LiesAtAVoteOfHalf)
{
    const ComfortCase& c = GetParam();
    const Relations r(Calculation::Fitted, kSeaLevel);
    // The row's ComfortZone is used as given; an empty {} keeps all of its default conditions.
    const Zone zone{.name = "comfort", .definition = c.zone};
    const ZoneShape shape(zone, r);
    // EdgesAt gives the low and high humidity-ratio edges of the zone at this dry bulb; they are
    // compared below with the PMV vote.
    const HumidityEdges e = shape.EdgesAt(c.tdb);
    // With no radiant temperature set, the walls are taken at the air temperature, the same rule
    // the zone is expected to use.
    const PmvConditions conditions{.airTemperature = c.tdb,
                                   .radiantTemperature = c.zone.radiantTemperature.value_or(c.tdb),
                                   .airSpeed = c.zone.airSpeed,
                                   .met = c.zone.met,
                                   .clo = c.zone.clo};
    // Saturation humidity ratio at tdb; together with zero it bounds the states that exist at this
    // dry bulb.
    const long double wSat = SaturationHumidityRatio(r, c.tdb);
    int edgesSeen = 0;
    // The low edge should score -0.5 and lies on the dry side, so moving drier (outward -1) leaves
    // the zone; the high edge scores +0.5, and moving wetter leaves.
    for (const auto& [edge, vote, outward] :
         {std::tuple{e.low, -0.5, -1.0f}, std::tuple{e.high, 0.5, 1.0f}}) {
        // Only edges at least 0.0005 kg/kg inside the states, clear of bone-dry air and of
        // saturation, are checked against the vote.
        if (!(edge > 0.0005L && edge < wSat - 0.0005L)) continue;
        ++edgesSeen;
        const float w = static_cast<float>(edge);
        // Relations work in kPa (see kSeaLevel); the factor 1000 turns that into pascals before
        // the vapour pressure is passed to Pmv.
        const double pa = 1000.0 * r.VapourPressureFromHumidityRatio(w);
        EXPECT_NEAR(static_cast<double>(Pmv(conditions, pa)), vote, 1e-4);
        // A 2e-5 kg/kg step is about 0.03 % RH at 25 °C; stepping against outward must stay
        // inside, stepping along it must leave the zone.
        EXPECT_TRUE(shape.Contains(c.tdb, w - outward * 2e-5f));
        EXPECT_FALSE(shape.Contains(c.tdb, w + outward * 2e-5f));
    }
    // Fails a row where both edges were skipped, since that row would otherwise pass while
    // checking nothing.
    EXPECT_GT(edgesSeen, 0) << "no edge of the zone lies among the states at this dry bulb";
}

INSTANTIATE_TEST_SUITE_P(
    Pmv, ComfortEdge,
    ::testing::Values(
        ComfortCase{"defaults_24C", 24, {}},
        ComfortCase{"defaults_26C", 26, {}},
        ComfortCase{"defaults_27C", 27, {}},
        ComfortCase{"winter_clothes_20C", 20, {.met = 1.1f, .clo = 1.0f}},
        ComfortCase{"winter_clothes_24C", 24, {.met = 1.1f, .clo = 1.0f}},
        ComfortCase{"warm_walls_22C", 22, {.radiantTemperature = 27.0f}},
        ComfortCase{"warm_walls_27C", 27, {.radiantTemperature = 27.0f}},
        ComfortCase{"draught_26C", 26, {.airSpeed = 0.3f}},
        ComfortCase{"draught_27C", 27, {.airSpeed = 0.3f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComfortZone, UpperHumidityRatioLimitCutsTheZone)
{
    const Relations r(Calculation::Fitted, kSeaLevel);
    // At 25 °C the 0.012 kg/kg cap separates 0.0119 (inside) from 0.0121 (outside); the uncapped
    // zone below holds 0.0121, so the cut comes from the cap alone.
    const Zone capped{.name = "capped", .definition = ComfortZone{.maxHumidityRatio = 0.012f}};
    EXPECT_TRUE(Contains(capped, {.tdb = 25, .w = 0.0119f}, r));
    EXPECT_FALSE(Contains(capped, {.tdb = 25, .w = 0.0121f}, r));
    const Zone open{.name = "open", .definition = ComfortZone{}};
    EXPECT_TRUE(Contains(open, {.tdb = 25, .w = 0.0121f}, r));
}

// Zones whose limits need each kind of edge: wet bulb and enthalpy solved, RH and dew point.
std::vector<Zone> ZonesOfEveryKind()
{
    std::vector<Zone> zones;
    // Starts from every built-in zone, then adds zones whose limits call for wet-bulb, enthalpy,
    // RH with humidity-ratio, dew-point and radiant-temperature comfort edges.
    for (const BuiltInZone& b : BuiltInZones()) zones.push_back(b.zone);
    zones.push_back({.name = "evaporative",
                     .definition = BoundsZone{.tdb = {.min = 20, .max = 40},
                                              .twb = {.min = 10, .max = 21}}});
    zones.push_back({.name = "economizer",
                     .definition = BoundsZone{.tdb = {.max = 24},
                                              .tdp = {.max = 12},
                                              .h = {.min = 10, .max = 45}}});
    zones.push_back({.name = "humid",
                     .definition = BoundsZone{.rh = {.min = 60}, .w = {.min = 0.004f}}});
    zones.push_back({.name = "frost",
                     .definition = BoundsZone{.tdb = {.min = -20, .max = 5},
                                              .tdp = {.min = -15, .max = -2}}});
    zones.push_back({.name = "warm walls",
                     .definition = ComfortZone{.met = 1.2f, .clo = 0.7f,
                                               .radiantTemperature = 26.0f}});
    return zones;
}

// Linear congruential generator with a fixed seed, so every run and every zone draws the same
// sequence of states.
struct Lcg {
    std::uint64_t s = 12345;
    float Next() // 0 .. 1
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 24 bits of the 64-bit state divided by 2^24 give a float in [0, 1); 24 bits fit
        // a float's mantissa exactly, so the result never rounds up to 1.
        return static_cast<float>(s >> 40) / static_cast<float>(1 << 24);
    }
};

class FastForm : public ::testing::TestWithParam<Calculation> {};

// Wherever the table and the direct test differ, the state lies within a tiny margin of an edge.
TEST_P(FastForm, AgreesWithTheDirectTestAwayFromTheEdges)
{
    const Relations r(GetParam(), kSeaLevel);
    const DryBulbGrid grid = DryBulbGrid::Covering(-25, 45, kZoneTableStep);
    constexpr float kMarginW = 2e-5f;  // kg/kg
    constexpr float kMarginT = 0.02f;  // K
    for (const Zone& zone : ZonesOfEveryKind()) {
        const ZoneShape shape(zone, r);
        const ZoneTable table(shape, grid);
        // A fresh generator per zone restarts the seed, so each zone is checked against the same
        // 20000 states.
        Lcg random;
        int inside = 0, differ = 0;
        for (int i = 0; i < 20000; ++i) {
            // Dry bulb uniform over -25 to 45 °C, the span of the table's grid.
            const float tdb = -25 + 70 * random.Next();
            // Humidity ratio uniform from 0 up to saturation at that dry bulb, so every sample is
            // a real state.
            const float w = static_cast<float>(SaturationHumidityRatio(r, tdb)) * random.Next();
            const bool direct = shape.Contains(tdb, w);
            inside += direct;
            if (table.Contains(tdb, w) == direct) continue;
            ++differ;
            // A disagreement is accepted only if nudging the state by 2e-5 kg/kg or 0.02 K in some
            // direction flips the direct verdict, meaning the state lies within that margin of an
            // edge.
            const bool nearEdge = shape.Contains(tdb, w - kMarginW) != direct ||
                                  shape.Contains(tdb, w + kMarginW) != direct ||
                                  shape.Contains(tdb - kMarginT, w) != direct ||
                                  shape.Contains(tdb + kMarginT, w) != direct;
            EXPECT_TRUE(nearEdge) << zone.name << " at " << tdb << " °C, " << w << " kg/kg";
        }
        // Ensures the zone covers enough of the samples for the comparison to mean anything.
        EXPECT_GT(inside, 100) << zone.name << ": too few states inside to compare";
        // Even near-edge disagreements are capped at 20 of the 20000 samples per zone.
        EXPECT_LT(differ, 20) << zone.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Calculations, FastForm,
                         ::testing::Values(Calculation::Fitted, Calculation::Exact),
                         [](const auto& info) {
                             return info.param == Calculation::Exact ? "exact" : "fitted";
                         });

// Every vertex lies among the states, the edges hold the zone's own states, and the label sits
// inside the zone.
TEST(Outline, ClosesEachZoneWithinSaturation)
{
    const Relations r(Calculation::Fitted, kSeaLevel);
    for (const Zone& zone : ZonesOfEveryKind()) {
        // Outlines are drawn over -10 to 50 °C; the checks below hold every vertex to that range.
        const ZoneOutline outline = Outline(zone, r, -10, 50);
        ASSERT_FALSE(outline.polygons.empty()) << zone.name;
        const ZoneShape shape(zone, r);
        for (const auto& polygon : outline.polygons) {
            // Four vertices is the fewest that gives both an upper and a lower edge with two
            // points each.
            ASSERT_GE(polygon.size(), 4u) << zone.name;
            for (const ChartVertex& v : polygon) {
                EXPECT_GE(v.tdb, -10.0f);
                EXPECT_LE(v.tdb, 50.0f);
                EXPECT_GE(v.w, 0.0f) << zone.name;
                // The relative tolerance of 1e-6 lets a vertex that was computed on the saturation
                // curve round just above it.
                EXPECT_LE(v.w, SaturationHumidityRatio(r, v.tdb) * (1 + 1e-6L)) << zone.name;
            }
            // The upper edge runs left to right, the lower one back.
            EXPECT_LE(polygon.front().tdb, polygon[polygon.size() / 2 - 1].tdb) << zone.name;
            EXPECT_GE(polygon[polygon.size() / 2].tdb, polygon.back().tdb) << zone.name;
        }
        // The label point must pass the zone's own direct test.
        EXPECT_TRUE(shape.Contains(outline.label.tdb, outline.label.w)) << zone.name;
    }
}

TEST(Outline, FollowsTheRecommendedEnvelopesCorners)
{
    const Relations r(Calculation::Fitted, kSeaLevel);
    const ZoneOutline outline = Outline(*FindBuiltInZone("recommended"), r, -10, 50);
    ASSERT_EQ(outline.polygons.size(), 1u);
    const auto& p = outline.polygons[0];
    // The outline opens and closes at the recommended envelope's 18 °C lower dry bulb.
    EXPECT_EQ(p.front().tdb, 18.0f);
    EXPECT_EQ(p.back().tdb, 18.0f);
    // The top-left corner lies on 70 % RH at 18 °C and the bottom-left on the -9 °C dew point, the
    // same limits the envelope rows above test.
    EXPECT_NEAR(p.front().w, WFromRH(r, 18, 70), 1e-6);
    EXPECT_NEAR(p.back().w, WFromDewPoint(r, 18, -9), 1e-6);
    // The upper edge ends at 27 °C on the 15 °C dew point, so the top is capped by RH on the left
    // and by dew point on the right.
    EXPECT_EQ(p[p.size() / 2 - 1].tdb, 27.0f);
    EXPECT_NEAR(p[p.size() / 2 - 1].w, WFromDewPoint(r, 27, 15), 1e-6);
}

TEST(Outline, IsEmptyBeyondTheZonesDryBulbs)
{
    const Relations r(Calculation::Fitted, kSeaLevel);
    // A1 reaches only up to 32 °C (32.1 °C is outside in the rows above), so a range of 33 to 50
    // °C leaves nothing to draw.
    EXPECT_TRUE(Outline(*FindBuiltInZone("A1"), r, 33, 50).polygons.empty());
}

} // namespace
} // namespace dewvane
