/*
 * Tests how a pointer position on the chart image is read back as an air state, and how read-outs
 * are written as text. StartupWindow rebuilds the 10 to 30 °C window around the start-up state at
 * 101.325 kPa, and At reads the state under one pixel of it with the fitted calculation. The
 * suites check several cases: a column gives its window temperature, rows at or below the
 * zero-humidity line give the least humidity, and points above saturation give saturated air.
 * Positions outside the image read as clamped ones, and every sampled pixel of several windows
 * keeps the property relations. The read-out and pick-summary texts are checked in SI and IP
 * units.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "chart_window.h"
#include "number_text.h"
#include "pointer_state.h"
#include "sig7.h"
#include "test_window.h"

namespace dewvane {
namespace {

using test::WindowAround;

// Centre 20 °C, half-width 10 °C, sea-level pressure; this is the same window the start-up redraw
// makes.
ChartWindow StartupWindow()
{
    return WindowAround(20, 10, 101.325f);
}

AirState At(std::int32_t x, std::int32_t y)
{
    // A missing result is recorded as a failure without stopping the test, and value_or then hands
    // back a default AirState, so the caller's checks fail instead of dereferencing an empty
    // optional.
    const auto p = PointerState(StartupState(), StartupWindow(), x, y, Calculation::Fitted);
    EXPECT_TRUE(p.has_value());
    return p.value_or(AirState{});
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(StartupWindow, MatchesRedrawAtTwentyDegrees)
{
    const ChartWindow w = StartupWindow();
    // Window edges are temperature indices, °C + 40: 10 °C is 50 and 30 °C is 70.
    EXPECT_EQ(w.WinLeft, 50);
    EXPECT_EQ(w.WinRight, 70);
    // 550 plot pixels over 20 °C of window: 550 / 20 = 27.5 pixels per degree.
    EXPECT_EQ(w.XScale, 27.5f);
    // Pixels per kg/kg of humidity ratio; with it, row 0 holds the saturation humidity ratio at 30
    // °C, which is 480 / YScale.
    EXPECT_SIG7(w.YScale, 17644.43);
}

// ---- Temperature of a column ----------------------------------------------------------------

struct ColumnCase {
    // Pixel column the pointer is on.
    std::int32_t x;
    // Dry-bulb temperature the column must read, in °C.
    float tdb;
    // Temperature field the read-out text must start with, after "Current:".
    const char* text;
};

class PointerColumn : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(PointerColumn, ReadsWindowTemperature)
{
    const auto& p = GetParam();
    // Row 352 is the row nearest the start-up state, so every case here lies inside the humid part
    // of the chart.
    const AirState s = At(p.x, 352);
    EXPECT_EQ(s.Tdb, p.tdb);
    // The saturation pressure must follow the column temperature exactly, not the start-up
    // state's.
    EXPECT_EQ(s.Pws, AirProperty(SatPressure, p.tdb, 0, 0));
    // rfind with position 0 only matches at the start, so this is a prefix test on the read-out.
    EXPECT_EQ(ReadoutText(s).rfind(std::string("Current:") + p.text + ",", 0), 0u) << ReadoutText(s);
}

// Right of the plot the temperature stays at the window's right edge.
INSTANTIATE_TEST_SUITE_P(StartupWindow, PointerColumn,
                         ::testing::Values(ColumnCase{0, 10, "Tdb:10.00"},
                                           ColumnCase{275, 20, "Tdb:20.00"},
                                           ColumnCase{550, 30, "Tdb:30.00"},
                                           ColumnCase{560, 30, "Tdb:30.00"},
                                           ColumnCase{576, 30, "Tdb:30.00"}),
                         [](const auto& info) { return "x" + std::to_string(info.param.x); });

// ---- Rows on and below the zero-humidity line -----------------------------------------------

class PointerZeroLine : public ::testing::TestWithParam<std::tuple<std::int32_t, std::int32_t>> {};

TEST_P(PointerZeroLine, ReadsLeastHumidity)
{
    // Each case pairs a column with a row at or below the baseline at 480. Rows 481 to 496 lie
    // under the plot but still inside the 497-row image.
    const auto [x, y] = GetParam();
    const AirState s = At(x, y);
    // Humidity reads as its floor values, not zero: RH 0.001 % and Pw 0.0001 kPa. Both print as
    // 0.00.
    EXPECT_EQ(s.RH, 0.001f);
    EXPECT_EQ(s.Pw, 0.0001f);
    const std::string text = ReadoutText(s);
    EXPECT_TRUE(Contains(text, ",RH:0.00,")) << text;
    EXPECT_TRUE(text.ends_with(",Pw:0.00")) << text;
    // The floor keeps the derived properties finite where zero humidity would not give a usable
    // state.
    EXPECT_TRUE(AllFinite(s));
}

// Three columns (left edge, middle, last image column) times two rows gives six cases, named like
// x275_y496.
INSTANTIATE_TEST_SUITE_P(StartupWindow, PointerZeroLine,
                         ::testing::Combine(::testing::Values(0, 275, 576),
                                            ::testing::Values(480, 496)),
                         [](const auto& info) {
                             return "x" + std::to_string(std::get<0>(info.param)) + "_y" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(PointerState, RowAboveZeroLineUsesOnePixelOfHumidity)
{
    const ChartWindow w = StartupWindow();
    // Row 479 is one pixel above the zero line, the smallest humidity a row above it can hold.
    const AirState s = At(275, 479);
    // One pixel of height in kg/kg: 1 / 17644.43 is about 5.67e-5.
    const float w1 = static_cast<float>(1.0L / w.YScale);
    // The vapour pressure must come from that humidity ratio at the window's pressure, by the same
    // property call.
    EXPECT_EQ(s.Pw, AirProperty(PwFromAH, 101.325f, w1, 0));
    // Allows a relative error of one part in a million between the read-back humidity ratio and
    // the one-pixel value.
    EXPECT_NEAR(s.AH, w1, w1 * 1e-6);
    EXPECT_GT(s.RH, 0.001f);
}

// ---- Above the saturation curve -------------------------------------------------------------

TEST(PointerState, AboveSaturationReadsSaturatedStateAtPointerTemperature)
{
    // Column 0 is 10 °C; the top row holds the saturation humidity ratio of 30 °C.
    const AirState s = At(0, 0);
    // The top row's humidity is far above saturation at 10 °C, so the state is capped onto the
    // saturation curve at the pointer's column.
    EXPECT_EQ(s.Tdb, 10.0f);
    EXPECT_EQ(s.RH, 100.0f);
    EXPECT_EQ(s.Tdp, s.Tdb);
    EXPECT_EQ(s.Twb, s.Tdb);
    EXPECT_EQ(s.Pw, s.Pws);
    // Humidity ratio at saturation, recomputed from the saturation pressure at 10 °C.
    EXPECT_EQ(s.AH, AirProperty(AHFromPw, 101.325f, s.Pws, 0));
    const std::string text = ReadoutText(s);
    EXPECT_TRUE(Contains(text, "RH:100.00,Twb:10.00,Tdp:10.00,")) << text;
}

// ---- Texts ----------------------------------------------------------------------------------

TEST(ReadoutText, StartupState)
{
    // Fixed order and decimals: two for temperatures, RH, Hfg, DOS and Pw; four for AH and SV;
    // three for H.
    EXPECT_EQ(ReadoutText(StartupState()),
              "Current:Tdb:20.00,RH:50.00,Twb:13.79,Tdp:9.15,AH:0.0073,H:38.545,SV:0.8402,"
              "Hfg:2452.60,DOS:49.42,Pw:1.17");
}

TEST(PickSummary, BlankBeforeTheComma)
{
    // Values print with two decimals and a blank before the comma. -40.07273 prints as -40.07, and
    // the RH floor 0.001 prints as 0.00.
    EXPECT_EQ(PickSummary(20, 50), "Graphic: Tdb:20.00 ,RH:50.00");
    EXPECT_EQ(PickSummary(-40.07273f, 0.001f), "Graphic: Tdb:-40.07 ,RH:0.00");
    EXPECT_EQ(PickSummary(30, 100), "Graphic: Tdb:30.00 ,RH:100.00");
}

// 20 °C and 50 % lie between rows at 101.325 kPa: the nearest pixel reads a little less.
TEST(PickSummary, NearestPixelToStartupState)
{
    const ChartWindow w = StartupWindow();
    // 0.007262132 × 17644.43 ≈ 128.14, so the state's row is 480 − 128.14 = 351.86, and rounding
    // gives 352.
    const float rowOfState = static_cast<float>(480.0L - static_cast<long double>(0.007262132f) * w.YScale);
    ASSERT_EQ(std::lround(rowOfState), 352);
    const AirState s = At(275, 352);
    // Row 352 lies 0.14 pixel below the state, so it holds slightly less humidity: RH reads 49.95,
    // not 50.00.
    EXPECT_EQ(PickSummary(s.Tdb, s.RH), "Graphic: Tdb:20.00 ,RH:49.95");
}

// ---- Positions outside the image ------------------------------------------------------------

struct OutsideCase {
    const char* name;
    std::int32_t x, y;       // delivered position
    std::int32_t cx, cy;     // the position it reads as
};

class PointerOutside : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(PointerOutside, ClampedToLeftAndTopEdges)
{
    const auto& p = GetParam();
    // The whole state is compared, so every property of the outside position must match the
    // clamped one.
    EXPECT_EQ(At(p.x, p.y), At(p.cx, p.cy));
}

// Cases use the extreme int32 values to test clamping at the ends of the range. The last case
// shows that a far-right column reads as column 576, the last in the image.
INSTANTIATE_TEST_SUITE_P(
    StartupWindow, PointerOutside,
    ::testing::Values(OutsideCase{"left", -5, 300, 0, 300}, OutsideCase{"above", 100, -7, 100, 0},
                      OutsideCase{"above_left", -3000, -3000, 0, 0},
                      OutsideCase{"far_left_on_zero_line", -2147483647, 490, 0, 490},
                      OutsideCase{"far_above_right", 2147483647, -2147483647, 576, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Every pixel of every window computes ---------------------------------------------------

struct WindowCase {
    const char* name;
    // Atmospheric pressure in kPa, set both on the current state and on the window.
    float patm;
    float tdb;
    // Half-width of the window in °C, as given to WindowAround.
    int halfWidth;
};

class PointerEveryPixel : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PointerEveryPixel, FiniteStateWithinRelations)
{
    const auto& p = GetParam();
    AirState current = StartupState();
    // The pointer state must carry this pressure through unchanged (see the Patm check below).
    current.Patm = p.patm;
    const ChartWindow w = WindowAround(p.tdb, p.halfWidth, p.patm);
    // Every third pixel from −4, so both the image and a strip just left of and above it are
    // sampled.
    for (std::int32_t x = -4; x < kImageWidth; x += 3) {
        for (std::int32_t y = -4; y < kImageHeight; y += 3) {
            const auto s = PointerState(current, w, x, y, Calculation::Fitted);
            ASSERT_TRUE(s.has_value()) << x << "," << y;
            ASSERT_TRUE(AllFinite(*s)) << x << "," << y;
            ASSERT_EQ(s->Patm, p.patm);
            // Each sampled pixel must keep these relations: positive vapour pressure, RH between
            // its floor and 100, and dew point ≤ wet bulb ≤ dry bulb.
            ASSERT_GT(s->Pw, 0.0f) << x << "," << y;
            ASSERT_GE(s->RH, 0.001f) << x << "," << y;
            ASSERT_LE(s->RH, 100.0f) << x << "," << y;
            ASSERT_LE(s->Tdp, s->Twb) << x << "," << y;
            ASSERT_LE(s->Twb, s->Tdb) << x << "," << y;
            // Window edges are indices, so subtracting 40 gives °C. The read temperature never
            // leaves the window, even off the image.
            ASSERT_GE(s->Tdb, w.WinLeft - 40.0f);
            ASSERT_LE(s->Tdb, w.WinRight - 40.0f);
        }
    }
}

// Windows cover both ends of the temperature range, the widest zoom, and both ends of the pressure
// range.
INSTANTIATE_TEST_SUITE_P(
    Windows, PointerEveryPixel,
    ::testing::Values(WindowCase{"startup", 101.325f, 20, 10},
                      WindowCase{"cold_narrow", 101.325f, -38, 5},
                      WindowCase{"hot_narrow", 101.325f, 68, 5},
                      WindowCase{"whole_range", 101.325f, 15, 60},
                      // Just above the saturation pressure at 70 °C, the lowest accepted.
                      WindowCase{"least_pressure_hot",
                                 std::nextafter(AirProperty(SatPressure, 70, 0, 0), 1e9f), 65, 10},
                      WindowCase{"least_pressure_whole",
                                 std::nextafter(AirProperty(SatPressure, 70, 0, 0), 1e9f), 0, 60},
                      WindowCase{"greatest_pressure_cold", kMaxPatm, -40, 5},
                      WindowCase{"greatest_pressure_hot", kMaxPatm, 70, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The IP read-out of the start-up state (20 °C, 50 %, 101.325 kPa): each value is the stored
// float converted, in °F, grains/lb, Btu/lb (0 °F datum), ft³/lb and psia.
TEST(IpReadout, startup_state_reads_in_ip_units_with_grains)
{
    const AirState s = StartupState();
    // IP read-out of the same state; prefix 68.00 is 20 × 1.8 + 32.
    const std::string text = IpReadoutText(s);
    EXPECT_EQ(text.rfind("Current:Tdb:68.00,RH:50.00,", 0), 0u) << text;
    // 7000 grains per pound, so kg/kg times 7000 gives grains per pound of dry air.
    const std::string grains = FormatPrintf("%1.1f", {static_cast<long double>(s.AH) * 7000});
    EXPECT_NE(text.find(",AH:" + grains + "gr,"), std::string::npos) << text;
    // kJ/kg divided by 2.326 is Btu/lb. The added 1.006 × 32 / (2.326 × 1.8) moves the datum from
    // 0 °C to 0 °F.
    const std::string h = FormatPrintf("%1.3f", {static_cast<long double>(s.H) / 2.326L + 1.006L * 32 / (2.326L * 1.8L)});
    EXPECT_NE(text.find(",H:" + h + ","), std::string::npos) << text;
    // The SI forms of both functions must give exactly the plain functions' text.
    EXPECT_EQ(ReadoutTextIn(UnitSystem::SI, s), ReadoutText(s));
    EXPECT_EQ(PickSummaryIn(UnitSystem::SI, 20, 50), PickSummary(20, 50));
    // Only the temperature is converted; RH prints the same in both systems.
    EXPECT_EQ(PickSummaryIn(UnitSystem::IP, 20, 50), "Graphic: Tdb:68.00 ,RH:50.00");
}

} // namespace
} // namespace dewvane
