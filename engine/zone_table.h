// The fast form of zone membership for many records: each zone's humidity-ratio edges
// tabulated over a fine grid of dry bulbs and interpolated between its points. It agrees with
// ZoneShape::Contains except within a tiny margin of the edges.
#pragma once

#include <vector>

#include "zone.h"

namespace dewvane {

// Evenly spaced dry bulbs, °C.
struct DryBulbGrid {
    float first = 0; // °C
    float step = 0;  // K
    int count = 0;

    // The grid of that step covering tMin .. tMax (°C) with a point to spare at each end.
    static DryBulbGrid Covering(float tMin, float tMax, float step);
};

// Where a dry bulb falls on a grid: between points index and index + 1, at fraction.
struct GridPosition {
    int index = -1; // -1: off the grid
    float fraction = 0;
};

inline GridPosition PositionOn(const DryBulbGrid& grid, float tdb)
{
    const float x = (tdb - grid.first) / grid.step;
    if (!(x >= 0 && x < static_cast<float>(grid.count - 1))) return {};
    const int i = static_cast<int>(x);
    if (i >= grid.count - 1) return {};
    return {.index = i, .fraction = x - static_cast<float>(i)};
}

inline constexpr float kZoneTableStep = 0.05f; // K

class ZoneTable {
public:
    ZoneTable(const ZoneShape& shape, const DryBulbGrid& grid);

    const DryBulbGrid& Grid() const { return grid_; }
    const ZoneShape& Shape() const { return shape_; }

    bool Contains(float tdb, float w) const { return ContainsAt(PositionOn(grid_, tdb), tdb, w); }
    // The same with the record's position on this table's grid already found. Off the grid
    // the zone is asked directly.
    bool ContainsAt(GridPosition at, float tdb, float w) const
    {
        if (!(tdb >= shape_.MinDryBulb() && tdb <= shape_.MaxDryBulb())) return false;
        if (at.index < 0) return shape_.Contains(tdb, w);
        const float lo = low_[at.index] + at.fraction * (low_[at.index + 1] - low_[at.index]);
        const float hi = high_[at.index] + at.fraction * (high_[at.index + 1] - high_[at.index]);
        return w >= lo && w <= hi;
    }
    // The same without branches, for a position on the grid (index >= 0): the hour counts run
    // it over millions of records, where an early return would be mispredicted half the time.
    bool InsideAt(GridPosition at, float tdb, float w) const
    {
        const int i = at.index;
        const float lo = low_[i] + at.fraction * (low_[i + 1] - low_[i]);
        const float hi = high_[i] + at.fraction * (high_[i + 1] - high_[i]);
        return (tdb >= shape_.MinDryBulb()) & (tdb <= shape_.MaxDryBulb()) & (w >= lo) & (w <= hi);
    }
    // The interpolated edges at a position on the grid, kg/kg dry air.
    HumidityEdges EdgesAt(GridPosition at) const { return {.low = LowAt(at), .high = HighAt(at)}; }
    float LowAt(GridPosition at) const
    {
        return low_[at.index] + at.fraction * (low_[at.index + 1] - low_[at.index]);
    }
    float HighAt(GridPosition at) const
    {
        return high_[at.index] + at.fraction * (high_[at.index + 1] - high_[at.index]);
    }

private:
    ZoneShape shape_;
    DryBulbGrid grid_;
    std::vector<float> low_, high_; // kg/kg dry air at each grid point
};

} // namespace dewvane
