// The outline of a zone on the chart, in chart coordinates (dry bulb, humidity ratio).
#pragma once

#include <vector>

#include "zone.h"

namespace dewvane {

struct ChartVertex {
    float tdb = 0; // °C
    float w = 0;   // kg/kg dry air
};

struct ZoneOutline {
    // Closed polygons, each its upper edge from left to right and then its lower edge back.
    // A zone is usually one piece; limits that cross can leave it in several, or in none
    // within the dry bulbs asked for.
    std::vector<std::vector<ChartVertex>> polygons;
    ChartVertex label; // a point inside the largest piece, where its name is written
};

// Samples every kOutlineStep at most (finer than a pixel at the chart's sizes), with the ends
// of each piece found exactly. Clipped at saturation and at a humidity ratio of 0.
inline constexpr float kOutlineStep = 0.1f; // K

ZoneOutline Outline(const Zone& zone, const Relations& relations, float tdbMin, float tdbMax);

} // namespace dewvane
