// Processes built forward from a state: the handbook's worked examples in the exact mode, the
// zero latent load of sensible processes in both modes, coils, humidifiers, heat recovery and
// the refusals.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "air_state.h"
#include "errors.h"
#include "forward_process.h"
#include "process.h"
#include "property_entry.h"

namespace dewvane {
namespace {

// A state as the panel makes it at 101.325 kPa: the dry bulb typed, then the relative humidity.
AirState Typed(float tdb, float rh, Calculation calc)
{
    AirState s = StartupState();
    if (calc == Calculation::Exact) DeriveFromTdbRH(s, calc);
    for (auto [field, v] : {std::pair{EntryField::Tdb, tdb}, std::pair{EntryField::RH, rh}}) {
        const EntryOutcome outcome = ApplyEntryValue(field, s, v, false, calc);
        EXPECT_NE(outcome.message, EntryOutcome::Message::Set) << outcome.text;
    }
    return s;
}

std::string RefusalOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RangeError& e) {
        return e.what();
    }
    return "accepted";
}

// --- The handbook's chapter-1 SI examples, exact mode ------------------------------------------
// Every expected figure below was recomputed independently by a short Python script with the
// handbook's relations (Hyland–Wexler saturation pressure, W = 0.621945 pw/(p − pw),
// h = 1.006 t + W (2501 + 1.86 t), v = 0.287042 (t + 273.15)(1 + 1.607858 W)/p, the
// psychrometric equation for the wet bulb); its h1, W1 for the heating and cooling examples
// agree with PsychroLib's to all printed digits. The tolerances are those of the figures the
// examples print.

// Heating: saturated at 2 °C, 10 m³/s, heated to 40 °C.
//   W = 0.0043636, v1 = 0.78494 m³/kg, ṁ = 10 / 0.78494 = 12.740 kg/s,
//   h1 = 12.942, h2 = 51.478 kJ/kg, q = 12.740 × (51.478 − 12.942) = 490.9 kW.
TEST(HandbookExample, HeatingSaturatedAirTo40C)
{
    const Calculation calc = Calculation::Exact;
    const AirState in = Typed(2, 100, calc);
    const AirState out = SensibleToDryBulb(in, 40, calc);
    const ProcessLoads loads = ProcessBetween(in, out, 10, calc);
    EXPECT_EQ(out.AH, in.AH);
    EXPECT_NEAR(in.AH, 0.0043636, 5e-7);
    EXPECT_NEAR(loads.massFlow, 12.740, 0.001);
    EXPECT_NEAR(out.H, 51.478, 0.001);
    EXPECT_NEAR(loads.Q, 490.9, 0.1);
    EXPECT_EQ(loads.Ql, 0.0f);
}

// Cooling and dehumidifying: 30 °C 50 % at 5 m³/s to saturation at 10 °C.
//   W1 = 0.013310, v1 = 0.87717 m³/kg, ṁ = 5.7002 kg/s, h1 = 64.212 kJ/kg;
//   W2 = 0.0076301, h2 = 29.285 kJ/kg; the condensate leaves at 10 °C, hw = 4.186 × 10 kJ/kg;
//   refrigeration = ṁ [(h1 − h2) − (W1 − W2) hw] = 5.7002 × (34.927 − 0.2378) = 197.7 kW.
TEST(HandbookExample, CoolingAndDehumidifyingToSaturationAt10C)
{
    const Calculation calc = Calculation::Exact;
    const AirState in = Typed(30, 50, calc);
    const AirState out = Typed(10, 100, calc);
    const ProcessLoads loads = ProcessBetween(in, out, 5, calc);
    EXPECT_NEAR(loads.massFlow, 5.7002, 0.0001);
    EXPECT_NEAR(in.H, 64.212, 0.001);
    EXPECT_NEAR(out.H, 29.285, 0.001);
    const double condensate = -loads.moisture / 3600.0; // kg/s
    const double refrigeration = -loads.Q - condensate * 4.186 * 10;
    EXPECT_NEAR(refrigeration, 197.7, 0.1);
    EXPECT_EQ(loads.kind, ProcessKind::CoolingAndDehumidifying);
}

