// Hours in zones: how many records of a data set lie in each zone, by month, and what a record
// outside one chosen zone needs to reach it. Each record counts as one hour (weather files are
// hourly); for a log whose rows are not hourly the counts are of records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data_record.h"
#include "zone.h"

namespace dewvane {

// Which records are shown: bit m - 1 of months for month m, bit h of hours for the hour of the
// day h. A record without a time cannot be filtered and is always shown.
struct RecordFilter {
    static constexpr std::uint16_t kAllMonths = 0x0FFF;
    static constexpr std::uint32_t kAllHours = 0x00FFFFFF;
    std::uint16_t months = kAllMonths;
    std::uint32_t hours = kAllHours;

    bool Shows(const RecordTime& t) const
    {
        if (!HasTime(t)) return true;
        return ((months >> (t.month - 1)) & 1u) && ((hours >> t.hour) & 1u);
    }
};

struct ZoneHours {
    std::int64_t total = 0;
    std::array<std::int64_t, 12> byMonth{}; // records without a time are in no month
    double percent = 0;                     // of the records shown, %
};

// Against one zone, the records outside it that need each treatment to reach it; a record can
// need one of heating and cooling and one of humidifying and dehumidifying.
//  - heating: its dry bulb is below the zone's dry bulbs at its humidity ratio (or, when the
//    zone holds no state at that humidity ratio, at the nearest one it holds); cooling: above.
//  - humidifying: its humidity ratio is below the zone's interval at its dry bulb (or, outside
//    the zone's dry bulbs, at the nearest one the zone holds); dehumidifying: above.
struct ConditioningHours {
    std::int64_t inside = 0;
    std::int64_t heating = 0, cooling = 0;
    std::int64_t humidifying = 0, dehumidifying = 0;
};

struct HoursResult {
    std::int64_t shown = 0;           // records that pass the filter
    std::vector<ZoneHours> zones;     // in the order of the zones given
    ConditioningHours conditioning;   // against the chosen zone, when one was chosen
};

// Counts with the fast form of each zone (zone_table.h): the edges at the records' dry bulbs are
// tabulated once and interpolated, so a state within a tiny margin of an edge may fall either way.
HoursResult CountHours(std::span<const DataRecord> records, std::span<const Zone> zones,
                       const Relations& relations, const RecordFilter& filter,
                       std::optional<std::size_t> chosenZone = std::nullopt);

} // namespace dewvane
