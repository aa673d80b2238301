// The chart's furniture: labels that never meet, the wet-bulb family, titles and the scale in
// the chosen unit, and the legend's corner.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart_scene.h"
#include "furniture_layout.h"
#include "label_placement.h"
#include "recording_canvas.h"
#include "relations.h"
#include "wet_bulb_lines.h"

namespace dewvane {
namespace {

// The whole image as a box; every furniture label and placed name must stay inside it.
constexpr LabelBox kImageBox{.x = 0, .y = 0, .width = kImageWidth, .height = kImageHeight};

struct DrawnText {
    LabelBox box;
    std::string text;
    bool furniture; // drawn after the chart's own labels
};

// A furnished scene at the startup state with the Pw and SV families off and every furniture piece
// on, wet-bulb lines included. Its tables are built in the given calculation at the state's
// pressure.
ChartScene FurnishedScene(int halfWidth, UnitSystem units, HumidityRatioShown shown,
                          Calculation calc = Calculation::Fitted)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.units = units;
    scene.families = Families{.T = true, .RH = true, .AH = true, .Pw = false, .H = true, .SV = false};
    scene.furniture = FullFurniture(true, shown);
    BuildPressureTables(scene.tables, scene.state.Patm, calc);
    scene.window.ZoomHalfWidth = halfWidth;
    return scene;
}

// Draws the scene and sorts its texts: the ones the chart drew with the furniture's labels
// switched off under it come first in the same order; the rest are the furniture's.
std::vector<DrawnText> DrawnTexts(ChartScene& scene, RecordingCanvas& drawn)
{
    ChartCaches caches;
    DrawScene(drawn, caches, scene);
    // PsyChart gets copies of the tables, window and zoom, so the chart-only drawing leaves the
    // scene as DrawScene left it.
    ChartTables tables = scene.tables;
    ChartWindow window = scene.window;
    ZoomState zoom = scene.zoom;
    RecordingCanvas chartOnly;
    ChartCaches chartCaches;
    // Drawn with ChartLabelsUnder(furniture), this run reproduces the chart's own labels. Its
    // TextOut count marks where the chart's texts end in the full drawing.
    PsyChart(chartOnly, chartCaches, tables, window, zoom, scene.state, scene.centralize,
             scene.families, scene.units, ChartLabelsUnder(scene.furniture));
    const auto chartTexts = std::count_if(chartOnly.calls().begin(), chartOnly.calls().end(),
                                          [](const CanvasCall& c) { return c.kind == CanvasCall::Kind::TextOut; });
    std::vector<DrawnText> texts;
    for (const CanvasCall& c : drawn.calls()) {
        if (c.kind != CanvasCall::Kind::TextOut) continue;
        // Classifies by position alone. With 40 chart texts, the first 40 TextOuts of the full
        // drawing are the chart's and the 41st onward the furniture's. This holds only while
        // DrawScene draws every chart label before any furniture text.
        const bool furniture = static_cast<long>(texts.size()) >= chartTexts;
        texts.push_back({.box = TextBoxAt(c.a, c.b, c.text), .text = c.text, .furniture = furniture});
    }
    return texts;
}

// Spreads count points over [tdb, tdb + spanK) and [w, w + spanW). A count of 0 gives an empty
// cluster without dividing.
std::vector<OverlayPoint> Cluster(int count, float tdb, float spanK, float w, float spanW)
{
    std::vector<OverlayPoint> points;
    for (int i = 0; i < count; ++i) {
        // A deterministic scatter: steps that do not repeat within the cluster.
        const float fx = static_cast<float>((i * 7) % count) / static_cast<float>(count);
        const float fy = static_cast<float>((i * 11) % count) / static_cast<float>(count);
        points.push_back({.name = "P" + std::to_string(i + 1), .Tdb = tdb + fx * spanK, .AH = w + fy * spanW});
    }
    return points;
}

// --- Round steps and name placement -------------------------------------------------------

struct StepCase {
    const char* name;
    long double pixelsPerUnit;
    int need;
    long double least;
    long double step;
};

class RoundSteps : public ::testing::TestWithParam<StepCase> {};

// RoundStep must return the finest step of the 1, 2, 5 series scaled by powers of ten whose
// spacing pixelsPerUnit * step reaches need, and never a step below least. The tolerance is a
// billionth of the step, since long double steps such as 0.001 are not exact.
TEST_P(RoundSteps, finest_one_two_five_step_that_fits)
{
    const StepCase& c = GetParam();
    EXPECT_NEAR(static_cast<double>(RoundStep(c.pixelsPerUnit, c.need, c.least)),
                static_cast<double>(c.step), static_cast<double>(c.step) * 1e-9);
}

// Traced examples: at 13.75 px/°C a step of 1 gives 13.75 px, short of 23, and 2 gives 27.5, so
// the answer is 2. At 9.1667 px, 2 gives 18.3 and 5 gives 45.8. At 17582 px per kg/kg, 0.001 gives
// 17.58 against a need of 17, while 0.0005 gives only 8.8. At 1000 px with least 2, the step stays
// 2, and with no scale at all the answer is least.
INSTANTIATE_TEST_SUITE_P(
    Labels, RoundSteps,
    ::testing::Values(StepCase{"room_for_every_degree", 27.5L, 23, 1, 1},
                      StepCase{"half_width_20_two_degrees", 13.75L, 23, 1, 2},
                      StepCase{"half_width_30_five_degrees", 9.1667L, 23, 1, 5},
                      StepCase{"half_width_60_ten_degrees", 4.5833L, 23, 1, 10},
                      StepCase{"exact_fit_keeps_the_step", 23.0L, 23, 1, 1},
                      StepCase{"kg_per_kg_scale", 17582.0L, 17, 1e-6L, 0.001L},
                      StepCase{"grams_scale", 17.582L, 17, 1e-6L, 1},
                      StepCase{"never_below_least", 1000.0L, 5, 2, 2},
                      StepCase{"no_scale_gives_least", 0.0L, 5, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks every pair once, so n boxes cost n(n-1)/2 comparisons. Any pair Meets reports fails,
// named by both indices.
void ExpectApart(const std::vector<LabelBox>& boxes, const std::string& what)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].Meets(boxes[j])) << what << " " << i << " meets " << j;
}

TEST(PlaceNames, thirty_names_within_two_kelvin_all_placed_apart_and_off_every_marker)
{
    // 30 markers in a 55 x 40 pixel patch: 2 K at 27.5 px/K.
    std::vector<CanvasPoint> markers;
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) {
        // Integer arithmetic spreads 30 markers over x 250..303 and y 240..278. For example, i = 1
        // lands at (250 + 7·55/30, 240 + 11·40/30) = (262, 254).
        markers.push_back({.x = 250 + (i * 7) % 30 * 55 / 30, .y = 240 + (i * 11) % 30 * 40 / 30});
        names.push_back("Point " + std::to_string(i + 1));
    }
    LabelSpace space(kImageBox);
    const auto placed = PlaceNames(space, markers, names);
    std::vector<LabelBox> boxes;
    int leaders = 0;
    // Every name must be placed inside the image, exactly as wide as TextWidthEstimate says, and
    // clear of every marker's 7 by 7 box centred on it.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        ASSERT_TRUE(placed[i]) << names[i];
        EXPECT_TRUE(placed[i]->box.Inside(kImageBox));
        EXPECT_EQ(placed[i]->box.width, TextWidthEstimate(names[i]));
        for (const CanvasPoint& m : markers) {
            const LabelBox marker{.x = m.x - 3, .y = m.y - 3, .width = 7, .height = 7};
            EXPECT_FALSE(placed[i]->box.Meets(marker)) << names[i];
        }
        if (placed[i]->leader) {
            ++leaders;
            // The leader starts at its own marker's rim and ends on its name's box.
            EXPECT_LE(std::abs(placed[i]->from.x - markers[i].x), 4);
            EXPECT_LE(std::abs(placed[i]->from.y - markers[i].y), 4);
            const LabelBox& b = placed[i]->box;
            EXPECT_TRUE(placed[i]->to.x >= b.x && placed[i]->to.x < b.x + b.width &&
                        placed[i]->to.y >= b.y && placed[i]->to.y < b.y + b.height);
        }
        boxes.push_back(placed[i]->box);
    }
    ExpectApart(boxes, "name");
    EXPECT_GT(leaders, 0); // a patch this crowded leaves some names away from their markers
}

