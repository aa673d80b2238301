// The points and processes drawn over the chart, call by call.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart_window.h"
#include "overlay.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

using Call = CanvasCall;

// The square marker at (x, y): two nested one-pixel outlines, 7 and 5 px wide.
std::vector<Call> Marker(int x, int y)
{
    std::vector<Call> calls;
    for (int r : {3, 2}) {
        calls.insert(calls.end(), {Call::MoveTo(x - r, y - r), Call::LineTo(x + r, y - r),
                                   Call::LineTo(x + r, y + r), Call::LineTo(x - r, y + r),
                                   Call::LineTo(x - r, y - r)});
    }
    return calls;
}

template <typename... Parts>
std::vector<Call> Concat(const Parts&... parts)
{
    std::vector<Call> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

// 0..20 °C across the plot, 27.5 px/°C, and 25600 px per kg/kg: the humidity ratios below are
// powers of two, so every pixel is exact.
ChartWindow Window0To20()
{
    ChartWindow w;
    w.ZoomHalfWidth = 10;
    w.WinCentre = 10;
    w.WinLeft = 40;
    w.WinRight = 60;
    w.XScale = 27.5f;
    w.YScale = 25600.0f;
    return w;
}

constexpr float kW280 = 0.0078125f;  // y = 480 − 200
constexpr float kW380 = 0.00390625f; // y = 480 − 100

std::vector<Call> Draw(const std::vector<OverlayPoint>& points,
                       const std::vector<OverlayProcess>& processes)
{
    RecordingCanvas canvas;
    DrawOverlay(canvas, Window0To20(), points, processes);
    return canvas.calls();
}

TEST(Overlay, draws_processes_with_arrows_then_named_square_markers)
{
    const std::vector<OverlayPoint> points{
        {.name = "P1", .Tdb = 10, .AH = kW280},  // (275, 280)
        {.name = "P2", .Tdb = 14, .AH = kW280},  // (385, 280)
        {.name = "P3", .Tdb = 14, .AH = kW380},  // (385, 380)
        {.name = "OA", .Tdb = 25, .AH = kW280},  // (687, 280): right of the window
    };
    const std::vector<OverlayProcess> processes{
        {.from = 0, .to = 1}, {.from = 1, .to = 2}, {.from = 0, .to = 3},
        {.from = 2, .to = 2}, {.from = 0, .to = 9}, // neither is drawn
    };
    const std::vector<Call> processCalls{
        Call::PenWidth(1), Call::PenColor(kProcessColor),
        // Rightward: the tip stops 4 px short of P2, the head 8 px long and 4 px to each side.
        Call::MoveTo(275, 280), Call::LineTo(381, 280),
        Call::MoveTo(373, 284), Call::LineTo(381, 280), Call::LineTo(373, 276),
        // Downward.
        Call::MoveTo(385, 280), Call::LineTo(385, 376),
        Call::MoveTo(381, 368), Call::LineTo(385, 376), Call::LineTo(389, 368),
        // To a point outside: clipped at the plot's right edge, no head.
        Call::MoveTo(275, 280), Call::LineTo(550, 280),
        Call::PenColor(kPointColor),
    };
    const std::vector<Call> expected =
        Concat(processCalls, Marker(275, 280), std::vector{Call::TextOut(281, 273, "P1")},
               Marker(385, 280), std::vector{Call::TextOut(391, 273, "P2")},
               Marker(385, 380), std::vector{Call::TextOut(391, 373, "P3")});
    EXPECT_EQ(Draw(points, processes), expected);
}

TEST(Overlay, draws_nothing_without_points)
{
    EXPECT_TRUE(Draw({}, {}).empty());
    EXPECT_TRUE(Draw({}, {{.from = 0, .to = 1}}).empty());
}

struct EdgeCase {
    std::string name;
    float tdb, ah;
    bool drawn;
};

class OverlayMarkerTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(OverlayMarkerTest, markers_outside_the_window_are_left_out)
{
    const EdgeCase& c = GetParam();
    const std::vector<Call> calls = Draw({{.name = "P", .Tdb = c.tdb, .AH = c.ah}}, {});
    const std::size_t pen = 2; // width and colour
    ASSERT_EQ(calls.size(), c.drawn ? pen + 11 : pen);
    if (c.drawn) {
        EXPECT_EQ(calls.back().kind, Call::Kind::TextOut);
        EXPECT_EQ(calls.back().text, "P");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, OverlayMarkerTest,
    ::testing::Values(EdgeCase{.name = "LeftOfWindow", .tdb = -1, .ah = kW280,
                               .drawn = false},   // x = -27
                      EdgeCase{.name = "RightOfWindow", .tdb = 21, .ah = kW280,
                               .drawn = false},  // x = 577
                      EdgeCase{.name = "AboveThePlot", .tdb = 10, .ah = 0.03125f,
                               .drawn = false}, // y = -320
                      EdgeCase{.name = "BottomLeftCorner", .tdb = 0, .ah = 0,
                               .drawn = true},     // (0, 480)
                      EdgeCase{.name = "TopRightCorner", .tdb = 20, .ah = 0.01875f,
                               .drawn = true}), // (550, 0)
    [](const auto& info) { return info.param.name; });

TEST(Overlay, lines_are_clipped_to_the_plot_at_both_ends)
{
    const std::vector<OverlayPoint> points{
        {.name = "W", .Tdb = -5, .AH = kW280},      // (-137, 280)
        {.name = "E", .Tdb = 25, .AH = kW280},      // (687, 280)
        {.name = "HighW", .Tdb = -5, .AH = 0.03125f}, // (-137, -320)
        {.name = "HighE", .Tdb = 25, .AH = 0.03125f}, // (687, -320)
    };
    const std::vector<Call> expected{
        Call::PenWidth(1), Call::PenColor(kProcessColor),
        Call::MoveTo(0, 280), Call::LineTo(550, 280),
        // The line above the plot draws nothing, as no marker does.
        Call::PenColor(kPointColor),
    };
    EXPECT_EQ(Draw(points, {{.from = 0, .to = 1}, {.from = 2, .to = 3}}), expected);
}

} // namespace
} // namespace dewvane
