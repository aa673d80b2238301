// The points report with its humidity ratio in g/kg or grains/lb: only the AH column changes,
// its header names the unit, and per mass it is the report as it always was.
#include <gtest/gtest.h>

#include "air_state.h"
#include "report.h"
#include "report_humidity.h"

namespace dewvane {
namespace {

struct ReportCase {
    const char* name;
    UnitSystem units;
    HumidityRatioShown shown;
    const char* header; // the AH column's
    const char* cell;   // for 0.0099 kg/kg
};

class PointsReportHumidity : public ::testing::TestWithParam<ReportCase> {};

TEST_P(PointsReportHumidity, ChangesTheHumidityRatioColumnAlone)
{
    const ReportCase& c = GetParam();
    AirState state = StartupState();
    // Only AH is overwritten, so the other fields keep the startup state's values; the test
    // compares just the AH column with the expected text and needs nothing else to agree with it.
    state.AH = 0.0099f;
    const std::vector<ProjectPoint> points{ProjectPoint{.name = "OA", .state = state, .mix = {}}};
    const TextTable plain = PointsTable(points, c.units);
    const TextTable shown = PointsTable(points, c.units, c.shown);
    // Row 0 is the header row and row 1 holds the single point "OA".
    ASSERT_EQ(shown.size(), 2u);
    // The unit choice must not add or drop columns, so both tables must have the same column
    // count.
    ASSERT_EQ(shown[0].size(), plain[0].size());
    for (std::size_t column = 0; column < plain[0].size(); ++column) {
        // rfind with position 0 is a starts-with test. The AH column is found by its header in the
        // plain table, so the test does not rely on the column's position.
        if (plain[0][column].rfind("AH (", 0) == 0) {
            EXPECT_EQ(shown[0][column], c.header);
            EXPECT_EQ(shown[1][column], c.cell);
        } else {
            EXPECT_EQ(shown[0][column], plain[0][column]);
            EXPECT_EQ(shown[1][column], plain[1][column]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, PointsReportHumidity,
    ::testing::Values(
        ReportCase{.name = "KgPerKg", .units = UnitSystem::SI, .shown = HumidityRatioShown::PerMass,
                   .header = "AH (kg/kg DA)", .cell = "0.0099"},
        ReportCase{.name = "GramsPerKg", .units = UnitSystem::SI, .shown = HumidityRatioShown::Grams,
                   .header = "AH (g/kg DA)", .cell = "9.9"},
        ReportCase{.name = "LbPerLb", .units = UnitSystem::IP, .shown = HumidityRatioShown::PerMass,
                   .header = "AH (lb/lb DA)", .cell = "0.0099"},
        ReportCase{.name = "GrainsPerLb", .units = UnitSystem::IP, .shown = HumidityRatioShown::Grams,
                   .header = "AH (grains/lb DA)", .cell = "69.3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointsReportHumidity, PerMassCsvIsTheReportAsItWas)
{
    AirState state = StartupState();
    const std::vector<ProjectPoint> points{ProjectPoint{.name = "A", .state = state, .mix = {}},
                                           ProjectPoint{.name = "B", .state = state, .mix = {}}};
    // PerMass must give byte-for-byte the same CSV as the call without the humidity argument.
    EXPECT_EQ(PointsCsv(points, UnitSystem::SI, HumidityRatioShown::PerMass),
              PointsCsv(points, UnitSystem::SI));
    // The grams choice must change the CSV for the same two points.
    EXPECT_NE(PointsCsv(points, UnitSystem::SI, HumidityRatioShown::Grams),
              PointsCsv(points, UnitSystem::SI));
}

} // namespace
} // namespace dewvane
