// Design conditions: the percentile rule on small lists, a hand-worked year of 1,000 hours, and
// the Chicago O'Hare typical year beside the figures its file prints from the longer record.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "design_conditions.h"
#include "errors.h"

namespace dewvane {
namespace {

struct RankCase {
    const char* name;
    std::vector<float> values;
    double fraction;
    double expected;
};

void PrintTo(const RankCase& c, std::ostream* os) { *os << c.name; }

class Exceeded : public ::testing::TestWithParam<RankCase> {};

TEST_P(Exceeded, IsTheRankFromTheTopInterpolated)
{
    RankCase c = GetParam();
    EXPECT_DOUBLE_EQ(ExceededBy(c.values, c.fraction), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    DesignConditions, Exceeded,
    ::testing::Values(
        RankCase{"second_of_ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.2, 9},
        RankCase{"between_second_and_third", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0.25, 8.5},
        RankCase{"below_the_first_rank_is_the_highest", {3, 1, 2}, 0.001, 3},
        RankCase{"all_is_the_lowest", {3, 1, 2}, 1.0, 1},
        RankCase{"ninety_percent_is_the_second_lowest", {5, 1, 4, 2, 3, 6, 7, 8, 9, 10}, 0.9, 2},
        RankCase{"one_value", {4}, 0.5, 4}),
    [](const auto& info) { return std::string(info.param.name); });

const Relations kSeaLevel(Calculation::Fitted, 101.325f);

DataRecord Hour(float tdb, float w, int month, int day, int hour)
{
    return {.tdb = tdb,
            .w = w,
            .time = {.year = 2001, .month = static_cast<std::uint8_t>(month),
                     .day = static_cast<std::uint8_t>(day), .hour = static_cast<std::uint8_t>(hour)}};
}

std::map<std::string, double> ByName(const std::vector<DesignRow>& rows)
{
    std::map<std::string, double> m;
    for (const DesignRow& r : rows) m[r.name] = r.value;
    return m;
}

float WetBulb(float tdb, float w)
{
    const float pw = kSeaLevel.VapourPressureFromHumidityRatio(w);
    return kSeaLevel.WetBulbFromDewPoint(tdb, kSeaLevel.DewPointFromVapourPressure(tdb, pw));
}

// 1,000 hours: 4 at 35 °C, 6 at 33 °C, 10 at 32 °C, 4 at -10 °C, 6 at -5 °C, the rest at 20 °C.
// 0.4 % is the 4th hour from the top, 1 % the 10th, 2 % the 20th; 99.6 % and 99 % the 4th and
// 10th from the bottom. Each level's window of ±0.5 K holds only that level's hours.
std::vector<DataRecord> HandWorkedYear()
{
    std::vector<DataRecord> year;
    const auto add = [&](int n, float tdb, float w) {
        for (int i = 0; i < n; ++i) {
            const int k = static_cast<int>(year.size());
            year.push_back(Hour(tdb, w, 1 + k / 100 % 12, 1 + k / 24 % 28, k % 24));
        }
    };
    add(4, 35, 0.016f);
    add(6, 33, 0.013f);
    add(10, 32, 0.011f);
    add(4, -10, 0.001f);
    add(6, -5, 0.002f);
    add(970, 20, 0.007f);
    return year;
}

TEST(DesignConditions, OfAHandWorkedYear)
{
    const auto rows = ByName(DesignConditions(HandWorkedYear(), kSeaLevel));
    EXPECT_EQ(rows.at("hours"), 1000);
    EXPECT_EQ(rows.at("cooling_db_0.4"), 35);
    EXPECT_EQ(rows.at("cooling_db_1"), 33);
    EXPECT_EQ(rows.at("cooling_db_2"), 32);
    EXPECT_FLOAT_EQ(rows.at("cooling_db_0.4_mcwb"), WetBulb(35, 0.016f));
    EXPECT_FLOAT_EQ(rows.at("cooling_db_2_mcwb"), WetBulb(32, 0.011f));
    EXPECT_EQ(rows.at("heating_db_99.6"), -10);
    EXPECT_EQ(rows.at("heating_db_99"), -5);
    // The wettest hours are the hottest here, so the wet bulb and dew point ranks match.
    EXPECT_FLOAT_EQ(rows.at("cooling_wb_0.4"), WetBulb(35, 0.016f));
    EXPECT_EQ(rows.at("cooling_wb_0.4_mcdb"), 35);
    EXPECT_EQ(rows.at("dew_point_1_mcdb"), 33);
    EXPECT_NEAR(rows.at("dew_point_2_hr"), 0.011, 1e-6);
}

// Day 1 of March runs 0..23 °C, day 2 stays at 10 °C: the mean daily range is (23 + 0) / 2.
TEST(DesignConditions, MonthlyFigures)
{
    std::vector<DataRecord> records;
    for (int h = 0; h < 24; ++h) records.push_back(Hour(static_cast<float>(h), 0.005f, 3, 1, h));
    for (int h = 0; h < 24; ++h) records.push_back(Hour(10, 0.005f, 3, 2, h));
    const auto rows = ByName(DesignConditions(records, kSeaLevel));
    EXPECT_EQ(rows.at("month_03_db_min"), 0);
    EXPECT_EQ(rows.at("month_03_db_max"), 23);
    EXPECT_DOUBLE_EQ(rows.at("month_03_db_mean"), (11.5 * 24 + 10 * 24) / 48);
    EXPECT_DOUBLE_EQ(rows.at("month_03_db_daily_range"), 11.5);
    EXPECT_EQ(rows.count("month_04_db_min"), 0u);
}

TEST(DesignConditions, RefuseAnEmptyDataSet)
{
    EXPECT_THROW(DesignConditions({}, kSeaLevel), RangeError);
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string x; std::getline(s, x, ',');) f.push_back(x);
    return f;
}

// The figures of the file's DESIGN CONDITIONS line (climatic design data of the 2009 handbook,
// from some thirty years of record) against ours from its one typical year. A typical year has
// fewer extremes than the long record, so ours differ; the bound is what a sound method keeps.
TEST(DesignConditions, OfChicagoBesideTheFilesOwn)
{
    std::ifstream in(DEWVANE_TEST_WEATHER_DATA "/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw");
    ASSERT_TRUE(in);
    std::string line;
    std::vector<std::string> design;
    std::vector<DataRecord> records;
    std::vector<std::pair<float, float>> dryAndDew;
    long double pressureSum = 0;
    while (std::getline(in, line)) {
        const auto f = Fields(line);
        if (f[0] == "DESIGN CONDITIONS") design = f;
        if (f.size() < 10 || !std::isdigit(static_cast<unsigned char>(f[0][0]))) continue;
        records.push_back({.time = {.year = static_cast<std::int16_t>(std::stoi(f[0])),
                                    .month = static_cast<std::uint8_t>(std::stoi(f[1])),
                                    .day = static_cast<std::uint8_t>(std::stoi(f[2])),
                                    .hour = static_cast<std::uint8_t>(std::stoi(f[3]) - 1)}});
        dryAndDew.push_back({std::stof(f[6]), std::stof(f[7])});
        pressureSum += std::stof(f[9]);
    }
    ASSERT_EQ(records.size(), 8760u);
    ASSERT_GT(design.size(), 45u);
    const Relations relations(Calculation::Exact,
                              static_cast<float>(pressureSum / records.size() / 1000));
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].tdb = dryAndDew[i].first;
        records[i].w = relations.HumidityRatioFromVapourPressure(
            relations.SaturationPressure(dryAndDew[i].second));
    }
    const auto ours = ByName(DesignConditions(records, relations));

