#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart_tables.h"
#include "chart_window.h"
#include "ip_scale.h"
#include "number_text.h"

namespace dewvane {
namespace {

const ChartTables& Tables101()
{
    static const ChartTables tables = [] {
        ChartTables t;
        BuildPressureTables(t, 101.325f, Calculation::Fitted);
        return t;
    }();
    return tables;
}

ChartWindow WindowAt(int halfWidth, int centreC)
{
    ChartWindow window{.ZoomHalfWidth = halfWidth, .WinCentre = centreC};
    ZoomState zoom;
    WindowStep(window, zoom, static_cast<float>(centreC), true, Tables101());
    return window;
}

// --- Temperature lines -----------------------------------------------------------------------

// Every window the zoom reaches (half-widths 5 to 60 °C, every whole-degree centre): labels
// drawn kTempLabelDx left of their line, each kLabelCharWidth per character, keep kLabelGap
// pixels between neighbours, and every line lies inside the window.
TEST(IpTemperatureLines, labels_never_overlap_at_any_window)
{
    for (int half = 5; half <= 60; half += 5) {
        for (int centre = -40; centre <= 70; ++centre) {
            const ChartWindow window = WindowAt(half, centre);
            const std::vector<IpTempLine> lines = IpTemperatureLines(window);
            ASSERT_GE(lines.size(), 2u) << half << " " << centre;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                EXPECT_GE(lines[i].x, 0);
                EXPECT_LE(lines[i].x, kPlotWidth);
                EXPECT_EQ(lines[i].label, IntToText(lines[i].fahrenheit));
                if (i == 0) continue;
                const int previousEnd = lines[i - 1].x + kTempLabelDx + LabelWidthEstimate(lines[i - 1].label);
                EXPECT_GE(lines[i].x + kTempLabelDx - previousEnd, kLabelGap)
                    << "half " << half << " centre " << centre << " at " << lines[i].label;
            }
        }
    }
}

struct StepCase {
    const char* name;
    int halfWidth;
    int centre;
    int step;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class IpTemperatureStepTest : public ::testing::TestWithParam<StepCase> {};

// The step widens 1, 2, 5, 10 °F as the window does.
TEST_P(IpTemperatureStepTest, finest_step_whose_labels_fit)
{
    const StepCase& c = GetParam();
    const ChartWindow window = WindowAt(c.halfWidth, c.centre);
    EXPECT_EQ(IpTemperatureStep(window), c.step);
    const std::vector<IpTempLine> lines = IpTemperatureLines(window);
    for (const IpTempLine& line : lines) EXPECT_EQ(line.fahrenheit % c.step, 0);
    // No multiple of the step inside the window is missing.
    const long double lowF = FahrenheitFromCelsius(window.WinLeft - 40);
    const long double highF = FahrenheitFromCelsius(window.WinRight - 40);
    EXPECT_LT(lines.front().fahrenheit - c.step, lowF);
    EXPECT_GT(lines.back().fahrenheit + c.step, highF);
}

INSTANTIATE_TEST_SUITE_P(
    Chart, IpTemperatureStepTest,
    ::testing::Values(StepCase{"Half5_every_1F", 5, 20, 1}, StepCase{"Half10_every_2F", 10, 20, 2},
                      StepCase{"Half25_every_5F", 25, 20, 5}, StepCase{"Half55_every_10F", 55, 15, 10}));

TEST(IpTemperatureLines, whole_degree_pairs_sit_on_the_si_lines)
{
    const ChartWindow window = WindowAt(10, 20);
    // 50 °F and 68 °F are 10 °C and 20 °C: the same pixels as the SI temperature lines.
    EXPECT_EQ(FahrenheitToPixelX(window, 50), ChartToPixel(window, 10, 0).x);
    EXPECT_EQ(FahrenheitToPixelX(window, 68), ChartToPixel(window, 20, 0).x);
}

// --- Round lines of the other families --------------------------------------------------------

struct RoundCase {
    const char* name;
    Quantity quantity;
    long double siLow;
    long double siHigh;
    int maxCount;
    long double step;   // IP units (grains/lb for the humidity ratio)
    long double firstIp;
    friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }
};

class RoundIpLinesTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundIpLinesTest, round_values_inside_the_range)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundIpStep(c.quantity, c.siLow, c.siHigh, c.maxCount), c.step);
    const std::vector<IpLineValue> lines = RoundIpLines(c.quantity, c.siLow, c.siHigh, c.maxCount);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(static_cast<int>(lines.size()), c.maxCount);
    EXPECT_NEAR(static_cast<double>(lines.front().ip), static_cast<double>(c.firstIp), 1e-9);
    for (const IpLineValue& line : lines) {
        EXPECT_GE(line.si, c.siLow - 1e-12L);
        EXPECT_LE(line.si, c.siHigh + 1e-12L);
        const long double multiple = line.ip / c.step;
        EXPECT_NEAR(static_cast<double>(multiple), std::round(static_cast<double>(multiple)), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chart, RoundIpLinesTest,
    ::testing::Values(
        // 0 .. 0.03 kg/kg is 0 .. 210 grains/lb.
        RoundCase{"Grains_up_to_210_by_20", Quantity::HumidityRatio, 0, 0.03L, 12, 20, 0},
        RoundCase{"Grains_up_to_210_by_50", Quantity::HumidityRatio, 0, 0.03L, 5, 50, 0},
        // 10 .. 110 kJ/kg is 11.99 .. 54.98 Btu/lb.
        RoundCase{"Enthalpy_by_5Btu", Quantity::Enthalpy, 10, 110, 10, 5, 15},
        // -40 .. 70 kJ/kg is -9.51 .. 37.78 Btu/lb: the IP datum keeps round values round.
        RoundCase{"Enthalpy_negative_by_10Btu", Quantity::Enthalpy, -40, 70, 5, 10, 0},
        // 0.75 .. 0.95 m³/kg is 12.01 .. 15.22 ft³/lb.
        RoundCase{"Volume_by_half_ft3", Quantity::SpecificVolume, 0.75L, 0.95L, 8, 0.5L, 12.5L},
        RoundCase{"Volume_by_one_ft3", Quantity::SpecificVolume, 0.75L, 0.95L, 4, 1, 13}));

} // namespace
} // namespace dewvane
