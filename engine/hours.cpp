/*
 * Counts how many records lie inside each zone, by month, and, for one chosen zone, which
 * treatments the records outside it need. CountHours first scans the filtered records for their
 * dry-bulb span. It builds one ZoneTable per zone on a grid shared across that span, then walks
 * the records in cache-sized blocks. Each block's grid positions and months are gathered once,
 * split into runs of a single month, and summed by every zone. Conditioning precomputes the chosen
 * zone's dry-bulb range at each humidity-ratio step, so classifying an outside record is one
 * lookup.
 */
#include "hours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "zone_table.h"

namespace dewvane {

namespace {

// Number of humidity-ratio intervals; the dry-bulb arrays hold kHumiditySteps + 1 entries.
constexpr int kHumiditySteps = 400;

// The chosen zone seen from outside: its dry bulbs at each humidity ratio (on a fine grid of
// humidity ratios) and its overall dry bulbs, both taken from its table.
class Conditioning {
public:
    Conditioning(const ZoneTable& table, const Relations& relations) : table_(table)
    {
        const DryBulbGrid& g = table.Grid();
        std::vector<float> lo(g.count), hi(g.count);
        wMin_ = std::numeric_limits<float>::infinity();
        wMax_ = -wMin_;
        for (int i = 0; i < g.count; ++i) {
            const float t = g.first + static_cast<float>(i) * g.step;
            // Setting lo = 1 above hi = 0 marks a grid dry bulb where the zone holds no humidity
            // ratio; the later skips test lo > hi.
            lo[i] = 1;
            hi[i] = 0;
            if (t < table.Shape().MinDryBulb() || t > table.Shape().MaxDryBulb()) continue;
            // The edges are read exactly at grid nodes. The last node is reached as fraction 1 of
            // the final interval, because an index must leave room for a following node.
            const HumidityEdges e = table.EdgesAt({.index = std::min(i, g.count - 2),
                                                   .fraction = i == g.count - 1 ? 1.0f : 0.0f});
            lo[i] = static_cast<float>(std::max<long double>(e.low, 0));
            hi[i] = static_cast<float>(std::min(e.high, SaturationHumidityRatio(relations, t)));
            if (lo[i] > hi[i]) continue;
            if (first_ < 0) first_ = i;
            last_ = i;
            wMin_ = std::min(wMin_, lo[i]);
            wMax_ = std::max(wMax_, hi[i]);
        }
        if (first_ < 0) return;
        // The 1e-9 floor keeps the step positive when the zone spans a single humidity ratio, so
        // the divisions below never divide by zero.
        dw_ = std::max((wMax_ - wMin_) / kHumiditySteps, 1e-9f);
        tLow_.assign(kHumiditySteps + 1, std::numeric_limits<float>::infinity());
        tHigh_.assign(kHumiditySteps + 1, -std::numeric_limits<float>::infinity());
        for (int i = first_; i <= last_; ++i) {
            if (lo[i] > hi[i]) continue;
            const float t = g.first + static_cast<float>(i) * g.step;
            // j0 rounds up and j1 rounds down, so only steps inside [lo, hi] are marked. For
            // example, with wMin 0.004 and dw 0.00005, lo 0.00612 gives 42.4, so j0 = 43.
            const int j0 = std::max(0, static_cast<int>(std::ceil((lo[i] - wMin_) / dw_)));
            const int j1 = std::min(kHumiditySteps, static_cast<int>((hi[i] - wMin_) / dw_));
            for (int j = j0; j <= j1; ++j) {
                tLow_[j] = std::min(tLow_[j], t);
                tHigh_[j] = std::max(tHigh_[j], t);
            }
        }
        // A humidity ratio the grid missed takes the dry bulbs of its nearest neighbour.
        for (int j = 1; j <= kHumiditySteps; ++j)
            if (tLow_[j] > tHigh_[j]) tLow_[j] = tLow_[j - 1], tHigh_[j] = tHigh_[j - 1];
        // A downward sweep fills the leading steps that the upward sweep could not reach.
        for (int j = kHumiditySteps - 1; j >= 0; --j)
            if (tLow_[j] > tHigh_[j]) tLow_[j] = tLow_[j + 1], tHigh_[j] = tHigh_[j + 1];
        tFirst_ = std::max(g.first + static_cast<float>(first_) * g.step, table.Shape().MinDryBulb());
        tLast_ = std::min(g.first + static_cast<float>(last_) * g.step, table.Shape().MaxDryBulb());
    }

