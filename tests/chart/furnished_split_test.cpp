// A furnished chart drawn in two parts (the part a drag keeps, then the part each drag step
// draws) is the chart drawn whole; the label space's filed lookup answers as a plain scan.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart_scene.h"
#include "furniture_layout.h"
#include "label_placement.h"
#include "recording_canvas.h"
#include "zone_layer.h"

namespace dewvane {
namespace {

// Builds a scene crowded enough to exercise the split: all six families, full furniture and a half
// width of 20. It holds three layers: a comfort zone, 24 points chained by 23 processes, and a
// second zone lying over both.
ChartScene SceneWithLayers(bool showState, bool wetBulb)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.families = Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};
    scene.furniture = FullFurniture(wetBulb, HumidityRatioShown::PerMass);
    scene.showState = showState;
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 20;
    const ChartZone zone{.name = "Comfort", .color = {0, 120, 0},
                         .outline = {{20, 0.004f}, {26, 0.004f}, {26, 0.011f}, {20, 0.011f}},
                         .anchor = {20.5f, 0.0105f}};
    std::vector<OverlayPoint> points;
    std::vector<OverlayProcess> processes;
    for (int i = 0; i < 24; ++i) {
        // Since 7 and 5 share no factor with 24, each index takes its own step. For example, i = 1
        // gives Tdb 15 + 7·0.6 = 19.2 and AH 0.005 + 5·0.0003 = 0.0065. Tdb stays within 15..28.8
        // and AH within 0.005..0.0119.
        points.push_back({.name = "P" + std::to_string(i + 1), .Tdb = 15 + static_cast<float>((i * 7) % 24) * 0.6f,
                          .AH = 0.005f + static_cast<float>((i * 5) % 24) * 0.0003f});
        if (i > 0) processes.push_back({.from = i - 1, .to = i});
    }
    scene.layers = {ZoneLayer{.zones = {zone}}, PointsLayer{.points = points, .processes = processes},
                    ZoneLayer{.zones = {ChartZone{.name = "Over", .color = {200, 0, 0},
                                                  .outline = {{24, 0.007f}, {30, 0.007f}, {27, 0.012f}},
                                                  .anchor = {25, 0.0075f}}}}};
    return scene;
}

struct SplitCase {
    const char* name;
    bool showState;
    bool wetBulb;
};

class FurnishedSplit : public ::testing::TestWithParam<SplitCase> {};

// Tries every split index from 0 to one past the layer count, so 0 to 4 with three layers. Each
// split uses a fresh scene and fresh caches, so nothing carried over from the whole drawing or an
// earlier split can make the parts agree.
TEST_P(FurnishedSplit, both_parts_draw_what_the_whole_draws_at_every_layer)
{
    const SplitCase& c = GetParam();
    ChartScene whole = SceneWithLayers(c.showState, c.wetBulb);
    RecordingCanvas expected;
    ChartCaches wholeCaches;
    DrawScene(expected, wholeCaches, whole);
    for (std::size_t first = 0; first <= whole.layers.size() + 1; ++first) {
        ChartScene scene = SceneWithLayers(c.showState, c.wetBulb);
        RecordingCanvas drawn;
        ChartCaches caches;
        // The under part returns state that the over part consumes by move, so the two must be
        // called in this order on the same canvas and caches.
        FurnishedUnder under = DrawFurnishedUnder(drawn, caches, scene, first);
        const std::size_t underCalls = drawn.calls().size();
        DrawFurnishedOver(drawn, caches, scene, std::move(under));
        EXPECT_EQ(drawn.calls(), expected.calls()) << "split at layer " << first;
        // The part kept holds the chart and the layers under `first`, nothing of the furniture.
        EXPECT_LT(underCalls, expected.calls().size()) << "split at layer " << first;
    }
}

INSTANTIATE_TEST_SUITE_P(Drag, FurnishedSplit,
                         ::testing::Values(SplitCase{"with_state", true, false},
                                           SplitCase{"with_state_and_wet_bulb_lines", true, true},
                                           SplitCase{"without_state", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seed 23 makes the boxes repeat on every run. Widths from -3 to 90 and heights from -3 to 29
// include boxes without area, and one box in twenty lands far away in x.
TEST(LabelSpace, filed_lookup_answers_as_a_scan_of_every_box_taken)
{
    // Boxes of every kind: inside, straddling or beyond the bounds, far away, and without area
    // (which still meet boxes straddling their edge).
    const LabelBox bounds{.x = 0, .y = 0, .width = 577, .height = 497};
    std::mt19937 random(23);
    std::uniform_int_distribution<int> position(-120, 700), size(-3, 90), far(-40000, 40000);
    const auto anyBox = [&] {
        const bool distant = random() % 20 == 0;
        return LabelBox{.x = distant ? far(random) : position(random), .y = position(random),
                        .width = size(random), .height = size(random) % 30};
    };
    for (int round = 0; round < 20; ++round) {
        LabelSpace space(bounds);
        for (int i = 0; i < 60; ++i) {
            // Odd steps take a box unconditionally, while even steps keep it only if TryTake
            // accepts it, so the taken set mixes both routes.
            if (i % 2) space.Take(anyBox());
            else space.TryTake(anyBox());
        }
        for (int q = 0; q < 400; ++q) {
            const LabelBox box = anyBox();
            // The reference answer: a box is free only if it lies inside the bounds and meets none
            // of the boxes Taken() reports. Free must agree on each of 400 queries in each of 20
            // rounds.
            bool free = box.Inside(bounds);
            for (const LabelBox& t : space.Taken()) free = free && !t.Meets(box);
            ASSERT_EQ(space.Free(box), free) << "round " << round << " box " << box.x << "," << box.y << " "
                                             << box.width << "x" << box.height;
        }
    }
}

} // namespace
} // namespace dewvane
