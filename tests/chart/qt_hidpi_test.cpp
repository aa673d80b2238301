// The chart painted at device pixel ratio 2 (high-density screens) follows the same drawing
// calls, in chart pixels, as the chart at ratio 1: every segment the renderer draws shows at
// twice its chart coordinates.
#include <string>
#include <vector>

#include <QImage>
#include <gtest/gtest.h>

#include "air_state.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

// All four edges are inclusive.
struct Box {
    int x1, y1, x2, y2;
    bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Each call starts from its own tables, window, zoom and caches, so both ratios begin from what
// the recording run began from.
QImage Paint(const AirState& state, const Families& families, int halfWidth, int ratio)
{
    QImage image(kImageWidth * ratio, kImageHeight * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    ChartTables tables;
    BuildPressureTables(tables, state.Patm, Calculation::Fitted);
    ChartWindow window;
    window.ZoomHalfWidth = halfWidth;
    ZoomState zoom;
    ChartCaches caches;
    QtImageCanvas canvas(image);
    PsyChart(canvas, caches, tables, window, zoom, state, true, families);
    return image;
}

// True when any pixel of the (2 × radius + 1) square around (x, y), cut to the image, is not pure
// white.
bool InkNear(const QImage& image, int x, int y, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
            if (image.pixel(px, py) != qRgb(255, 255, 255)) return true;
        }
    return false;
}

struct HiDpiCase {
    std::string name;
    float tdb, rh;
    int halfWidth;
};

class HiDpiChart : public ::testing::TestWithParam<HiDpiCase> {};

TEST_P(HiDpiChart, EverySegmentShowsAtTwiceItsChartCoordinates)
{
    const auto& p = GetParam();
    AirState state = StartupState();
    state.Tdb = p.tdb;
    state.RH = p.rh;
    DeriveFromTdbRH(state, Calculation::Fitted);
    const Families all{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};

    RecordingCanvas recording;
    {
        ChartTables tables;
        BuildPressureTables(tables, state.Patm, Calculation::Fitted);
        ChartWindow window;
        window.ZoomHalfWidth = p.halfWidth;
        ZoomState zoom;
        ChartCaches caches;
        PsyChart(recording, caches, tables, window, zoom, state, true, all);
    }
    const QImage single = Paint(state, all, p.halfWidth, 1);
    const QImage twice = Paint(state, all, p.halfWidth, 2);
    ASSERT_EQ(twice.size(), QSize(2 * kImageWidth, 2 * kImageHeight));

    // Text is painted on an opaque white box that may hide a line below it.
    std::vector<Box> labels;
    // Each label's box is estimated as 7 pixels per character and 16 rows, plus one pixel round
    // it, e.g. "100" at (a, b) covers a-1 to a+22 and b-1 to b+15.
    for (const CanvasCall& c : recording.calls())
        if (c.kind == CanvasCall::Kind::TextOut)
            labels.push_back({c.a - 1, c.b - 1, c.a + 7 * static_cast<int>(c.text.size()) + 1,
                              c.b + 15});

    int checked = 0;
    int cx = 0, cy = 0;
    // MoveTo and LineTo are walked with the current point: each LineTo draws from (cx, cy) to its
    // own point, which then becomes the current point.
    for (const CanvasCall& c : recording.calls()) {
        if (c.kind == CanvasCall::Kind::MoveTo) {
            cx = c.a, cy = c.b;
        } else if (c.kind == CanvasCall::Kind::LineTo) {
            const int mx = (cx + c.a) / 2, my = (cy + c.b) / 2;
            // Segments under 6 pixels, counted as |dx| + |dy|, are skipped.
            const bool longEnough = std::abs(c.a - cx) + std::abs(c.b - cy) >= 6;
            // The 2-pixel margin keeps the midpoint clear of the image's border.
            const bool inside = mx >= 2 && my >= 2 && mx < kImageWidth - 2 && my < kImageHeight - 2;
            bool hidden = false;
            for (const Box& b : labels) hidden = hidden || b.Contains(mx, my);
            if (longEnough && inside && !hidden) {
                ++checked;
                EXPECT_TRUE(InkNear(single, mx, my, 1)) << "ratio 1, segment to " << c;
                // The larger radius at ratio 2 lets the doubled midpoint miss the line's device
                // pixels by up to three.
                EXPECT_TRUE(InkNear(twice, 2 * mx, 2 * my, 3)) << "ratio 2, segment to " << c;
            }
            cx = c.a, cy = c.b;
        }
    }
    // More than 20 segments must pass the filters, so the checks are not vacuous.
    EXPECT_GT(checked, 20);
}

// The startup window, the widest one, and a cold dry and a hot saturated state.
INSTANTIATE_TEST_SUITE_P(
    States, HiDpiChart,
    ::testing::Values(HiDpiCase{"startup_window", 20, 50, 10},
                      HiDpiCase{"widest_window", 20, 50, 60},
                      HiDpiCase{"cold_dry", -30, 10, 15},
                      HiDpiCase{"hot_saturated", 60, 100, 10}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace dewvane