// Adiabatic mixing: 2 m³/s at 4 °C db / 2 °C wb with 6.25 m³/s at 25 °C / 50 %.
//   W1 = 0.0035524, v1 = 0.78962, ṁ1 = 2.5329 kg/s; W2 = 0.0098810, v2 = 0.85804,
//   ṁ2 = 7.2840 kg/s; W3 = 0.0082482, h3 = 40.676 kJ/kg, t3 = 19.63 °C, wet bulb 14.56 °C
//   (the handbook reads 19.5 °C and 14.6 °C off its chart).
TEST(HandbookExample, AdiabaticMixingOfTwoStreams)
{
    const Calculation calc = Calculation::Exact;
    AirState outdoor = Typed(4, 50, calc);
    const EntryOutcome wb = ApplyEntryValue(EntryField::Twb, outdoor, 2, false, calc);
    ASSERT_NE(wb.message, EntryOutcome::Message::Set) << wb.text;
    EXPECT_NEAR(outdoor.AH, 0.0035524, 5e-7);
    const AirState mixed = MixStates(outdoor, 2, Typed(25, 50, calc), 6.25, calc);
    EXPECT_NEAR(mixed.AH, 0.0082482, 5e-7);
    EXPECT_NEAR(mixed.Tdb, 19.63, 0.005);
    EXPECT_NEAR(mixed.Twb, 14.56, 0.005);
}

// Evaporative cooling, 35 °C / 20 % through a humidifier of effectiveness 0.8:
//   W1 = 0.0069865, wet bulb 18.870 °C, t2 = 35 − 0.8 × (35 − 18.870) = 22.096 °C,
//   W2 = 0.012325 on the 18.870 °C wet-bulb line (RH 74.0 %).
TEST(HandbookExample, EvaporativeCoolingAlongTheWetBulb)
{
    const Calculation calc = Calculation::Exact;
    const AirState in = Typed(35, 20, calc);
    EXPECT_NEAR(in.Twb, 18.870, 0.001);
    const AirState out = EvaporativeCool(in, 0.8f, calc);
    EXPECT_NEAR(out.Tdb, 22.096, 0.001);
    EXPECT_NEAR(out.AH, 0.012325, 5e-7);
    EXPECT_NEAR(out.Twb, in.Twb, 0.001);
    EXPECT_NEAR(out.RH, 74.0, 0.05);
}

// --- Sensible processes keep the humidity ratio exactly ----------------------------------------

struct SensibleCase {
    const char* name;
    float tdb, rh; // source, °C and %
    float target;  // dry bulb, °C
    Calculation calc;
};

class SensibleForward : public ::testing::TestWithParam<SensibleCase> {};

