// The units in which values are shown and typed. The state is always held in SI.
#pragma once

#include <cstddef>

namespace dewvane {

enum class UnitSystem { SI, IP };
inline constexpr std::size_t kUnitSystemCount = 2;

} // namespace dewvane
