/*
 * Checks the inch-pound side of the program against the SI engine. Each quantity converts both
 * ways, and a stored float survives a round trip unchanged. IP entries are held to the SI entry of
 * the converted value: same state, same change flag, same message. The tests also cover panel
 * texts and range hints shown in IP units, pressure typed in psia, load and flow conversions, and
 * a worked example. Most tests start from StartupState or from WarmHumidState, which is reached
 * through SI entries.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "air_state.h"
#include "errors.h"
#include "fp.h"
#include "number_text.h"
#include "property_entry.h"
#include "sig7.h"
#include "units.h"

namespace dewvane {
namespace {

using Message = EntryOutcome::Message;

// All eleven panel fields, so the SI text test covers every one of them.
constexpr PanelField kAllFields[] = {PanelField::Tdb, PanelField::RH,  PanelField::Twb,
                                     PanelField::Tdp, PanelField::AH,  PanelField::H,
                                     PanelField::SV,  PanelField::Hfg, PanelField::DOS,
                                     PanelField::Pws, PanelField::Pw};

// A state away from the start-up one, reached through SI entries.
AirState WarmHumidState()
{
    // Tdb is typed before Tdp so that the dew point is accepted against the new dry bulb of
    // 23.456; the odd digits keep the state off whole numbers.
    AirState s = StartupState();
    ApplyEntry(EntryField::Tdb, s, "23.456", Calculation::Fitted);
    ApplyEntry(EntryField::Tdp, s, "14.2", Calculation::Fitted);
    return s;
}

// --- Conversions -----------------------------------------------------------------------------

struct ConversionCase {
    const char* name;
    Quantity quantity;
    // The exact SI and IP figures are kept as long double, and each test case narrows them to
    // double.
    long double si;
    long double ip;
    // Without this PrintTo, gtest prints a failing parameter as its raw bytes; with it, gtest
    // prints the case's name.
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, converts_both_ways_and_round_trips_to_the_same_float)
{
    const ConversionCase& c = GetParam();
    EXPECT_SIG7(static_cast<double>(ToIp(c.quantity, c.si)), static_cast<double>(c.ip));
    EXPECT_SIG7(static_cast<double>(FromIp(c.quantity, c.ip)), static_cast<double>(c.si));
    const float stored = static_cast<float>(c.si);
    // The round trip must return the same float bit for bit: 20.0f goes to 68 and must come back
    // as exactly 20.0f.
    EXPECT_EQ(static_cast<float>(FromIp(c.quantity, ToIp(c.quantity, stored))), stored);
}

// The enthalpy rows fix the IP offset at 1.006 × 32 / (2.326 × 1.8) = 7.688927. So 23.26 kJ/kg is
// 23.26 / 2.326 + 7.688927 = 17.688927 Btu/lb. The latent heat row has no offset: 2326 / 2.326 =
// 1000.
INSTANTIATE_TEST_SUITE_P(
    Units, ConversionTest,
    ::testing::Values(
        ConversionCase{"Temperature_20C_68F", Quantity::Temperature, 20, 68},
        ConversionCase{"Temperature_0C_32F", Quantity::Temperature, 0, 32},
        ConversionCase{"Temperature_100C_212F", Quantity::Temperature, 100, 212},
        ConversionCase{"Temperature_minus40_same", Quantity::Temperature, -40, -40},
        ConversionCase{"Temperature_70C_158F", Quantity::Temperature, 70, 158},
        ConversionCase{"Percent_unchanged", Quantity::Percent, 50, 50},
        ConversionCase{"HumidityRatio_unchanged", Quantity::HumidityRatio, 0.0073L, 0.0073L},
        ConversionCase{"Enthalpy_0C_datum", Quantity::Enthalpy, 0, 1.006L * 32 / (2.326L * 1.8L)},
        ConversionCase{"Enthalpy_23_26kJ", Quantity::Enthalpy, 23.26L, 10 + 7.688927L},
        ConversionCase{"LatentHeat_no_datum", Quantity::LatentHeat, 2326, 1000},
        ConversionCase{"SpecificVolume_one_ft3_per_lb", Quantity::SpecificVolume, 0.06242796L, 1},
        ConversionCase{"SpecificVolume_0_84", Quantity::SpecificVolume, 0.84L, 13.45551L},
        ConversionCase{"Pressure_standard_atmosphere", Quantity::Pressure, 101.325L, 14.69595L},
        ConversionCase{"Pressure_one_psi", Quantity::Pressure, 6.894757L, 1},
        ConversionCase{"VolumeFlow_one_m3_per_s", Quantity::VolumeFlow, 1, 2118.880003L},
        ConversionCase{"MassFlow_one_kg_per_s", Quantity::MassFlow, 1, 7936.641438L},
        ConversionCase{"MoistureFlow_one_kg_per_h", Quantity::MoistureFlow, 1, 2.204622622L},
        ConversionCase{"Power_one_kW", Quantity::Power, 1, 3.412141633L}));

TEST(Units, whole_degree_pairs_are_exact_floats)
{
    // Whole Fahrenheit degrees that fall on whole Celsius degrees must give exact floats with no
    // rounding residue left over.
    EXPECT_EQ(fp::Single(CelsiusFromFahrenheit(68)), 20.0f);
    EXPECT_EQ(fp::Single(CelsiusFromFahrenheit(32)), 0.0f);
    EXPECT_EQ(fp::Single(CelsiusFromFahrenheit(212)), 100.0f);
    EXPECT_EQ(FahrenheitFromCelsius(20.0f), 68.0L);
    EXPECT_EQ(FahrenheitFromCelsius(-40.0f), -40.0L);
}

TEST(Units, grains_and_inches_of_mercury)
{
    // Seven thousand grains make a pound, so 0.01 × 7000 = 70. One inHg is 3.386389 kPa, and
    // 29.92126 inHg is the standard 101.325 kPa.
    EXPECT_SIG7(static_cast<double>(GrainsFromHumidityRatio(0.01L)), 70.0);
    EXPECT_SIG7(static_cast<double>(HumidityRatioFromGrains(7000)), 1.0);
    EXPECT_SIG7(static_cast<double>(InHgFromKPa(3.386389L)), 1.0);
    EXPECT_SIG7(static_cast<double>(KPaFromInHg(29.92126L)), 101.325);
}

TEST(Units, dry_air_at_0F_has_zero_enthalpy)
{
    // 0 °F is −17.77778 °C. Dry air there has 1.006 × −17.77778 = −17.8844 kJ/kg, and −17.8844 /
    // 2.326 + 7.688927 gives 0 Btu/lb.
    EXPECT_NEAR(static_cast<double>(BtuPerLbFromEnthalpy(1.006L * CelsiusFromFahrenheit(0))), 0.0, 1e-15);
    // Through the engine: the driest state the panel reaches at 0 °F.
    AirState s = StartupState();
    // RH is set to 0 before the dry bulb is typed, so the 0 °F state carries no vapour and its
    // enthalpy text is exactly 0.
    ApplyIpEntry(EntryField::RH, s, "0", Calculation::Fitted);
    ApplyIpEntry(EntryField::Tdb, s, "0", Calculation::Fitted);
    EXPECT_EQ(IpPanelText(s, PanelField::Tdb), "0");
    EXPECT_EQ(IpPanelText(s, PanelField::H), "0");
}

// --- Shown texts -----------------------------------------------------------------------------

TEST(Units, si_texts_are_the_panel_texts)
{
    const AirState s = WarmHumidState();
    // In the SI system the unit-aware text must match the plain panel text field for field.
    for (const PanelField f : kAllFields) EXPECT_EQ(PanelTextIn(UnitSystem::SI, s, f), PanelText(s, f));
}

TEST(Units, ip_texts_of_the_startup_state)
{
    // The startup state is 20 °C and 50 %. AH and DOS carry no unit, so their IP texts are the SI
    // texts.
    const AirState s = StartupState();
    EXPECT_EQ(IpPanelText(s, PanelField::Tdb), "68");
    EXPECT_EQ(IpPanelText(s, PanelField::RH), "50");
    EXPECT_EQ(IpPanelText(s, PanelField::AH), PanelText(s, PanelField::AH));
    EXPECT_EQ(IpPanelText(s, PanelField::DOS), PanelText(s, PanelField::DOS));
    EXPECT_EQ(IpPanelText(s, PanelField::Twb), "56.82");    // 13.78683 °C
    EXPECT_EQ(IpPanelText(s, PanelField::Tdp), "48.46");    // 9.146773 °C
    EXPECT_EQ(IpPanelText(s, PanelField::H), "24.2602");    // 38.54475 / 2.326 + 7.688927
    EXPECT_EQ(IpPanelText(s, PanelField::SV), "13.459");    // 0.8401951 / 0.06242796
    EXPECT_EQ(IpPanelText(s, PanelField::Hfg), "1054.428"); // 2452.6 / 2.326
    EXPECT_EQ(IpPanelText(s, PanelField::Pws), "0.33921");  // 2.338799 / 6.894757
    // Pw works out to 0.16961 psia, but the expected text has two decimals, while Pws above is
    // expected with five.
    EXPECT_EQ(IpPanelText(s, PanelField::Pw), "0.17");      // 1.1694 / 6.894757
    EXPECT_EQ(GrainsText(s.AH), "50.8");                    // 0.007262132 × 7000
}

TEST(Units, standard_atmosphere_round_trips_to_the_shown_digits)
{
    // 101.325 kPa shows as 14.696 psia. Typing 14.696 back must show 101.325 again, and it must
    // give the same state as typing its SI entry text in kPa.
    const AirState start = StartupState();
    EXPECT_EQ(PsiaText(start.Patm), "14.696");
    EXPECT_EQ(InHgEquivalentText(start.Patm), "29.921 inHg");
    const AirState typed = WithIpPressureText(start, "14.696", Calculation::Fitted);
    EXPECT_EQ(FormatPattern(typed.Patm, "###0.###"), "101.325");
    EXPECT_EQ(PsiaText(typed.Patm), "14.696");
    EXPECT_EQ(typed, WithPressureText(start, SiEntryText(typed.Patm), Calculation::Fitted));
}

TEST(Units, ip_pressure_refused_with_the_range_in_psia)
{
    // The lower bound in the message is built from the calculation's minimum pressure converted to
    // psia. The upper bound, 1450.377 psia, is 10000 / 6.894757 kPa.
    const AirState start = StartupState();
    try {
        WithIpPressureText(start, "4", Calculation::Fitted);
        FAIL() << "4 psia was accepted";
    } catch (const RangeError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The atmospheric pressure must be above " +
                      FormatPattern(PsiaFromKPa(MinPatmExclusive(Calculation::Fitted)), "0.######") +
                      " psia and at most 1450.377 psia");
    }
    EXPECT_NO_THROW(WithIpPressureText(start, "1450.377", Calculation::Fitted));
    // One thousandth of a psia above the bound is refused as out of range.
    EXPECT_THROW(WithIpPressureText(start, "1450.378", Calculation::Fitted), RangeError);
    // A comma where the decimal point belongs fails to convert, which is a ConvertError rather
    // than a range refusal.
    EXPECT_THROW(WithIpPressureText(start, "14,7", Calculation::Fitted), ConvertError);
}

TEST(Units, si_entry_text_reads_back_exactly_and_is_never_a_panel_text)
{
    // The values include a subnormal (1e-40), one near the float maximum (3.4e38), and 101.32535,
    // whose digits run past both panel patterns.
    for (const float v : {20.0f, 0.0f, 23.888889f, -17.777779f, 1e-40f, 3.4e38f, 101.32535f}) {
        const std::string text = SiEntryText(v);
        // ParseSingle must read SiEntryText back as the identical float.
        EXPECT_EQ(ParseSingle(text), v) << text;
        // The entry text must differ from both the two-decimal and the five-decimal panel
        // patterns, even for a whole value such as 20.
        EXPECT_NE(text, FormatPattern(v, "###0.##")) << text;
        EXPECT_NE(text, FormatPattern(v, "###0.#####")) << text;
    }
}

// --- Entries in IP ---------------------------------------------------------------------------

struct IpEntryCase {
    const char* name;
    EntryField field;
    const char* ipText;
    // The SI text need only be refused in the same way for out-of-range rows: 158.01 F is 70.0056
    // °C, while the SI text is 70.01.
    const char* siText; // the SI text of the same value
    friend void PrintTo(const IpEntryCase& c, std::ostream* os) { *os << c.name; }
};

class IpEntryTest : public ::testing::TestWithParam<IpEntryCase> {};

TEST_P(IpEntryTest, gives_the_state_of_the_si_entry_of_the_converted_value)
{
    // Both states start equal, so any difference in state, change flag, message or message text
    // comes from the unit conversion.
    const IpEntryCase& c = GetParam();
    AirState viaIp = WarmHumidState();
    AirState viaSi = viaIp;
    const EntryOutcome ip = ApplyIpEntry(c.field, viaIp, c.ipText, Calculation::Fitted);
    const EntryOutcome si = ApplyEntry(c.field, viaSi, c.siText, Calculation::Fitted);
    EXPECT_EQ(viaIp, viaSi);
    EXPECT_EQ(ip.changed, si.changed);
    EXPECT_EQ(ip.message, si.message);
    EXPECT_EQ(ip.text, si.text);
}

INSTANTIATE_TEST_SUITE_P(
    Units, IpEntryTest,
    ::testing::Values(
        IpEntryCase{"Tdb_50F", EntryField::Tdb, "50", "10"},
        IpEntryCase{"Tdb_minus4F", EntryField::Tdb, "-4", "-20"},
        IpEntryCase{"Tdb_lowest", EntryField::Tdb, "-40", "-40"},
        IpEntryCase{"Tdb_highest", EntryField::Tdb, "158", "70"},
        IpEntryCase{"Tdb_too_high", EntryField::Tdb, "158.01", "70.01"},
        IpEntryCase{"Tdb_too_low", EntryField::Tdb, "-40.1", "-40.1"},
        IpEntryCase{"Twb_59F", EntryField::Twb, "59", "15"},
        IpEntryCase{"Twb_above_Tdb", EntryField::Twb, "80", "30"},
        IpEntryCase{"Tdp_41F", EntryField::Tdp, "41", "5"},
        IpEntryCase{"Tdp_above_Tdb", EntryField::Tdp, "77", "25"},
        IpEntryCase{"Pw_one_kPa", EntryField::Pw, "0.1450377439", "1"},
        IpEntryCase{"Pw_zero", EntryField::Pw, "0", "0"},
        IpEntryCase{"Pw_negative", EntryField::Pw, "-0.1", "-1"},
        IpEntryCase{"RH_as_typed", EntryField::RH, "35.5", "35.5"},
        IpEntryCase{"AH_as_typed", EntryField::AH, "0.004", "0.004"},
        IpEntryCase{"DOS_as_typed", EntryField::DOS, "80", "80"}));

TEST(IpEntry, twb_needs_warm_air_as_in_si)
{
    // Air at −5 °C is below 0 °C, so the wet-bulb entry is refused in both systems. 22 F is
    // −5.5555556 °C, the value typed on the SI side.
    AirState s = StartupState();
    ApplyEntry(EntryField::Tdb, s, "-5", Calculation::Fitted);
    AirState si = s;
    const EntryOutcome ip = ApplyIpEntry(EntryField::Twb, s, "22", Calculation::Fitted);
    const EntryOutcome expected = ApplyEntry(EntryField::Twb, si, "-5.5555556", Calculation::Fitted);
    // A Set message marks the refusal; its text and the untouched state must match the SI entry.
    EXPECT_EQ(ip.message, Message::Set);
    EXPECT_EQ(ip.text, expected.text);
    EXPECT_EQ(s, si);
}

TEST(IpEntry, text_that_does_not_convert_throws_and_keeps_the_state)
{
    AirState s = WarmHumidState();
    const AirState before = s;
    // "7O" ends in a letter O, not a zero, so it does not convert. 1e5000 overflows the parse, and
    // 1e39 lies beyond the float maximum of about 3.4e38.
    EXPECT_THROW(ApplyIpEntry(EntryField::Tdb, s, "7O", Calculation::Fitted), ConvertError);
    EXPECT_THROW(ApplyIpEntry(EntryField::Pw, s, "1e5000", Calculation::Fitted), FloatFault);
    EXPECT_THROW(ApplyIpEntry(EntryField::Tdp, s, "1e39", Calculation::Fitted), FloatFault);
    // None of the three throws may leave a partial change in the state.
    EXPECT_EQ(s, before);
}

class IpTabThroughTest : public ::testing::TestWithParam<EntryField> {};

// Leaving a field with the text it shows changes nothing, though that text converts back to a
// value other than the stored one.
TEST_P(IpTabThroughTest, leaving_a_field_with_its_own_text_keeps_every_stored_value)
{
    // The shown text converts back to a different value. Tdp shows "48.46" F, which is 9.14444 °C
    // against a stored 9.146773, yet the entry must report Keep and leave every stored value
    // alone.
    for (AirState s : {StartupState(), WarmHumidState()}) {
        const AirState before = s;
        const std::string shown = IpPanelText(s, PanelFieldOf(GetParam()));
        const EntryOutcome outcome = ApplyIpEntry(GetParam(), s, shown, Calculation::Fitted);
        EXPECT_FALSE(outcome.changed) << shown;
        EXPECT_EQ(outcome.message, Message::Keep) << shown;
        EXPECT_EQ(s, before) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Units, IpTabThroughTest,
                         ::testing::Values(EntryField::Tdb, EntryField::Twb, EntryField::Tdp,
                                           EntryField::Pw),
                         [](const auto& info) {
                             // Only the four fields of the instantiation reach this switch, so the
                             // default names Pw.
                             switch (info.param) {
                             case EntryField::Tdb: return std::string("Tdb");
                             case EntryField::Twb: return std::string("Twb");
                             case EntryField::Tdp: return std::string("Tdp");
                             default: return std::string("Pw");
                             }
                         });

TEST(IpEntry, entries_in_the_si_system_are_the_si_entries)
{
    AirState a = WarmHumidState(), b = a;
    // In the SI system, ApplyEntryIn must produce the same state and change flag as ApplyEntry.
    const EntryOutcome x = ApplyEntryIn(UnitSystem::SI, EntryField::Tdb, a, "30", Calculation::Fitted);
    const EntryOutcome y = ApplyEntry(EntryField::Tdb, b, "30", Calculation::Fitted);
    EXPECT_EQ(a, b);
    EXPECT_EQ(x.changed, y.changed);
}

// --- Hints -----------------------------------------------------------------------------------

TEST(IpHints, ranges_are_shaped_like_the_si_hints)
{
    const AirState s = StartupState();
    // The RH hint has no space after "Range:", unlike the others, and the test holds that exact
    // shape.
    EXPECT_EQ(IpRangeText(EntryField::Tdb, s, Calculation::Fitted), "Range: -40 F - 158 F");
    EXPECT_EQ(IpRangeText(EntryField::RH, s, Calculation::Fitted), "Range:0 % - 100 %");
    EXPECT_EQ(IpRangeText(EntryField::DOS, s, Calculation::Fitted), "Range: 0 % - 100 %");
    // The AH upper bound is the saturation humidity ratio at 20 °C. AH has no unit, so the number
    // is the same in lb/lb.
    EXPECT_EQ(IpRangeText(EntryField::AH, s, Calculation::Fitted), "Range: 0 lb/lb - 0.0147 lb/lb");
    // The Pw upper bound is the state's Pws, 0.33921 psia as shown on the panel.
    EXPECT_EQ(IpRangeText(EntryField::Pw, s, Calculation::Fitted), "Range: 0 psia - 0.33921 psia");
    // The Tdp and Twb lower limits depend on the state, so the expected text is built from the
    // engine's own limits. The upper 68.00 F is the 20 °C dry bulb.
    EXPECT_EQ(IpRangeText(EntryField::Tdp, s, Calculation::Fitted),
              FormatPrintf("Range: %2.2f F - 68.00 F",
                           {FahrenheitFromCelsius(DewPointLowerLimit(s, Calculation::Fitted))}));
    EXPECT_EQ(IpRangeText(EntryField::Twb, s, Calculation::Fitted),
              FormatPrintf("Range: %2.2f F - 68.00 F",
                           {FahrenheitFromCelsius(WetBulbLowerLimit(s, Calculation::Fitted))}));
}

// --- Loads -----------------------------------------------------------------------------------

TEST(IpLoads, loads_and_flows)
{
    // A ton is 12 kBtu/h: 3.516853 kW × 3.412142 = 12.000. One kg/s is 3600 / 0.45359237 =
    // 7936.641 lb/h.
    EXPECT_SIG7(static_cast<double>(KBtuPerHourFromKW(1)), 3.412142);
    EXPECT_SIG7(static_cast<double>(TonsFromKW(3.516853L)), 1.0);
    EXPECT_SIG7(static_cast<double>(CfmFromM3PerS(0.00047194745L)), 1.0);
    EXPECT_SIG7(static_cast<double>(CfmFromM3PerS(1)), 2118.880);
    EXPECT_SIG7(static_cast<double>(LbPerHourFromKgPerS(1)), 7936.641);
    EXPECT_SIG7(static_cast<double>(LbPerHourFromKgPerHour(0.45359237L)), 1.0);
}

// --- The worked example ----------------------------------------------------------------------

// 75 °F, 50 % at 14.696 psia, entered as an IP user would, against the ASHRAE inch-pound
// table values (the engine's correlations differ from them by a little).
TEST(IpWorkedExample, seventy_five_F_fifty_percent_at_standard_pressure)
{
    // The pressure is typed in psia before anything else, so every later entry is derived at that
    // pressure.
    AirState s = WithIpPressureText(StartupState(), "14.696", Calculation::Fitted);
    // 75 F differs from the startup 68 F, so the dry-bulb entry must report a change.
    EXPECT_TRUE(ApplyIpEntry(EntryField::Tdb, s, "75", Calculation::Fitted).changed);
    ApplyIpEntry(EntryField::RH, s, "50", Calculation::Fitted);
    EXPECT_EQ(s.RH, 50.0f);
    const auto ip = [&](PanelField f) { return std::stod(IpPanelText(s, f)); };
    EXPECT_EQ(IpPanelText(s, PanelField::Tdb), "75");
    // The tolerances are loose because the engine's correlations are compared here with tabulated
    // IP values, not with its own output.
    EXPECT_NEAR(ip(PanelField::AH), 0.00930, 0.0001);
    EXPECT_NEAR(std::stod(GrainsText(s.AH)), 65.1, 0.6);
    EXPECT_NEAR(ip(PanelField::H), 28.15, 0.1);
    EXPECT_NEAR(ip(PanelField::SV), 13.68, 0.01);
    EXPECT_NEAR(ip(PanelField::Tdp), 55.1, 0.5);
    EXPECT_NEAR(ip(PanelField::Twb), 62.6, 0.5);
    EXPECT_NEAR(ip(PanelField::Pws), 0.4298, 0.001);
    EXPECT_NEAR(ip(PanelField::Pw), 0.215, 0.001);
    EXPECT_NEAR(ip(PanelField::Hfg), 1050.4, 0.5);
}

} // namespace
} // namespace dewvane
