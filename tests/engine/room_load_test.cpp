// A room's load line and the supply air that meets its loads.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "air_state.h"
#include "errors.h"
#include "process.h"
#include "property_entry.h"
#include "room_load.h"

namespace dewvane {
namespace {

AirState Room(Calculation calc)
{
    AirState s = StartupState();
    if (calc == Calculation::Exact) DeriveFromTdbRH(s, calc);
    ApplyEntryValue(EntryField::Tdb, s, 24, false, calc);
    ApplyEntryValue(EntryField::RH, s, 50, false, calc);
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

// A room at 24 °C / 50 % gains 10 kW sensible and 2.5 kW latent; supply at 14 °C (exact mode),
// worked by hand:
//   W_room = 0.0092985 kg/kg; the vapour's enthalpy at 24 °C, A = 2501 + 1.86 × 24 = 2545.64;
//   on the load line the supply's W satisfies
//     Ql / Qs = A (W_room − W) / ((1.006 + 1.86 W) × (24 − 14)),
//   so W = (A W_room Qs − Ql ΔT 1.006) / (A Qs + Ql ΔT 1.86)
//        = (2545.64 × 0.0092985 × 10 − 2.5 × 10 × 1.006) / (25456.4 + 46.5) = 0.0082954 kg/kg;
//   ṁ = Qs / ((1.006 + 1.86 × 0.0082954) × 10) = 0.97902 kg/s;
//   v at 14 °C, W = 0.0082954: 0.287042 × 287.15 × (1 + 1.607858 W) / 101.325 = 0.82431 m³/kg;
//   airflow = 0.97902 × 0.82431 = 0.80702 m³/s.
TEST(RoomSupply, WorkedExampleAtASupplyDryBulb)
{
    const Calculation calc = Calculation::Exact;
    const AirState room = Room(calc);
    const RoomLoads loads{.sensible = 10, .latent = 2.5f};
    const SupplyAir supply = SupplyForDryBulb(room, loads, 14, calc);
    EXPECT_NEAR(supply.state.AH, 0.0082954, 5e-7);
    EXPECT_NEAR(supply.massFlow, 0.97902, 5e-5);
    EXPECT_NEAR(supply.airflow, 0.80702, 5e-5);

    // Carried to the room at that airflow, the supply air takes up exactly the room's loads.
    const ProcessLoads taken = ProcessBetween(supply.state, room, supply.airflow, calc);
    EXPECT_NEAR(taken.Qs, 10, 1e-3);
    EXPECT_NEAR(taken.Ql, 2.5, 1e-3);
    EXPECT_NEAR(*taken.SHR, 0.8, 1e-4);
}

struct SupplyCase {
    const char* name;
    RoomLoads loads;
    float difference; // room − supply, K
    Calculation calc;
};

class RoomSupplyRoundTrip : public ::testing::TestWithParam<SupplyCase> {};

// Whether the supply is given by its temperature difference or by the airflow that results, the
// supply air is the same and ProcessBetween gives back the room's loads.
TEST_P(RoomSupplyRoundTrip, DifferenceAndAirflowAgreeAndMeetTheLoads)
{
    const SupplyCase& c = GetParam();
    const AirState room = Room(c.calc);
    const SupplyAir byDifference = SupplyForDifference(room, c.loads, c.difference, c.calc);
    EXPECT_NEAR(byDifference.state.Tdb, 24 - c.difference, 1e-5);
    const SupplyAir byAirflow = SupplyForAirflow(room, c.loads, byDifference.airflow, c.calc);
    EXPECT_NEAR(byAirflow.state.Tdb, byDifference.state.Tdb, 1e-3);
    EXPECT_NEAR(byAirflow.state.AH, byDifference.state.AH, 1e-7);

    const ProcessLoads taken = ProcessBetween(byAirflow.state, room, byAirflow.airflow, c.calc);
    const double scale = std::fabs(c.loads.sensible) + std::fabs(c.loads.latent);
    EXPECT_NEAR(taken.Qs, c.loads.sensible, 2e-4 * scale);
    EXPECT_NEAR(taken.Ql, c.loads.latent, 2e-4 * scale);
    // The supply lies on the line through the room: another dry bulb on it gives the same ratio.
    const AirState onLine = LoadLineState(room, c.loads, 24 - c.difference / 2, c.calc);
    const ProcessLoads half = ProcessBetween(onLine, room, 1, c.calc);
    EXPECT_NEAR(half.Ql * c.loads.sensible, half.Qs * c.loads.latent, 1e-3 * std::fabs(half.Qs * scale));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoomSupplyRoundTrip,
    ::testing::Values(
        SupplyCase{.name = "OfficeCooling_Fitted", .loads = {.sensible = 10, .latent = 2.5f}, .difference = 10, .calc = Calculation::Fitted},
        SupplyCase{.name = "OfficeCooling_Exact", .loads = {.sensible = 10, .latent = 2.5f}, .difference = 10, .calc = Calculation::Exact},
        SupplyCase{.name = "CrowdedHall_Exact", .loads = {.sensible = 30, .latent = 20}, .difference = 8, .calc = Calculation::Exact},
        SupplyCase{.name = "SensibleOnly_Fitted", .loads = {.sensible = 5, .latent = 0}, .difference = 6, .calc = Calculation::Fitted},
        SupplyCase{.name = "WinterHeatingWithMoistureGain_Exact", .loads = {.sensible = -8, .latent = 1}, .difference = -12, .calc = Calculation::Exact}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomLoadsFromTotal, SplitsBySensibleHeatRatio)
{
    const RoomLoads loads = LoadsFromTotalAndShr(12.5f, 0.8f);
    EXPECT_FLOAT_EQ(loads.sensible, 10);
    EXPECT_FLOAT_EQ(loads.latent, 2.5f);
}

TEST(RoomSupplyRefusals, NameWhatIsImpossible)
{
    const Calculation calc = Calculation::Fitted;
    const AirState room = Room(calc);
    const RoomLoads office{.sensible = 10, .latent = 2.5f};
    const struct {
        const char* name;
        std::function<void()> call;
        const char* text;
    } cases[] = {
        {"supply warmer than a room with a gain", [&] { SupplyForDryBulb(room, office, 30, calc); }, kSupplySideText},
        {"supply at the room's dry bulb", [&] { SupplyForDifference(room, office, 0, calc); }, kSupplySideText},
        {"supply too cold: fog on the line", [&] { SupplyForDryBulb(room, office, 2, calc); }, kSupplyFogText},
        {"too little air for the latent load", [&] { SupplyForAirflow(room, {.sensible = 1, .latent = 20}, 0.1f, calc); }, kSupplyTooDryText},
        {"no sensible load", [&] { LoadLineState(room, {.sensible = 0, .latent = 2}, 14, calc); }, kRoomNoSensibleText},
        {"loads not numbers", [&] { SupplyForAirflow(room, {.sensible = NAN, .latent = 0}, 1, calc); }, kRoomLoadsText},
        {"SHR not a number", [&] { LoadsFromTotalAndShr(10, NAN); }, kRoomShrText},
        {"no airflow", [&] { SupplyForAirflow(room, office, 0, calc); }, kAirflowText},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.call), c.text) << c.name;
}

} // namespace
} // namespace dewvane
