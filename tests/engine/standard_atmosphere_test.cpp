// Pressure from elevation by the standard atmosphere, and the elevations refused.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "errors.h"
#include "standard_atmosphere.h"

namespace dewvane {
namespace {

struct AtmosphereCase {
    const char* name;
    long double elevation; // m
    double pressure;       // kPa
};

class StandardAtmosphere : public ::testing::TestWithParam<AtmosphereCase> {};

// 101.325 (1 − 2.25577e-5 Z)^5.2559 evaluated in double precision (Python), rounded to 0.001 kPa;
// from -500 m to 10000 m these are the figures the handbook's chapter-1 table of the standard
// atmosphere prints.
TEST_P(StandardAtmosphere, GivesTheTabulatedPressure)
{
    const AtmosphereCase& c = GetParam();
    EXPECT_NEAR(StandardAtmospherePressure(c.elevation), c.pressure, 0.0005);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StandardAtmosphere,
    ::testing::Values(AtmosphereCase{.name = "Minus500m", .elevation = -500, .pressure = 107.478},
                      AtmosphereCase{.name = "SeaLevel", .elevation = 0, .pressure = 101.325},
                      AtmosphereCase{.name = "At1000m", .elevation = 1000, .pressure = 89.875},
                      AtmosphereCase{.name = "At2000m", .elevation = 2000, .pressure = 79.495},
                      AtmosphereCase{.name = "At5000m", .elevation = 5000, .pressure = 54.020},
                      AtmosphereCase{.name = "At10000m", .elevation = 10000, .pressure = 26.436},
                      AtmosphereCase{.name = "At11000m", .elevation = 11000, .pressure = 22.632}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandardAtmosphereRange, RefusesElevationsOutsideTheTroposphereTable)
{
    for (const long double z : {-500.001L, -5000.0L, 11000.001L, -1e6L, 1e30L,
                                std::numeric_limits<long double>::quiet_NaN(),
                                std::numeric_limits<long double>::infinity()}) {
        try {
            StandardAtmospherePressure(z);
            ADD_FAILURE() << "accepted " << static_cast<double>(z);
        } catch (const RangeError& e) {
            EXPECT_STREQ(e.what(), kElevationText);
        }
    }
}

TEST(StandardAtmosphereRange, FallsWithEveryMetre)
{
    float previous = StandardAtmospherePressure(kLowestElevation);
    for (long double z = kLowestElevation + 250; z <= kHighestElevation; z += 250) {
        const float p = StandardAtmospherePressure(z);
        EXPECT_LT(p, previous) << static_cast<double>(z);
        previous = p;
    }
}

} // namespace
} // namespace dewvane

namespace dewvane {
namespace {

// The elevation read back from a pressure: the report states it beside the pressure.
TEST(StandardAtmosphereElevation, InvertsThePressureOverTheWholeRange)
{
    for (long double z = kLowestElevation; z <= kHighestElevation; z += 500) {
        const float p = StandardAtmospherePressure(z);
        // A float pressure is good to about 1e-7 of itself: well under a metre of elevation.
        EXPECT_NEAR(static_cast<double>(StandardAtmosphereElevation(p)), static_cast<double>(z), 0.5)
            << static_cast<double>(z);
    }
    EXPECT_NEAR(static_cast<double>(StandardAtmosphereElevation(101.325L)), 0.0, 1e-9);
}

} // namespace
} // namespace dewvane
