// One record of a data set: an hour of a weather file or a row of a sensor log, reduced to what
// the chart, the hour counts and the design conditions need. The state itself is the dry bulb and
// the humidity ratio at the project's pressure; every other property is derived from them in the
// current calculation when it is needed.
#pragma once

#include <cstdint>
#include <limits>

namespace dewvane {

// When a record was taken, as the file gives it (local time of the site, no time zone).
struct RecordTime {
    std::int16_t year = 0;  // 0 when the file has no time
    std::uint8_t month = 0; // 1..12, 0 when the file has no time
    std::uint8_t day = 0;   // 1..31, 0 when the file has no time
    std::uint8_t hour = 0;  // 0..23, the hour of the day the record starts in
    std::uint8_t minute = 0;
    bool operator==(const RecordTime&) const = default;
};

inline bool HasTime(const RecordTime& time) { return time.month != 0; }

struct DataRecord {
    float tdb = 0; // dry bulb, °C
    float w = 0;   // humidity ratio, kg water / kg dry air
    RecordTime time;
};

static_assert(sizeof(DataRecord) <= 16, "a record stays small: ten million of them fit in memory");

} // namespace dewvane
