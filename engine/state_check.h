// Whether a state that was stored whole (a saved project's) is air at all: each property within
// its bounds and in agreement with the others, as far as float rounding of the stored values
// lets them differ.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "air_state.h"
#include "calculation.h"

namespace dewvane {

// The first property found at fault.
struct StateFault {
    float AirState::*member;
    std::vector<float AirState::*> against; // the properties it contradicts; empty for a bound
    std::string bound;                      // the bound it passes, e.g. "above 100 %"
};

// The relations are the calculation's. Checks bounds first (relative humidity, vapour pressure,
// humidity ratio and degree of saturation within saturation), then each derived property against
// what the relations give from the stored values it derives from. A value agrees when it lies
// within what changing each of those stored values by kAgreementSteps float steps (for a
// temperature: float steps of its kelvins) changes the relation's result, plus as many steps of
// its own: every chain of the program rounds each stored value once, a relation or two apart.
std::optional<StateFault> FaultOf(const AirState& state, Calculation calc);

inline constexpr int kAgreementSteps = 16;

} // namespace dewvane
