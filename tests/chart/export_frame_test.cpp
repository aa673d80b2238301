// The frames of an export: a fitted window holds every point, zone outline and shown data
// record inside the plot with a margin, a typed range is shown whole, and what cannot be framed
// is refused by name.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_scene.h"
#include "errors.h"
#include "export_frame.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

// Every export test starts from this scene: the startup state, the chosen units, a half width of
// 10 and fitted tables built at the state's own pressure, so a frame reads its saturation values
// from tables that match the scene it frames.
ChartScene BaseScene(UnitSystem units = UnitSystem::SI)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.units = units;
    scene.window.ZoomHalfWidth = 10;
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    return scene;
}

// Turns positions into a points layer named P1, P2 and so on, chained by processes from each point
// to the next. Two positions give P1, P2 and one process from 0 to 1; a single position gives no
// process at all.
PointsLayer Points(std::vector<ChartPoint> at)
{
    PointsLayer layer;
    for (std::size_t i = 0; i < at.size(); ++i)
        layer.points.push_back({.name = "P" + std::to_string(i + 1), .Tdb = at[i].tdb, .AH = at[i].w});
    for (std::size_t i = 1; i < at.size(); ++i)
        layer.processes.push_back({.from = static_cast<int>(i - 1), .to = static_cast<int>(i)});
    return layer;
}

// Wraps one outline as a zone named Z, anchored on its first corner, so the outline must hold at
// least one corner.
ZoneLayer Zone(std::vector<ChartPoint> outline)
{
    return ZoneLayer{.zones = {{.name = "Z", .color = kGreen, .outline = outline, .anchor = outline[0]}}};
}

// Records in January and July; the layer shows July only unless `all`.
DataLayer Data(std::vector<DataRecord> records, bool all)
{
    // The records sit behind a shared pointer to a const vector, so copies of the layer share
    // them. An empty filter leaves every record shown.
    DataLayer layer{.name = "weather",
                    .records = std::make_shared<const std::vector<DataRecord>>(std::move(records)),
                    .filter = {},
                    .style = DataStyle::Dots,
                    .color = kTeal};
    // Sets the single month bit 1u << 6 (64), the one-month filter the comment above names; the
    // January records then drop out of both the drawing and the fit.
    if (!all) layer.filter.months = 1u << 6;
    return layer;
}

// Records differ only in position and month. Day and hour are fixed, so the month filter is the
// only thing that tells two records apart.
DataRecord Record(float tdb, float w, int month)
{
    DataRecord r{.tdb = tdb, .w = w, .time = {}};
    r.time.year = 2021;
    r.time.month = static_cast<std::uint8_t>(month);
    r.time.day = 1;
    r.time.hour = 12;
    return r;
}

struct FitCase {
    const char* name;
    UnitSystem units;
    std::vector<ChartLayer> layers;
    std::vector<ChartPoint> inside;  // must lie inside the plot, off its edges
    std::vector<ChartPoint> outside; // left out of the fit (filtered records)
    // Upper bound on the fitted half width, in the same units as ZoomHalfWidth.
    int widestHalf;                  // the fit is no wider than this
};

class FitFrames : public ::testing::TestWithParam<FitCase> {};

