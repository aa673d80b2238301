/*
 * Works out where a data layer's records fall in one chart view, and finds the shown record
 * nearest a pixel. UpdateProjection rebuilds only when the records, filter, window or drawn
 * saturation curve differ from those stored in the projection. Build runs each record through the
 * filter, the plot bounds and the saturation curve interpolated per pixel column. It then fills
 * the per-month dots, the density cells and their level rectangles, and the per-pixel first-record
 * index that NearestRecord scans.
 */
#include "data_projection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dewvane {
namespace {

// Pixels run 0..kPlotWidth and 0..kPlotHeight inclusive, hence one more column and row than the
// sizes.
constexpr int kPixelColumns = kPlotWidth + 1;
constexpr int kPixelRows = kPlotHeight + 1;

bool SameWindow(const ChartWindow& a, const ChartWindow& b)
{
    // Windows with equal edges and scales count as the same view, whatever their centre and
    // half-width.
    return a.WinLeft == b.WinLeft && a.WinRight == b.WinRight && a.XScale == b.XScale &&
           a.YScale == b.YScale;
}

// The saturation curve's pixel row at each whole degree of the window, as the chart draws it.
std::vector<std::int32_t> SaturationVertices(const ChartTables& tables, const ChartWindow& window)
{
    std::vector<std::int32_t> rows;
    // A reversed window, or one outside the tables, gives no vertices, and then no column limits
    // the records.
    if (window.WinLeft < 0 || window.WinRight > kTemperatureIndexMax || window.WinLeft > window.WinRight)
        return rows;
    rows.reserve(static_cast<std::size_t>(window.WinRight - window.WinLeft + 1));
    for (int t = window.WinLeft; t <= window.WinRight; ++t)
        rows.push_back(HumidityToPixelY(window, tables.RhCurveW[10][t]));
    return rows;
}

// The curve's row at each pixel column 0..kPlotWidth: the straight segments between the whole
// degrees, rounded to the nearest pixel as the line is drawn.
std::vector<std::int32_t> SaturationColumns(const ChartWindow& window,
                                            const std::vector<std::int32_t>& vertices)
{
    // Columns the curve does not cover keep the lowest int32, so no record in them counts as above
    // the curve.
    std::vector<std::int32_t> column(kPixelColumns, std::numeric_limits<std::int32_t>::min());
    const int left = window.WinLeft;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const int t = left + static_cast<int>(i);
        const std::int32_t xa = IndexToPixelX(window, static_cast<float>(t));
        const std::int32_t xb = IndexToPixelX(window, static_cast<float>(t + 1));
        const double ya = vertices[i], yb = vertices[i + 1];
        for (std::int32_t x = std::max(xa, 0); x <= std::min(xb, kPlotWidth); ++x) {
            // The segment is interpolated linearly. With xa = 0, xb = 25, ya = 300 and yb = 280,
            // column 10 gets 300 - 20·10/25 = 292. A segment with no width takes its right end,
            // and where two segments share a column the later one writes last.
            const double y = xb == xa ? yb : ya + (yb - ya) * (x - xa) / (xb - xa);
            column[static_cast<std::size_t>(x)] = static_cast<std::int32_t>(std::floor(y + 0.5));
        }
    }
    return column;
}

