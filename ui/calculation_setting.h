// Where the calculation chosen in the menu is kept between runs, as the units are.
#pragma once

#include "calculation.h"

namespace dewvane {

// The calculation chosen in an earlier run; the fitted relations on the first start.
Calculation StoredCalculation();
void StoreCalculation(Calculation calc);

} // namespace dewvane
