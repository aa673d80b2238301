// The fitted wet-bulb entry: the relative-humidity fit is kept where the state it gives shows
// about the wet bulb entered; elsewhere the humidity comes from the panel's own wet-bulb
// relation, so the entry never leaves bone-dry or visibly different air.
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "number_text.h"
#include "panel_properties.h"
#include "property_entry.h"
#include "sig7.h"

namespace dewvane {
namespace {

AirState AtDryBulb(const std::string& tdb)
{
    AirState s = StartupState();
    ApplyEntry(EntryField::Tdb, s, tdb, Calculation::Fitted);
    return s;
}

// The wet bulb the panel shows once the state is derived again from its dew point, °C.
float ShownWetBulbOf(const AirState& s)
{
    return AirProperty(WetBulbFromDewPoint, s.Tdb, AirProperty(DewPointFromPw, s.Tdb, s.Pw, 0), 0);
}

struct WetBulbCase {
    const char* name;
    const char* tdb;
    const char* twb;
    double trueRH; // %, by the exact relations; 0 where the row does not compare with them
};

void PrintTo(const WetBulbCase& c, std::ostream* os) { *os << c.name; }

class FittedWetBulbSolved : public ::testing::TestWithParam<WetBulbCase> {};

// Where the fit gives no humidity or air of another wet bulb, the stored air shows the wet bulb
// entered, to the panel's two decimals.
TEST_P(FittedWetBulbSolved, StoresAirThatShowsTheEntry)
{
    const WetBulbCase& c = GetParam();
    AirState s = AtDryBulb(c.tdb);
    const float fitRH = AirProperty(RHFromWetBulb, s.Tdb, ParseSingle(c.twb), 0);
    const EntryOutcome out = ApplyEntry(EntryField::Twb, s, c.twb, Calculation::Fitted);
    ASSERT_TRUE(out.changed);
    EXPECT_NE(s.RH, fitRH);
    EXPECT_EQ(s.Twb, ParseSingle(c.twb));
    EXPECT_EQ(FormatPattern(ShownWetBulbOf(s), "###0.##"), c.twb);
    EXPECT_GT(s.RH, 1.0f);
    EXPECT_GT(s.AH, 0.0f);
    EXPECT_TRUE(AllFinite(s));
    if (c.trueRH > 0) EXPECT_NEAR(s.RH, c.trueRH, 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, FittedWetBulbSolved,
    ::testing::Values(
        // The fit is clamped to 0 % RH here.
        WetBulbCase{"Tdb4_Twb2", "4", "2", 70.74},
        WetBulbCase{"Tdb5_Twb2", "5", "2", 58.48},
        WetBulbCase{"Tdb0_1_lowest_Twb", "0.1", "-4.7", 0},
        // The fit gives humidity, but air of another wet bulb.
        WetBulbCase{"Tdb8_Twb6", "8", "6", 74.99},
        WetBulbCase{"Tdb60_Twb50", "60", "50", 58.84},
        WetBulbCase{"Tdb70_Twb69_4_fit_saturated", "70", "69.4", 0}),
    [](const auto& info) { return std::string(info.param.name); });

class FittedWetBulbKept : public ::testing::TestWithParam<WetBulbCase> {};

TEST_P(FittedWetBulbKept, KeepsTheFit)
{
    const WetBulbCase& c = GetParam();
    AirState s = AtDryBulb(c.tdb);
    const float fitRH = AirProperty(RHFromWetBulb, s.Tdb, ParseSingle(c.twb), 0);
    const EntryOutcome out = ApplyEntry(EntryField::Twb, s, c.twb, Calculation::Fitted);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(s.RH, fitRH);
    EXPECT_EQ(s.Pw, AirProperty(PwFromRH, s.Pws, fitRH, 0));
    EXPECT_LE(std::fabs(ShownWetBulbOf(s) - s.Twb), 0.5f);
    if (c.trueRH > 0) EXPECT_SIG7(s.RH, c.trueRH);
}

INSTANTIATE_TEST_SUITE_P(Entries, FittedWetBulbKept,
                         ::testing::Values(WetBulbCase{"Tdb20_Twb15", "20", "15", 58.18841},
                                           WetBulbCase{"Tdb30_Twb20", "30", "20", 0},
                                           WetBulbCase{"Tdb40_Twb30", "40", "30", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Over every entry of a 0.5 K grid inside the hinted range, the stored air has humidity and
// shows the wet bulb entered within half a kelvin.
TEST(FittedWetBulbGrid, EveryEntryShowsItsWetBulb)
{
    int entries = 0;
    for (int t = 1; t <= 140; ++t) {
        const AirState base = AtDryBulb(FormatPattern(t * 0.5f, "###0.##"));
        const float lower = WetBulbLowerLimit(base, Calculation::Fitted);
        for (int w = static_cast<int>(std::ceil(lower * 2)); w <= t; ++w) {
            const std::string text = FormatPattern(w * 0.5f, "###0.##");
            AirState s = base;
            SCOPED_TRACE("Tdb " + std::to_string(base.Tdb) + " Twb " + text);
            const EntryOutcome out = ApplyEntry(EntryField::Twb, s, text, Calculation::Fitted);
            if (!out.changed) continue;
            ++entries;
            ASSERT_GT(s.RH, kLeastRH);
            ASSERT_LE(std::fabs(ShownWetBulbOf(s) - s.Twb), 0.5f);
        }
    }
    EXPECT_GT(entries, 4000);
}

} // namespace
} // namespace dewvane