TEST(PlaceNames, a_lone_marker_keeps_its_name_at_the_right_without_a_leader)
{
    const std::vector<CanvasPoint> markers{{.x = 100, .y = 100}};
    const std::vector<std::string> names{"A"};
    LabelSpace space(kImageBox);
    const auto placed = PlaceNames(space, markers, names);
    ASSERT_TRUE(placed[0]);
    EXPECT_FALSE(placed[0]->leader);
    // The name's box starts 6 px right of the marker's centre: the 3 px the marker reaches plus a
    // 3 px gap. Vertically, it spans the marker's row.
    EXPECT_EQ(placed[0]->box.x, 100 + 3 + 3);
    EXPECT_LT(placed[0]->box.y, 100);
    EXPECT_GT(placed[0]->box.y + placed[0]->box.height, 100);
}

TEST(PlaceNames, a_taken_right_side_moves_the_name_round_the_marker)
{
    const std::vector<CanvasPoint> markers{{.x = 100, .y = 100}, {.x = 500, .y = 470}};
    const std::vector<std::string> names{"Supply", "Edge"};
    LabelSpace space(kImageBox);
    // The taken box covers x 104..203 and y 80..119, so the spot right of the first marker is
    // gone. Its name must then end at or left of x 100 and still needs no leader.
    space.Take({.x = 104, .y = 80, .width = 100, .height = 40}); // everything right of the marker
    const auto placed = PlaceNames(space, markers, names);
    ASSERT_TRUE(placed[0]);
    EXPECT_FALSE(placed[0]->leader);
    EXPECT_LE(placed[0]->box.x + placed[0]->box.width, 100); // moved to the left side
    // The second marker at (500, 470) must still get a name placed inside the image.
    ASSERT_TRUE(placed[1]);
    EXPECT_TRUE(placed[1]->box.Inside(kImageBox));
}

