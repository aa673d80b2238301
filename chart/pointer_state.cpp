#include "pointer_state.h"

#include <algorithm>
#include <cmath>

#include "air_property.h"
#include "errors.h"
#include "fp.h"
#include "number_text.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

// On or below the zero-humidity line the pointer reads this small humidity instead of a zero
// or negative vapour pressure.
constexpr float kZeroLineRH = 0.001f; // %
constexpr float kZeroLinePw = 0.0001f; // kPa

bool AllFinite(const AirState& s)
{
    for (float v : {s.Patm, s.RH, s.Tdb, s.Pws, s.Pw, s.AH, s.Tdp, s.SV, s.Twb, s.Hfg, s.DOS, s.H})
        if (!std::isfinite(v)) return false;
    return true;
}

AirState StateAt(const AirState& current, const ChartWindow& window, std::int32_t x,
                 std::int32_t y)
{
    // Positions left of or above the image come only while a button pressed on the chart is
    // held; they read as the nearest edge, so no temperature left of the window is shown.
    x = std::max<std::int32_t>(x, 0);
    y = std::max<std::int32_t>(y, 0);

    AirState s = current;
    s.Tdb = Single(fp::Div(x, window.XScale) + window.WinLeft - 40);
    // Right of the plot the temperature stays at the window's right edge.
    if (x > kPlotWidth) s.Tdb = Single(static_cast<Ext>(window.WinRight) - 40);
    s.Pws = AirProperty(SatPressure, s.Tdb, 0, 0);

    float pw;
    if (y < kPlotHeight) {
        const float w = Single(fp::Div(static_cast<Ext>(kPlotHeight) - y, window.YScale));
        pw = AirProperty(PwFromAH, s.Patm, w, 0);
        s.RH = Single(fp::Div(pw, s.Pws) * 100);
        if (s.RH > 100) s.RH = 100;
    } else {
        s.RH = kZeroLineRH;
        pw = kZeroLinePw;
    }
    // At exactly 100 % the chain takes the saturated state and drops the pointer's humidity.
    DeriveFromTdbPw(s, pw);
    return s;
}

} // namespace

std::optional<AirState> PointerState(const AirState& current, const ChartWindow& window,
                                     std::int32_t x, std::int32_t y)
{
    try {
        AirState s = StateAt(current, window, x, y);
        if (!AllFinite(s)) return std::nullopt;
        return s;
    } catch (const DewvaneError&) {
        return std::nullopt;
    }
}

std::string ReadoutText(const AirState& p)
{
    const Ext dosPercent = Single(static_cast<Ext>(p.DOS) * 100);
    return FormatPrintf(
        "Current:Tdb:%2.2f,RH:%3.2f,Twb:%2.2f,Tdp:%2.2f,AH:%1.4f,H:%1.3f,SV:%1.4f,Hfg:%3.2f,"
        "DOS:%3.2f,Pw:%2.2f",
        {Ext(p.Tdb), Ext(p.RH), Ext(p.Twb), Ext(p.Tdp), Ext(p.AH), Ext(p.H), Ext(p.SV), Ext(p.Hfg),
         dosPercent, Ext(p.Pw)});
}

std::string PickSummary(float tdb, float rh)
{
    return FormatPrintf("Graphic: Tdb:%2.2f ,RH:%3.2f", {Ext(tdb), Ext(rh)});
}

} // namespace dewvane
