// StateFromTdbAH: the state that the dry-bulb entry and then the humidity-ratio entry derive.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "air_state.h"
#include "errors.h"
#include "property_entry.h"

namespace dewvane {
namespace {

struct TdbAhCase {
    std::string name;
    std::string patm;  // typed into the pressure dialog first
    std::string tdb;   // typed text; its float is what StateFromTdbAH receives
    std::string ah;
    std::optional<std::string> refusal = std::nullopt; // the entry's message when a value is refused
};

class StateFromTdbAHTest : public ::testing::TestWithParam<TdbAhCase> {};

// Bit for bit what the panel derives when the two texts are typed one after the other.
TEST_P(StateFromTdbAHTest, derives_what_the_two_entries_derive)
{
    const TdbAhCase& c = GetParam();
    const AirState base = WithPressureText(StartupState(), c.patm, Calculation::Fitted);
    const float tdb = std::stof(c.tdb);
    const float ah = std::stof(c.ah);

    AirState typed = base;
    const EntryOutcome first = ApplyEntry(EntryField::Tdb, typed, c.tdb, Calculation::Fitted);
    const EntryOutcome second = first.message == EntryOutcome::Message::Set
                                    ? first
                                    : ApplyEntry(EntryField::AH, typed, c.ah, Calculation::Fitted);
    if (c.refusal) {
        ASSERT_EQ(second.message, EntryOutcome::Message::Set);
        EXPECT_EQ(second.text, *c.refusal);
        try {
            StateFromTdbAH(base, tdb, ah, Calculation::Fitted);
            FAIL() << "accepted";
        } catch (const RangeError& e) {
            EXPECT_EQ(std::string(e.what()), *c.refusal);
        }
        return;
    }
    ASSERT_TRUE(second.changed);
    EXPECT_EQ(StateFromTdbAH(base, tdb, ah, Calculation::Fitted), typed);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StateFromTdbAHTest,
    ::testing::Values(
        TdbAhCase{.name = "Warm_25C_0p012", .patm = "101.325", .tdb = "25", .ah = "0.012"},
        TdbAhCase{.name = "Cold_minus12p5C_0p0011", .patm = "101.325", .tdb = "-12.5", .ah = "0.0011"},
        TdbAhCase{.name = "Hot_68C_0p15", .patm = "101.325", .tdb = "68", .ah = "0.15"},
        TdbAhCase{.name = "HighAltitude_30C_0p02", .patm = "70", .tdb = "30", .ah = "0.02"},
        // No vapour at all: the state of the least relative humidity at that dry bulb.
        TdbAhCase{.name = "DryAir_15C_0", .patm = "101.325", .tdb = "15", .ah = "0"},
        TdbAhCase{.name = "AboveSaturation_20C_0p016",
                  .patm = "101.325",
                  .tdb = "20",
                  .ah = "0.016",
                  .refusal = "AH is too high. Please reinput!!"},
        TdbAhCase{.name = "NegativeAH",
                  .patm = "101.325",
                  .tdb = "20",
                  .ah = "-0.001",
                  .refusal = "AH is too low. Please reinput!!"},
        TdbAhCase{.name = "DryBulbAbove70",
                  .patm = "101.325",
                  .tdb = "70.5",
                  .ah = "0.01",
                  .refusal = "Tdb is too high. Please reinput!!"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace dewvane
