// Hours in zones and what the records outside one zone need, on a small fixture whose answers
// are known: a box of 20..25 °C and 0.005..0.010 kg/kg.
#include <vector>

#include <gtest/gtest.h>

#include "hours.h"

namespace dewvane {
namespace {

const Relations kRelations(Calculation::Fitted, 101.325f);

Zone Box()
{
    return {.name = "box",
            .definition = BoundsZone{.tdb = {.min = 20, .max = 25}, .w = {.min = 0.005f, .max = 0.010f}}};
}

DataRecord At(float tdb, float w, int month, int hour)
{
    return {.tdb = tdb,
            .w = w,
            .time = {.year = 2020, .month = static_cast<std::uint8_t>(month), .day = 1,
                     .hour = static_cast<std::uint8_t>(hour)}};
}

// Inside (3), and one record for each need and each pair of needs.
std::vector<DataRecord> Fixture()
{
    return {
        At(22, 0.007f, 1, 0),   // inside
        At(20, 0.005f, 1, 12),  // inside, on the corner
        At(25, 0.010f, 7, 12),  // inside, on the opposite corner
        At(15, 0.007f, 1, 6),   // heating
        At(30, 0.007f, 7, 15),  // cooling
        At(22, 0.002f, 2, 3),   // humidifying
        At(22, 0.015f, 7, 16),  // dehumidifying
        At(15, 0.002f, 1, 7),   // heating and humidifying
        At(30, 0.015f, 8, 14),  // cooling and dehumidifying
        At(30, 0.002f, 8, 13),  // cooling and humidifying
        At(15, 0.015f, 12, 2),  // heating and dehumidifying
    };
}

TEST(Hours, CountsEachZoneInTotalAndByMonth)
{
    const auto records = Fixture();
    const Zone wide{.name = "wide", .definition = BoundsZone{.tdb = {.min = 21}}};
    const std::vector<Zone> zones{Box(), wide};
    const HoursResult h = CountHours(records, zones, kRelations, {});
    EXPECT_EQ(h.shown, 11);
    ASSERT_EQ(h.zones.size(), 2u);
    EXPECT_EQ(h.zones[0].total, 3);
    EXPECT_EQ(h.zones[0].byMonth[0], 2);
    EXPECT_EQ(h.zones[0].byMonth[6], 1);
    EXPECT_NEAR(h.zones[0].percent, 100.0 * 3 / 11, 1e-12);
    EXPECT_EQ(h.zones[1].total, 7); // all but the three at 15 °C and the one at 20 °C
    EXPECT_EQ(h.zones[1].byMonth[7], 2);
}

TEST(Hours, CountsWhatTheRecordsOutsideNeed)
{
    const auto records = Fixture();
    const std::vector<Zone> zones{Box()};
    const ConditioningHours c = CountHours(records, zones, kRelations, {}, 0).conditioning;
    EXPECT_EQ(c.inside, 3);
    EXPECT_EQ(c.heating, 3);
    EXPECT_EQ(c.cooling, 3);
    EXPECT_EQ(c.humidifying, 3);
    EXPECT_EQ(c.dehumidifying, 3);
}

struct FilterCase {
    const char* name;
    RecordFilter filter;
    std::int64_t shown, inBox;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class Filtered : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filtered, CountsOnlyTheRecordsShown)
{
    const FilterCase& c = GetParam();
    const auto records = Fixture();
    const std::vector<Zone> zones{Box()};
    const HoursResult h = CountHours(records, zones, kRelations, c.filter);
    EXPECT_EQ(h.shown, c.shown);
    EXPECT_EQ(h.zones[0].total, c.inBox);
    if (c.shown > 0) EXPECT_NEAR(h.zones[0].percent, 100.0 * c.inBox / c.shown, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Hours, Filtered,
    ::testing::Values(
        FilterCase{"everything", {}, 11, 3},
        FilterCase{"january", {.months = 1u << 0}, 4, 2},
        FilterCase{"summer", {.months = (1u << 6) | (1u << 7)}, 5, 1},
        FilterCase{"noon_only", {.hours = 1u << 12}, 2, 2},
        FilterCase{"afternoons_in_july", {.months = 1u << 6, .hours = 0x00FFF000}, 3, 1},
        FilterCase{"no_month", {.months = 0}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Hours, ShowsRecordsWithoutATimeWhateverTheFilter)
{
    const std::vector<DataRecord> records{{.tdb = 22, .w = 0.007f}, {.tdb = 30, .w = 0.007f}};
    const std::vector<Zone> zones{Box()};
    const HoursResult h = CountHours(records, zones, kRelations, {.months = 1u << 3});
    EXPECT_EQ(h.shown, 2);
    EXPECT_EQ(h.zones[0].total, 1);
    EXPECT_EQ(h.zones[0].byMonth[0] + h.zones[0].byMonth[3], 0);
}

// Against the comfort zone: a cold dry winter hour needs heating and humidifying, a hot humid
// summer hour cooling and dehumidifying.
TEST(Hours, NeedsAgainstTheComfortZone)
{
    const std::vector<DataRecord> records{At(-5, 0.002f, 1, 8), At(33, 0.018f, 7, 15)};
    const std::vector<Zone> zones{*FindBuiltInZone("comfort")};
    const ConditioningHours c = CountHours(records, zones, kRelations, {}, 0).conditioning;
    EXPECT_EQ(c.inside, 0);
    EXPECT_EQ(c.heating, 1);
    EXPECT_EQ(c.cooling, 1);
    EXPECT_EQ(c.humidifying, 1);
    EXPECT_EQ(c.dehumidifying, 1);
}

} // namespace
} // namespace dewvane