void Build(DataProjection& p, const DataLayer& layer, const ChartWindow& window,
           const std::vector<std::int32_t>& vertices)
{
    ++p.builds;
    p.made = true;
    p.owner = layer.records;
    p.records = layer.records.get();
    p.filter = layer.filter;
    p.window = window;
    p.saturationY = vertices;

    p.shown = 0;
    for (auto& month : p.dots) month.clear();
    p.cells.assign(static_cast<std::size_t>(kDensityColumns) * kDensityRows, 0);
    p.mostInCell = 0;
    for (auto& level : p.levels) level.clear();
    p.atPixel.assign(static_cast<std::size_t>(kPixelColumns) * kPixelRows, -1);
    // Without records the outputs stay empty but the inputs are stored, so a repeat call does not
    // rebuild.
    if (!layer.records) return;

    const std::vector<std::int32_t> saturation = SaturationColumns(window, vertices);
    const std::vector<DataRecord>& records = *layer.records;
    // atPixel holds int32 indices, so at most the int32 maximum of records is read.
    const auto count = static_cast<std::int32_t>(
        std::min<std::size_t>(records.size(), std::numeric_limits<std::int32_t>::max()));
    for (std::int32_t i = 0; i < count; ++i) {
        const DataRecord& r = records[static_cast<std::size_t>(i)];
        if (!std::isfinite(r.tdb) || !std::isfinite(r.w)) continue;
        if (!PassesFilter(layer.filter, r.time)) continue;
        const Pixel at = ChartToPixel(window, r.tdb, r.w);
        if (at.x < 0 || at.x > kPlotWidth || at.y < 0 || at.y > kPlotHeight) continue;
        // A smaller row is higher on the chart, so a record above the curve as drawn is skipped.
        if (at.y < saturation[static_cast<std::size_t>(at.x)]) continue;

        ++p.shown;
        // A timed record that passed the filter has a month of 1..12, so the index stays inside
        // dots.
        const std::size_t month = HasTime(r.time) ? r.time.month : 0;
        p.dots[month].push_back({.x = at.x, .y = at.y});
        std::int32_t& first = p.atPixel[static_cast<std::size_t>(at.y) * kPixelColumns +
                                        static_cast<std::size_t>(at.x)];
        // Records arrive in index order, so the first one stored at a pixel is the lowest index
        // there.
        if (first < 0) first = i;
        std::uint32_t& cell = p.cells[static_cast<std::size_t>(at.y / kDensityCell) * kDensityColumns +
                                      static_cast<std::size_t>(at.x / kDensityCell)];
        p.mostInCell = std::max(p.mostInCell, ++cell);
    }

    // The cells as rectangles of each level, cut at the plot's right and bottom edges.
    for (int row = 0; row < kDensityRows; ++row) {
        for (int column = 0; column < kDensityColumns; ++column) {
            const std::uint32_t n = p.cells[static_cast<std::size_t>(row) * kDensityColumns +
                                            static_cast<std::size_t>(column)];
            if (n == 0) continue;
            const int x = column * kDensityCell, y = row * kDensityCell;
            // Each count is 1..mostInCell, so the level is 0..5. The last column starts at x = 550
            // and is cut to 1 px wide; the last row is cut to 1 px high.
            p.levels[static_cast<std::size_t>(DensityLevel(n, p.mostInCell))].push_back(
                {.x = x, .y = y, .width = std::min(kDensityCell, kPlotWidth + 1 - x),
                 .height = std::min(kDensityCell, kPlotHeight + 1 - y)});
        }
    }
}

} // namespace

const DataProjection& UpdateProjection(DataProjection& projection, const DataLayer& layer,
                                       const ChartTables& tables, const ChartWindow& window)
{
    std::vector<std::int32_t> vertices = SaturationVertices(tables, window);
    // Both the address and the owner must match: a new vector at a freed vector's address has
    // another owner.
    const bool sameRecords = projection.records == layer.records.get() &&
                             !projection.owner.owner_before(layer.records) &&
                             !layer.records.owner_before(projection.owner);
    // The vertices are compared too, because other tables under the same window draw another
    // curve.
    if (!projection.made || !sameRecords || !(projection.filter == layer.filter) ||
        !SameWindow(projection.window, window) || projection.saturationY != vertices)
        Build(projection, layer, window, vertices);
    return projection;
}

std::optional<std::size_t> NearestRecord(const DataProjection& projection, int x, int y, int radius)
{
    if (!projection.made || radius < 0 || projection.atPixel.empty()) return std::nullopt;
    const std::int64_t r2 = static_cast<std::int64_t>(radius) * radius;
    // The search square is cut to the plot. A point farther than radius outside the plot leaves it
    // empty, so nothing is found.
    const auto x0 = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{x} - radius));
    const auto x1 = static_cast<int>(std::min<std::int64_t>(kPlotWidth, std::int64_t{x} + radius));
    const auto y0 = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{y} - radius));
    const auto y1 = static_cast<int>(std::min<std::int64_t>(kPlotHeight, std::int64_t{y} + radius));
    std::optional<std::size_t> best;
    std::int64_t bestD2 = 0;
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            const std::int32_t index = projection.atPixel[static_cast<std::size_t>(py) * kPixelColumns +
                                                          static_cast<std::size_t>(px)];
            if (index < 0) continue;
            const std::int64_t dx = std::int64_t{px} - x, dy = std::int64_t{py} - y;
            const std::int64_t d2 = dx * dx + dy * dy;
            if (d2 > r2) continue;
            const auto i = static_cast<std::size_t>(index);
            // The nearest pixel wins, and at equal distance the lower index wins. With radius 2
            // around (10, 10), pixel (12, 11) at squared distance 5 is left out.
            if (!best || d2 < bestD2 || (d2 == bestD2 && i < *best)) {
                best = i;
                bestD2 = d2;
            }
        }
    }
    return best;
}

std::optional<std::size_t> NearestRecord(DataProjection& projection, const DataLayer& layer,
                                         const ChartTables& tables, const ChartWindow& window,
                                         int x, int y, int radius)
{
    // The index refers to layer.records, from which the projection was just built or confirmed.
    return NearestRecord(UpdateProjection(projection, layer, tables, window), x, y, radius);
}

} // namespace dewvane
