// How the tables, the reports and the read-out show a humidity ratio: per unit mass as the
// panel shows it (kg/kg, lb/lb), or in grams per kilogram (SI) and grains per pound (IP),
// whose numbers are easier to read and to type back. The panel field always keeps its own.
#pragma once

#include <string>

#include "air_state.h"
#include "unit_system.h"

namespace dewvane {

enum class HumidityRatioShown { PerMass, Grams };

// The unit label: "kg/kg DA", "g/kg DA", "lb/lb DA" or "grains/lb DA".
const char* HumidityRatioUnitText(UnitSystem units, HumidityRatioShown shown);

// The humidity ratio of the state as the tables write it. Per mass: the panel's text. Grams:
// the stored float in g/kg with two decimals ("###0.##", 0.00001 kg/kg, ten times finer than
// the panel's four decimals of kg/kg) or in grains/lb with one ("###0.#", 0.1 gr =
// 0.000014 lb/lb), so that a value can be typed back almost exactly.
std::string HumidityRatioText(UnitSystem units, HumidityRatioShown shown, const AirState& state);

// The same number for a humidity ratio that is not a state's (kg/kg).
std::string HumidityRatioValueText(UnitSystem units, HumidityRatioShown shown, float w);

// The value of a humidity ratio (kg/kg) in the shown unit.
long double HumidityRatioIn(UnitSystem units, HumidityRatioShown shown, long double w);

} // namespace dewvane
