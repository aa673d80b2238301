// The names of the picture's layers as a vector file groups them: one group per line family,
// the state, the points, the processes, each zone and each data layer.
#pragma once

#include <string>
#include <string_view>

#include "canvas.h"

namespace dewvane {

inline constexpr const char* kSaturationGroup = "saturation"; // the saturation curve and the frame
inline constexpr const char* kStateGroup = "state"; // the state's markers and the lines through it
inline constexpr const char* kRhGroup = "rh-lines";
inline constexpr const char* kDryBulbGroup = "dry-bulb-lines";
inline constexpr const char* kHumidityRatioGroup = "humidity-ratio-lines";
inline constexpr const char* kVapourPressureGroup = "vapour-pressure-lines";
inline constexpr const char* kEnthalpyGroup = "enthalpy-lines";
inline constexpr const char* kVolumeGroup = "volume-lines";
inline constexpr const char* kPointsGroup = "points";
inline constexpr const char* kProcessesGroup = "processes";
inline constexpr const char* kWetBulbGroup = "wet-bulb-lines";
inline constexpr const char* kFurnitureGroup = "furniture"; // axis titles, scale, legend, names

inline std::string ZoneGroup(std::string_view name) { return "zone-" + std::string(name); }
inline std::string DataGroup(std::string_view name) { return "data-" + std::string(name); }

// Begins a group on construction and ends it when the scope ends.
class CanvasGroup {
public:
    CanvasGroup(Canvas& canvas, const std::string& id) : canvas_(canvas) { canvas_.BeginGroup(id); }
    ~CanvasGroup() { canvas_.EndGroup(); }
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

private:
    Canvas& canvas_;
};

} // namespace dewvane
