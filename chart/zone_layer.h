// Zones on the chart: regions given by their outline in dry bulb and humidity ratio, each shaded
// in its colour with a solid edge and its name, clipped to the plot.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "canvas.h"
#include "chart_window.h"

namespace dewvane {

struct ChartZone {
    std::string name;
    Rgb color;
    std::vector<ChartPoint> outline; // closed: the last vertex joins the first
    ChartPoint anchor;               // the name's top-left corner
};

struct ZoneLayer {
    std::vector<ChartZone> zones;
};

// Opacity of a zone's shading: the lines and dots under it stay readable.
inline constexpr std::uint8_t kZoneAlpha = 56;

// Every zone's shading first, then every edge, then the names, so that no shading covers
// another zone's edge or name.
void DrawZones(Canvas& canvas, const ChartWindow& window, std::span<const ChartZone> zones);

} // namespace dewvane
