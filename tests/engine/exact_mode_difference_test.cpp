// How far the design's correlations are from the exact mode over the chart: every state from
// -40 to 70 °C (1 K steps) and 1 to 100 % RH (1 % steps), both derived from Tdb and RH, at
// 101.325, 80 and 60 kPa. Prints the largest difference of each property and where it is.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "exact_state.h"

namespace dewvane {
namespace {

struct Field {
    const char* name;
    float AirState::*member;
    double bound; // the largest difference allowed, in the field's unit
};

struct Worst {
    double diff = 0;
    int tdb = 0, rh = 0;
};

struct PressureCase {
    const char* name;
    float patm;          // kPa
    std::vector<Field> fields;
};

void PrintTo(const PressureCase& c, std::ostream* os) { *os << c.name; }

class ModeDifference : public ::testing::TestWithParam<PressureCase> {};

// The bounds are the measured worst cases rounded up, so that a change to either relation set
// that widens them fails here.
TEST_P(ModeDifference, LargestDifferencesStayWithinTheirBounds)
{
    const PressureCase& c = GetParam();
    std::vector<Worst> worst(c.fields.size());
    for (int t = -40; t <= 70; ++t) {
        for (int rh = 1; rh <= 100; ++rh) {
            AirState design{.Patm = c.patm, .RH = float(rh), .Tdb = float(t)};
            AirState exact = design;
            DeriveFromTdbRH(design, Calculation::Fitted);
            DeriveFromTdbRHExact(exact);
            for (std::size_t i = 0; i < c.fields.size(); ++i) {
                const double d = double(design.*c.fields[i].member) - exact.*c.fields[i].member;
                if (std::fabs(d) > std::fabs(worst[i].diff)) worst[i] = {d, t, rh};
            }
        }
    }
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
        std::printf("%s kPa %-4s design - exact largest %+.6g at %d C, %d %% RH\n", c.name,
                    c.fields[i].name, worst[i].diff, worst[i].tdb, worst[i].rh);
        EXPECT_LE(std::fabs(worst[i].diff), c.fields[i].bound) << c.fields[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chart, ModeDifference,
    ::testing::Values(
        PressureCase{"101_325", 101.325f,
                     {{"Pws", &AirState::Pws, 1e-4}, {"Pw", &AirState::Pw, 1e-4},
                      {"AH", &AirState::AH, 2e-5}, {"Tdp", &AirState::Tdp, 10.9},
                      {"Twb", &AirState::Twb, 4.53}, {"SV", &AirState::SV, 8e-5},
                      {"DOS", &AirState::DOS, 4e-7}, {"H", &AirState::H, 1.03}}},
        PressureCase{"80", 80, {{"Tdp", &AirState::Tdp, 10.9}, {"Twb", &AirState::Twb, 4.51}}},
        PressureCase{"60", 60, {{"Tdp", &AirState::Tdp, 10.9}, {"Twb", &AirState::Twb, 5.7}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
