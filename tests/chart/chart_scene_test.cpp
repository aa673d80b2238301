// A scene drawn whole: the chart, then its layers in order in the window the chart was just
// drawn in.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart_scene.h"
#include "overlay.h"
#include "psy_chart.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

PointsLayer TwoPoints(const std::string& first, const std::string& second)
{
    return PointsLayer{.points = {{.name = first, .Tdb = 18, .AH = 0.006f},
                                  {.name = second, .Tdb = 26, .AH = 0.011f}},
                       .processes = {{.from = 0, .to = 1}}};
}

struct LayersCase {
    const char* name;
    std::vector<ChartLayer> layers;
};

class SceneLayers : public ::testing::TestWithParam<LayersCase> {};

TEST_P(SceneLayers, chart_then_each_layer_in_order)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.families = Families{.T = true, .RH = true, .H = true};
    scene.layers = GetParam().layers;
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 15;

    // The same chart drawn by hand, with the overlays in the window its step made.
    ChartTables tables = scene.tables;
    ChartWindow window = scene.window;
    ZoomState zoom = scene.zoom;
    RecordingCanvas expected;
    ChartCaches expectedCaches;
    PsyChart(expected, expectedCaches, tables, window, zoom, scene.state, true, scene.families);
    for (const ChartLayer& layer : GetParam().layers) {
        const PointsLayer& points = std::get<PointsLayer>(layer);
        if (!points.points.empty()) DrawOverlay(expected, window, points.points, points.processes);
    }

    RecordingCanvas drawn;
    ChartCaches caches;
    DrawScene(drawn, caches, scene);
    EXPECT_EQ(drawn.calls(), expected.calls());
    // The drawing leaves its window in the scene, as a redraw leaves it in the window.
    EXPECT_EQ(scene.window.WinLeft, window.WinLeft);
    EXPECT_EQ(scene.window.YScale, window.YScale);
}

INSTANTIATE_TEST_SUITE_P(
    Scene, SceneLayers,
    ::testing::Values(LayersCase{"no_layers", {}},
                      LayersCase{"points_layer_without_points", {PointsLayer{}}},
                      LayersCase{"one_points_layer", {TwoPoints("A", "B")}},
                      LayersCase{"two_layers_first_below", {TwoPoints("A", "B"), TwoPoints("C", "D")}}),
    [](const ::testing::TestParamInfo<LayersCase>& info) { return std::string(info.param.name); });

TEST(Scene, set_layer_replaces_the_layer_of_its_kind)
{
    ChartScene scene;
    SetLayer(scene, TwoPoints("A", "B"));
    SetLayer(scene, TwoPoints("C", "D"));
    ASSERT_EQ(scene.layers.size(), 1u);
    EXPECT_EQ(std::get<PointsLayer>(scene.layers[0]).points[0].name, "C");
}

} // namespace
} // namespace dewvane
