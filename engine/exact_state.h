// The state chain of the exact calculation mode.
#pragma once

#include "air_state.h"

namespace dewvane {

// Recomputes every field but Patm, Tdb and RH from those three with the exact relations
// (exact_psychrometrics.h), in double precision from start to end, each field rounded to float
// where it is stored; Hfg keeps the design's relation. At RH exactly 100 the air is saturated:
// Pw = Pws and Tdp = Twb = Tdb. All or nothing: RangeError or FloatFault leave the state as it
// was.
void DeriveFromTdbRHExact(AirState& state);

} // namespace dewvane
