/*
 * Checks AirProperty, one function that picks a psychrometric relation by its mode and takes three
 * float arguments, against expected values at seven significant digits. The startup chain works
 * through 20 °C and 50 % at standard pressure, and feeds each step the float the previous step
 * returned, so the chain's rounding is part of what is checked. The correlation cases probe the
 * edges: both sides of 0 °C, the caps and guards that return the dry bulb, 100 or 0, and a mode
 * out of range that gives 0. The fault cases expect a FloatFault of a stated kind wherever a
 * result would not be finite.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "errors.h"
#include "sig7.h"

namespace dewvane {
namespace {

// Standard sea-level atmospheric pressure in kPa.
constexpr float kPatm = 101.325f;

struct PropertyCase {
    std::string name;
    int mode;
    float a, b, c;
    double expected;
};

class AirPropertyValues : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(AirPropertyValues, MatchesAtSevenDigits)
{
    const auto& p = GetParam();
    EXPECT_SIG7(AirProperty(p.mode, p.a, p.b, p.c), p.expected);
}

// Arguments are the floats that the previous step of the chain produced.
const float kPws20 = AirProperty(SatPressure, 20, 0, 0);
// Half the saturation pressure: 2.338799 × 50 / 100 = 1.1694, the value the PwFromRH case expects.
const float kPw20 = AirProperty(PwFromRH, kPws20, 50, 0);
const float kAh20 = AirProperty(AHFromPw, kPatm, kPw20, 0);
const float kTdp20 = AirProperty(DewPointFromPw, 20, kPw20, 0);
const float kTwb20 = AirProperty(WetBulbFromDewPoint, 20, kTdp20, 0);

INSTANTIATE_TEST_SUITE_P(
    StartupChain, AirPropertyValues,
    ::testing::Values(
        PropertyCase{"SatPressure_20C", SatPressure, 20, 0, 0, 2.338799},
        PropertyCase{"PwFromRH_50", PwFromRH, kPws20, 50, 0, 1.1694},
        PropertyCase{"AHFromPw", AHFromPw, kPatm, kPw20, 0, 0.007262132},
        PropertyCase{"PwFromAH", PwFromAH, kPatm, kAh20, 0, 1.1694},
        PropertyCase{"DewPointFromPw", DewPointFromPw, 20, kPw20, 0, 9.146773},
        PropertyCase{"SpecificVolume", SpecificVolume, kPatm, 20, kAh20, 0.8401951},
        PropertyCase{"WetBulbFromDewPoint", WetBulbFromDewPoint, 20, kTdp20, 0, 13.78683},
        PropertyCase{"LatentHeat_20C", LatentHeat, 20, 0, 0, 2452.6},
        PropertyCase{"DegreeOfSaturation", DegreeOfSaturation, kPatm, kPws20, kPw20, 0.4941621},
        PropertyCase{"Enthalpy", Enthalpy, 20, kAh20, 0, 38.54475},
        PropertyCase{"RHFromPw", RHFromPw, kPw20, kPws20, 0, 50},
        PropertyCase{"RHFromWetBulb_not_inverse", RHFromWetBulb, 20, kTwb20, 0, 49.33834}),
    [](const auto& info) { return info.param.name; });

// The saturation pressures at 60 and 20 °C are fed back to DewPointFromPw. At 60 the result is
// held at the dry bulb, while at 20 the correlation's 19.85757 comes back unchanged, so the cap
// lowers a result and never raises one.
INSTANTIATE_TEST_SUITE_P(
    Correlations, AirPropertyValues,
    ::testing::Values(
        PropertyCase{"SatPressure_0C_ice", SatPressure, 0, 0, 0, 0.6111523},
        PropertyCase{"SatPressure_0_01C_water", SatPressure, 0.01f, 0, 0, 0.6116561},
        PropertyCase{"SatPressure_minus10C", SatPressure, -10, 0, 0, 0.2599022},
        PropertyCase{"SatPressure_minus40C", SatPressure, -40, 0, 0, 0.01284522},
        PropertyCase{"SatPressure_70C", SatPressure, 70, 0, 0, 31.19782},
        PropertyCase{"DewPoint_below_zero", DewPointFromPw, -10, 0.1299511f, 0, -17.45815},
        PropertyCase{"WetBulb_below_zero", WetBulbFromDewPoint, -10, -17.45815f, 0, -11.49345},
        PropertyCase{"DewPoint_capped_at_Tdb", DewPointFromPw, 60,
                     AirProperty(SatPressure, 60, 0, 0), 0, 60},
        PropertyCase{"DewPoint_at_saturation_below_Tdb", DewPointFromPw, 20, kPws20, 0, 19.85757},
        PropertyCase{"WetBulb_clamped_to_Tdb", WetBulbFromDewPoint, 60, 59.86871f, 0, 60},
        PropertyCase{"WetBulb_guard", WetBulbFromDewPoint, 20, 19.9995f, 0, 20},
        PropertyCase{"RHFromWetBulb_guard", RHFromWetBulb, 20, 19.9995f, 0, 100},
        PropertyCase{"RHFromWetBulb_clamped_to_0", RHFromWetBulb, 5, 2, 0, 0},
        PropertyCase{"DegreeOfSaturation_saturated", DegreeOfSaturation, kPatm, kPws20, kPws20, 1},
        PropertyCase{"Mode_out_of_range", 13, 1, 2, 3, 0}),
    [](const auto& info) { return info.param.name; });

TEST(AirProperty, DewPointFormulaChosenByDryBulbSign)
{
    // At Tdb = 0 exactly the formula for dry bulbs from 0 °C up applies.
    const float pw = 0.3f;
    const float above = AirProperty(DewPointFromPw, 0, pw, 0);
    const float below = AirProperty(DewPointFromPw, -0.001f, pw, 0);
    EXPECT_NE(above, below);
    // At 0 and at 5 °C the same vapour pressure gives the same dew point, so the 0 °C case falls
    // in the branch of the warmer dry bulb.
    EXPECT_FLOAT_EQ(above, AirProperty(DewPointFromPw, 5, pw, 0));
}

struct FaultCase {
    std::string name;
    int mode;
    float a, b, c;
    FloatFault::Kind kind;
};

class AirPropertyFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AirPropertyFaults, RaisesTheFaultInsteadOfReturningNonFinite)
{
    const auto& p = GetParam();
    try {
        const float v = AirProperty(p.mode, p.a, p.b, p.c);
        // FAIL returns from the test and reports the finite value that came back; an exception of
        // another type fails the test as uncaught.
        FAIL() << "returned " << v;
    } catch (const FloatFault& e) {
        EXPECT_EQ(e.kind(), p.kind) << e.what();
    }
}

// A zero vapour pressure divides by zero and a negative one is invalid, as a logarithm's IEEE
// exceptions go. A vapour pressure equal to the total pressure divides by zero. A humidity ratio
// of 3e38 is close enough to the float maximum of about 3.4e38 that the enthalpy overflows.
INSTANTIATE_TEST_SUITE_P(
    Faults, AirPropertyFaults,
    ::testing::Values(
        FaultCase{"DewPoint_zero_vapour_pressure", DewPointFromPw, 20, 0, 0,
                  FloatFault::Kind::DivideByZero},
        FaultCase{"DewPoint_negative_vapour_pressure", DewPointFromPw, 20, -1, 0,
                  FloatFault::Kind::Invalid},
        FaultCase{"RHFromWetBulb_dry_bulb_zero", RHFromWetBulb, 0, -3, 0,
                  FloatFault::Kind::DivideByZero},
        FaultCase{"RHFromWetBulb_dry_bulb_negative", RHFromWetBulb, -5, -8, 0,
                  FloatFault::Kind::Invalid},
        FaultCase{"SpecificVolume_zero_pressure", SpecificVolume, 0, 20, 0.007f,
                  FloatFault::Kind::DivideByZero},
        FaultCase{"AHFromPw_vapour_equals_pressure", AHFromPw, 2, 2, 0,
                  FloatFault::Kind::DivideByZero},
        FaultCase{"RHFromPw_zero_over_zero", RHFromPw, 0, 0, 0, FloatFault::Kind::Invalid},
        FaultCase{"Enthalpy_overflows_float", Enthalpy, 20, 3e38f, 0,
                  FloatFault::Kind::Overflow}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace dewvane
