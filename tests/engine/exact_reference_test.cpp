// The exact relations against reference values.
//
// Saturation at 101.325 kPa. The printed table of the ASHRAE Handbook — Fundamentals 2017, ch. 1,
// Table 2 is computed with the real-gas formulation (enhancement factor, virial coefficients),
// while the program uses the perfect-gas relations of the same chapter, which the chapter itself
// puts within 0.7 % of the table for Ws, h and v from -50 to 50 °C (Kuehn et al. 1998). So:
//  - HandbookTable2: the handbook's printed values (Ws, hs from Table 2, pws from Table 3) at the
//    temperatures PsychroLib's own tests quote them, within the handbook's stated agreement;
//  - SaturationTable: every 10 K from -40 to 70 °C, pws, Ws and hs of the same perfect-gas
//    relations computed by PsychroLib 1.1.1 (npm) and rounded to the digits the handbook
//    prints (5 significant digits, h to 0.001 kJ/kg), matched to those digits.
// Dew points and wet bulbs: data/psychrolib_dew_wet.csv, from PsychroLib with its tolerance
// lowered to 1e-9 K (data/make_psychrolib_reference.js says how), within 0.001 K.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exact_psychrometrics.h"

namespace dewvane {
namespace {

constexpr double kStandardPressure = 101.325; // kPa

// |actual - expected| within half a unit of the last of `digits` significant digits.
::testing::AssertionResult SameToDigits(double actual, double expected, int digits)
{
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - (digits - 1));
    if (std::fabs(actual - expected) <= 0.5 * unit * (1 + 1e-9))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " differs from " << expected << " at " << digits << " significant digits";
}

struct SaturationRow {
    const char* name;
    double t;   // °C
    double pws; // kPa
    double ws;  // kg/kg
    double hs;  // kJ/kg dry air
};

void PrintTo(const SaturationRow& r, std::ostream* os) { *os << r.name; }

class SaturationTable : public ::testing::TestWithParam<SaturationRow> {};

TEST_P(SaturationTable, MatchesToPrintedDigits)
{
    const SaturationRow& r = GetParam();
    // PsychroLib puts 0 °C itself on the ice equation (its boundary is the triple point); the
    // row is checked on the ice side of 0 °C, where the program's own ice equation ends.
    const double t = r.t == 0 ? -1e-12 : r.t;
    const double pws = exact::SatPressure(t);
    const double ws = exact::HumidityRatio(pws, kStandardPressure);
    EXPECT_TRUE(SameToDigits(pws, r.pws, 5));
    EXPECT_TRUE(SameToDigits(ws, r.ws, 5));
    EXPECT_NEAR(exact::Enthalpy(t, ws), r.hs, 0.0005 * (1 + 1e-9));
}

INSTANTIATE_TEST_SUITE_P(
    Psychrolib, SaturationTable,
    ::testing::Values(SaturationRow{"minus40C", -40, 0.012845, 7.8856e-05, -40.049},
                      SaturationRow{"minus30C", -30, 0.038016, 0.00023343, -29.609},
                      SaturationRow{"minus20C", -20, 0.10326, 0.00063447, -18.557},
                      SaturationRow{"minus10C", -10, 0.25990, 0.0015994, -6.090},
                      SaturationRow{"0C", 0, 0.61115, 0.0037741, 9.439},
                      SaturationRow{"10C", 10, 1.2280, 0.0076301, 29.285},
                      SaturationRow{"20C", 20, 2.3388, 0.014695, 57.419},
                      SaturationRow{"30C", 30, 4.2460, 0.027203, 99.732},
                      SaturationRow{"40C", 40, 7.3835, 0.048883, 166.132},
                      SaturationRow{"50C", 50, 12.350, 0.086327, 274.231},
                      SaturationRow{"60C", 60, 19.944, 0.15242, 458.566},
                      SaturationRow{"70C", 70, 31.198, 0.27669, 798.443}),
    [](const auto& info) { return std::string(info.param.name); });

class HandbookTable2 : public ::testing::TestWithParam<SaturationRow> {};

// Perfect-gas Ws within 0.7 % of the real-gas table; h within 0.7 % of its vapour part, the dry
// air part (1.006 t) agreeing to the table's 0.005 kJ/kg. pws: the handbook puts eq. 5 and 6
// within 300 ppm of its Table 3.
TEST_P(HandbookTable2, WithinTheHandbooksStatedAgreement)
{
    const SaturationRow& r = GetParam();
    const double pws = exact::SatPressure(r.t);
    const double ws = exact::HumidityRatio(pws, kStandardPressure);
    EXPECT_NEAR(pws, r.pws, 3e-4 * r.pws);
    EXPECT_NEAR(ws, r.ws, 0.007 * r.ws);
    EXPECT_NEAR(exact::Enthalpy(r.t, ws), r.hs, 0.007 * r.ws * (2501 + 1.86 * r.t) + 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Printed, HandbookTable2,
    ::testing::Values(SaturationRow{"minus20C", -20, 0.10324, 0.0006373, -18.542},
                      SaturationRow{"minus5C", -5, 0.40174, 0.0024863, 1.164},
                      SaturationRow{"5C", 5, 0.8726, 0.005425, 18.639},
                      SaturationRow{"25C", 25, 3.1697, 0.020173, 76.504},
                      SaturationRow{"50C", 50, 12.3513, 0.086863, 275.353}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaturationPressure, IceAndWaterMeetWithinTheirStatedAccuracyAtZero)
{
    EXPECT_NEAR(exact::SatPressure(0), exact::SatPressure(-1e-12), 1e-4 * exact::SatPressure(0));
}

struct DewWetRow {
    std::string name;
    double patm, tdb, rh, pw, w, tdp, twb;
};

void PrintTo(const DewWetRow& r, std::ostream* os) { *os << r.name; }

std::string Name(double patm, double tdb, double rh)
{
    std::ostringstream n;
    n << "P" << (patm == kStandardPressure ? std::string("101_325") : std::to_string(int(patm)))
      << "_" << (tdb < 0 ? "minus" : "") << std::abs(int(tdb)) << "C_RH" << int(rh);
    return n.str();
}

std::vector<DewWetRow> ReadGrid()
{
    std::ifstream in(std::string(DEWVANE_ENGINE_TEST_DATA) + "/psychrolib_dew_wet.csv");
    std::vector<DewWetRow> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) { header = false; continue; }
        DewWetRow r;
        char comma;
        std::istringstream f(line);
        f >> r.patm >> comma >> r.tdb >> comma >> r.rh >> comma >> r.pw >> comma >> r.w >> comma >>
            r.tdp >> comma >> r.twb;
        r.name = Name(r.patm, r.tdb, r.rh);
        rows.push_back(r);
    }
    return rows;
}

class PsychrolibGrid : public ::testing::TestWithParam<DewWetRow> {};

TEST_P(PsychrolibGrid, DewPointAndWetBulbWithinAMillikelvin)
{
    const DewWetRow& r = GetParam();
    EXPECT_NEAR(std::min(exact::DewPoint(r.pw), r.tdb), r.tdp, 0.001);
    const double twb = exact::WetBulb(r.tdb, r.w, r.patm);
    if (r.twb < 0 && twb >= 0) {
        // Both forms of the psychrometric equation have a root here; PsychroLib's bisection
        // landed on the ice form's, the program takes the water form's. Both must be roots.
        EXPECT_NEAR(exact::HumidityRatioFromWetBulb(r.tdb, r.twb, r.patm), r.w, 1e-9);
        EXPECT_NEAR(exact::HumidityRatioFromWetBulb(r.tdb, twb, r.patm), r.w, 1e-9);
    } else {
        EXPECT_NEAR(twb, r.twb, 0.001);
    }
}

INSTANTIATE_TEST_SUITE_P(Psychrolib, PsychrolibGrid, ::testing::ValuesIn(ReadGrid()),
                         [](const auto& info) { return info.param.name; });

TEST(PsychrolibGridFile, HoldsThreePressuresOfTheChartsRange)
{
    EXPECT_EQ(ReadGrid().size(), 3u * 23u * 10u);
}

} // namespace
} // namespace dewvane