// --- A whole furnished picture --------------------------------------------------------------

struct CollisionCase {
    const char* name;
    int halfWidth;
    UnitSystem units;
    HumidityRatioShown shown;
    int points;       // in a cluster around 20 °C
    float clusterK;   // the cluster's width, K
};

class FurnitureLabels : public ::testing::TestWithParam<CollisionCase> {};

// Each case draws a cluster starting at 19 °C and spanning clusterK, with processes joining points
// 0-1, 3-4, 6-7 and so on. Only the furniture's texts are checked: against the image, against
// every other text (chart labels included) and against every point's marker box.
TEST_P(FurnitureLabels, no_label_meets_another_or_a_marker_or_leaves_the_image)
{
    const CollisionCase& c = GetParam();
    ChartScene scene = FurnishedScene(c.halfWidth, c.units, c.shown);
    const std::vector<OverlayPoint> points = Cluster(c.points, 19.0f, c.clusterK, 0.006f, 0.003f);
    std::vector<OverlayProcess> processes;
    for (int i = 1; i < c.points; i += 3) processes.push_back({.from = i - 1, .to = i});
    SetLayer(scene, PointsLayer{.points = points, .processes = processes});

    RecordingCanvas drawn;
    const std::vector<DrawnText> texts = DrawnTexts(scene, drawn);
    std::vector<LabelBox> markers;
    for (const OverlayPoint& p : points) {
        const Pixel at = ChartToPixel(scene.window, p.Tdb, p.AH);
        markers.push_back({.x = at.x - 3, .y = at.y - 3, .width = 7, .height = 7});
    }
    int furniture = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!texts[i].furniture) continue;
        ++furniture;
        EXPECT_TRUE(texts[i].box.Inside(kImageBox)) << texts[i].text;
        for (std::size_t j = 0; j < texts.size(); ++j) {
            if (j == i) continue;
            EXPECT_FALSE(texts[i].box.Meets(texts[j].box)) << texts[i].text << " meets " << texts[j].text;
        }
        for (const LabelBox& m : markers) EXPECT_FALSE(texts[i].box.Meets(m)) << texts[i].text;
    }
    // Even the case with no points must draw some furniture text.
    EXPECT_GT(furniture, 0);
    // Every point keeps its name somewhere on the picture.
    for (const OverlayPoint& p : points) {
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const DrawnText& t) { return t.furniture && t.text == p.name; }))
            << p.name;
    }
}

