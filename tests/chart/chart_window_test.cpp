/*
 * Checks how the chart maps temperatures and humidity ratios to a 550 × 480 pixel plot. Trunc
 * turns long doubles into int32 toward zero, saturating at the int32 limits and throwing on NaN.
 * WindowStep turns a half-width and a centre into a span of table columns within 0..110, with
 * XScale = 550 / (2 × half-width) and YScale = 480 / W_sat at the right edge. The zoom handlers
 * only change the half-width in steps of 5 and set the button flags; the next WindowStep re-places
 * the window and disables zoom-out when the span no longer fits. The pixel mappings go both ways
 * between chart values and truncated pixels, without clamping.
 */
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "errors.h"
#include "sig7.h"

namespace dewvane {
namespace {

constexpr float kPatm = 101.325f;

// Built once, on first use, and then shared read-only by every test in this file.
const ChartTables& Tables101()
{
    static const ChartTables tables = [] {
        ChartTables t;
        BuildPressureTables(t, kPatm, Calculation::Fitted);
        return t;
    }();
    return tables;
}

// --- Truncation toward zero ------------------------------------------------------------------

struct TruncCase {
    const char* name;
    long double value;
    std::int32_t expected;
    friend void PrintTo(const TruncCase& c, std::ostream* os) { *os << c.name; }
};

class TruncTest : public ::testing::TestWithParam<TruncCase> {};

TEST_P(TruncTest, truncates_toward_zero_and_clamps_to_int32)
{
    EXPECT_EQ(Trunc(GetParam().value), GetParam().expected);
}

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Halves truncate rather than round (2.5 gives 2, -3.5 gives -3), tiny values give 0, and anything
// past the int32 range, infinities included, saturates at the nearest limit.
INSTANTIATE_TEST_SUITE_P(
    Values, TruncTest,
    ::testing::Values(TruncCase{"plus12_9", 12.9L, 12}, TruncCase{"minus0_7", -0.7L, 0},
                      TruncCase{"minus12_9", -12.9L, -12}, TruncCase{"plus19_9", 19.9L, 19},
                      TruncCase{"minus0_5", -0.5L, 0}, TruncCase{"exactly550", 550.0L, 550},
                      TruncCase{"int32Max", 2147483647.0L, kIntMax},
                      TruncCase{"justAboveInt32Max", 2147483647.9L, kIntMax},
                      TruncCase{"int32Min", -2147483648.0L, kIntMin},
                      TruncCase{"justBelowInt32Min", -2147483648.9L, kIntMin},
                      TruncCase{"plus1e20", 1e20L, kIntMax}, TruncCase{"minus1e20", -1e20L, kIntMin},
                      TruncCase{"justBelow3", 3.0L - 0x1p-62L, 2},
                      TruncCase{"justAboveMinus3", -3.0L + 0x1p-62L, -2},
                      TruncCase{"plus2_5", 2.5L, 2}, TruncCase{"plus3_5", 3.5L, 3},
                      TruncCase{"minus2_5", -2.5L, -2}, TruncCase{"minus3_5", -3.5L, -3},
                      TruncCase{"tinyPositive", 1e-30L, 0}, TruncCase{"tinyNegative", -1e-30L, 0},
                      TruncCase{"nearInt32Max", 2147483646.5L, 2147483646},
                      TruncCase{"nearInt32Min", -2147483647.5L, -2147483647},
                      TruncCase{"plusInfinity", std::numeric_limits<long double>::infinity(), kIntMax},
                      TruncCase{"minusInfinity", -std::numeric_limits<long double>::infinity(),
                                kIntMin}),
    [](const auto& info) { return std::string(info.param.name); });

// Truncation does not depend on the rounding mode the processor is left in.
TEST(Trunc, every_rounding_mode_truncates_toward_zero)
{
    // Includes values near the ties, just under 0.5, and near the int32 bounds, where a conversion
    // that rounded instead of truncating would give a different answer in some mode.
    const long double values[] = {12.9L, -12.9L, 2.5L, -2.5L, 0.4999999999999999999L, -0.7L, 550.0L,
                                  2147483646.9L, -2147483647.9L};
    const std::int32_t expected[] = {12, -12, 2, -2, 0, 0, 550, 2147483646, -2147483647};
    // The mode is saved so it can be put back after the loop for the tests that follow.
    const int saved = std::fegetround();
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (std::size_t i = 0; i < std::size(values); ++i)
            EXPECT_EQ(Trunc(values[i]), expected[i]) << "mode " << mode << ", value " << i;
    }
    std::fesetround(saved);
}

TEST(Trunc, not_a_number_is_an_invalid_operation)
{
    // NaN has no integer value, so Trunc reports it as a FloatFault.
    EXPECT_THROW(Trunc(std::numeric_limits<long double>::quiet_NaN()), FloatFault);
}

// --- Window step -----------------------------------------------------------------------------

struct WindowCase {
    const char* name;
    float tdb;         // °C
    int halfWidth;     // °C
    bool centralize;
    int centreBefore;  // °C, kept when centring is off
    int winLeft;       // TemperatureIndex
    int winRight;      // TemperatureIndex
    int winCentre;     // °C
    float xScale;      // pixels per °C
    bool canZoomOut;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

class WindowStepTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowStepTest, places_the_window_and_sets_the_scales)
{
    const WindowCase& c = GetParam();
    ChartWindow window;
    window.ZoomHalfWidth = c.halfWidth;
    window.WinCentre = c.centreBefore;
    ZoomState zoom;
    WindowStep(window, zoom, c.tdb, c.centralize, Tables101());