    struct Figure {
        const char* name;
        int field;    // in the DESIGN CONDITIONS line
        double scale; // from the file's unit to ours
        double bound; // largest difference accepted
    };
    const Figure figures[] = {
        {"heating_db_99.6", 6, 1, 2.5},     {"heating_db_99", 7, 1, 2.5},
        {"cooling_db_0.4", 23, 1, 1.5},     {"cooling_db_0.4_mcwb", 24, 1, 1.5},
        {"cooling_db_1", 25, 1, 1.5},       {"cooling_db_1_mcwb", 26, 1, 1.5},
        {"cooling_db_2", 27, 1, 1.5},       {"cooling_db_2_mcwb", 28, 1, 1.5},
        {"cooling_wb_0.4", 29, 1, 1.5},     {"cooling_wb_0.4_mcdb", 30, 1, 1.5},
        {"cooling_wb_1", 31, 1, 1.5},       {"cooling_wb_1_mcdb", 32, 1, 1.5},
        {"cooling_wb_2", 33, 1, 1.5},       {"cooling_wb_2_mcdb", 34, 1, 1.5},
        {"dew_point_0.4", 37, 1, 1.5},      {"dew_point_0.4_hr", 38, 0.001, 0.0015},
        {"dew_point_0.4_mcdb", 39, 1, 1.5}, {"dew_point_1", 40, 1, 1.5},
        {"dew_point_1_hr", 41, 0.001, 0.0015}, {"dew_point_1_mcdb", 42, 1, 1.5},
        {"dew_point_2", 43, 1, 1.5},        {"dew_point_2_hr", 44, 0.001, 0.0015},
        {"dew_point_2_mcdb", 45, 1, 1.5},   {"month_07_db_daily_range", 22, 1, 1.5},
    };
    std::printf("%-26s %10s %10s %10s\n", "figure", "ours", "file", "difference");
    for (const Figure& f : figures) {
        const double file = std::stod(design[f.field]) * f.scale;
        const double mine = ours.at(f.name);
        std::printf("%-26s %10.4g %10.4g %+10.3g\n", f.name, mine, file, mine - file);
        EXPECT_NEAR(mine, file, f.bound) << f.name;
    }
}

} // namespace
} // namespace dewvane
