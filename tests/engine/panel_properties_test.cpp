#include <set>
#include <string>

#include <gtest/gtest.h>

#include "panel_properties.h"

namespace dewvane {
namespace {

TEST(PanelProperties, OneRowPerFieldInTheFieldsOrder)
{
    const auto rows = PanelProperties();
    ASSERT_EQ(rows.size(), kPanelFieldCount);
    std::set<std::string> names;
    int entries = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(rows[i].field), i) << rows[i].name;
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
        // An entry needs its limits and its recipe; a field without one has neither.
        EXPECT_EQ(rows[i].entry.has_value(), rows[i].limits != nullptr) << rows[i].name;
        EXPECT_EQ(rows[i].entry.has_value(), rows[i].derive != nullptr) << rows[i].name;
        if (rows[i].entry) {
            ++entries;
            EXPECT_EQ(PropertyOf(*rows[i].entry).field, rows[i].field);
        }
    }
    EXPECT_EQ(entries, 7);
}

struct HintCase {
    PanelField field;
    const char* name;
    const char* range;
    const char* status;
};

class HintAtStartup : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintAtStartup, ThreeLines)
{
    const HintCase& c = GetParam();
    const PropertyHint hint = HintOf(c.field, StartupState());
    EXPECT_EQ(hint.name, c.name);
    EXPECT_EQ(hint.range, c.range);
    EXPECT_EQ(hint.status, c.status);
}

constexpr const char* kTdbBased = "Base on current Tdb.";

INSTANTIATE_TEST_SUITE_P(
    Panel, HintAtStartup,
    ::testing::Values(
        HintCase{PanelField::Tdb, "Dry bulb temperature", "Range:-40 C - 70 C", ""},
        HintCase{PanelField::RH, "Relative Humidity", "Range:0 % - 100 %", ""},
        HintCase{PanelField::Twb, "Wet bulb temperature", "Range: 5.95 C - 20.00 C", kTdbBased},
        HintCase{PanelField::Tdp, "Dew Point Temperature", "Range: -30.77 C - 20.00 C", kTdbBased},
        HintCase{PanelField::AH, "Absolute Humidity (Humidity Ratio)",
                 "Range: 0 kg/kg - 0.0147 kg/kg", kTdbBased},
        HintCase{PanelField::H, "Enthalpy", "No input yet.", ""},
        HintCase{PanelField::SV, "Specific volume", "No input yet.", ""},
        HintCase{PanelField::Hfg, "Heat of vaporization", "No input allowed.", ""},
        HintCase{PanelField::DOS, "Degree of Saturation", "Range: 0 % - 100 %", ""},
        HintCase{PanelField::Pws, "Saturation Vapor Pressure", "No input allowed.", ""},
        HintCase{PanelField::Pw, "Pressure of water vapor", "Range: 0 kPa - 2.3388 kPa", kTdbBased}),
    [](const auto& info) { return std::string(PropertyOf(info.param.field).name); });

} // namespace
} // namespace dewvane