// Frames the case's layers with a fit, checks the window bounds, then checks where each listed
// point lands in the window the drawing leaves behind.
TEST_P(FitFrames, every_item_lies_inside_the_plot_with_a_margin)
{
    const FitCase& c = GetParam();
    ChartScene scene = BaseScene(c.units);
    scene.layers = c.layers;
    scene = FramedScene(scene, {.kind = FrameKind::Fit, .range = {}});
    EXPECT_FALSE(scene.centralize);
    // The fit must lie between the global minimum kFrameHalfWidthMin and the case's bound. The
    // one-point case sets both to the minimum, so there the fit must equal it exactly.
    EXPECT_LE(scene.window.ZoomHalfWidth, c.widestHalf);
    EXPECT_GE(scene.window.ZoomHalfWidth, kFrameHalfWidthMin);

    // The window the drawing makes, not the one the frame asked for.
    RecordingCanvas canvas;
    ChartCaches caches;
    DrawScene(canvas, caches, scene);
    // Inside points must land strictly right of 0, strictly left of kPlotWidth and strictly below
    // row 0, while y may equal kPlotHeight.
    for (const ChartPoint& p : c.inside) {
        const Pixel at = ChartToPixel(scene.window, p.tdb, p.w);
        EXPECT_GT(at.x, 0) << p.tdb << " " << p.w;
        EXPECT_LT(at.x, kPlotWidth) << p.tdb << " " << p.w;
        EXPECT_GT(at.y, 0) << p.tdb << " " << p.w;
        EXPECT_LE(at.y, kPlotHeight) << p.tdb << " " << p.w;
    }
    // Filtered records need only fall off one side: a January record at -20 °C must lie left or
    // right of a window fitted to the July records at 28 and 31 °C.
    for (const ChartPoint& p : c.outside) {
        const Pixel at = ChartToPixel(scene.window, p.tdb, p.w);
        EXPECT_TRUE(at.x < 0 || at.x > kPlotWidth) << p.tdb;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, FitFrames,
    ::testing::Values(
        FitCase{.name = "points_only",
                .units = UnitSystem::SI,
                .layers = {Points({{-12, 0.001f}, {35, 0.012f}})},
                .inside = {{-12, 0.001f}, {35, 0.012f}},
                .outside = {},
                .widestHalf = 27},
        FitCase{.name = "one_point_gets_the_narrowest_window",
                .units = UnitSystem::SI,
                .layers = {Points({{22.5f, 0.009f}})},
                .inside = {{22.5f, 0.009f}},
                .outside = {},
                .widestHalf = kFrameHalfWidthMin},
        FitCase{.name = "points_near_saturation",
                .units = UnitSystem::SI,
                .layers = {Points({{20, 0.0147f}, {22, 0.016f}})},
                .inside = {{20, 0.0147f}, {22, 0.016f}},
                .outside = {},
                .widestHalf = 8},
        FitCase{.name = "a_zone",
                .units = UnitSystem::SI,
                .layers = {Points({{24, 0.008f}}), Zone({{-5, 0.002f}, {10, 0.002f}, {10, 0.006f}, {-5, 0.002f}})},
                .inside = {{24, 0.008f}, {-5, 0.002f}, {10, 0.006f}},
                .outside = {},
                .widestHalf = 18},
        FitCase{.name = "a_data_layer_shows_its_filtered_records",
                .units = UnitSystem::SI,
                .layers = {Data({Record(28, 0.014f, 7), Record(31, 0.010f, 7), Record(-20, 0.0005f, 1)}, false)},
                .inside = {{28, 0.014f}, {31, 0.010f}},
                .outside = {{-20, 0.0005f}},
                .widestHalf = 10},
        FitCase{.name = "a_data_layer_with_every_month",
                .units = UnitSystem::SI,
                .layers = {Data({Record(28, 0.014f, 7), Record(-20, 0.0005f, 1)}, true)},
                .inside = {{28, 0.014f}, {-20, 0.0005f}},
                .outside = {},
                .widestHalf = 27},
        FitCase{.name = "ip",
                .units = UnitSystem::IP,
                .layers = {Points({{0, 0.002f}, {30, 0.012f}}), Zone({{20, 0.004f}, {26, 0.004f}, {26, 0.011f}})},
                .inside = {{0, 0.002f}, {30, 0.012f}, {26, 0.011f}},
                .outside = {},
                .widestHalf = 18},
        FitCase{.name = "at_the_hot_end_of_the_chart",
                .units = UnitSystem::SI,
                .layers = {Points({{60, 0.02f}, {69.5f, 0.01f}})},
                .inside = {{60, 0.02f}, {69.5f, 0.01f}},
                .outside = {},
                .widestHalf = 7}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// A points layer and a zone layer that are both empty count as nothing to fit. FitFrame must throw
// a DewvaneError with exactly this message; returning normally fails the test.
TEST(FitFrame, a_scene_with_nothing_over_the_chart_is_refused)
{
    ChartScene scene = BaseScene();
    scene.layers = {PointsLayer{}, ZoneLayer{}};
    try {
        (void)FitFrame(scene);
        FAIL() << "no error";
    } catch (const DewvaneError& e) {
        EXPECT_STREQ(e.what(), "Nothing to fit: the chart shows no points, processes, zones or data.");
    }
}

// Frames a typed range of 12.5 to 31 °C up to 0.03 kg/kg, then checks the window and tables the
// drawing leaves.
TEST(RangeFrame, the_typed_range_is_shown_whole_with_its_humidity_ratio)
{
    ChartScene scene = BaseScene();
    scene = FramedScene(scene, {.kind = FrameKind::Range, .range = {.tdbMin = 12.5f, .tdbMax = 31, .wMax = 0.03f}});
    RecordingCanvas canvas;
    ChartCaches caches;
    DrawScene(canvas, caches, scene);
    // Window edges are table indices, and subtracting kIndexOffset gives degrees, so a range
    // starting at 12.5 needs the left edge at 12 or lower.
    EXPECT_LE(scene.window.WinLeft - kIndexOffset, 12);
    EXPECT_GE(scene.window.WinRight - kIndexOffset, 31);
    // The top of the plot is the saturation at the right edge: it reaches 0.03 kg/kg.
    EXPECT_GE(scene.tables.RhCurveW[10][scene.window.WinRight], 0.03f);
    // Together the two checks make WinRight the first column whose saturation row reaches 0.03.
    // The right edge can therefore move past 31 °C until the asked humidity ratio fits.
    EXPECT_LT(scene.tables.RhCurveW[10][scene.window.WinRight - 1], 0.03f);
}

struct RangeError {
    const char* name;
    TypedRange range;
    UnitSystem units;
    const char* message;
};

class RangeErrors : public ::testing::TestWithParam<RangeError> {};

// Calls RangeFrame on the tables directly with the case's units, so the message is checked without
// drawing. A range that is accepted fails the test.
TEST_P(RangeErrors, are_named)
{
    const ChartScene scene = BaseScene();
    try {
        (void)RangeFrame(scene.tables, GetParam().range, GetParam().units);
        FAIL() << "no error";
    } catch (const DewvaneError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// NaN compares false with everything. The not_a_number case requires it to be reported as a
// missing number, not as an empty or off-chart range.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Equal and reversed bounds share one message. The left case lies wholly below -40 °C, the IP
// case's message is given in °F, and 0.5 exceeds saturation at the chart's top of 70 °C.
INSTANTIATE_TEST_SUITE_P(
    Typed, RangeErrors,
    ::testing::Values(
        RangeError{"min_equals_max", {.tdbMin = 20, .tdbMax = 20, .wMax = 0.01f}, UnitSystem::SI,
                   "The range is empty: the lowest dry bulb must be below the highest."},
        RangeError{"min_above_max", {.tdbMin = 30, .tdbMax = 10, .wMax = 0.01f}, UnitSystem::SI,
                   "The range is empty: the lowest dry bulb must be below the highest."},
        RangeError{"no_humidity", {.tdbMin = 10, .tdbMax = 30, .wMax = 0}, UnitSystem::SI,
                   "The range is empty: the highest humidity ratio must be above 0."},
        RangeError{"not_a_number", {.tdbMin = kNaN, .tdbMax = 30, .wMax = 0.01f}, UnitSystem::SI,
                   "The range needs three numbers: the lowest and highest dry bulb and the highest humidity ratio."},
        RangeError{"left_of_the_chart", {.tdbMin = -60, .tdbMax = -45, .wMax = 0.001f}, UnitSystem::SI,
                   "The dry-bulb range lies outside the chart's -40 to 70 °C."},
        RangeError{"right_of_the_chart_ip", {.tdbMin = 75, .tdbMax = 90, .wMax = 0.01f}, UnitSystem::IP,
                   "The dry-bulb range lies outside the chart's -40 to 158 °F."},
        RangeError{"above_saturation_at_70", {.tdbMin = 10, .tdbMax = 30, .wMax = 0.5f}, UnitSystem::SI,
                   "The highest humidity ratio lies above saturation at 70 °C, the chart's top."}),
    [](const ::testing::TestParamInfo<RangeError>& info) { return std::string(info.param.name); });

// The state's crosshair, its markers and their labels are left out; the chart and the points
// are drawn as with the state.
TEST(SceneWithoutState, draws_no_state_markers_or_labels)
{
    ChartScene scene = BaseScene();
    scene.layers = {Points({{15, 0.006f}, {25, 0.01f}})};
    // Draws a copy, so the shared scene keeps showState set, as the last check confirms. Returns
    // the calls the canvas recorded.
    const auto draw = [&scene](bool state) {
        ChartScene copy = scene;
        copy.showState = state;
        RecordingCanvas canvas;
        ChartCaches caches;
        DrawScene(canvas, caches, copy);
        return canvas.calls();
    };
    const auto count = [](const std::vector<CanvasCall>& calls, auto&& match) {
        return std::count_if(calls.begin(), calls.end(), match);
    };
    // Matches the state's three read-out labels; a scene with the state draws each of them once.
    const auto stateText = [](const CanvasCall& c) {
        return c.kind == CanvasCall::Kind::TextOut && (c.text == "Tdb" || c.text == "Tdp" || c.text == "Twb");
    };
    const auto ellipse = [](const CanvasCall& c) { return c.kind == CanvasCall::Kind::Ellipse; };
    const auto pointName = [](const CanvasCall& c) { return c.kind == CanvasCall::Kind::TextOut && c.text == "P2"; };
    const std::vector<CanvasCall> with = draw(true), without = draw(false);
    EXPECT_EQ(count(with, stateText), 3);
    EXPECT_EQ(count(without, stateText), 0);
    // The state's three markers go; the points' markers stay.
    EXPECT_EQ(count(with, ellipse) - count(without, ellipse), 3);
    EXPECT_EQ(count(without, pointName), 1);
    // Lines of the state become moves: every line drawn without the state is drawn with it.
    EXPECT_LT(count(without, [](const CanvasCall& c) { return c.kind == CanvasCall::Kind::LineTo; }),
              count(with, [](const CanvasCall& c) { return c.kind == CanvasCall::Kind::LineTo; }));
    EXPECT_TRUE(scene.showState);
}

} // namespace
} // namespace dewvane
