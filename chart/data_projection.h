// Where a data layer's shown records land in one view of the chart, worked out once per view:
// the dots to draw, the density map's cells and the index the pointer read-out searches. A
// redraw of the same view only copies pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "canvas.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "data_layer.h"

namespace dewvane {

// The density cells cover the plot's pixels 0..kPlotWidth and 0..kPlotHeight.
inline constexpr int kDensityColumns = kPlotWidth / kDensityCell + 1;
inline constexpr int kDensityRows = kPlotHeight / kDensityCell + 1;

struct DataProjection {
    // What it was made from. The records are known by their owner, which the weak pointer keeps
    // from being reused by another data set while this entry lives.
    bool made = false;
    std::weak_ptr<const std::vector<DataRecord>> owner;
    const std::vector<DataRecord>* records = nullptr;
    DataFilter filter;
    ChartWindow window;
    std::vector<std::int32_t> saturationY; // pixel row of the saturation curve at each degree

    std::uint64_t builds = 0; // times it was worked out, for checking when that happens

    std::size_t shown = 0;                         // records drawn
    std::array<std::vector<CanvasPoint>, 13> dots; // the dots' centres by month: [0] no time
    std::vector<std::uint32_t> cells; // density: kDensityColumns x kDensityRows, rows first
    std::uint32_t mostInCell = 0;
    std::array<std::vector<CanvasRect>, kDensityColors.size()> levels; // the cells of each level
    // The lowest index of a record shown at each chart pixel (0..kPlotWidth x 0..kPlotHeight,
    // rows first); -1 where none is.
    std::vector<std::int32_t> atPixel;
};

// Brings the projection up to date for the layer in this view (the window the chart was just
// drawn in, with the pressure tables of the chart): worked out again only when the records, the
// filter, the window or the saturation curve as drawn changed. Records outside the plot, above
// the saturation curve as drawn, or not numbers are not shown.
const DataProjection& UpdateProjection(DataProjection& projection, const DataLayer& layer,
                                       const ChartTables& tables, const ChartWindow& window);

// The index in the layer's records of the shown record nearest to chart pixel (x, y), at most
// `radius` pixels from it; of records equally near, the first. Nothing when none is that near.
std::optional<std::size_t> NearestRecord(const DataProjection& projection, int x, int y, int radius);

// The same after bringing the projection up to date.
std::optional<std::size_t> NearestRecord(DataProjection& projection, const DataLayer& layer,
                                         const ChartTables& tables, const ChartWindow& window,
                                         int x, int y, int radius);

} // namespace dewvane
