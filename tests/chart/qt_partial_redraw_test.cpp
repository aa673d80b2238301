// A redraw that keeps the chart without the state gives exactly the pixels of a full redraw,
// state after state, at every ratio, whichever of the window's two images it draws into; and
// whatever the kept chart depends on (pressure, families, zoom, units, size) makes it redraw in
// full.
#include <QImage>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_scene.h"
#include "qt_image_canvas.h"
#include "qt_partial_redraw.h"

namespace dewvane {
namespace {

constexpr Families kAllFamilies{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};

AirState StateAt(float tdb, float rh, float patm = 101.325f)
{
    AirState state = StartupState();
    state.Patm = patm;
    DerivePressureChain(state, Calculation::Fitted);
    state.Tdb = tdb;
    state.RH = rh;
    DeriveFromTdbRH(state, Calculation::Fitted);
    return state;
}

ChartScene SceneAt(const AirState& state, int halfWidth, Families families, UnitSystem units = UnitSystem::SI)
{
    ChartScene scene;
    scene.state = state;
    scene.families = families;
    scene.units = units;
    BuildPressureTables(scene.tables, state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = halfWidth;
    return scene;
}

QImage Blank(double ratio)
{
    QImage image(static_cast<int>(std::lround(kImageWidth * ratio)),
                 static_cast<int>(std::lround(kImageHeight * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(0xffffffffu);
    return image;
}

// The scene drawn in full on a blank image, with caches of its own.
QImage FullRedraw(ChartScene scene, double ratio)
{
    QImage image = Blank(ratio);
    ChartCaches caches;
    SpriteCaches sprites;
    QtImageCanvas canvas(image, sprites);
    DrawScene(canvas, caches, scene);
    return image;
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// The window's way of drawing: two images, drawn into in turn, the caches kept throughout.
struct Window {
    explicit Window(double ratio) : images{Blank(ratio), Blank(ratio)} {}

    PartialRedraw::Kind Draw(ChartScene scene)
    {
        std::swap(images[0], images[1]);
        const PartialRedraw::Kind kind = redraw.Draw(images[0], sprites, caches, scene);
        drawn = std::move(scene);
        return kind;
    }
    const QImage& Shown() const { return images[0]; }

    QImage images[2];
    PartialRedraw redraw;
    ChartCaches caches;
    SpriteCaches sprites;
    ChartScene drawn;
};

struct StatesCase {
    std::string name;
    double ratio;
    int halfWidth;
    Families families;
    UnitSystem units;
    bool points; // with a layer of points and processes over the chart
};

class PartialRedrawStates : public testing::TestWithParam<StatesCase> {};

TEST_P(PartialRedrawStates, every_redraw_equals_a_full_redraw)
{
    const StatesCase& c = GetParam();
    // Across the widest window and beyond it, the state moves; at narrower windows the window
    // follows it now and then.
    const std::vector<std::pair<float, float>> states{
        {24, 40}, {24.4f, 41}, {30, 60}, {10, 90}, {-5, 50}, {45, 20}, {24.5f, 40.2f},
        {0, 100}, {69, 100}, {-39, 5}, {55, 10}, {24.9f, 30}, {25.1f, 30}, {25.6f, 35}};
    Window window(c.ratio);
    int partial = 0;
    for (const auto& [tdb, rh] : states) {
        ChartScene scene = SceneAt(StateAt(tdb, rh), c.halfWidth, c.families, c.units);
        if (c.points) {
            SetLayer(scene, PointsLayer{.points = {{.name = "A", .Tdb = 20, .AH = 0.008f},
                                                   {.name = "B", .Tdb = 35, .AH = 0.012f}},
                                        .processes = {{.from = 0, .to = 1}}});
        }
        partial += window.Draw(scene) == PartialRedraw::Kind::Partial;
        const QImage expected = FullRedraw(scene, c.ratio);
        ASSERT_EQ(DifferingPixels(window.Shown(), expected), 0) << "Tdb " << tdb << " RH " << rh;
    }
    // The widest window stays put: from the second redraw on, every one keeps the chart.
    if (c.halfWidth == 60) {
        EXPECT_EQ(partial, static_cast<int>(states.size()) - 1);
    } else {
        EXPECT_GT(partial, 0) << "no redraw kept the chart";
    }
}

INSTANTIATE_TEST_SUITE_P(
    StatesAndScales, PartialRedrawStates,
    testing::Values(StatesCase{"widest_all_families_scale_1", 1, 60, kAllFamilies, UnitSystem::SI, false},
                    StatesCase{"widest_all_families_scale_2", 2, 60, kAllFamilies, UnitSystem::SI, false},
                    StatesCase{"widest_all_families_scale_3_3", 3.3, 60, kAllFamilies, UnitSystem::SI, false},
                    StatesCase{"widest_scale_1_5", 1.5, 60, kAllFamilies, UnitSystem::SI, false},
                    StatesCase{"scale_1_37_painter_labels", 1.37, 60, kAllFamilies, UnitSystem::SI, false},
                    StatesCase{"startup_families_following_window", 1, 10, Families{}, UnitSystem::SI, false},
                    StatesCase{"ip_all_families_scale_2", 2, 30, kAllFamilies, UnitSystem::IP, false},
                    StatesCase{"points_and_processes_scale_1", 1, 60, kAllFamilies, UnitSystem::SI, true},
                    StatesCase{"points_and_processes_scale_2", 2, 20, Families{}, UnitSystem::SI, true}),
    [](const testing::TestParamInfo<StatesCase>& info) { return info.param.name; });

// A change of what the kept chart depends on: the redraw after it is full and shows the change.
struct ChangeCase {
    std::string name;
    void (*change)(ChartScene& scene);
};

class PartialRedrawChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(PartialRedrawChanges, redraw_after_the_change_is_full_and_right)
{
    for (const double ratio : {1.0, 2.0}) {
        Window window(ratio);
        // The window follows the state's whole degrees: these keep it.
        ChartScene scene = SceneAt(StateAt(24.1f, 40), 30, kAllFamilies);
        window.Draw(scene);
        scene.state = StateAt(24.5f, 45);
        window.Draw(scene);
        scene.state = StateAt(24.8f, 50);
        ASSERT_EQ(window.Draw(scene), PartialRedraw::Kind::Partial);

        GetParam().change(scene);
        EXPECT_EQ(window.Draw(scene), PartialRedraw::Kind::Full);
        EXPECT_EQ(DifferingPixels(window.Shown(), FullRedraw(scene, ratio)), 0) << "ratio " << ratio;
        // Kept again from the second redraw of the changed chart on.
        scene.state = StateAt(24.3f, 30, scene.state.Patm);
        window.Draw(scene);
        scene.state = StateAt(24.6f, 35, scene.state.Patm);
        EXPECT_EQ(window.Draw(scene), PartialRedraw::Kind::Partial);
        EXPECT_EQ(DifferingPixels(window.Shown(), FullRedraw(scene, ratio)), 0) << "ratio " << ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WhatTheChartDependsOn, PartialRedrawChanges,
    testing::Values(
        ChangeCase{"pressure", [](ChartScene& s) {
                       s.state = StateAt(24.8f, 50, 80);
                       BuildPressureTables(s.tables, 80, Calculation::Fitted);
                   }},
        ChangeCase{"family_toggled", [](ChartScene& s) { s.families.SV = false; }},
        ChangeCase{"zoom", [](ChartScene& s) { s.window.ZoomHalfWidth = 15; }},
        ChangeCase{"units", [](ChartScene& s) { s.units = UnitSystem::IP; }},
        ChangeCase{"centre_not_followed", [](ChartScene& s) {
                       s.centralize = false;
                       s.window.WinCentre = 10;
                   }}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST(PartialRedraw, an_image_of_another_size_is_drawn_in_full)
{
    PartialRedraw redraw;
    ChartCaches caches;
    SpriteCaches sprites;
    ChartScene scene = SceneAt(StateAt(24, 40), 60, kAllFamilies);
    QImage image = Blank(1);
    redraw.Draw(image, sprites, caches, scene);
    ASSERT_EQ(redraw.Draw(image, sprites, caches, scene), PartialRedraw::Kind::Partial);
    QImage larger = Blank(2);
    EXPECT_EQ(redraw.Draw(larger, sprites, caches, scene), PartialRedraw::Kind::Full);
    EXPECT_EQ(DifferingPixels(larger, FullRedraw(scene, 2)), 0);
}

// An image changed by someone else since its last redraw is drawn over whole.
TEST(PartialRedraw, an_image_painted_over_elsewhere_is_restored_whole)
{
    PartialRedraw redraw;
    ChartCaches caches;
    SpriteCaches sprites;
    ChartScene scene = SceneAt(StateAt(24, 40), 60, kAllFamilies);
    QImage image = Blank(1);
    redraw.Draw(image, sprites, caches, scene);
    redraw.Draw(image, sprites, caches, scene);
    image.fill(0xff00ff00u);
    scene.state = StateAt(30, 50);
    EXPECT_EQ(redraw.Draw(image, sprites, caches, scene), PartialRedraw::Kind::Partial);
    EXPECT_EQ(DifferingPixels(image, FullRedraw(scene, 1)), 0);
}

} // namespace
} // namespace dewvane
