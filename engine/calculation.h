// Which relations derive the properties: the program's correlations, or the exact ASHRAE
// relations solved iteratively.
#pragma once

namespace dewvane {

enum class Calculation { Design, Exact };

} // namespace dewvane
