// The exact relations behind the mode numbers of AirProperty (relations.h names them and picks
// the set by calculation).
#pragma once

#include "calculation.h"

namespace dewvane {

// One property of moist air by the exact relations, with the meanings of PropertyMode
// (air_property.h). patm (kPa) is the atmospheric pressure of the modes that need one beside
// their arguments: WetBulbFromDewPoint and RHFromWetBulb. Arguments and result are float, the
// arithmetic double. Differences from AirProperty:
//  - LatentHeat keeps the design's relation, 2501 - 2.42 t;
//  - DewPointFromPw reads a (Tdb) only as the ceiling of the result, as AirProperty does;
//  - RHFromPw and RHFromWetBulb cap the result at 100 %;
//  - a value without a solution throws RangeError (a wet bulb above the dry bulb or below that
//    of dry air, no vapour, a vapour pressure at or above the atmospheric pressure); a result
//    beyond the float range throws FloatFault.
// A mode outside 1..12 returns 0.
float AirPropertyExact(int mode, float a, float b, float c, float patm);

} // namespace dewvane
