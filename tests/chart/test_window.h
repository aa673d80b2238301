// Helpers of the pointer and crosshair tests: the chart window worked out by hand, and a check
// that a state holds finite numbers only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "air_property.h"
#include "air_state.h"
#include "chart_window.h"

namespace dewvane::test {

// The window a redraw makes for a state at tdb with "Centralize" on: centred on the truncated
// dry bulb, clamped to -40..70 °C, topped by the saturation humidity ratio at the right edge.
inline ChartWindow WindowAround(float tdb, int halfWidth, float patm)
{
    ChartWindow w;
    w.ZoomHalfWidth = halfWidth;
    w.WinCentre = static_cast<std::int32_t>(std::trunc(tdb));
    int right = w.WinCentre + halfWidth, left = w.WinCentre - halfWidth;
    if (right > 70) {
        right = 70;
        left = std::max(70 - 2 * halfWidth, -40);
    } else if (left < -40) {
        left = -40;
        right = std::min(-40 + 2 * halfWidth, 70);
    }
    w.WinLeft = left + 40;
    w.WinRight = right + 40;
    w.XScale = static_cast<float>(550.0L / (w.WinRight - w.WinLeft));
    const float satW =
        AirProperty(AHFromPw, patm, AirProperty(SatPressure, static_cast<float>(right), 0, 0), 0);
    w.YScale = static_cast<float>(480.0L / satW);
    return w;
}

} // namespace dewvane::test
