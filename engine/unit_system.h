// The units in which values are shown and typed. The state is always held in SI.
#pragma once

namespace dewvane {

enum class UnitSystem { SI, IP };

} // namespace dewvane
