// The chart in exact mode: its tables, markers, read-out and crosshair steps use the exact
// relations.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "chart_tables.h"
#include "crosshair.h"
#include "exact_psychrometrics.h"
#include "pointer_state.h"
#include "psy_chart.h"
#include "recording_canvas.h"
#include "test_window.h"

namespace dewvane {
namespace {

// A state's field against the exact relation's double, as the state stores it: rounded to
// float (within 4 ulps).
#define EXPECT_AS_FLOAT(actual, expected) EXPECT_FLOAT_EQ(actual, static_cast<float>(expected))

constexpr Calculation kExact = Calculation::Exact;

struct TableCase {
    const char* name;
    float patm; // kPa
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

class ExactTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(ExactTables, rh_curves_are_the_exact_humidity_ratios)
{
    const float patm = GetParam().patm;
    ChartTables tables;
    BuildPressureTables(tables, patm, kExact);
    EXPECT_EQ(tables.calc, kExact);
    for (int i = 1; i <= 10; ++i) {
        for (int t = 0; t <= kTemperatureIndexMax; t += 11) {
            const float pws = static_cast<float>(exact::SatPressure(t - 40));
            const float pw = AirProperty(PwFromRH, pws, static_cast<float>(10 * i), 0);
            EXPECT_FLOAT_EQ(tables.RhCurveW[i][t], exact::HumidityRatio(pw, patm))
                << "row " << i << " index " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pressures, ExactTables,
                         ::testing::Values(TableCase{"kPa101_325", 101.325f},
                                           TableCase{"kPa80", 80}, TableCase{"kPa60", 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// The state's line starts at its exact wet bulb and ends on the exact enthalpy; the same state
// drawn in the fitted mode is elsewhere.
TEST(ExactChart, state_lines_follow_the_exact_state)
{
    AirState s{.Patm = 101.325f, .RH = 1, .Tdb = 2.3f};
    DerivePressureChain(s, kExact);
    ChartTables tables;
    BuildPressureTables(tables, s.Patm, kExact);
    ChartWindow window;
    window.ZoomHalfWidth = 10;
    ZoomState zoom;
    RecordingCanvas canvas;
    ChartCaches caches;
    PsyChart(canvas, caches, tables, window, zoom, s, true, Families{.H = true, .SV = true});
    EXPECT_FLOAT_EQ(tables.HLineStartT[kStateLineSlot], s.Twb + 40);

    ChartTables design;
    BuildPressureTables(design, s.Patm, Calculation::Fitted);
    EXPECT_NE(design.RhCurveW[10][50], tables.RhCurveW[10][50]);
}

TEST(ExactChart, readout_and_steps_derive_exact_states)
{
    AirState s{.Patm = 80, .RH = 50, .Tdb = -10};
    DerivePressureChain(s, kExact);
    const ChartWindow window = test::WindowAround(s.Tdb, 10, s.Patm);

    const auto pointer = PointerState(s, window, 100, 300, kExact);
    ASSERT_TRUE(pointer.has_value());
    EXPECT_AS_FLOAT(pointer->Tdp, exact::DewPoint(pointer->Pw));
    EXPECT_AS_FLOAT(pointer->Twb, exact::WetBulb(pointer->Tdb, pointer->AH, s.Patm));

    for (const auto& step : {VerticalStep(s, window, -1, 5, kExact),
                             HorizontalStep(s, window, +1, 5, kExact)}) {
        ASSERT_TRUE(step.has_value());
        EXPECT_AS_FLOAT(step->state.Tdp, exact::DewPoint(step->state.Pw));
        EXPECT_AS_FLOAT(step->state.Twb, exact::WetBulb(step->state.Tdb, step->state.AH, s.Patm));
    }
}

} // namespace
} // namespace dewvane
