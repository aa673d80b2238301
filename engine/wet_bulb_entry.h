// The humidity of a wet bulb entered under the fitted relations.
#pragma once

#include "air_state.h"

namespace dewvane {

// How far, K, the wet bulb the panel shows for the state a wet-bulb entry made may lie from
// the entry before the humidity is solved for instead.
inline constexpr float kWetBulbEntryTolerance = 0.5f;

// Once the fitted wet-bulb entry has stored RH and Pw from the relative-humidity fit
// (RHFromWetBulb) for the entered Twb: where that fit gives no humidity, or air whose wet bulb
// by the panel's relations (WetBulbFromDewPoint of DewPointFromPw) lies more than
// kWetBulbEntryTolerance from the entry, stores instead the vapour pressure between that of
// 0.01 % RH and saturation whose wet bulb by those relations is nearest the entry, and the RH
// it makes. Elsewhere the state is left as it is. Reads Tdb, Pws and Twb.
void SettleFittedWetBulbHumidity(AirState& state);

} // namespace dewvane
