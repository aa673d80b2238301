#include "hours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "zone_table.h"

namespace dewvane {

namespace {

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
            lo[i] = 1;
            hi[i] = 0;
            if (t < table.Shape().MinDryBulb() || t > table.Shape().MaxDryBulb()) continue;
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
        dw_ = std::max((wMax_ - wMin_) / kHumiditySteps, 1e-9f);
        tLow_.assign(kHumiditySteps + 1, std::numeric_limits<float>::infinity());
        tHigh_.assign(kHumiditySteps + 1, -std::numeric_limits<float>::infinity());
        for (int i = first_; i <= last_; ++i) {
            if (lo[i] > hi[i]) continue;
            const float t = g.first + static_cast<float>(i) * g.step;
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
        for (int j = kHumiditySteps - 1; j >= 0; --j)
            if (tLow_[j] > tHigh_[j]) tLow_[j] = tLow_[j + 1], tHigh_[j] = tHigh_[j + 1];
        tFirst_ = std::max(g.first + static_cast<float>(first_) * g.step, table.Shape().MinDryBulb());
        tLast_ = std::min(g.first + static_cast<float>(last_) * g.step, table.Shape().MaxDryBulb());
    }

    void Count(float tdb, float w, ConditioningHours& c) const
    {
        if (first_ < 0) return;
        const float wc = std::clamp(w, wMin_, wMax_);
        const int j = std::clamp(static_cast<int>(std::lround((wc - wMin_) / dw_)), 0, kHumiditySteps);
        if (tdb < tLow_[j]) ++c.heating;
        else if (tdb > tHigh_[j]) ++c.cooling;
        const float tc = std::clamp(tdb, tFirst_, tLast_);
        const HumidityEdges e = table_.EdgesAt(PositionOn(table_.Grid(), tc));
        if (w < e.low) ++c.humidifying;
        else if (w > e.high) ++c.dehumidifying;
    }

private:
    const ZoneTable& table_;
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
    if (result.shown == 0) return result;

    const DryBulbGrid grid = DryBulbGrid::Covering(tMin, tMax, kZoneTableStep);
    std::vector<ZoneTable> tables;
    tables.reserve(zones.size());
    for (const Zone& z : zones) tables.emplace_back(ZoneShape(z, relations), grid);
    std::optional<Conditioning> conditioning;
    if (chosenZone && *chosenZone < zones.size()) conditioning.emplace(tables[*chosenZone], relations);

    for (const DataRecord& r : records) {
        if (!filter.Shows(r.time)) continue;
        const GridPosition at = PositionOn(grid, r.tdb);
        const int month = HasTime(r.time) ? r.time.month - 1 : -1;
        for (std::size_t z = 0; z < tables.size(); ++z) {
            if (!tables[z].ContainsAt(at, r.tdb, r.w)) {
                if (conditioning && z == *chosenZone) conditioning->Count(r.tdb, r.w, result.conditioning);
                continue;
            }
            ++result.zones[z].total;
            if (month >= 0) ++result.zones[z].byMonth[month];
            if (conditioning && z == *chosenZone) ++result.conditioning.inside;
        }
    }
    for (ZoneHours& z : result.zones)
        z.percent = 100.0 * static_cast<double>(z.total) / static_cast<double>(result.shown);
    return result;
}

} // namespace dewvane
