// A room's load line painted: through the room state and its supply air, in its own colour,
// labelled with the sensible heat ratio; a scene without rooms paints as before.
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_scene.h"
#include "qt_image_canvas.h"
#include "recording_canvas.h"
#include "room_layer.h"
#include "room_load.h"

namespace dewvane {
namespace {

// Plain white image at device pixel ratio 1, so a chart pixel from ChartToPixel is also the
// image's pixel index.
QImage Blank()
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

struct RoomCase {
    const char* name;
    UnitSystem units;
    Calculation calc;
    // Room air as dry bulb and relative humidity.
    float roomTdb, roomRh;         // °C, %
    RoomLoads loads;               // kW
    float supplyTdb;               // °C
    int halfWidth;                 // °C of the window
};

class RoomLine : public ::testing::TestWithParam<RoomCase> {
protected:
    // Fills `room` and `supply` so the tests can check the drawing against those exact states; the
    // T and RH families are turned off.
    ChartScene SceneWithRoom(AirState& room, AirState& supply) const
    {
        const RoomCase& c = GetParam();
        ChartScene scene;
        scene.state = StartupState();
        scene.families = Families{.T = false, .RH = false};
        scene.units = c.units;
        BuildPressureTables(scene.tables, scene.state.Patm, c.calc);
        scene.window.ZoomHalfWidth = c.halfWidth;
        // Starting from the scene's state keeps the room at the same pressure as the tables; only
        // Tdb and RH are replaced, then the rest is derived from them.
        room = scene.state;
        room.Tdb = c.roomTdb;
        room.RH = c.roomRh;
        DeriveFromTdbRH(room, c.calc);
        // The supply air at the case's dry bulb that meets the room's loads; it is the one supply
        // state the room line is built from.
        supply = SupplyForDryBulb(room, c.loads, c.supplyTdb, c.calc).state;
        scene.layers = {RoomLayer{.rooms = {RoomLineOf(room, c.loads, std::vector<AirState>{supply}, c.calc)}}};
        return scene;
    }
};

TEST_P(RoomLine, passes_through_the_room_state_and_its_supply_air)
{
    AirState room, supply;
    ChartScene scene = SceneWithRoom(room, supply);
    QImage image = Blank();
    {
        ChartCaches caches;
        QtImageCanvas canvas(image);
        DrawScene(canvas, caches, scene);
    }
    // The room colour as the QRgb value the canvas writes into the image.
    const QRgb line = qRgb(kRoomLineColor.r, kRoomLineColor.g, kRoomLineColor.b);
    for (const AirState* s : {&room, &supply}) {
        const Pixel at = ChartToPixel(scene.window, s->Tdb, s->AH);
        // Each state must map inside the plot, or the pixel read below would be meaningless; the
        // line must then cover that exact pixel.
        ASSERT_TRUE(at.x >= 0 && at.x < kPlotWidth && at.y >= 0 && at.y < kPlotHeight);
        EXPECT_EQ(image.pixel(at.x, at.y), line) << "at " << at.x << ", " << at.y;
    }
}

TEST_P(RoomLine, stays_in_the_plot_and_is_labelled_with_its_ratio)
{
    AirState room, supply;
    ChartScene scene = SceneWithRoom(room, supply);
    RecordingCanvas canvas;
    ChartCaches caches;
    DrawScene(canvas, caches, scene);
    bool inRoomColour = false;
    int segments = 0;
    std::vector<std::string> labels;
    for (const CanvasCall& call : canvas.calls()) {
        // Tracks whether the last pen colour set is the room colour; only calls made while it
        // holds are counted.
        if (call.kind == CanvasCall::Kind::PenColor) inRoomColour = call.color == kRoomLineColor;
        if (inRoomColour && (call.kind == CanvasCall::Kind::MoveTo || call.kind == CanvasCall::Kind::LineTo)) {
            // Only LineTo calls add a segment, so more than one means at least two segments were
            // drawn.
            segments += call.kind == CanvasCall::Kind::LineTo;
            EXPECT_TRUE(call.a >= 0 && call.a <= kPlotWidth && call.b >= 0 && call.b <= kPlotHeight)
                << ToString(call);
        }
        if (inRoomColour && call.kind == CanvasCall::Kind::TextOut) labels.push_back(call.text);
    }
    EXPECT_GT(segments, 1);
    const RoomLoads& l = GetParam().loads;
    char expected[32];
    // The label is sensible over total load to two places: 10 and 2.5 kW give 10 / 12.5 = "SHR
    // 0.80"; the heating case's -5 and 1 give -5 / -4 = "SHR 1.25". Exactly one label may be drawn
    // in the room colour.
    std::snprintf(expected, sizeof expected, "SHR %.2f", static_cast<double>(l.sensible / (l.sensible + l.latent)));
    EXPECT_EQ(labels, std::vector<std::string>{expected});
}

// Cooling with both calculations, an IP humid room, and heating where sensible load is negative
// and supply is warmer than the room.
INSTANTIATE_TEST_SUITE_P(
    RoomLayer, RoomLine,
    ::testing::Values(
        RoomCase{"si_fitted_cooling", UnitSystem::SI, Calculation::Fitted, 24, 50,
                 {.sensible = 10, .latent = 2.5f}, 14, 15},
        RoomCase{"si_exact_cooling", UnitSystem::SI, Calculation::Exact, 24, 50,
                 {.sensible = 10, .latent = 2.5f}, 14, 15},
        RoomCase{"ip_fitted_humid_room", UnitSystem::IP, Calculation::Fitted, 26, 60,
                 {.sensible = 6, .latent = 4}, 16, 20},
        RoomCase{"si_heating_with_latent_gain", UnitSystem::SI, Calculation::Fitted, 21, 40,
                 {.sensible = -5, .latent = 1}, 30, 20}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

TEST(RoomLayer, a_scene_whose_room_layer_has_no_rooms_paints_as_one_without_it)
{
    ChartScene scene;
    scene.state = StartupState();
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 10;
    QImage without = Blank();
    {
        ChartCaches caches;
        QtImageCanvas canvas(without);
        DrawScene(canvas, caches, scene);
    }
    // A room layer holding no rooms must change no pixel; each drawing starts with fresh caches,
    // so nothing kept from the first can mask a difference.
    scene.layers = {RoomLayer{}};
    QImage with = Blank();
    {
        ChartCaches caches;
        QtImageCanvas canvas(with);
        DrawScene(canvas, caches, scene);
    }
    EXPECT_EQ(with, without);
}

TEST(RoomLayer, a_room_without_a_sensible_load_has_no_line)
{
    AirState room = StartupState();
    // Even without supply states, zero sensible load yields an empty line.
    EXPECT_TRUE(RoomLineOf(room, {.sensible = 0, .latent = 3}, {}, Calculation::Fitted).line.empty());
}

} // namespace
} // namespace dewvane