TEST_P(SensibleForward, HasNoLatentLoadAndIsNamedSensible)
{
    const SensibleCase& c = GetParam();
    const AirState from = Typed(c.tdb, c.rh, c.calc);
    const AirState to = SensibleToDryBulb(from, c.target, c.calc);
    EXPECT_EQ(to.AH, from.AH);
    EXPECT_EQ(to.Tdb, c.target);
    const ProcessLoads loads = ProcessBetween(from, to, 1.5f, c.calc);
    EXPECT_EQ(loads.Ql, 0.0f);
    EXPECT_EQ(loads.kind, c.target > c.tdb ? ProcessKind::SensibleHeating
                                           : ProcessKind::SensibleCooling);

    // The same process by its load comes back to the same dry bulb.
    const AirState byLoad = SensibleByLoad(from, loads.Qs, 1.5f, c.calc);
    EXPECT_EQ(byLoad.AH, from.AH);
    EXPECT_NEAR(byLoad.Tdb, c.target, 1e-4);
    EXPECT_EQ(ProcessBetween(from, byLoad, 1.5f, c.calc).Ql, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SensibleForward,
    ::testing::Values(
        SensibleCase{.name = "CoilAirReheated_Fitted", .tdb = 11.5f, .rh = 93, .target = 15, .calc = Calculation::Fitted},
        SensibleCase{.name = "CoilAirReheated_Exact", .tdb = 11.5f, .rh = 93, .target = 15, .calc = Calculation::Exact},
        SensibleCase{.name = "WinterHeating_Fitted", .tdb = -10, .rh = 80, .target = 35, .calc = Calculation::Fitted},
        SensibleCase{.name = "WinterHeating_Exact", .tdb = -10, .rh = 80, .target = 35, .calc = Calculation::Exact},
        SensibleCase{.name = "HotHumidCooled_Fitted", .tdb = 40, .rh = 30, .target = 25.3f, .calc = Calculation::Fitted},
        SensibleCase{.name = "HotHumidCooled_Exact", .tdb = 40, .rh = 30, .target = 25.3f, .calc = Calculation::Exact},
        SensibleCase{.name = "DryAirToTop_Fitted", .tdb = 20, .rh = 1, .target = 70, .calc = Calculation::Fitted},
        SensibleCase{.name = "DryAirToTop_Exact", .tdb = 20, .rh = 1, .target = 70, .calc = Calculation::Exact},
        SensibleCase{.name = "SaturatedHeatedSlightly_Fitted", .tdb = 8, .rh = 100, .target = 8.25f, .calc = Calculation::Fitted},
        SensibleCase{.name = "SaturatedHeatedSlightly_Exact", .tdb = 8, .rh = 100, .target = 8.25f, .calc = Calculation::Exact}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Coils, humidifiers, heat recovery --------------------------------------------------------

TEST(CoolingCoil, ByAdpAndBfLiesOnTheLineAndGivesThemBack)
{
    for (const Calculation calc : {Calculation::Fitted, Calculation::Exact}) {
        const AirState in = Typed(28, 55, calc);
        const CoilOutcome coil = CoilByAdpBf(in, 11, 0.1f, calc);
        EXPECT_NEAR(coil.leaving.Tdb, 0.1 * 28 + 0.9 * 11, 1e-5);
        // ProcessBetween finds the same apparatus dew point and bypass factor on the line.
        const ProcessLoads loads = ProcessBetween(in, coil.leaving, 1, calc);
        ASSERT_TRUE(loads.ADP && loads.BF);
        EXPECT_NEAR(*loads.ADP, 11, 0.01);
        EXPECT_NEAR(*loads.BF, 0.1, 0.001);

        // The coil given by its leaving air reports them the same way.
        const CoilOutcome back = CoilByLeaving(in, coil.leaving.Tdb, coil.leaving.RH, calc);
        EXPECT_NEAR(back.ADP, 11, 0.01);
        EXPECT_NEAR(back.BF, 0.1, 0.001);
    }
}

TEST(SteamHumidifier, ReachesEachKindOfTargetAtTheSameDryBulb)
{
    for (const Calculation calc : {Calculation::Fitted, Calculation::Exact}) {
        const AirState in = Typed(21, 20, calc);
        const AirState byRh = SteamHumidify(in, HumidityTarget::RH, 45, calc);
        EXPECT_EQ(byRh.Tdb, in.Tdb);
        EXPECT_FLOAT_EQ(byRh.RH, 45);
        const AirState byDewPoint = SteamHumidify(in, HumidityTarget::DewPoint, 9, calc);
        EXPECT_EQ(byDewPoint.Tdb, in.Tdb);
        EXPECT_NEAR(byDewPoint.Tdp, 9, 1e-4);
        const AirState byW = SteamHumidify(in, HumidityTarget::HumidityRatio, 0.008f, calc);
        EXPECT_EQ(byW.AH, 0.008f);
        EXPECT_EQ(ProcessBetween(in, byW, 1, calc).kind, ProcessKind::Humidifying);
    }
}

TEST(EvaporativeHumidifier, FittedModeKeepsTheEnthalpy)
{
    const Calculation calc = Calculation::Fitted;
    const AirState in = Typed(35, 20, calc);
    const AirState out = EvaporativeCool(in, 0.8f, calc);
    EXPECT_NEAR(out.Tdb, 35 - 0.8 * (35 - in.Twb), 1e-4);
    EXPECT_NEAR(out.H, in.H, 0.002);
    EXPECT_EQ(ProcessBetween(in, out, 1, calc).kind, ProcessKind::Adiabatic);
    // At an effectiveness of 1 the air leaves at the fitted wet bulb, which lies a little off the
    // constant-enthalpy line's saturation point: never above saturation.
    const AirState full = EvaporativeCool(in, 1, calc);
    EXPECT_EQ(full.Tdb, in.Twb);
    EXPECT_LE(full.RH, 100);
}

// Winter: supply 5 °C / 80 % at 2 m³/s, exhaust 22 °C / 30 % at 1.8 m³/s (cooled to about
// 10 °C, above its dew point of about 3.6 °C). What the supply
// stream gains the exhaust stream loses, and the sensible exchanger moves no moisture.
TEST(HeatRecovery, BalancesTheEnergyOfTheTwoStreams)
{
    for (const Calculation calc : {Calculation::Fitted, Calculation::Exact}) {
        const AirState supply = Typed(5, 80, calc), exhaust = Typed(22, 30, calc);
        for (const RecoveryKind kind : {RecoveryKind::Sensible, RecoveryKind::Total}) {
            SCOPED_TRACE(kind == RecoveryKind::Sensible ? "sensible" : "total");
            const RecoveryOutcome r = HeatRecovery(supply, 2, exhaust, 1.8f, kind, 0.7f, calc);
            const ProcessLoads gained = ProcessBetween(supply, r.supply, 2, calc);
            const ProcessLoads lost = ProcessBetween(exhaust, r.exhaust, 1.8f, calc);
            EXPECT_NEAR(gained.Q, -lost.Q, 0.002 * std::fabs(gained.Q));
            EXPECT_NEAR(gained.moisture, -lost.moisture, 1e-3);
            // The smaller stream sets what can move: its capacity rate times the whole
            // difference of dry bulbs (sensible) or enthalpies (total); 70 % of it moves.
            const double ms = 2 / supply.SV, me = 1.8 / exhaust.SV;
            const double most =
                kind == RecoveryKind::Sensible
                    ? std::min(ms * MoistAirSpecificHeat(calc, supply.AH),
                               me * MoistAirSpecificHeat(calc, exhaust.AH)) * (22.0 - 5.0)
                    : std::min(ms, me) * (exhaust.H - supply.H);
            EXPECT_NEAR(gained.Q, 0.7 * most, 0.003 * most);
            if (kind == RecoveryKind::Sensible) {
                EXPECT_EQ(r.supply.AH, supply.AH);
                EXPECT_EQ(r.exhaust.AH, exhaust.AH);
            } else {
                EXPECT_GT(r.supply.AH, supply.AH);
            }
        }
    }
}

// --- Refusals ---------------------------------------------------------------------------------

TEST(ForwardRefusals, NameWhatIsImpossible)
{
    const Calculation calc = Calculation::Fitted;
    const AirState air = Typed(26, 50, calc); // dew point about 14.8 °C
    const AirState other = Typed(20, 50, calc);
    AirState elsewhere = other;
    elsewhere = WithPressureText(other, "90", calc);
    const struct {
        const char* name;
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {"cooled below dew point", [&] { SensibleToDryBulb(air, 10, calc); }, kBelowDewPointText},
        {"load not a number", [&] { SensibleByLoad(air, NAN, 1, calc); }, "The load must be a number of kW."},
        {"load at no airflow", [&] { SensibleByLoad(air, 5, 0, calc); }, kAirflowText},
        {"ADP above dew point", [&] { CoilByAdpBf(air, 16, 0.1f, calc); }, kCoilAdpText},
        {"BF of 1", [&] { CoilByAdpBf(air, 10, 1, calc); }, kBypassFactorText},
        {"BF negative", [&] { CoilByAdpBf(air, 10, -0.1f, calc); }, kBypassFactorText},
        {"coil leaving warmer", [&] { CoilByLeaving(air, 27, 40, calc); }, kCoilLeavingText},
        {"coil leaving wetter", [&] { CoilByLeaving(air, 20, 95, calc); }, kCoilLeavingText},
        {"steam to RH above 100", [&] { SteamHumidify(air, HumidityTarget::RH, 101, calc); }, kAboveSaturationText},
        {"steam to dew point above dry bulb", [&] { SteamHumidify(air, HumidityTarget::DewPoint, 27, calc); }, kAboveSaturationText},
        {"steam to a drier RH", [&] { SteamHumidify(air, HumidityTarget::RH, 30, calc); }, kSteamDriesText},
        {"steam to a lower W", [&] { SteamHumidify(air, HumidityTarget::HumidityRatio, 0.001f, calc); }, kSteamDriesText},
        {"steam to W above saturation", [&] { SteamHumidify(air, HumidityTarget::HumidityRatio, 0.03f, calc); }, kAboveSaturationText},
        {"effectiveness above 1", [&] { EvaporativeCool(air, 1.2f, calc); }, kEffectivenessText},
        {"effectiveness negative", [&] { HeatRecovery(air, 1, other, 1, RecoveryKind::Total, -0.5f, calc); }, kEffectivenessText},
        {"recovery at two pressures", [&] { HeatRecovery(air, 1, elsewhere, 1, RecoveryKind::Sensible, 0.5f, calc); }, kRecoveryPressureText},
        {"recovery condenses exhaust", [&] { HeatRecovery(Typed(-20, 50, calc), 3, Typed(24, 70, calc), 1, RecoveryKind::Sensible, 0.9f, calc); }, kRecoveryCondensesText},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.call), c.text) << c.name;
}

} // namespace
} // namespace dewvane
