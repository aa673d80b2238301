// Hours in ten zones over a million records: the five data-centre envelopes, the comfort zone
// and four zones bounded by other properties, with the needs against the comfort zone.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "hours.h"

namespace dewvane {
namespace {

// Deterministic records from a fixed seed: each one's humidity ratio is worked out from its
// temperature and relative humidity through the saturation and vapour pressures of the same
// relations the count later uses.
std::vector<DataRecord> MillionRecords(const Relations& r)
{
    std::vector<DataRecord> records;
    records.reserve(1'000'000);
    std::uint64_t s = 42;
    const auto next = [&] {
        // A 64-bit linear congruential step; the top 24 bits over 2^24 give a float in [0, 1),
        // exact because 24 bits fit a float's mantissa.
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(s >> 40) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < 1'000'000; ++i) {
        // Temperatures span -20 to 40 °C and relative humidities 5 to 100 %.
        const float tdb = -20 + 60 * next();
        const float rh = 5 + 95 * next();
        const float w = r.HumidityRatioFromVapourPressure(
            r.VapourPressureFromRH(r.SaturationPressure(tdb), rh));
        records.push_back({.tdb = tdb,
                           .w = w,
                           .time = {.year = 2020,
                                    .month = static_cast<std::uint8_t>(1 + i / 730 % 12),
                                    .day = static_cast<std::uint8_t>(1 + i / 24 % 28),
                                    .hour = static_cast<std::uint8_t>(i % 24)}});
    }
    return records;
}

std::vector<Zone> TenZones()
{
    std::vector<Zone> zones;
    // The built-in zones go first so that their indices, including the comfort index below, stay
    // as they are.
    for (const BuiltInZone& b : BuiltInZones()) zones.push_back(b.zone);
    zones.push_back({.name = "evaporative",
                     .definition = BoundsZone{.tdb = {.min = 20, .max = 40},
                                              .twb = {.min = 10, .max = 21}}});
    zones.push_back({.name = "economizer",
                     .definition = BoundsZone{.tdb = {.max = 24},
                                              .tdp = {.max = 12},
                                              .h = {.min = 10, .max = 45}}});
    zones.push_back({.name = "humid", .definition = BoundsZone{.rh = {.min = 60}}});
    zones.push_back({.name = "dry winter",
                     .definition = BoundsZone{.tdb = {.max = 10}, .w = {.max = 0.003f}}});
    return zones;
}

void BM_HoursTenZonesMillionRecords(benchmark::State& st)
{
    const Relations r(Calculation::Fitted, 101.325f);
    // Records and zones are built outside the loop, so only the counting is timed.
    const auto records = MillionRecords(r);
    const auto zones = TenZones();
    // Passed to CountHours as the comfort zone's index in TenZones' order.
    const std::size_t comfort = 5;
    for (auto _ : st) {
        const HoursResult h = CountHours(records, zones, r, {}, comfort);
        benchmark::DoNotOptimize(h.zones[0].total);
    }
}
BENCHMARK(BM_HoursTenZonesMillionRecords)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dewvane
