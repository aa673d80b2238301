// Entries at the top of their ranges reach saturation and never pass it: whatever rounding the
// chain goes through, no state stores RH above 100, a degree of saturation above 1 or a vapour
// pressure above the saturation pressure.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "property_entry.h"

namespace dewvane {
namespace {

// The shortest text that reads back as exactly this float: typing it enters the value itself.
std::string ExactText(float v)
{
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

struct SaturatingEntry {
    const char* name;
    EntryField field;
    std::string (*text)(const AirState&); // the value at the top of the entry's range
};

const SaturatingEntry kEntries[] = {
    {"RH", EntryField::RH, [](const AirState&) { return std::string("100"); }},
    {"DOS", EntryField::DOS, [](const AirState&) { return std::string("100"); }},
    {"Pw", EntryField::Pw, [](const AirState& s) { return ExactText(s.Pws); }},
    {"AH", EntryField::AH, [](const AirState& s) { return ExactText(SaturationHumidityRatio(s, Calculation::Fitted)); }},
    {"Tdp", EntryField::Tdp, [](const AirState& s) { return ExactText(s.Tdb); }},
    {"Twb", EntryField::Twb, [](const AirState& s) { return ExactText(s.Tdb); }},
};

class SaturationSweep : public ::testing::TestWithParam<const char*> {};

TEST_P(SaturationSweep, no_entry_passes_saturation)
{
    AirState atPressure = WithPressureText(StartupState(), GetParam(), Calculation::Fitted);
    int checked = 0;
    std::vector<std::string> failures;
    for (int hundredths = -4000; hundredths <= 7000; ++hundredths) {
        char tdb[16];
        std::snprintf(tdb, sizeof tdb, "%.2f", hundredths / 100.0);
        AirState base = atPressure;
        ApplyEntry(EntryField::Tdb, base, tdb, Calculation::Fitted);
        for (const SaturatingEntry& entry : kEntries) {
            // The wet-bulb entry needs air above 0 C.
            if (entry.field == EntryField::Twb && !(base.Tdb > 0)) continue;
            AirState s = base;
            ApplyEntry(entry.field, s, entry.text(s), Calculation::Fitted);
            ++checked;
            if (s.RH > 100.0f || s.DOS > 1.0f || s.Pw > s.Pws) {
                if (failures.size() < 5)
                    failures.push_back(std::string(entry.name) + " at Tdb " + tdb + ": RH " +
                                       ExactText(s.RH) + ", DOS " + ExactText(s.DOS) + ", Pw " +
                                       ExactText(s.Pw) + ", Pws " + ExactText(s.Pws));
                else
                    failures.push_back({});
            }
        }
    }
    EXPECT_GT(checked, 60000);
    EXPECT_EQ(failures.size(), 0u) << "states above saturation; first ones:\n"
                                   << (failures.empty() ? "" : failures[0]) << "\n"
                                   << (failures.size() > 1 ? failures[1] : "") << "\n"
                                   << (failures.size() > 2 ? failures[2] : "");
}

INSTANTIATE_TEST_SUITE_P(Pressures, SaturationSweep,
                         ::testing::Values("31.2", "60", "80", "101.325", "250", "1000", "10000"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return "Patm_" + name;
                         });

} // namespace
} // namespace dewvane
