/*
 * Derives climatic design rows from a data set. Each record's humidity ratio goes through
 * Relations to a vapour pressure, a dew point and a wet bulb. A record where any of these steps
 * throws DewvaneError is dropped, and the kept hours stay in record order. Their three
 * temperatures are copied into separate columns, which ExceededBy and AtOrBelow sort in place; the
 * coincident means scan the unsorted hours instead. Monthly dry-bulb statistics are then appended
 * from every record with a time, dropped ones included.
 */
#include "design_conditions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "errors.h"

namespace dewvane {

namespace {

constexpr const char* kCelsius = "°C";
constexpr const char* kHumidityRatioUnit = "kg/kg DA";

struct Hour {
    float tdb, twb, tdp;
};

// Each label is the percentage written into the row name, and its fraction is that percentage over
// 100: "0.4" pairs with 0.004.
constexpr std::array<std::pair<const char*, double>, 3> kCoolingLevels{
    {{"0.4", 0.004}, {"1", 0.01}, {"2", 0.02}}};
// 99.6 % of the hours lie above the heating value, so its fraction counts the 0.4 % at or below
// it.
constexpr std::array<std::pair<const char*, double>, 2> kHeatingLevels{
    {{"99.6", 0.004}, {"99", 0.01}}}; // the fraction of the hours at or below

// The mean of `of` over the hours whose `by` lies within the window around `at`.
double CoincidentMean(const std::vector<Hour>& hours, float Hour::*by, float Hour::*of, double at)
{
    long double sum = 0;
    long count = 0;
    // Every hour is scanned, so sorting the columns never affects this. With at = 31.2 and a half
    // window of 0.5, hours whose by lies from 30.7 to 31.7 count.
    for (const Hour& h : hours) {
        if (std::fabs(h.*by - at) <= kCoincidentHalfWindow) {
            sum += h.*of;
            ++count;
        }
    }
    // When no hour falls in the window the mean is NaN, and the row carries NaN as its value.
    return count ? static_cast<double>(sum / count) : std::nan("");
}

// The humidity ratio whose dew point, by the calculation's own relation, is tdp (found by
// halving the vapour pressure: the fitted dew point is not the inverse of the saturation
// pressure). Its dry bulb is taken at the dew point itself, where the fitted relation's branch
// (above or below 0 °C) is the one a saturated state at tdp uses.
double HumidityRatioAtDewPoint(const Relations& relations, float tdp)
{
    // lo stays below, and hi at or above, the pressure whose dew point is tdp. Starting from half
    // of 101.325 kPa, about 50.7 kPa, 100 halvings shrink the bracket far below float resolution.
    const long double start = tdp < 0 ? 1e-7L : 2.5e-3L; // kPa, above the fit's turning point
    long double lo = start, hi = 0.5L * relations.Patm();
    for (int i = 0; i < 100; ++i) {
        const long double mid = (lo + hi) / 2;
        // The first argument only caps the dew point. 1e4 never binds, and a cap just below zero
        // still lies above a negative tdp, so the comparison keeps its order.
        const float ceiling = tdp < 0 ? -1e-30f : 1e4f;
        (relations.DewPointFromVapourPressure(ceiling, static_cast<float>(mid)) < tdp ? lo : hi) =
            mid;
    }
    return relations.HumidityRatioFromVapourPressure(static_cast<float>(hi));
}

// The properties are copied out so that sorting one column leaves the pairing of properties inside
// hours intact.
std::vector<float> Column(const std::vector<Hour>& hours, float Hour::*of)
{
    std::vector<float> v;
    v.reserve(hours.size());
    for (const Hour& h : hours) v.push_back(h.*of);
    return v;
}

void Monthly(std::span<const DataRecord> records, std::vector<DesignRow>& rows)
{
    struct Month {
        float min = std::numeric_limits<float>::infinity();
        float max = -std::numeric_limits<float>::infinity();
        long double sum = 0, rangeSum = 0;
        long count = 0, days = 0;
    };
    // The array is indexed by month - 1. min and max start at ±infinity, so the first record of a
    // month sets both.
    std::array<Month, 12> months{};
    // Days are runs of records with the same date.
    RecordTime day{};
    float dayMin = 0, dayMax = 0;
    // This adds the finished day's highest less lowest dry bulb to its month. The initial day has
    // month 0, so the call at the first dated record does nothing.
    const auto closeDay = [&] {
        if (!HasTime(day)) return;
        months[day.month - 1].rangeSum += dayMax - dayMin;
        ++months[day.month - 1].days;
    };
    for (const DataRecord& r : records) {
        // Records without a time, or with a month above 12, neither count nor open or close a day.
        if (!HasTime(r.time) || r.time.month > 12) continue;
        Month& m = months[r.time.month - 1];
        m.min = std::min(m.min, r.tdb);
        m.max = std::max(m.max, r.tdb);
        m.sum += r.tdb;
        ++m.count;
        // A date that recurs after other dates opens a second day.
        if (r.time.year != day.year || r.time.month != day.month || r.time.day != day.day) {
            closeDay();
            day = RecordTime{.year = r.time.year, .month = r.time.month, .day = r.time.day};
            dayMin = dayMax = r.tdb;
        } else {
            dayMin = std::min(dayMin, r.tdb);
            dayMax = std::max(dayMax, r.tdb);
        }
    }
    // This closes the last day, which no later change of date would close.
    closeDay();
    for (int i = 0; i < 12; ++i) {
        const Month& m = months[i];
        // A month with records has at least one closed day, so days is nonzero below.
        if (m.count == 0) continue;
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "month_%02d_db_", i + 1);
        const std::string p = prefix;
        rows.push_back({.name = p + "min", .value = m.min, .unit = kCelsius});
        rows.push_back({.name = p + "mean", .value = static_cast<double>(m.sum / m.count),
                        .unit = kCelsius});
        rows.push_back({.name = p + "max", .value = m.max, .unit = kCelsius});
        rows.push_back({.name = p + "daily_range",
                        .value = static_cast<double>(m.rangeSum / m.days), .unit = "K"});
    }
}

} // namespace

