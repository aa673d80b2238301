// Every window, at every accepted pressure, for states at the corners of what the program can
// reach, with every family on: no redraw may fault and every table entry read stays finite.
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "psy_chart.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

struct SweepState {
    const char* name;
    float tdb; // °C
    float rh;  // %
    bool saturationShortcut; // derived with DeriveFromTdbRH (Tdp = Twb = Tdb at 100 %)
};

constexpr SweepState kStates[] = {
    {"cold_dry", -40, 1, false},       {"cold_saturated", -40, 100, false},
    {"hot_dry", 70, 1, false},         {"hot_saturated", 70, 100, false},
    {"hot_saturated_shortcut", 70, 100, true}, {"mild", 20, 50, false},
    {"freezing_saturated", 0, 100, true},
};

struct PressureCase {
    const char* name;
    float patm; // kPa
    Calculation calc = Calculation::Fitted;
    friend void PrintTo(const PressureCase& c, std::ostream* os) { *os << c.name; }
};

class RedrawSweepTest : public ::testing::TestWithParam<PressureCase> {};

void ExpectFiniteTables(const ChartTables& t, const ChartWindow& w, const std::string& where)
{
    const auto finite = [&](float v, const char* table, int i) {
        ASSERT_TRUE(std::isfinite(v)) << table << "[" << i << "] " << where;
    };
    for (int i = 0; i <= 10; ++i) {
        for (int ti = 0; ti <= 110; ++ti) finite(t.RhCurveW[i][ti], "RhCurveW", i * 1000 + ti);
    }
    for (int i = 0; i < t.AhLineCount; ++i) {
        finite(t.AhLineT[i], "AhLineT", i);
        finite(t.AhLineW[i], "AhLineW", i);
    }
    for (int k = 0; k <= 9; ++k) {
        finite(t.PwLineT[k], "PwLineT", k);
        finite(t.PwLineW[k], "PwLineW", k);
    }
    const auto slots = [&](int i) {
        finite(t.HLineStartT[i], "HLineStartT", i);
        finite(t.HLineStartW[i], "HLineStartW", i);
        finite(t.HLineEndT[i], "HLineEndT", i);
        finite(t.HLineEndW[i], "HLineEndW", i);
        finite(t.SvLineStartT[i], "SvLineStartT", i);
        finite(t.SvLineStartW[i], "SvLineStartW", i);
        finite(t.SvLineEndT[i], "SvLineEndT", i);
        finite(t.SvLineEndW[i], "SvLineEndW", i);
    };
    for (int r = 0; r <= w.WinRight; ++r) slots(r);
    slots(kStateLineSlot);
    ASSERT_TRUE(std::isfinite(w.XScale) && w.XScale > 0) << where;
    ASSERT_TRUE(std::isfinite(w.YScale) && w.YScale > 0) << where;
}

TEST_P(RedrawSweepTest, every_window_and_state_redraws_without_fault)
{
    const float patm = GetParam().patm;
    const Calculation calc = GetParam().calc;
    ChartTables tables;
    BuildPressureTables(tables, patm, calc);
    ASSERT_LE(tables.AhLineCount, kAhLineCapacity);
    const Families all{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};
    RecordingCanvas canvas;
    ChartCaches caches; // kept across the whole sweep, as the window keeps its own

    for (const SweepState& s : kStates) {
        AirState state;
        state.Patm = patm;
        state.Tdb = s.tdb;
        state.RH = s.rh;
        if (s.saturationShortcut) {
            DeriveFromTdbRH(state, calc);
        } else {
            DerivePressureChain(state, calc);
        }
        for (int half = 5; half <= 60; half += 5) {
            // Centring off with every centre the window can be left at, so that the state lies
            // left of, inside and right of the window; then centring on.
            for (int centre = -40; centre <= 71; ++centre) {
                const bool centralize = centre == 71;
                ChartWindow window;
                window.ZoomHalfWidth = half;
                window.WinCentre = centralize ? 0 : centre;
                ZoomState zoom;
                const std::string where = std::string(s.name) + " half " + std::to_string(half) +
                                          (centralize ? " centred" : " centre " + std::to_string(centre));
                canvas.Reset();
                ASSERT_NO_THROW(PsyChart(canvas, caches, tables, window, zoom, state, centralize, all))
                    << where;
                ASSERT_GE(window.WinLeft, 0) << where;
                ASSERT_LE(window.WinRight, 110) << where;
                ASSERT_EQ(window.WinRight - window.WinLeft, std::min(2 * half, 110)) << where;
                ExpectFiniteTables(tables, window, where);
                if (::testing::Test::HasFatalFailure()) return;
                // The base drawing and the six families all drew something.
                ASSERT_GT(canvas.calls().size(), 200u) << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    AcceptedPressures, RedrawSweepTest,
    ::testing::Values(PressureCase{"kPa31_19783_least", 31.19783f}, PressureCase{"kPa40", 40},
                      PressureCase{"kPa80", 80}, PressureCase{"kPa101_325", 101.325f},
                      PressureCase{"kPa1000", 1000}, PressureCase{"kPa10000_greatest", 10000}),
    [](const auto& info) { return std::string(info.param.name); });

// The least pressure the exact relations accept lies above the design's.
INSTANTIATE_TEST_SUITE_P(
    ExactAcceptedPressures, RedrawSweepTest,
    ::testing::Values(
        PressureCase{"kPa_least_exact", std::nextafter(MinPatmExclusive(Calculation::Exact), 1e9f),
                     Calculation::Exact},
        PressureCase{"kPa40", 40, Calculation::Exact}, PressureCase{"kPa60", 60, Calculation::Exact},
        PressureCase{"kPa101_325", 101.325f, Calculation::Exact},
        PressureCase{"kPa1000", 1000, Calculation::Exact},
        PressureCase{"kPa10000_greatest", 10000, Calculation::Exact}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
