// The clipping that keeps process lines inside the plot and far lines within reach of QPainter.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "segment_clip.h"

namespace dewvane {
namespace {

// The plot rectangle the cases clip against. Its bottom at 480 sets where throughTwoCorners stops:
// the diagonal from (-128,-128) to (896,896) enters at the corner (0,0) and leaves through the
// bottom at (480,480), before x reaches 550.
constexpr ClipRect kPlot{.left = 0, .top = 0, .right = 550, .bottom = 480};

struct ClipCase {
    const char* name;
    Segment in;
    std::optional<Segment> out;
    // gtest calls PrintTo to show a parameter, so a failing case is reported by its name rather
    // than as raw bytes.
    friend void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }
};

class SegmentClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SegmentClipTest, keeps_the_part_inside_the_rectangle)
{
    const ClipCase& c = GetParam();
    const std::optional<Segment> got = ClipSegment(c.in, kPlot);
    // Asserting first stops the test when one side is empty, so the field checks below never read
    // through an empty optional.
    ASSERT_EQ(got.has_value(), c.out.has_value());
    if (!got) return;
    EXPECT_EQ(got->x0, c.out->x0);
    EXPECT_EQ(got->y0, c.out->y0);
    EXPECT_EQ(got->x1, c.out->x1);
    EXPECT_EQ(got->y1, c.out->y1);
}

// pastACorner runs on the line y = x - 560, so at x = 550 it is still at y = -10 and passes
// outside the corner (550,0) without touching the plot.
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentClipTest,
    ::testing::Values(
        ClipCase{"inside", {10, 20, 300, 400}, Segment{10, 20, 300, 400}},
        ClipCase{"alongTheTopEdge", {0, 0, 550, 0}, Segment{0, 0, 550, 0}},
        ClipCase{"inFromTheLeft", {-10, 100, 10, 100}, Segment{0, 100, 10, 100}},
        ClipCase{"outToTheLeft", {10, 100, -10, 100}, Segment{10, 100, 0, 100}},
        ClipCase{"throughTwoCorners", {-128, -128, 896, 896}, Segment{0, 0, 480, 480}},
        ClipCase{"outThroughTheBottom", {100, 400, 100, 560}, Segment{100, 400, 100, 480}},
        ClipCase{"pastTheRight", {600, 10, 700, 20}, std::nullopt},
        ClipCase{"aboveAndParallel", {10, -5, 100, -5}, std::nullopt},
        ClipCase{"pastACorner", {540, -20, 570, 10}, std::nullopt},
        ClipCase{"pointInside", {5, 5, 5, 5}, Segment{5, 5, 5, 5}},
        ClipCase{"pointOutside", {-5, 5, -5, 5}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
