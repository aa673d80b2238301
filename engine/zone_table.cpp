/*
 * Fills ZoneTable's edge arrays by asking the zone's shape once per grid point, at construction,
 * so later lookups only interpolate stored floats.
 */
#include "zone_table.h"

#include <cmath>

namespace dewvane {

// With tMin 20.3, tMax 25 and step 0.5: first is 19.5 and count is 11 + 2 = 13, so the last point
// is 25.5. Count is at least 2, which leaves at least one interval.
DryBulbGrid DryBulbGrid::Covering(float tMin, float tMax, float step)
{
    const float first = std::floor(tMin / step) * step - step;
    const int count = static_cast<int>(std::ceil((tMax - first) / step)) + 2;
    return {.first = first, .step = step, .count = count < 2 ? 2 : count};
}

// Points left at low 1 and high 0 hold an empty range.
ZoneTable::ZoneTable(const ZoneShape& shape, const DryBulbGrid& grid)
    : shape_(shape), grid_(grid), low_(grid.count, 1.0f), high_(grid.count, 0.0f)
{
    for (int i = 0; i < grid.count; ++i) {
        const float t = grid.first + static_cast<float>(i) * grid.step;
        // Points beyond the zone's dry bulbs are never read, but their neighbours inside are.
        if (t < shape.MinDryBulb() - grid.step || t > shape.MaxDryBulb() + grid.step) continue;
        const HumidityEdges e = shape.EdgesAt(t);
        low_[i] = static_cast<float>(e.low);
        high_[i] = static_cast<float>(e.high);
    }
}

} // namespace dewvane