    // WindowStep never changes the half-width, even when it clamps the span.
    EXPECT_EQ(window.ZoomHalfWidth, c.halfWidth);
    EXPECT_EQ(window.WinLeft, c.winLeft);
    EXPECT_EQ(window.WinRight, c.winRight);
    EXPECT_EQ(window.WinCentre, c.winCentre);
    EXPECT_EQ(window.XScale, c.xScale);
    EXPECT_EQ(zoom.canZoomOut, c.canZoomOut);
    EXPECT_TRUE(zoom.canZoomIn); // nothing in the window step enables or disables it
    // The top of the plot is the saturation humidity ratio at the right edge.
    const long double top = Tables101().RhCurveW[10][c.winRight];
    // The 480-pixel height divided by the top humidity ratio, formed in long double and then
    // rounded to float.
    EXPECT_EQ(window.YScale, static_cast<float>(480.0L / top));
}

// Worked numbers: at 20 °C with half-width 10 the centre is column 60, the span 50..70, and XScale
// 550 / 20 = 27.5. 65.3 truncates to 65, column 105; the right edge 115 is past 110, so the span
// slides to 90..110. Half-width 60 spans 120 columns, so it is clamped to 0..110 and zoom-out is
// disabled. With centring off, centre 1000 is kept while the span slides to 80..110.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowStepTest,
    ::testing::Values(
        WindowCase{"startup_20C_half10", 20, 10, true, 0, 50, 70, 20, 27.5f, true},
        WindowCase{"tdb19_9_truncates_to_19", 19.9f, 10, true, 0, 49, 69, 19, 27.5f, true},
        WindowCase{"tdbMinus0_5_truncates_to_0", -0.5f, 10, true, 7, 30, 50, 0, 27.5f, true},
        WindowCase{"tdb65_3_pushed_left_from_70", 65.3f, 10, true, 0, 90, 110, 65, 27.5f, true},
        WindowCase{"tdbMinus35_8_pushed_right_from_minus40", -35.8f, 10, true, 0, 0, 20, -35,
                   27.5f, true},
        WindowCase{"half5_scale55", 20, 5, true, 0, 55, 65, 20, 55.0f, true},
        WindowCase{"half55_tdb15_whole_range_unclamped", 15, 55, true, 0, 0, 110, 15, 5.0f, true},
        WindowCase{"half60_centre20_disables_zoom_out", 20, 60, true, 0, 0, 110, 20, 5.0f, false},
        WindowCase{"half60_centreMinus40_disables_zoom_out", -40, 60, true, 0, 0, 110, -40, 5.0f,
                   false},
        WindowCase{"half60_centre70_disables_zoom_out", 70, 60, true, 0, 0, 110, 70, 5.0f, false},
        WindowCase{"centralize_off_keeps_centre", 60, 10, false, 20, 50, 70, 20, 27.5f, true},
        WindowCase{"centralize_off_far_centre_is_clamped", 20, 15, false, 1000, 80, 110, 1000,
                   550.0f / 30, true},
        WindowCase{"half30_centre0", 0.7f, 30, true, 0, 10, 70, 0, 550.0f / 60, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowStep, startup_window_has_the_documented_scales)
{
    ChartWindow window;
    window.ZoomHalfWidth = 10;
    ZoomState zoom;
    WindowStep(window, zoom, 20, true, Tables101());
    EXPECT_EQ(window.XScale, 27.5f);
    // 480 / 0.0272 gives about 17644.43 pixels per unit of humidity ratio.
    EXPECT_NEAR(window.YScale, 17644.43, 0.01);
    EXPECT_NEAR(480 / window.YScale, 0.0272, 0.0001); // saturation humidity ratio at 30 °C
}

// --- Zoom zoom ----------------------------------------------------------------------------

TEST(Zoom, zoom_in_down_to_5_disables_zoom_in_and_enables_zoom_out)
{
    ChartWindow window;
    window.ZoomHalfWidth = 10;
    ZoomState zoom{true, false};
    // Steps down by 5, from 10 to the minimum of 5.
    ZoomIn(window, zoom);
    EXPECT_EQ(window.ZoomHalfWidth, 5);
    EXPECT_FALSE(zoom.canZoomIn);
    EXPECT_TRUE(zoom.canZoomOut);
    // Once disabled the button cannot be clicked; the handler itself never goes below 5.
    ZoomIn(window, zoom);
    EXPECT_EQ(window.ZoomHalfWidth, 5);
}

TEST(Zoom, zoom_out_from_5_enables_zoom_in)
{
    ChartWindow window;
    window.ZoomHalfWidth = 5;
    ZoomState zoom{false, true};
    ZoomOut(window, zoom);
    EXPECT_EQ(window.ZoomHalfWidth, 10);
    EXPECT_TRUE(zoom.canZoomIn);
}

TEST(Zoom, zoom_out_to_60_is_disabled_by_the_redraw_and_zoom_in_enables_it_again)
{
    ChartWindow window;
    window.ZoomHalfWidth = 10;
    ZoomState zoom;
    // Nine steps of 5 take 10 to 55. A span of 110 columns still fits, so each redraw leaves
    // zoom-out enabled.
    for (int i = 0; i < 9; ++i) {
        ZoomOut(window, zoom);
        WindowStep(window, zoom, 20, true, Tables101());
        EXPECT_TRUE(zoom.canZoomOut) << "half-width " << window.ZoomHalfWidth;
    }
    EXPECT_EQ(window.ZoomHalfWidth, 55);
    // At 60 the span would be 120 columns. The redraw disables zoom-out, not ZoomOut itself.
    ZoomOut(window, zoom);
    WindowStep(window, zoom, 20, true, Tables101());
    EXPECT_EQ(window.ZoomHalfWidth, 60);
    EXPECT_FALSE(zoom.canZoomOut);
    ZoomIn(window, zoom);
    EXPECT_EQ(window.ZoomHalfWidth, 55);
    EXPECT_TRUE(zoom.canZoomOut);
    EXPECT_TRUE(zoom.canZoomIn);
}

TEST(Zoom, reset_button_restores_half_width_10_and_centres_even_without_centring)
{
    ChartWindow window;
    window.ZoomHalfWidth = 60;
    window.WinCentre = -30;
    ZoomState zoom{false, false};
    // The centre is truncated toward zero, so -12.7 gives -12.
    ResetZoomAndCentre(window, zoom, -12.7f);
    EXPECT_EQ(window.ZoomHalfWidth, 10);
    EXPECT_EQ(window.WinCentre, -12);
    EXPECT_TRUE(zoom.canZoomIn);
    EXPECT_TRUE(zoom.canZoomOut);
    // Centring is off, so tdb 40 is ignored and the centre stays at -12, column 28: span 18..38.
    WindowStep(window, zoom, 40, false, Tables101());
    EXPECT_EQ(window.WinLeft, 18);
    EXPECT_EQ(window.WinRight, 38);
}

// --- Pixel mapping ---------------------------------------------------------------------------

ChartWindow StartupWindow()
{
    // Start-up window: 10..30 °C, columns 50..70.
    ChartWindow window;
    window.ZoomHalfWidth = 10;
    ZoomState zoom;
    WindowStep(window, zoom, 20, true, Tables101());
    return window;
}

struct ToPixelCase {
    const char* name;
    float tempC;
    float w;
    std::int32_t x;
    std::int32_t y;
    friend void PrintTo(const ToPixelCase& c, std::ostream* os) { *os << c.name; }
};

class ChartToPixelTest : public ::testing::TestWithParam<ToPixelCase> {};

TEST_P(ChartToPixelTest, truncates_toward_zero_without_clamping)
{
    const ToPixelCase& c = GetParam();
    // x = trunc((T - left) × XScale) and y = trunc(480 - W × YScale). For example, 9.7 °C gives
    // -8.25, so -8; 9.98 °C gives -0.55, so 0; W 0.0544 gives 480 - 959.9, so -479.
    const Pixel p = ChartToPixel(StartupWindow(), c.tempC, c.w);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
}

// Start-up window: 10..30 °C, XScale 27.5, YScale 480 / W_sat(30 °C).
INSTANTIATE_TEST_SUITE_P(
    StartupWindow, ChartToPixelTest,
    ::testing::Values(ToPixelCase{"left_edge_dry", 10, 0, 0, 480},
                      ToPixelCase{"right_edge_dry", 30, 0, 550, 480},
                      ToPixelCase{"centre", 20, 0, 275, 480},
                      ToPixelCase{"0_02C_left_of_edge_is_x0", 9.98f, 0, 0, 480},
                      ToPixelCase{"0_3C_left_of_edge_is_minus8", 9.7f, 0, -8, 480},
                      ToPixelCase{"far_right_unclamped", 70, 0, 1650, 480},
                      ToPixelCase{"far_left_unclamped", -40, 0, -1375, 480},
                      ToPixelCase{"above_top_negative_y", 20, 0.0544f, 275, -479}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PixelMapping, startup_state_maps_to_its_documented_pixel)
{
    const ChartWindow window = StartupWindow();
    // 20 °C, AH 0.007262132: y = trunc(480 - 0.007262132 * 17644.43) = trunc(351.86).
    const Pixel p = ChartToPixel(window, 20, 0.007262132f);
    EXPECT_EQ(p.x, 275);
    EXPECT_EQ(p.y, 351);
    // IndexToPixelX takes a table column (60 is 20 °C), and HumidityToPixelY gives the y part
    // alone.
    EXPECT_EQ(IndexToPixelX(window, 60.0f), 275);
    EXPECT_EQ(HumidityToPixelY(window, 0.007262132f), 351);
}

TEST(PixelMapping, corners_of_the_plot_map_to_the_window_edges)
{
    const ChartWindow window = StartupWindow();
    // Pixel (0, 0) is the top-left corner: the left-edge temperature and the plot-top humidity
    // ratio.
    const ChartPoint topLeft = PixelToChart(window, 0, 0);
    EXPECT_EQ(topLeft.tdb, 10.0f);
    EXPECT_SIG7(topLeft.w, Tables101().RhCurveW[10][70]);
    const ChartPoint bottomRight = PixelToChart(window, 550, 480);
    EXPECT_EQ(bottomRight.tdb, 30.0f);
    EXPECT_EQ(bottomRight.w, 0.0f);
}

struct WindowAt {
    const char* name;
    float tdb;
    int halfWidth;
    friend void PrintTo(const WindowAt& c, std::ostream* os) { *os << c.name; }
};

class RoundTripTest : public ::testing::TestWithParam<WindowAt> {};

// PixelToChart inverts the unrounded ChartToPixel: a pixel maps back onto itself, up to the
// one pixel that the float rounding of the chart value can cost under truncation (a value
// rounded a hair below the pixel truncates to the one before).
TEST_P(RoundTripTest, pixel_to_chart_and_back_stays_on_the_pixel)
{
    ChartWindow window;
    window.ZoomHalfWidth = GetParam().halfWidth;
    ZoomState zoom;
    WindowStep(window, zoom, GetParam().tdb, true, Tables101());
    // A grid with steps of 5 pixels across and 8 down, covering the whole plot including its
    // edges.
    for (int x = 0; x <= 550; x += 5) {
        for (int y = 0; y <= 480; y += 8) {
            const ChartPoint c = PixelToChart(window, x, y);
            const Pixel p = ChartToPixel(window, c.tdb, c.w);
            ASSERT_LE(p.x, x) << x << "," << y;
            ASSERT_LE(p.y, y) << x << "," << y;
            ASSERT_GE(p.x, x - 1);
            ASSERT_GE(p.y, y - 1);
        }
    }
}

TEST_P(RoundTripTest, chart_to_pixel_and_back_lands_within_one_pixel)
{
    ChartWindow window;
    window.ZoomHalfWidth = GetParam().halfWidth;
    ZoomState zoom;
    WindowStep(window, zoom, GetParam().tdb, true, Tables101());
    const float left = static_cast<float>(window.WinLeft - 40);
    const float top = Tables101().RhCurveW[10][window.WinRight];
    for (int i = 0; i <= 40; ++i) {
        // 41 points on the diagonal from the bottom-left corner to the top-right one, in chart
        // units.
        const float t = left + static_cast<float>(i) * (window.WinRight - window.WinLeft) / 40;
        const float w = top * static_cast<float>(i) / 40;
        const Pixel p = ChartToPixel(window, t, w);
        const ChartPoint back = PixelToChart(window, p.x, p.y);
        // Going back from a truncated pixel can lose up to one pixel, which is 1 / XScale in
        // degrees and 1 / YScale in humidity ratio.
        EXPECT_LE(std::fabs(back.tdb - t), 1.0001f / window.XScale);
        EXPECT_LE(std::fabs(back.w - w), 1.0001f / window.YScale);
    }
}

// Covers the start-up window, windows slid against either end, and the whole range.
INSTANTIATE_TEST_SUITE_P(Windows, RoundTripTest,
                         ::testing::Values(WindowAt{"startup_20C_half10", 20, 10},
                                           WindowAt{"cold_minus35C_half5", -35, 5},
                                           WindowAt{"hot_65C_half15", 65, 15},
                                           WindowAt{"whole_range_half60", 0, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
