// A stored state is refused only when no air can have it: every state the program derives, in
// either calculation and at any accepted pressure, passes; a state with one property changed
// beyond float rounding names that property.
#include <cmath>

#include <gtest/gtest.h>

#include "errors.h"
#include "panel_properties.h"
#include "process.h"
#include "property_entry.h"
#include "state_check.h"

namespace dewvane {
namespace {

std::string Describe(const AirState& s)
{
    return "Tdb " + std::to_string(s.Tdb) + " RH " + std::to_string(s.RH) + " Twb " +
           std::to_string(s.Twb) + " Tdp " + std::to_string(s.Tdp) + " AH " + std::to_string(s.AH) +
           " at " + std::to_string(s.Patm) + " kPa";
}

class ProgramStates : public ::testing::TestWithParam<std::tuple<Calculation, const char*>> {};

// Each entry of the panel at values spread across its limits, from dry bulbs across the chart,
// and the mixes of neighbouring results.
TEST_P(ProgramStates, pass)
{
    const auto [calc, pressure] = GetParam();
    const AirState base = WithPressureText(StartupState(), pressure, calc);
    ASSERT_FALSE(FaultOf(base, calc)) << Describe(base);
    const EntryField entries[] = {EntryField::RH, EntryField::Twb, EntryField::Tdp,
                                  EntryField::AH, EntryField::DOS, EntryField::Pw};
    int checked = 0;
    AirState previous = base;
    for (int t = 0; t <= 22; ++t) {
        AirState dry = base;
        const float tdb = -40 + 5 * t;
        if (ApplyEntryValue(EntryField::Tdb, dry, tdb, false, calc).message == EntryOutcome::Message::Set)
            continue;
        for (const EntryField field : entries) {
            const EntryLimits limits = PropertyOf(field).limits(dry, calc);
            for (int k = 0; k <= 8; ++k) {
                AirState s = dry;
                const float v = limits.lower + (limits.upper - limits.lower) * static_cast<float>(k) / 8;
                try {
                    if (ApplyEntryValue(field, s, v, false, calc).message == EntryOutcome::Message::Set)
                        continue;
                } catch (const DewvaneError&) {
                    continue;
                }
                const std::optional<StateFault> fault = FaultOf(s, calc);
                EXPECT_FALSE(fault) << Describe(s) << " entered as field " << static_cast<int>(field)
                                    << " = " << v;
                ++checked;
                try {
                    const AirState mixed = MixStates(previous, 1, s, 3, calc);
                    EXPECT_FALSE(FaultOf(mixed, calc)) << "mix of " << Describe(previous) << " and " << Describe(s);
                    ++checked;
                } catch (const DewvaneError&) {
                }
                previous = s;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Relations, ProgramStates,
    ::testing::Combine(::testing::Values(Calculation::Fitted, Calculation::Exact),
                       ::testing::Values("101.325", "31.3", "84.5", "400")),
    [](const auto& info) {
        std::string name = std::get<0>(info.param) == Calculation::Exact ? "exact_" : "fitted_";
        for (const char c : std::string(std::get<1>(info.param))) name += c == '.' ? '_' : c;
        return name + "kPa";
    });

struct FaultCase {
    const char* name;
    void (*change)(AirState&);
    float AirState::*member;
    bool bound;
};

class ChangedState : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ChangedState, names_the_property)
{
    for (const Calculation calc : {Calculation::Fitted, Calculation::Exact}) {
        AirState s = StartupState();
        DeriveFromTdbRH(s, calc);
        GetParam().change(s);
        const std::optional<StateFault> fault = FaultOf(s, calc);
        ASSERT_TRUE(fault) << (calc == Calculation::Exact ? "exact" : "fitted");
        EXPECT_EQ(fault->member, GetParam().member);
        EXPECT_EQ(fault->against.empty(), GetParam().bound);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ChangedState,
    ::testing::Values(
        FaultCase{"AH_far_above_saturation", [](AirState& s) { s.AH = 0.407f; }, &AirState::AH, true},
        FaultCase{"AH_a_tenth_high", [](AirState& s) { s.AH *= 1.1f; }, &AirState::AH, false},
        FaultCase{"RH_above_100", [](AirState& s) { s.RH = 150; }, &AirState::RH, true},
        FaultCase{"RH_against_Pw", [](AirState& s) { s.RH = 60; }, &AirState::RH, false},
        FaultCase{"Pw_above_saturation", [](AirState& s) { s.Pw = s.Pws * 1.5f; }, &AirState::Pw, true},
        FaultCase{"DOS_above_1", [](AirState& s) { s.DOS = 1.5f; }, &AirState::DOS, true},
        FaultCase{"DOS_against_Pw", [](AirState& s) { s.DOS = 0.5625f; }, &AirState::DOS, false},
        FaultCase{"Tdb_moved", [](AirState& s) { s.Tdb += 0.5f; }, &AirState::Pws, false},
        FaultCase{"Pws_moved", [](AirState& s) { s.Pws *= 1.001f; }, &AirState::Pws, false},
        FaultCase{"H_moved", [](AirState& s) { s.H += 0.01f; }, &AirState::H, false},
        FaultCase{"SV_moved", [](AirState& s) { s.SV *= 1.0001f; }, &AirState::SV, false},
        FaultCase{"Hfg_moved", [](AirState& s) { s.Hfg += 1; }, &AirState::Hfg, false},
        FaultCase{"Tdp_moved", [](AirState& s) { s.Tdp += 0.01f; }, &AirState::Tdp, false},
        FaultCase{"Twb_moved", [](AirState& s) { s.Twb -= 0.01f; }, &AirState::Twb, false},
        FaultCase{"H_beyond_floats", [](AirState& s) { s.H = 3e38f; }, &AirState::H, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangedState, a_change_within_float_rounding_passes)
{
    AirState s = StartupState();
    s.AH = std::nextafter(s.AH, 1.0f);
    s.H = std::nextafter(s.H, 0.0f);
    EXPECT_FALSE(FaultOf(s, Calculation::Fitted));
}

} // namespace
} // namespace dewvane
