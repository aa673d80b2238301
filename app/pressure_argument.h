// The atmospheric pressure of the command line: a number with an optional unit after it
// ("101.325kPa", "1013 hPa", "14.7psia", "29.92inHg"). A bare number is in the unit the
// pressure dialog takes in the chosen system: kPa, or psia with --units ip.
#pragma once

#include <string_view>

#include "air_state.h"
#include "calculation.h"
#include "errors.h"
#include "unit_system.h"

namespace dewvane {

// The units a pressure may be given in, as messages and the help name them.
inline constexpr const char* kPressureUnitsText = "kPa, hPa, psia or inHg";

// A unit after the number that is not one of kPressureUnitsText.
class PressureUnitError : public RangeError {
public:
    using RangeError::RangeError;
};

// The state at the pressure, derived by the pressure chain. Throws ConvertError or FloatFault
// for a number that does not convert, PressureUnitError for an unknown unit and RangeError for
// a pressure outside the accepted range.
AirState WithPressureArgument(const AirState& state, std::string_view text, UnitSystem units,
                              Calculation calc);

// The state at the standard-atmosphere pressure of an elevation given as a number of metres
// (feet in IP). Throws ConvertError for text that is no number, RangeError for an elevation
// outside the relation's range or a pressure outside the accepted range.
AirState WithElevationArgument(const AirState& state, std::string_view text, UnitSystem units,
                               Calculation calc);

} // namespace dewvane