// Example: with n = 8760 and a fraction of 0.004, k = 35.04, i = 34 and f = 0.04. The result lies
// 4 % of the way from the 35th to the 36th highest value.
double ExceededBy(std::vector<float>& values, double fraction)
{
    std::sort(values.begin(), values.end(), std::greater<float>());
    const double n = static_cast<double>(values.size());
    // The 1-based rank from the top; a rank a rounding error away from a whole one is that one.
    const double k = std::clamp(std::round(fraction * n * 1e9) / 1e9, 1.0, n);
    // A fraction below 1/n clamps to rank 1, the highest value: 0.004 of 100 values gives k = 0.4,
    // which becomes 1.
    const std::size_t i = static_cast<std::size_t>(k) - 1;
    // The last rank has no neighbour to interpolate towards.
    if (i + 1 >= values.size()) return values[i];
    const double f = k - std::floor(k);
    return values[i] + f * (static_cast<double>(values[i + 1]) - values[i]);
}

double AtOrBelow(std::vector<float>& values, double fraction)
{
    // Negating turns the descending sort into an ascending one of the originals. Negating back
    // restores the values and leaves them sorted ascending.
    for (float& v : values) v = -v;
    const double value = -ExceededBy(values, fraction);
    for (float& v : values) v = -v;
    return value;
}

std::vector<DesignRow> DesignConditions(std::span<const DataRecord> records,
                                        const Relations& relations)
{
    if (records.empty()) throw RangeError("The data set has no records.");
    std::vector<Hour> hours;
    hours.reserve(records.size());
    // The steps are chained: the dew point needs pw, and the wet bulb needs the dew point.
    for (const DataRecord& r : records) {
        try {
            const float pw = relations.VapourPressureFromHumidityRatio(r.w);
            const float tdp = relations.DewPointFromVapourPressure(r.tdb, pw);
            hours.push_back({.tdb = r.tdb,
                             .twb = relations.WetBulbFromDewPoint(r.tdb, tdp),
                             .tdp = tdp});
        } catch (const DewvaneError&) {
            // A record without a dew point (no vapour) or wet bulb is left out.
        }
    }
    if (hours.empty()) throw RangeError("No record of the data set has a dew point and wet bulb.");

    std::vector<DesignRow> rows;
    // This counts the kept hours, which can be fewer than the records.
    rows.push_back({.name = "hours", .value = static_cast<double>(hours.size()), .unit = "h"});
    std::vector<float> tdb = Column(hours, &Hour::tdb);
    std::vector<float> twb = Column(hours, &Hour::twb);
    std::vector<float> tdp = Column(hours, &Hour::tdp);
    // ExceededBy re-sorts the column on each level; after the first level the column is already in
    // order.
    for (const auto& [level, fraction] : kCoolingLevels) {
        const double db = ExceededBy(tdb, fraction);
        rows.push_back({.name = std::string("cooling_db_") + level, .value = db, .unit = kCelsius});
        rows.push_back({.name = std::string("cooling_db_") + level + "_mcwb",
                        .value = CoincidentMean(hours, &Hour::tdb, &Hour::twb, db),
                        .unit = kCelsius});
    }
    for (const auto& [level, fraction] : kCoolingLevels) {
        const double wb = ExceededBy(twb, fraction);
        rows.push_back({.name = std::string("cooling_wb_") + level, .value = wb, .unit = kCelsius});
        rows.push_back({.name = std::string("cooling_wb_") + level + "_mcdb",
                        .value = CoincidentMean(hours, &Hour::twb, &Hour::tdb, wb),
                        .unit = kCelsius});
    }
    for (const auto& [level, fraction] : kCoolingLevels) {
        const double dp = ExceededBy(tdp, fraction);
        const std::string name = std::string("dew_point_") + level;
        rows.push_back({.name = name, .value = dp, .unit = kCelsius});
        rows.push_back({.name = name + "_mcdb",
                        .value = CoincidentMean(hours, &Hour::tdp, &Hour::tdb, dp),
                        .unit = kCelsius});
        rows.push_back({.name = name + "_hr",
                        .value = HumidityRatioAtDewPoint(relations, static_cast<float>(dp)),
                        .unit = kHumidityRatioUnit});
    }
    // AtOrBelow re-sorts tdb ascending, after the cooling loops left it descending.
    for (const auto& [level, fraction] : kHeatingLevels) {
        rows.push_back({.name = std::string("heating_db_") + level,
                        .value = AtOrBelow(tdb, fraction),
                        .unit = kCelsius});
    }
    // Records dropped for lacking a dew point still count here.
    Monthly(records, rows);
    return rows;
}

} // namespace dewvane
