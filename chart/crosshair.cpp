#include "crosshair.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "errors.h"
#include "fp.h"
#include "pointer_state.h"
#include "relations.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

// Pixel coordinate: truncation toward zero to a 32-bit integer. A value outside that range has
// no pixel, which is an invalid operation.
std::int32_t PixelTrunc(Ext v)
{
    const Ext t = std::trunc(v);
    if (!(t >= std::numeric_limits<std::int32_t>::min() &&
          t <= std::numeric_limits<std::int32_t>::max()))
        throw FloatFault(FloatFault::Kind::Invalid);
    return static_cast<std::int32_t>(t);
}

// A stepped state is kept only while it stays finite and still holds some vapour: a saturation
// pressure, vapour pressure or humidity ratio of zero has no dew point and no chart position.
bool Usable(const AirState& s)
{
    return AllFinite(s) && s.Pws > 0 && s.Pw > 0 && s.AH > 0;
}

StepResult Vertical(const AirState& state, const ChartWindow& window, int direction, int step,
                    Calculation calc)
{
    const std::int32_t y = PixelTrunc(static_cast<Ext>(kPlotHeight) -
                                      static_cast<Ext>(state.AH) * window.YScale +
                                      direction * step);
    float rh, pw;
    if (y >= kPlotHeight) {
        // On or below the zero-humidity line.
        rh = kLeastRH;
        pw = kZeroLinePw;
    } else {
        const float w = Single(fp::Div(static_cast<Ext>(kPlotHeight) - y, window.YScale));
        pw = Relations(calc, state.Patm).VapourPressureFromHumidityRatio(w);
        rh = Single(fp::Div(pw, state.Pws) * 100);
        if (rh > 100) rh = 100;
    }

    StepResult result{state, PickSummary(state.Tdb, rh), rh};
    result.state.RH = rh;
    DeriveFromTdbPw(result.state, pw, calc);
    return result;
}

StepResult Horizontal(const AirState& state, const ChartWindow& window, int direction, int step,
                      Calculation calc)
{
    const std::int32_t x = PixelTrunc(
        (static_cast<Ext>(state.Tdb) + kIndexOffset - window.WinLeft) * window.XScale +
        direction * step);
    // Right of the plot the step stops at the window's right edge; on the left nothing stops it.
    const float t = PixelToTdb(window, x);
    const Relations relations(calc, state.Patm);
    const float pws = relations.SaturationPressure(t);
    // The humidity ratio does not move.
    const float pw = relations.VapourPressureFromHumidityRatio(state.AH);
    float rh = Single(fp::Div(pw, pws) * 100);
    if (rh > 100) rh = 100;

    StepResult result{state, PickSummary(t, rh), rh};
    result.state.RH = rh;
    result.state.Tdb = t;
    result.state.Pws = pws;
    DeriveFromTdbPw(result.state, pw, calc);
    return result;
}

template <typename Step>
std::optional<StepResult> Refusable(Step stepFn)
{
    try {
        StepResult result = stepFn();
        if (!Usable(result.state)) return std::nullopt;
        return result;
    } catch (const DewvaneError&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<StepResult> VerticalStep(const AirState& state, const ChartWindow& window,
                                       int direction, int step, Calculation calc)
{
    return Refusable([&] { return Vertical(state, window, direction, step, calc); });
}

std::optional<StepResult> HorizontalStep(const AirState& state, const ChartWindow& window,
                                         int direction, int step, Calculation calc)
{
    return Refusable([&] { return Horizontal(state, window, direction, step, calc); });
}

} // namespace dewvane
