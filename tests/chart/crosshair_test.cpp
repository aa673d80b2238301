#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "crosshair.h"
#include "sig7.h"
#include "test_window.h"

namespace dewvane {
namespace {

constexpr int kUp = -1, kDown = +1, kLeft = -1, kRight = +1;

using test::WindowAround;

ChartWindow WindowAround(const AirState& s, int halfWidth = 10)
{
    return WindowAround(s.Tdb, halfWidth, s.Patm);
}

// Unrounded pixel position of the state in the window.
long double PixelX(const AirState& s, const ChartWindow& w)
{
    return (static_cast<long double>(s.Tdb) + 40 - w.WinLeft) * w.XScale;
}

long double PixelY(const AirState& s, const ChartWindow& w)
{
    return 480.0L - static_cast<long double>(s.AH) * w.YScale;
}

::testing::AssertionResult Usable(const AirState& s)
{
    if (!AllFinite(s)) return ::testing::AssertionFailure() << "a field is not finite";
    if (!(s.Pws > 0 && s.Pw > 0 && s.AH > 0))
        return ::testing::AssertionFailure() << "Pws " << s.Pws << " Pw " << s.Pw << " AH " << s.AH;
    return ::testing::AssertionSuccess();
}

AirState Saturated(float tdb)
{
    AirState s = StartupState();
    s.Tdb = tdb;
    s.RH = 100;
    DeriveFromTdbRH(s, Calculation::Fitted);
    return s;
}

AirState AtDryBulb(float tdb, float rh = 50)
{
    AirState s = StartupState();
    s.Tdb = tdb;
    s.RH = rh;
    DeriveFromTdbRH(s, Calculation::Fitted);
    return s;
}

// The windows these tests step in are those the redraw makes.
class TestWindow : public ::testing::TestWithParam<std::tuple<float, int, float>> {};

TEST_P(TestWindow, EqualsWindowStep)
{
    const auto [tdb, halfWidth, patm] = GetParam();
    ChartTables tables;
    BuildPressureTables(tables, patm, Calculation::Fitted);
    ChartWindow drawn;
    drawn.ZoomHalfWidth = halfWidth;
    ZoomState zoom;
    WindowStep(drawn, zoom, tdb, true, tables);
    const ChartWindow mine = WindowAround(tdb, halfWidth, patm);
    EXPECT_EQ(mine.WinLeft, drawn.WinLeft);
    EXPECT_EQ(mine.WinRight, drawn.WinRight);
    EXPECT_EQ(mine.WinCentre, drawn.WinCentre);
    EXPECT_EQ(mine.XScale, drawn.XScale);
    EXPECT_EQ(mine.YScale, drawn.YScale);
}

std::string WindowName(const ::testing::TestParamInfo<std::tuple<float, int, float>>& info)
{
    std::string name = "Tdb" + std::to_string(static_cast<int>(std::get<0>(info.param) * 10)) +
                       "_hw" + std::to_string(std::get<1>(info.param)) + "_Patm" +
                       std::to_string(static_cast<int>(std::get<2>(info.param)));
    for (char& c : name) {
        if (c == '-') c = 'm';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Windows, TestWindow,
                         ::testing::Combine(::testing::Values(-224.5f, -40, -35.8f, 20, 65.3f, 70),
                                            ::testing::Values(5, 10, 55, 60),
                                            ::testing::Values(101.325f, 10000.0f)),
                         WindowName);

// ---- One step of 2 pixels from the start-up state -------------------------------------------

struct StartupStepCase {
    const char* name;
    bool vertical;
    int direction;
    int pixel;   // the row or column the state lands on
    double tdb;  // T' of a horizontal step, the unchanged dry bulb of a vertical one
    double rh;   // RH'
    const char* summary;
};

class StepFromStartup : public ::testing::TestWithParam<StartupStepCase> {};

TEST_P(StepFromStartup, LandsOnPixelWithSteppedValues)
{
    const auto& p = GetParam();
    const AirState start = StartupState();
    const ChartWindow w = WindowAround(start);
    const auto r = p.vertical ? VerticalStep(start, w, p.direction, 2, Calculation::Fitted)
                              : HorizontalStep(start, w, p.direction, 2, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    const AirState& s = r->state;
    EXPECT_SIG7(s.Tdb, p.tdb);
    EXPECT_SIG7(s.RH, p.rh);
    EXPECT_EQ(r->summary, p.summary);
    const long double at = p.vertical ? PixelY(s, w) : PixelX(s, w);
    EXPECT_NEAR(static_cast<double>(at), p.pixel, 1e-3);
    EXPECT_EQ(s.Patm, start.Patm);
    EXPECT_EQ(s.Pws, AirProperty(SatPressure, s.Tdb, 0, 0));
    if (p.vertical) {
        EXPECT_EQ(s.Tdb, start.Tdb);
    } else {
        // A horizontal step keeps the humidity ratio and so the vapour pressure.
        EXPECT_SIG7(s.Pw, 1.1694);
        EXPECT_SIG7(s.AH, 0.007262132);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Step2, StepFromStartup,
    ::testing::Values(
        StartupStepCase{"up", true, kUp, 349, 20, 51.1043, "Graphic: Tdb:20.00 ,RH:51.10"},
        StartupStepCase{"down", true, kDown, 353, 20, 49.56171, "Graphic: Tdb:20.00 ,RH:49.56"},
        StartupStepCase{"right", false, kRight, 277, 20.07273, 49.77535,
                        "Graphic: Tdb:20.07 ,RH:49.78"},
        StartupStepCase{"left", false, kLeft, 273, 19.92727, 50.22581,
                        "Graphic: Tdb:19.93 ,RH:50.23"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VerticalStep, UpFromStartupDerivesFromSteppedHumidityRatio)
{
    const AirState start = StartupState();
    const ChartWindow w = WindowAround(start);
    EXPECT_SIG7(static_cast<float>((480.0L - 349) / w.YScale), 0.007424438);
    EXPECT_SIG7(static_cast<float>((480.0L - 353) / w.YScale), 0.007197737);
    const auto r = VerticalStep(start, w, kUp, 2, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    EXPECT_SIG7(r->state.AH, 0.007424437);
    EXPECT_SIG7(r->state.Pw, 1.195227);
    EXPECT_SIG7(r->state.Tdp, 9.467202);
    EXPECT_SIG7(r->state.Twb, 13.93976);
}

// ---- Saturation -----------------------------------------------------------------------------

TEST(VerticalStep, UpAtSaturationStaysOnCurve)
{
    const AirState start = Saturated(20);
    const auto r = VerticalStep(start, WindowAround(start), kUp, 2, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->state.RH, 100.0f);
    EXPECT_SIG7(r->state.AH, 0.01469585);
    EXPECT_EQ(r->state.Tdp, 20.0f);
    EXPECT_EQ(r->state.Twb, 20.0f);
    EXPECT_EQ(r->summary, "Graphic: Tdb:20.00 ,RH:100.00");
}

TEST(VerticalStep, UpAcrossCurveStopsOnIt)
{
    const AirState start = AtDryBulb(20, 99.9f);
    const ChartWindow w = WindowAround(start);
    const auto r = VerticalStep(start, w, kUp, 10, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->state, Saturated(20));
}

TEST(HorizontalStep, LeftFromSaturationSlidesDownCurve)
{
    const AirState start = Saturated(20);
    const auto r = HorizontalStep(start, WindowAround(start), kLeft, 2, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    EXPECT_SIG7(r->state.Tdb, 19.92727);
    EXPECT_EQ(r->state.RH, 100.0f);
    EXPECT_EQ(r->state.Pw, r->state.Pws);
    EXPECT_LT(r->state.AH, start.AH);
}

TEST(HorizontalStep, RightFromSaturationKeepsHumidityRatio)
{
    const AirState start = Saturated(20);
    const auto r = HorizontalStep(start, WindowAround(start), kRight, 2, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    EXPECT_LT(r->state.RH, 100.0f);
    EXPECT_SIG7(r->state.AH, start.AH);
    EXPECT_SIG7(r->state.Pw, start.Pw);
}

// ---- The zero-humidity line -----------------------------------------------------------------

TEST(VerticalStep, DownToZeroLineHoldsLeastHumidityThenUpReturns)
{
    AirState s = StartupState();
    const ChartWindow w = WindowAround(s);
    for (int click = 0; click < 20 && s.RH != 0.001f; ++click) {
        const auto r = VerticalStep(s, w, kDown, 10, Calculation::Fitted);
        ASSERT_TRUE(r.has_value());
        s = r->state;
    }
    ASSERT_EQ(s.RH, 0.001f);
    EXPECT_EQ(s.Pw, 0.0001f);
    EXPECT_SIG7(s.AH, 6.138471e-07);
    // 0.011 pixels above the line.
    EXPECT_NEAR(static_cast<double>(PixelY(s, w)), 480 - 0.011, 1e-3);

    const auto down = VerticalStep(s, w, kDown, 2, Calculation::Fitted);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->state, s);
    EXPECT_EQ(down->summary, "Graphic: Tdb:20.00 ,RH:0.00");

    const auto up = VerticalStep(s, w, kUp, 2, Calculation::Fitted);
    ASSERT_TRUE(up.has_value());
    EXPECT_NEAR(static_cast<double>(PixelY(up->state, w)), 477, 1e-3);
    EXPECT_SIG7(up->state.RH, 1.183974);
}

// The row of the line itself counts as the line; the row above reads one pixel of humidity.
TEST(VerticalStep, RowOfZeroLineCountsAsLine)
{
    const AirState start = StartupState();
    const ChartWindow w = WindowAround(start);
    AirState s = start;
    s.AH = static_cast<float>(2.5L / w.YScale); // 477.5: down 2 truncates to 479
    auto r = VerticalStep(s, w, kDown, 2, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    EXPECT_GT(r->state.RH, 0.001f);
    EXPECT_NEAR(static_cast<double>(PixelY(r->state, w)), 479, 1e-3);

    s.AH = static_cast<float>(1.5L / w.YScale); // 478.5: down 2 truncates to 480
    r = VerticalStep(s, w, kDown, 2, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->state.RH, 0.001f);
    EXPECT_EQ(r->state.Pw, 0.0001f);
}

// ---- The window's edges ---------------------------------------------------------------------

TEST(HorizontalStep, RightPastPlotGivesWindowRightEdge)
{
    const ChartWindow startupWindow = WindowAround(StartupState());
    const AirState nearEdge = AtDryBulb(29.99f);
    const auto r = HorizontalStep(nearEdge, startupWindow, kRight, 2, Calculation::Fitted); // x = 551
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->state.Tdb, 30.0f);

    const AirState hot = AtDryBulb(70);
    const ChartWindow hotWindow = WindowAround(hot);
    ASSERT_EQ(hotWindow.WinRight, 110);
    ASSERT_EQ(std::trunc(PixelX(hot, hotWindow) + 2), 552);
    const auto h = HorizontalStep(hot, hotWindow, kRight, 2, Calculation::Fitted);
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->state.Tdb, 70.0f);
    EXPECT_EQ(h->summary.substr(0, 19), "Graphic: Tdb:70.00 ");
}

TEST(HorizontalStep, LeftOfMinusFortyTruncatesTowardZero)
{
    AirState s = AtDryBulb(-40);
    const ChartWindow w = WindowAround(s);
    ASSERT_EQ(w.WinLeft, 0);
    ASSERT_EQ(w.WinRight, 20);
    ASSERT_EQ(w.XScale, 27.5f);

    auto r = HorizontalStep(s, w, kLeft, 2, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(static_cast<double>(PixelX(r->state, w)), -2, 1e-3);
    EXPECT_SIG7(r->state.Tdb, -40.07273);
    EXPECT_EQ(r->summary.substr(0, 19), "Graphic: Tdb:-40.07");
    s = r->state;

    r = HorizontalStep(s, WindowAround(s), kLeft, 2, Calculation::Fitted);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(static_cast<double>(PixelX(r->state, w)), -3, 1e-3);
    EXPECT_SIG7(r->state.Tdb, -40.10909);
}

// ---- Repeated steps from the start-up state -------------------------------------------------

struct RepeatCase {
    const char* name;
    bool vertical;
    int direction;
    int step;
    int clicks;
};

class RepeatedSteps : public ::testing::TestWithParam<RepeatCase> {};

// Each click moves the state to a whole pixel of the window it was made in: the unrounded
// position plus the step, truncated toward zero. Only the stored value, rounded to float, may
// lie a hair off that pixel. The right edge of the window, saturation and the zero-humidity
// line stop a click instead.
TEST_P(RepeatedSteps, EachClickLandsOnTruncatedPixel)
{
    constexpr long double kRounding = 2e-3L; // pixels
    const auto& p = GetParam();
    AirState s = StartupState();
    for (int click = 0; click < p.clicks; ++click) {
        SCOPED_TRACE("click " + std::to_string(click + 1) + " from Tdb " + std::to_string(s.Tdb) +
                     " AH " + std::to_string(s.AH));
        const ChartWindow w = WindowAround(s);
        const long double before = p.vertical ? PixelY(s, w) : PixelX(s, w);
        const auto r = p.vertical ? VerticalStep(s, w, p.direction, p.step, Calculation::Fitted)
                                  : HorizontalStep(s, w, p.direction, p.step, Calculation::Fitted);
        ASSERT_TRUE(r.has_value());
        const AirState& n = r->state;
        ASSERT_TRUE(Usable(n));
        const long double after = p.vertical ? PixelY(n, w) : PixelX(n, w);
        const long double stepped = before + p.direction * p.step;

        if (p.vertical && n.RH == 100.0f) {
            // Stopped on the saturation curve at the same dry bulb.
            EXPECT_EQ(n, Saturated(s.Tdb));
        } else if (p.vertical && std::trunc(stepped) >= 480) {
            EXPECT_EQ(n.RH, 0.001f);
            EXPECT_EQ(n.Pw, 0.0001f);
        } else if (!p.vertical && std::trunc(stepped) > 550) {
            EXPECT_EQ(n.Tdb, static_cast<float>(w.WinRight - 40));
        } else {
            EXPECT_NEAR(static_cast<double>(after), std::round(static_cast<double>(after)),
                        static_cast<double>(kRounding));
            if (stepped >= 0) { // truncation rounds down
                EXPECT_GT(after, stepped - 1 - kRounding);
                EXPECT_LE(after, stepped + kRounding);
            } else { // left of the window truncation rounds up
                EXPECT_GE(after, stepped - kRounding);
                EXPECT_LT(after, stepped + 1 + kRounding);
            }
        }
        if (p.vertical) {
            EXPECT_EQ(n.Tdb, s.Tdb);
        } else if (n.RH < 100) {
            // The humidity ratio does not move, except down the saturation curve.
            EXPECT_SIG7(n.AH, s.AH);
        }
        s = n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FromStartup, RepeatedSteps,
    ::testing::Values(RepeatCase{"up_by_2_to_saturation", true, kUp, 2, 80},
                      RepeatCase{"up_by_7", true, kUp, 7, 30},
                      RepeatCase{"down_by_2_past_zero_line", true, kDown, 2, 70},
                      RepeatCase{"down_by_9", true, kDown, 9, 20},
                      RepeatCase{"right_by_2", false, kRight, 2, 300},
                      // Reaches 70 °C, then stays at the right edge of the window.
                      RepeatCase{"right_by_10_to_70", false, kRight, 10, 160},
                      RepeatCase{"left_by_2", false, kLeft, 2, 300},
                      // Past -40 °C the state leaves the window on the left.
                      RepeatCase{"left_by_10_past_minus_40", false, kLeft, 10, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// T' is stored as a float, which here lies a hair left of its column (276.999998 for 277), so
// the next click of 2 truncates to the column after it: repeated right clicks of 2 from the
// start-up state move 2 pixels, then 1 pixel each.
TEST(RepeatedSteps, RightByTwoAdvancesOneColumnAfterFirst)
{
    AirState s = StartupState();
    const ChartWindow w = WindowAround(s);
    const int columns[] = {277, 278, 279, 280};
    for (int column : columns) {
        ASSERT_EQ(WindowAround(s).WinLeft, w.WinLeft);
        const auto r = HorizontalStep(s, w, kRight, 2, Calculation::Fitted);
        ASSERT_TRUE(r.has_value());
        s = r->state;
        EXPECT_NEAR(static_cast<double>(PixelX(s, w)), column, 1e-3);
        EXPECT_LT(PixelX(s, w), column);
    }
}

TEST(RepeatedSteps, RightStepsStopAtSeventyDegrees)
{
    AirState s = StartupState();
    for (int click = 0; click < 200; ++click) {
        const auto r = HorizontalStep(s, WindowAround(s), kRight, 10, Calculation::Fitted);
        ASSERT_TRUE(r.has_value());
        s = r->state;
    }
    EXPECT_EQ(s.Tdb, 70.0f);
}

// ---- Far left: the state runs out of vapour -------------------------------------------------

struct FarLeftCase {
    const char* name;
    int step;
    int halfWidth;
    float rh;
};

class LeftUntilRefused : public ::testing::TestWithParam<FarLeftCase> {};

// Left steps have no bound, but a step that would leave no vapour (a zero saturation pressure,
// vapour pressure or humidity ratio) is refused as a whole: the state keeps its last usable
// value and no step ever throws.
TEST_P(LeftUntilRefused, LastStateStaysUsable)
{
    const auto& p = GetParam();
    AirState s = AtDryBulb(-40, p.rh);
    int clicks = 0;
    for (; clicks < 100000; ++clicks) {
        std::optional<StepResult> r;
        EXPECT_NO_THROW(r = HorizontalStep(s, WindowAround(s, p.halfWidth), kLeft, p.step, Calculation::Fitted));
        if (!r) break;
        ASSERT_TRUE(Usable(r->state)) << "after " << clicks << " clicks";
        ASSERT_LT(r->state.Tdb, s.Tdb);
        s = r->state;
    }
    EXPECT_LT(clicks, 100000) << "never refused";
    EXPECT_LT(s.Tdb, -100.0f);
    EXPECT_TRUE(Usable(s));
    // Refused again, and the refusal changes nothing.
    EXPECT_FALSE(HorizontalStep(s, WindowAround(s, p.halfWidth), kLeft, p.step, Calculation::Fitted).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    MinusForty, LeftUntilRefused,
    ::testing::Values(FarLeftCase{"widest_window_step_10_saturated", 10, 60, 100},
                      FarLeftCase{"widest_window_step_2_half_saturated", 2, 60, 50},
                      FarLeftCase{"startup_width_step_3_half_saturated", 3, 10, 50},
                      FarLeftCase{"narrow_window_step_10_dry", 10, 5, 0.001f}),
    [](const auto& info) { return std::string(info.param.name); });

// Left of the window truncation toward zero moves a click of 1 by at most one column, and the
// stored temperature, rounded to float, may lie a hair right of its column: -40.6 is held as
// -40.5999985, column -2.9999924 at XScale 5, and a click of 1 truncates -3.9999924 to -3, the
// same column. Clicks of 1 then leave the state where it is.
TEST(HorizontalStep, LeftByOneStallsLeftOfWidestWindow)
{
    AirState s = AtDryBulb(-40);
    const ChartWindow w = WindowAround(s, 60);
    ASSERT_EQ(w.XScale, 5.0f);
    for (double expected : {-40.2, -40.4, -40.6, -40.6, -40.6}) {
        const auto r = HorizontalStep(s, w, kLeft, 1, Calculation::Fitted);
        ASSERT_TRUE(r.has_value());
        EXPECT_SIG7(r->state.Tdb, expected);
        s = r->state;
    }
}

// ---- Random steps ---------------------------------------------------------------------------

TEST(RandomSteps, NeverThrowAndKeepStateUsable)
{
    std::mt19937 rng(7321);
    const float pressures[] = {101.325f, 60.0f, 500.0f, 10000.0f,
                               std::nextafter(AirProperty(SatPressure, 70, 0, 0), 1e9f)};
    int refused = 0, taken = 0;
    for (int round = 0; round < 30; ++round) {
        AirState s = StartupState();
        s.Patm = pressures[rng() % std::size(pressures)];
        s.Tdb = static_cast<float>(static_cast<int>(rng() % 1101) - 400) / 10.0f;
        s.RH = (rng() % 4 == 0) ? 100.0f : static_cast<float>(rng() % 10001) / 100.0f;
        if (s.RH == 0) s.RH = 0.001f;
        DeriveFromTdbRH(s, Calculation::Fitted);
        ChartWindow w = WindowAround(s, 5 * (1 + static_cast<int>(rng() % 12)));
        for (int i = 0; i < 200; ++i) {
            // Mostly "Centralize" on; sometimes the window stays where it was.
            if (rng() % 4 != 0) w = WindowAround(s, 5 * (1 + static_cast<int>(rng() % 12)));
            const bool vertical = rng() % 2 == 0;
            const int direction = rng() % 2 == 0 ? -1 : 1;
            const int step = 1 + static_cast<int>(rng() % 10);
            std::optional<StepResult> r;
            ASSERT_NO_THROW(r = vertical ? VerticalStep(s, w, direction, step, Calculation::Fitted)
                                         : HorizontalStep(s, w, direction, step, Calculation::Fitted));
            if (!r) {
                ++refused;
                continue;
            }
            ++taken;
            ASSERT_TRUE(Usable(r->state))
                << (vertical ? "vertical " : "horizontal ") << direction << " by " << step
                << " from Tdb " << s.Tdb << " AH " << s.AH << " Patm " << s.Patm;
            ASSERT_EQ(r->state.Patm, s.Patm);
            ASSERT_GT(r->state.RH, 0.0f);
            ASSERT_LE(r->state.RH, 100.0f);
            ASSERT_LE(r->state.Tdp, r->state.Twb);
            ASSERT_LE(r->state.Twb, r->state.Tdb);
            ASSERT_EQ(r->summary.rfind("Graphic: Tdb:", 0), 0u);
            s = r->state;
        }
    }
    EXPECT_GT(taken, 5000);
    (void)refused;
}

} // namespace
} // namespace dewvane
