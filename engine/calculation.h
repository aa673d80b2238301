// Which relations derive the properties: the fitted correlations the program has always used
// (shown as "Design correlations" in the menu), or the exact ASHRAE relations solved iteratively.
#pragma once

namespace dewvane {

enum class Calculation { Fitted, Exact };

} // namespace dewvane
