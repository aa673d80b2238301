// The air state under a pixel of the chart: the pointer read-out and the pick.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "air_state.h"
#include "calculation.h"
#include "chart_window.h"
#include "humidity_ratio_shown.h"
#include "unit_system.h"

namespace dewvane {

// On or below the zero-humidity line the pointer and the crosshair read the least relative
// humidity with this vapour pressure instead of a zero or negative one.
inline constexpr float kZeroLinePw = 0.0001f; // kPa

// The state at chart pixel (x, y) with the window of the last redraw, at the current pressure.
// Positions left of or above the image are clamped; every value stays finite. Returns nothing
// only if the state cannot be computed (the caller then leaves everything as it is). The state
// is derived by the calculation's relations.
std::optional<AirState> PointerState(const AirState& current, const ChartWindow& window,
                                     std::int32_t x, std::int32_t y,
                                     Calculation calc);

// "Current:Tdb:...,Pw:..." for status panel 1.
std::string ReadoutText(const AirState& pointer);

// "Graphic: Tdb:%2.2f ,RH:%3.2f" for status panel 0 (pick and crosshair steps).
std::string PickSummary(float tdb, float rh);

// The same in inch-pound units: temperatures in °F, the humidity ratio in grains per pound of
// dry air, enthalpy and heat of vaporisation in Btu/lb, volume in ft³/lb, Pw in psia.
std::string IpReadoutText(const AirState& pointer);
std::string IpPickSummary(float tdb, float rh); // tdb in °C, shown in °F

// The read-out and the summary in the given system (SI: exactly the texts above).
std::string ReadoutTextIn(UnitSystem units, const AirState& pointer);
std::string PickSummaryIn(UnitSystem units, float tdb, float rh);
// The read-out with the humidity ratio as the tables show it: in SI with the g/kg choice
// "AH:9.90g/kg"; the IP read-out gives grains per pound with either choice.
std::string ReadoutTextIn(UnitSystem units, HumidityRatioShown humidityRatio,
                          const AirState& pointer);

} // namespace dewvane
