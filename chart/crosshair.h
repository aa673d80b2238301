// Crosshair steps: nudge the state by whole chart pixels, up/down at constant dry bulb,
// left/right at constant humidity ratio.
#pragma once

#include <optional>
#include <string>

#include "air_state.h"
#include "calculation.h"
#include "chart_window.h"

namespace dewvane {

struct StepResult {
    AirState state;      // the new state, complete
    std::string summary; // text for status panel 0
    float rh = 0;        // the relative humidity the summary shows, %
};

// direction: -1 up, +1 down. step: 1..10 pixels. Nothing when the step is refused (it would
// fault or leave a non-finite or non-positive value): the state then stays and nothing is shown.
// The new state is derived by the calculation's relations.
std::optional<StepResult> VerticalStep(const AirState& state, const ChartWindow& window,
                                       int direction, int step,
                                       Calculation calc);
// direction: -1 left, +1 right.
std::optional<StepResult> HorizontalStep(const AirState& state, const ChartWindow& window,
                                         int direction, int step,
                                         Calculation calc);

} // namespace dewvane
