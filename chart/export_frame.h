// The part of the chart an export shows: the view as it is, a window that fits everything drawn
// over the chart, or a range the user typed. Each is a window the chart can draw, that is a
// half-width and a centre in whole degrees with the top of the plot at the saturation humidity
// ratio of the right edge.
#pragma once

#include <cstdint>
#include <optional>

#include "chart_scene.h"
#include "unit_system.h"

namespace dewvane {

enum class FrameKind {
    View,  // the window as shown
    Fit,   // every point, process, zone and data record shown, with a margin
    Range, // a typed dry-bulb range and highest humidity ratio
};

struct TypedRange {
    float tdbMin = 0; // °C
    float tdbMax = 0; // °C
    float wMax = 0;   // kg/kg, the lowest the top of the plot may be
};

struct FrameChoice {
    FrameKind kind = FrameKind::View;
    TypedRange range; // FrameKind::Range only
};

// The window's half-width and centre, whole °C.
struct WindowFrame {
    std::int32_t halfWidth = 0;
    std::int32_t centre = 0;
    bool operator==(const WindowFrame&) const = default;
};

// The extent of what the layers draw: points (and so the ends of processes), zone outlines and
// the records of data layers that pass their filters.
struct LayersExtent {
    float tdbMin = 0; // °C
    float tdbMax = 0; // °C
    float wMax = 0;   // kg/kg
};
std::optional<LayersExtent> ExtentOfLayers(const ChartScene& scene);

// Each dry-bulb side gets this share of the extent's width, and at least kFitMarginMin.
inline constexpr float kFitMarginShare = 0.05f;
inline constexpr float kFitMarginMin = 1.0f; // °C
// The top of the plot stays this share above the highest humidity ratio.
inline constexpr float kFitTopShare = 0.05f;
// No frame is narrower than the narrowest zoom: 2 × 5 °C.
inline constexpr std::int32_t kFrameHalfWidthMin = 5;

// The window that shows every layer's items with a margin. Throws DewvaneError when the scene
// has nothing drawn over the chart.
WindowFrame FitFrame(const ChartScene& scene);

// The window that shows tdbMin..tdbMax with at least wMax at the top (the right edge is moved
// right until saturation there reaches wMax). Throws DewvaneError naming the problem: an empty
// range, a range outside the chart, a humidity ratio no window reaches. Messages give limits in
// `units`.
WindowFrame RangeFrame(const ChartTables& tables, const TypedRange& range, UnitSystem units);

// The scene drawn in the chosen frame: its window fixed (centring off) for Fit and Range,
// unchanged for View.
ChartScene FramedScene(ChartScene scene, const FrameChoice& choice);

} // namespace dewvane