// The cases cross both unit systems and both humidity displays at half widths from 5 to 60, with
// cluster sizes from none to thirty points.
INSTANTIATE_TEST_SUITE_P(
    Furniture, FurnitureLabels,
    ::testing::Values(
        CollisionCase{"si_kg_zoom5_no_points", 5, UnitSystem::SI, HumidityRatioShown::PerMass, 0, 0},
        CollisionCase{"si_kg_zoom10_three_points", 10, UnitSystem::SI, HumidityRatioShown::PerMass, 3, 8},
        CollisionCase{"si_grams_zoom10_thirty_within_2K", 10, UnitSystem::SI, HumidityRatioShown::Grams, 30, 2},
        CollisionCase{"si_grams_zoom30_thirty_within_2K", 30, UnitSystem::SI, HumidityRatioShown::Grams, 30, 2},
        CollisionCase{"si_kg_zoom60_ten_points", 60, UnitSystem::SI, HumidityRatioShown::PerMass, 10, 6},
        CollisionCase{"ip_lb_zoom10_thirty_within_2K", 10, UnitSystem::IP, HumidityRatioShown::PerMass, 30, 2},
        CollisionCase{"ip_grains_zoom20_five_points", 20, UnitSystem::IP, HumidityRatioShown::Grams, 5, 4},
        CollisionCase{"ip_grains_zoom60_thirty_within_2K", 60, UnitSystem::IP, HumidityRatioShown::Grams, 30, 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct TempStepCase {
    const char* name;
    int halfWidth;
    int step; // °C between dry-bulb labels
};

class DryBulbLabels : public ::testing::TestWithParam<TempStepCase> {};

// The dry-bulb labels are the furniture texts whose box top sits at kPlotHeight + 3, the row just
// below the plot. Each one is parsed as a whole number.
TEST_P(DryBulbLabels, thinned_to_a_round_step_that_fits)
{
    ChartScene scene = FurnishedScene(GetParam().halfWidth, UnitSystem::SI, HumidityRatioShown::PerMass);
    scene.families = Families{.T = true, .RH = false};
    RecordingCanvas drawn;
    std::vector<int> values;
    for (const DrawnText& t : DrawnTexts(scene, drawn)) {
        if (t.furniture && t.box.y == kPlotHeight + 3) values.push_back(std::stoi(t.text));
    }

    ASSERT_GE(values.size(), 2u);
    // A label that would meet the state's is left out; the others keep the step.
    int closest = 1000;
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i] % GetParam().step, 0) << values[i];
        if (i > 0) closest = std::min(closest, values[i] - values[i - 1]);
    }
    EXPECT_EQ(closest, GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Furniture, DryBulbLabels,
                         ::testing::Values(TempStepCase{"zoom10_every_degree", 10, 1},
                                           TempStepCase{"zoom20_two_degrees", 20, 2},
                                           TempStepCase{"zoom30_five_degrees", 30, 5},
                                           TempStepCase{"zoom60_five_degrees_across_110K", 60, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Titles and the humidity-ratio scale ------------------------------------------------------

struct UnitCase {
    const char* name;
    UnitSystem units;
    HumidityRatioShown shown;
    const char* dryBulbTitle;
    const char* humidityTitle;
    // Grams per kg is 1000 and grains per lb is 7000, so a label reading 10 in g/kg stands for
    // 0.010.
    long double perKg; // the scale's unit per kg/kg
};

class ScaleUnits : public ::testing::TestWithParam<UnitCase> {};

TEST_P(ScaleUnits, titles_and_scale_in_the_chosen_unit)
{
    const UnitCase& c = GetParam();
    ChartScene scene = FurnishedScene(10, c.units, c.shown);
    scene.families = Families{.T = true, .RH = false};
    RecordingCanvas drawn;
    const std::vector<DrawnText> texts = DrawnTexts(scene, drawn);
    const auto has = [&](const std::string& s) {
        return std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) { return t.text == s; });
    };
    EXPECT_TRUE(has(c.dryBulbTitle));
    EXPECT_TRUE(has(c.humidityTitle));

    // Each scale label stands level with the humidity ratio it names, in the chosen unit.
    int labels = 0;
    // Scale labels are the furniture texts reaching at least 5 px past the plot's right edge, with
    // a top at or above row kPlotHeight, minus the humidity title.
    for (const DrawnText& t : texts) {
        if (!t.furniture || t.box.x + t.box.width < kPlotWidth + 5 || t.box.y > kPlotHeight ||
            t.text == c.humidityTitle)
            continue;
        const long double value = std::stold(t.text);
        const std::int32_t y = HumidityToPixelY(scene.window, static_cast<float>(value / c.perKg));
        // Each value is turned back into kg/kg and mapped to a pixel row. The label's top must sit
        // half a text height above that row, so the label is centred on it.
        EXPECT_EQ(t.box.y, y - kTextHeight / 2) << t.text;
        ++labels;
    }
    EXPECT_GE(labels, 3);
    EXPECT_LE(labels, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Furniture, ScaleUnits,
    ::testing::Values(
        UnitCase{"si_kg_per_kg", UnitSystem::SI, HumidityRatioShown::PerMass, "Dry-bulb temperature (°C)",
                 "Humidity ratio (kg/kg)", 1},
        UnitCase{"si_grams", UnitSystem::SI, HumidityRatioShown::Grams, "Dry-bulb temperature (°C)",
                 "Humidity ratio (g/kg)", 1000},
        UnitCase{"ip_lb_per_lb", UnitSystem::IP, HumidityRatioShown::PerMass, "Dry-bulb temperature (°F)",
                 "Humidity ratio (lb/lb)", 1},
        UnitCase{"ip_grains", UnitSystem::IP, HumidityRatioShown::Grams, "Dry-bulb temperature (°F)",
                 "Humidity ratio (grains/lb)", 7000}),
    [](const auto& info) { return std::string(info.param.name); });

// With every furniture piece off, DrawScene must emit exactly the calls of PsyChart with
// centralize true, followed by DrawOverlay of the one points layer, in that order.
TEST(Furniture, all_off_draws_the_chart_and_layers_alone)
{
    ChartScene scene = FurnishedScene(10, UnitSystem::SI, HumidityRatioShown::PerMass);
    scene.furniture = {};
    SetLayer(scene, PointsLayer{.points = Cluster(4, 18, 6, 0.006f, 0.004f), .processes = {{0, 1}}});
    RecordingCanvas drawn;
    ChartCaches caches;
    DrawScene(drawn, caches, scene);

    ChartTables tables = scene.tables;
    ChartWindow window = scene.window;
    ZoomState zoom;
    RecordingCanvas expected;
    ChartCaches expectedCaches;
    PsyChart(expected, expectedCaches, tables, window, zoom, scene.state, true, scene.families);
    // The layer is read back from the scene, so the expected overlay uses what SetLayer stored.
    const auto& layer = std::get<PointsLayer>(scene.layers[0]);
    DrawOverlay(expected, window, layer.points, layer.processes);
    EXPECT_EQ(drawn.calls(), expected.calls());
}

// --- Wet-bulb lines -----------------------------------------------------------------------------

struct WetBulbCase {
    const char* name;
    Calculation calc;
    int halfWidth;
    UnitSystem units;
};

class WetBulbFamily : public ::testing::TestWithParam<WetBulbCase> {};

// The wet bulb the program shows for air at tdb and w: the state derived from its dry bulb
// and relative humidity as the panel derives it, in the calculation.
float ShownWetBulb(Calculation calc, float patm, float tdb, long double w)
{
    const Relations r(calc, patm);
    AirState state;
    state.Patm = patm;
    state.Tdb = tdb;
    const float pws = r.SaturationPressure(tdb);
    state.RH = r.RHFromVapourPressure(r.VapourPressureFromHumidityRatio(static_cast<float>(w)), pws);
    DeriveFromTdbRH(state, calc);
    return state.Twb;
}

TEST_P(WetBulbFamily, lines_meet_saturation_at_their_temperature_and_follow_the_wet_bulb)
{
    const WetBulbCase& c = GetParam();
    ChartScene scene = FurnishedScene(c.halfWidth, c.units, HumidityRatioShown::PerMass, c.calc);
    RecordingCanvas drawn;
    ChartCaches caches;
    DrawScene(drawn, caches, scene);
    const ChartWindow& window = scene.window;
    const float patm = scene.state.Patm;
    const std::vector<WetBulbLine> lines = WetBulbLines(c.calc, patm, window, c.units);
    ASSERT_GE(lines.size(), 3u);

    const Relations relations(c.calc, patm);
    int onCurve = 0, checked = 0;
    for (const WetBulbLine& line : lines) {
        // Round values: whole degrees at the least, in the unit shown.
        EXPECT_EQ(line.value, std::round(line.value)) << line.label;
        // The saturation end is where the line meets 100%: the saturation humidity ratio at the
        // line's own temperature, mapped to a pixel. It must match within 1 px on each axis.
        const long double wsat = relations.HumidityRatioFromVapourPressure(relations.SaturationPressure(line.twb));
        const Pixel sat = ChartToPixel(window, line.twb, static_cast<float>(wsat));
        EXPECT_LE(std::abs(line.saturation.x - sat.x), 1) << line.label;
        EXPECT_LE(std::abs(line.saturation.y - sat.y), 1) << line.label;
        // Only when that point falls within the plot's width and at or below row 0 must the first
        // segment start there. Lines whose saturation end lies off the plot are held only to the
        // later checks.
        if (sat.x >= 0 && sat.x <= kPlotWidth && sat.y >= 0) {
            ++onCurve;
            ASSERT_FALSE(line.segments.empty());
            EXPECT_LE(std::abs(line.segments.front()[0].x - sat.x), 1) << line.label;
            EXPECT_LE(std::abs(line.segments.front()[0].y - sat.y), 1) << line.label;
        }
        // Down the line the air keeps the line's wet bulb, until it meets dry air.
        for (const float dt : {0.5f, 1.0f, 4.0f}) {
            const float tdb = line.twb + dt;
            const auto w = HumidityRatioAtWetBulb(c.calc, patm, tdb, line.twb);
            // The exact equation switches from water to ice at a wet bulb of 0 °C, where air
            // on either side's line reads back a little off zero.
            if (!w || (c.calc == Calculation::Exact && line.twb == 0)) continue;
            // The read-back wet bulb must come within 0.02 K of the line's.
            EXPECT_NEAR(ShownWetBulb(c.calc, patm, tdb, *w), line.twb, 0.02) << line.label << " at " << tdb;
            ++checked;
        }
        // Every piece lies inside the plot and falls to the right.
        for (const auto& s : line.segments) {
            EXPECT_GE(std::min(s[0].x, s[1].x), 0);
            EXPECT_LE(std::max(s[0].x, s[1].x), kPlotWidth);
            EXPECT_LE(std::max(s[0].y, s[1].y), kPlotHeight);
            // Each segment runs from s[0] to s[1] with neither pixel coordinate decreasing.
            EXPECT_GE(s[1].x, s[0].x);
            EXPECT_GE(s[1].y, s[0].y);
        }
    }
    // At least three lines must reach the curve inside the plot, and at least six samples must be
    // read back, so a family lying wholly off the plot fails.
    EXPECT_GE(onCurve, 3);
    EXPECT_GE(checked, 6);
    // The family is drawn in its own colour.
    EXPECT_TRUE(std::any_of(drawn.calls().begin(), drawn.calls().end(),
                            [](const CanvasCall& call) { return call == CanvasCall::PenColor(kWetBulbColor); }));
}

INSTANTIATE_TEST_SUITE_P(
    Furniture, WetBulbFamily,
    ::testing::Values(WetBulbCase{"fitted_si_zoom10", Calculation::Fitted, 10, UnitSystem::SI},
                      WetBulbCase{"exact_si_zoom10", Calculation::Exact, 10, UnitSystem::SI},
                      WetBulbCase{"exact_si_zoom60", Calculation::Exact, 60, UnitSystem::SI},
                      WetBulbCase{"fitted_ip_zoom20", Calculation::Fitted, 20, UnitSystem::IP},
                      WetBulbCase{"exact_ip_zoom5", Calculation::Exact, 5, UnitSystem::IP}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Legend -------------------------------------------------------------------------------------

struct LegendCase {
    const char* name;
    float tdb, w; // where a crowd of points stands
};

class LegendCorner : public ::testing::TestWithParam<LegendCase> {};

// Places 12 points over 3 K and 0.002 at the case's spot, plus a comfort zone, with the state at
// 20 °C. The legend is then laid out apart from the drawing and checked for order, colours and
// position.
TEST_P(LegendCorner, lists_every_layer_in_a_corner_clear_of_the_crowd)
{
    ChartScene scene = FurnishedScene(10, UnitSystem::SI, HumidityRatioShown::PerMass);
    scene.families = Families{.T = true, .RH = false};
    scene.state.Tdb = 20;
    const LegendCase& c = GetParam();
    SetLayer(scene, PointsLayer{.points = Cluster(12, c.tdb, 3, c.w, 0.002f), .processes = {{0, 1}}});
    SetLayer(scene, ZoneLayer{.zones = {ChartZone{.name = "Comfort", .color = kGreen,
                                                  .outline = {{20, 0.004f}, {26, 0.004f}, {26, 0.010f}},
                                                  .anchor = {20, 0.004f}}}});
    RecordingCanvas drawn;
    ChartCaches caches;
    DrawScene(drawn, caches, scene);
    // Lays the furniture out on its own, with empty extra arguments, to read the legend's entries
    // and box.
    const FurnitureLayout layout = LayOutFurniture(scene, {}, {});
    ASSERT_TRUE(layout.legend);
    std::vector<std::string> names;
    for (const LegendEntry& e : layout.legend->entries) names.push_back(e.name);
    // Entries follow the layers: the points layer gives Points and Processes, and the zone gives
    // its own name with its own colour.
    EXPECT_EQ(names, (std::vector<std::string>{"Points", "Processes", "Comfort"}));
    EXPECT_EQ(layout.legend->entries[0].color, kPointColor);
    EXPECT_EQ(layout.legend->entries[2].color, kGreen);

    const LabelBox& box = layout.legend->box;
    // No point of the crowd may fall inside the legend's box, taken as half-open on its right and
    // bottom edges.
    for (const OverlayPoint& p : std::get<PointsLayer>(scene.layers[0]).points) {
        const Pixel at = ChartToPixel(scene.window, p.Tdb, p.AH);
        EXPECT_FALSE(at.x >= box.x && at.x < box.x + box.width && at.y >= box.y && at.y < box.y + box.height)
            << p.name;
    }
    // Its rows are drawn: a swatch of each colour.
    for (const Rgb color : {kPointColor, kProcessColor, kGreen}) {
        EXPECT_TRUE(std::any_of(drawn.calls().begin(), drawn.calls().end(), [&](const CanvasCall& call) {
            return call.kind == CanvasCall::Kind::FillRects && call.color == color;
        }));
    }
}

// The window runs 10..30 °C; its top-left corner lies above the saturation curve.
INSTANTIATE_TEST_SUITE_P(Furniture, LegendCorner,
                         ::testing::Values(LegendCase{"crowd_bottom_left", 10.5f, 0.0005f},
                                           LegendCase{"crowd_bottom_right", 26.5f, 0.0005f},
                                           LegendCase{"crowd_top_right", 26.5f, 0.024f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A points layer with no points and no processes yields no legend entries.
TEST(Legend, none_without_layers)
{
    ChartScene scene = FurnishedScene(10, UnitSystem::SI, HumidityRatioShown::PerMass);
    SetLayer(scene, PointsLayer{});
    EXPECT_TRUE(LegendEntries(scene).empty());
}

} // namespace
} // namespace dewvane