    void Count(float tdb, float w, ConditioningHours& c) const
    {
        if (first_ < 0) return;
        const float wc = std::clamp(w, wMin_, wMax_);
        // Adding 0.5 before truncating picks the nearest humidity step to the clamped humidity
        // ratio.
        const int j = std::clamp(static_cast<int>((wc - wMin_) / dw_ + 0.5f), 0, kHumiditySteps);
        if (tdb < tLow_[j]) ++c.heating;
        else if (tdb > tHigh_[j]) ++c.cooling;
        // A dry bulb outside the zone's span is judged at the nearest dry bulb the zone holds.
        const float tc = std::clamp(tdb, tFirst_, tLast_);
        const GridPosition at = PositionOn(table_.Grid(), tc);
        // A negative index means the position lies off the table's grid, so no humidity treatment
        // is counted.
        if (at.index < 0) return;
        if (w < table_.LowAt(at)) ++c.humidifying;
        else if (w > table_.HighAt(at)) ++c.dehumidifying;
    }

private:
    const ZoneTable& table_;
    // first_ stays −1 when the zone holds no state on the grid; Count then does nothing.
    int first_ = -1, last_ = -1;
    float tFirst_ = 0, tLast_ = 0;
    float wMin_ = 0, wMax_ = 0, dw_ = 1;
    std::vector<float> tLow_, tHigh_;
};

} // namespace

HoursResult CountHours(std::span<const DataRecord> records, std::span<const Zone> zones,
                       const Relations& relations, const RecordFilter& filter,
                       std::optional<std::size_t> chosenZone)
{
    HoursResult result;
    result.zones.resize(zones.size());
    float tMin = std::numeric_limits<float>::infinity(), tMax = -tMin;
    for (const DataRecord& r : records) {
        if (!filter.Shows(r.time)) continue;
        ++result.shown;
        tMin = std::min(tMin, r.tdb);
        tMax = std::max(tMax, r.tdb);
    }
    // With no shown records every count stays zero, and the percent division below is never
    // reached.
    if (result.shown == 0) return result;

    const DryBulbGrid grid = DryBulbGrid::Covering(tMin, tMax, kZoneTableStep);
    std::vector<ZoneTable> tables;
    tables.reserve(zones.size());
    for (const Zone& z : zones) tables.emplace_back(ZoneShape(z, relations), grid);
    std::optional<Conditioning> conditioning;
    // A chosen index beyond the zones leaves conditioning unset.
    if (chosenZone && *chosenZone < zones.size()) conditioning.emplace(tables[*chosenZone], relations);

    // Records go through in blocks that stay in cache: each block's grid positions are found
    // once, then every zone runs over the block.
    constexpr std::size_t kBlock = 4096;
    std::vector<GridPosition> at(kBlock);
    std::vector<float> tdb(kBlock), w(kBlock);
    std::vector<std::uint8_t> month(kBlock); // 0..11, 12 for no time
    std::vector<std::size_t> runs;
    // There are 13 slots per zone: months 0 to 11, plus slot 12 for records without a time.
    std::vector<std::array<std::int64_t, 13>> counts(zones.size(), std::array<std::int64_t, 13>{});
    for (std::size_t start = 0; start < records.size(); start += kBlock) {
        const std::size_t end = std::min(records.size(), start + kBlock);
        std::size_t n = 0;
        for (std::size_t k = start; k < end; ++k) {
            const DataRecord& r = records[k];
            if (!filter.Shows(r.time)) continue;
            at[n] = PositionOn(grid, r.tdb);
            tdb[n] = r.tdb;
            w[n] = r.w;
            month[n] = static_cast<std::uint8_t>(HasTime(r.time) ? r.time.month - 1 : 12);
            ++n;
        }
        // Runs of one month, so that each zone sums a run in a register.
        runs.clear();
        for (std::size_t k = 0; k < n; ++k)
            if (k == 0 || month[k] != month[k - 1]) runs.push_back(k);
        runs.push_back(n);
        if (conditioning) {
            const ZoneTable& table = tables[*chosenZone];
            // Only records outside the chosen zone are classified.
            for (std::size_t k = 0; k < n; ++k)
                if (!table.ContainsAt(at[k], tdb[k], w[k]))
                    conditioning->Count(tdb[k], w[k], result.conditioning);
        }
        for (std::size_t z = 0; z < tables.size(); ++z) {
            const ZoneTable& table = tables[z];
            auto& c = counts[z];
            for (std::size_t r = 0; r + 1 < runs.size(); ++r) {
                std::int64_t inRun = 0;
                for (std::size_t k = runs[r]; k < runs[r + 1]; ++k)
                    inRun += at[k].index >= 0 ? table.InsideAt(at[k], tdb[k], w[k])
                                              : table.ContainsAt(at[k], tdb[k], w[k]);
                // The whole run is added to the month of its first record, which all its records
                // share.
                c[month[runs[r]]] += inRun;
            }
        }
    }
    for (std::size_t z = 0; z < zones.size(); ++z) {
        // The total includes slot 12, but byMonth copies only the first 12 slots, so records
        // without a time count only in the total.
        for (int m = 0; m < 13; ++m) result.zones[z].total += counts[z][m];
        std::copy_n(counts[z].begin(), 12, result.zones[z].byMonth.begin());
    }
    if (conditioning) result.conditioning.inside = result.zones[*chosenZone].total;
    for (ZoneHours& z : result.zones)
        z.percent = 100.0 * static_cast<double>(z.total) / static_cast<double>(result.shown);
    return result;
}

} // namespace dewvane
