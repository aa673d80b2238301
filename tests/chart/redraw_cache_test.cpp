// What a redraw keeps from the previous ones (the slanted families' profiles and label texts)
// never shows through: after any sequence of pressures, calculations and windows, a chart drawn
// with the kept caches draws exactly the calls it draws with empty ones.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_caches.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "psy_chart.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

struct Setting {
    float patm;
    Calculation calc;
    int halfWidth;
};

std::vector<CanvasCall> Draw(const Setting& setting, ChartCaches& caches)
{
    AirState state;
    state.Patm = setting.patm;
    state.Tdb = 24;
    state.RH = 40;
    DerivePressureChain(state, setting.calc);
    ChartTables tables;
    BuildPressureTables(tables, setting.patm, setting.calc);
    ChartWindow window;
    window.ZoomHalfWidth = setting.halfWidth;
    ZoomState zoom;
    RecordingCanvas canvas;
    PsyChart(canvas, caches, tables, window, zoom, state, true,
             Families{.T = false, .RH = false, .AH = false, .Pw = false, .H = true, .SV = true});
    return canvas.calls();
}

TEST(RedrawCache, labels_follow_every_change_of_pressure_and_calculation)
{
    // Each step changes one thing the labels depend on, then goes back.
    const std::vector<Setting> steps = {
        {101.325f, Calculation::Fitted, 60}, {101.325f, Calculation::Fitted, 10},
        {80.0f, Calculation::Fitted, 60},    {101.325f, Calculation::Fitted, 60},
        {101.325f, Calculation::Exact, 60},  {101.325f, Calculation::Fitted, 60},
        {101.32501f, Calculation::Fitted, 60},
    };
    ChartCaches kept;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto drawn = Draw(steps[i], kept);
        ChartCaches empty;
        const auto fresh = Draw(steps[i], empty);
        ASSERT_EQ(drawn.size(), fresh.size()) << "step " << i;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            ASSERT_EQ(drawn[k], fresh[k]) << "step " << i << ", call " << k << ": "
                                          << ToString(drawn[k]) << " instead of "
                                          << ToString(fresh[k]);
        }
    }
}

} // namespace
} // namespace dewvane
