// The comfort vote against the validation cases of ISO 7730:2005, Annex D, Table D.1 (PMV to two
// decimals, PPD in whole percent), as reproduced in the test suites of the CBE comfort tool and
// pythermalcomfort (Center for the Built Environment, UC Berkeley). The table's case with
// 23.5 °C, 0.1 m/s, 40 %, 1.2 met, 1.0 clo prints 0.50, which the standard's own program does not
// give (it gives 0.36); that case is left out, as those suites leave it out.
#include <cmath>

#include <gtest/gtest.h>

#include "pmv.h"

namespace dewvane {
namespace {

struct VoteCase {
    const char* name;
    float ta, tr, speed, rh, met, clo;
    double pmv;
    int ppd;
};

void PrintTo(const VoteCase& c, std::ostream* os) { *os << c.name; }

class Iso7730 : public ::testing::TestWithParam<VoteCase> {};

// One unit of the last printed digit: the table's own figures are rounded from the program's.
TEST_P(Iso7730, GivesThePublishedVote)
{
    const VoteCase& c = GetParam();
    const PmvConditions conditions{.airTemperature = c.ta,
                                   .radiantTemperature = c.tr,
                                   .airSpeed = c.speed,
                                   .met = c.met,
                                   .clo = c.clo};
    const double pmv = static_cast<double>(Pmv(conditions, PmvVapourPressure(c.ta, c.rh)));
    EXPECT_NEAR(pmv, c.pmv, 0.01);
    EXPECT_NEAR(static_cast<double>(Ppd(pmv)), c.ppd, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    TableD1, Iso7730,
    ::testing::Values(
        VoteCase{"c1_22C_still_half_clo", 22, 22, 0.1f, 60, 1.2f, 0.5f, -0.75, 17},
        VoteCase{"c2_27C_still_half_clo", 27, 27, 0.1f, 60, 1.2f, 0.5f, 0.77, 17},
        VoteCase{"c3_27C_draught_half_clo", 27, 27, 0.3f, 60, 1.2f, 0.5f, 0.44, 9},
        VoteCase{"c4_warm_walls_still", 23.5f, 25.5f, 0.1f, 60, 1.2f, 0.5f, -0.01, 5},
        VoteCase{"c5_warm_walls_draught", 23.5f, 25.5f, 0.3f, 60, 1.2f, 0.5f, -0.55, 11},
        VoteCase{"c6_19C_one_clo", 19, 19, 0.1f, 40, 1.2f, 1.0f, -0.60, 13},
        VoteCase{"c8_23p5C_draught_one_clo", 23.5f, 23.5f, 0.3f, 40, 1.2f, 1.0f, 0.12, 5},
        VoteCase{"c9_cool_walls_still", 23, 21, 0.1f, 40, 1.2f, 1.0f, 0.05, 5},
        VoteCase{"c10_cool_walls_draught", 23, 21, 0.3f, 40, 1.2f, 1.0f, -0.16, 6},
        VoteCase{"c11_22C_active", 22, 22, 0.1f, 60, 1.6f, 0.5f, 0.05, 5},
        VoteCase{"c12_27C_active", 27, 27, 0.1f, 60, 1.6f, 0.5f, 1.17, 34},
        VoteCase{"c13_27C_active_draught", 27, 27, 0.3f, 60, 1.6f, 0.5f, 0.95, 24}),
    [](const auto& info) { return std::string(info.param.name); });

// The comfort zone's edges rest on this: more vapour always feels warmer.
TEST(Pmv, RisesWithVapourPressure)
{
    const PmvConditions c{.airTemperature = 25, .radiantTemperature = 25, .airSpeed = 0.1f,
                          .met = 1.1f, .clo = 0.5f};
    EXPECT_GT(Pmv(c, 2000), Pmv(c, 1000));
}

TEST(Ppd, IsFivePercentAtNeutral) { EXPECT_NEAR(static_cast<double>(Ppd(0)), 5.0, 1e-12); }

} // namespace
} // namespace dewvane
