/*
 * Converts values between SI, in which states are held, and the shown unit system, through
 * per-system tables indexed by Quantity. Each row holds the unit texts and a pair of long double
 * conversions. Typed texts are read through those tables and passed on to the SI entry and
 * pressure routines. A quantity whose conversion is Same is entered through the SI path as typed.
 * Others are converted to an SI float first and passed on with a flag telling whether the text
 * matches the panel's. The file also renders floats as SI entry text and forms the grains, psia
 * and inHg texts.
 */
#include "units.h"

#include <array>
#include <charconv>
#include <string>

#include "air_property.h"
#include "exact_property.h"
#include "errors.h"
#include "fp.h"
#include "number_text.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

// Identity conversion. SameAsSi compares against this function's address, so every identity row
// must point at it.
long double Same(long double v) { return v; }

using QuantityTable = std::array<QuantityUnits, kQuantityCount>;

// Every SI row converts by identity; unit and plainUnit differ only for volume flow, whose plain
// text spells m3.
constexpr QuantityTable kSiQuantities{{
    {.quantity = Quantity::Temperature, .unit = "degree C", .plainUnit = "degree C",
     .fromSi = Same, .toSi = Same},
    {.quantity = Quantity::Percent, .unit = "%", .plainUnit = "%", .fromSi = Same, .toSi = Same},
    {.quantity = Quantity::HumidityRatio, .unit = "kg/kg DA", .plainUnit = "kg/kg DA",
     .fromSi = Same, .toSi = Same},
    {.quantity = Quantity::Enthalpy, .unit = "kJ/kg DA", .plainUnit = "kJ/kg DA", .fromSi = Same,
     .toSi = Same},
    {.quantity = Quantity::SpecificVolume, .unit = "m3/kg DA", .plainUnit = "m3/kg DA",
     .fromSi = Same, .toSi = Same},
    {.quantity = Quantity::LatentHeat, .unit = "kJ/kg", .plainUnit = "kJ/kg", .fromSi = Same,
     .toSi = Same},
    {.quantity = Quantity::Pressure, .unit = "kPa", .plainUnit = "kPa", .fromSi = Same,
     .toSi = Same},
    {.quantity = Quantity::VolumeFlow, .unit = "m³/s", .plainUnit = "m3/s", .fromSi = Same,
     .toSi = Same},
    {.quantity = Quantity::MassFlow, .unit = "kg/s", .plainUnit = "kg/s", .fromSi = Same,
     .toSi = Same},
    {.quantity = Quantity::MoistureFlow, .unit = "kg/h", .plainUnit = "kg/h", .fromSi = Same,
     .toSi = Same},
    {.quantity = Quantity::Power, .unit = "kW", .plainUnit = "kW", .fromSi = Same, .toSi = Same},
}};

// Percentages and the humidity ratio (lb/lb is kg/kg) read the same as in SI.
constexpr QuantityTable kIpQuantities{{
    {.quantity = Quantity::Temperature, .unit = "degree F", .plainUnit = "degree F",
     .fromSi = FahrenheitFromCelsius, .toSi = CelsiusFromFahrenheit},
    {.quantity = Quantity::Percent, .unit = "%", .plainUnit = "%", .fromSi = Same, .toSi = Same},
    {.quantity = Quantity::HumidityRatio, .unit = "lb/lb DA", .plainUnit = "lb/lb DA",
     .fromSi = Same, .toSi = Same},
    {.quantity = Quantity::Enthalpy, .unit = "Btu/lb DA", .plainUnit = "Btu/lb DA",
     .fromSi = BtuPerLbFromEnthalpy, .toSi = EnthalpyFromBtuPerLb},
    {.quantity = Quantity::SpecificVolume, .unit = "ft3/lb DA", .plainUnit = "ft3/lb DA",
     .fromSi = Ft3PerLbFromM3PerKg, .toSi = M3PerKgFromFt3PerLb},
    {.quantity = Quantity::LatentHeat, .unit = "Btu/lb", .plainUnit = "Btu/lb",
     .fromSi = BtuPerLbFromKJPerKg, .toSi = KJPerKgFromBtuPerLb},
    {.quantity = Quantity::Pressure, .unit = "psia", .plainUnit = "psia", .fromSi = PsiaFromKPa,
     .toSi = KPaFromPsia},
    {.quantity = Quantity::VolumeFlow, .unit = "cfm", .plainUnit = "cfm", .fromSi = CfmFromM3PerS,
     .toSi = M3PerSFromCfm},
    {.quantity = Quantity::MassFlow, .unit = "lb/h", .plainUnit = "lb/h",
     .fromSi = LbPerHourFromKgPerS, .toSi = KgPerSFromLbPerHour},
    {.quantity = Quantity::MoistureFlow, .unit = "lb/h", .plainUnit = "lb/h",
     .fromSi = LbPerHourFromKgPerHour, .toSi = KgPerHourFromLbPerHour},
    {.quantity = Quantity::Power, .unit = "kBtu/h", .plainUnit = "kBtu/h",
     .fromSi = KBtuPerHourFromKW, .toSi = KWFromKBtuPerHour},
}};

// By UnitSystem.
constexpr std::array<const QuantityTable*, kUnitSystemCount> kQuantityTables{&kSiQuantities,
                                                                            &kIpQuantities};

// Every table lists the quantities in Quantity order, so a look-up is an index.
constexpr bool InQuantityOrder(const QuantityTable& table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].quantity != static_cast<Quantity>(i)) return false;
    return true;
}
// A reordered or missing row stops the build rather than letting UnitsOf return the wrong row.
static_assert(InQuantityOrder(kSiQuantities) && InQuantityOrder(kIpQuantities));

constexpr const char* kGrainsPattern = "###0.#";     // 0.0001 lb/lb = 0.7 gr → 0.1 gr
constexpr const char* kPsiaDialogPattern = "###0.###"; // the standard atmosphere reads 14.696
constexpr const char* kInHgPattern = "###0.###";      // and 29.921 inHg

// The SI entry reads texts of a quantity that the system counts as SI does (RH, AH and DOS in
// IP) as they are typed.
bool SameAsSi(UnitSystem units, Quantity quantity)
{
    // Compares function pointers, so this holds for every SI row and for the IP rows of Percent
    // and HumidityRatio.
    return UnitsOf(units, quantity).fromSi == Same;
}

} // namespace

// For example, 20 °C gives 20 × 9 / 5 + 32 = 68 °F.
long double FahrenheitFromCelsius(long double c) { return c * 9 / 5 + 32; }
// Multiplying before dividing keeps whole °F that are whole °C exact (68 °F is 20 °C).
long double CelsiusFromFahrenheit(long double f) { return (f - 32) * 5 / 9; }
long double GrainsFromHumidityRatio(long double w) { return w * kGrainsPerLb; }
long double HumidityRatioFromGrains(long double gr) { return gr / kGrainsPerLb; }
// IP enthalpy is scaled and then shifted by kIpEnthalpyOffset, and the inverse removes the shift
// before scaling back. Latent heat uses the unshifted pair below.
long double BtuPerLbFromEnthalpy(long double h) { return h / kKJPerKgPerBtuPerLb + kIpEnthalpyOffset; }
long double EnthalpyFromBtuPerLb(long double h) { return (h - kIpEnthalpyOffset) * kKJPerKgPerBtuPerLb; }
long double BtuPerLbFromKJPerKg(long double q) { return q / kKJPerKgPerBtuPerLb; }
long double KJPerKgFromBtuPerLb(long double q) { return q * kKJPerKgPerBtuPerLb; }
long double Ft3PerLbFromM3PerKg(long double v) { return v / kM3PerKgPerFt3PerLb; }
long double M3PerKgFromFt3PerLb(long double v) { return v * kM3PerKgPerFt3PerLb; }
long double PsiaFromKPa(long double p) { return p / kKPaPerPsi; }
long double KPaFromPsia(long double p) { return p * kKPaPerPsi; }
long double InHgFromKPa(long double p) { return p / kKPaPerInHg; }
long double KPaFromInHg(long double p) { return p * kKPaPerInHg; }

// Indexes by the enum values directly, relying on kQuantityTables following UnitSystem order and
// each table following Quantity order.
const QuantityUnits& UnitsOf(UnitSystem units, Quantity quantity)
{
    return (*kQuantityTables[static_cast<std::size_t>(units)])[static_cast<std::size_t>(quantity)];
}

long double FromSi(UnitSystem units, Quantity quantity, long double si)
{
    return UnitsOf(units, quantity).fromSi(si);
}

long double ToSi(UnitSystem units, Quantity quantity, long double shown)
{
    return UnitsOf(units, quantity).toSi(shown);
}

// These are named from the IP side: ToIp converts SI to IP and FromIp converts IP to SI.
long double ToIp(Quantity quantity, long double si) { return FromSi(UnitSystem::IP, quantity, si); }
long double FromIp(Quantity quantity, long double ip) { return ToSi(UnitSystem::IP, quantity, ip); }

// Returns the display unit text, not plainUnit.
const char* UnitOf(UnitSystem units, PanelField field)
{
    return UnitsOf(units, PropertyOf(field).quantity).unit;
}

PanelField PanelFieldOf(EntryField field) { return PropertyOf(field).field; }

std::string PanelTextIn(UnitSystem units, const AirState& s, PanelField field)
{
    const PanelProperty& p = PropertyOf(field);
    // Rounds the value to float before converting, so the text comes from the same float the state
    // stores; it is then formatted with the field's pattern for that system.
    return FormatPattern(FromSi(units, p.quantity, Single(p.value(s))),
                         PresentationOf(units, field).pattern);
}

std::string IpPanelText(const AirState& state, PanelField field)
{
    return PanelTextIn(UnitSystem::IP, state, field);
}

float SiEntryValue(EntryField field, std::string_view ipText)
{
    // Parses the IP text, converts it to SI in long double and rounds once to float.
    return Single(FromIp(PropertyOf(field).quantity, ParseNumber(ipText)));
}

std::string SiEntryText(float value)
{
    char buf[64];
    // Without a format, to_chars gives the shortest text that round-trips, which may be fixed or
    // scientific.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, end);
    // The shortest text may lie so close to a rounding midpoint that reading it through long
    // double lands on the neighbouring float; nine significant digits never do.
    if (ec != std::errc{} || ParseSingle(text) != value) {
        // Eight digits after the point make nine significant digits.
        auto [end9, ec9] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 8);
        text.assign(buf, end9);
    }
    // Every text without an exponent gets a decimal part, so "20" becomes "20.0" and "20.5"
    // becomes "20.50".
    if (text.find('e') == std::string::npos) text += text.find('.') == std::string::npos ? ".0" : "0";
    return text;
}

EntryOutcome ApplyIpEntry(EntryField field, AirState& state, std::string_view ipText,
                          Calculation calc)
{
    return ApplyEntryIn(UnitSystem::IP, field, state, ipText, calc);
}

EntryOutcome ApplyEntryIn(UnitSystem units, EntryField field, AirState& state, std::string_view text,
                          Calculation calc)
{
    const Quantity quantity = PropertyOf(field).quantity;
    // Quantities read the same as SI skip conversion, so the typed text reaches the SI entry
    // unchanged.
    if (SameAsSi(units, quantity))
        return ApplyEntry(field, state, text, calc);
    // Converted first, so that a text that does not convert throws even when it is the shown one.
    const float v = Single(ToSi(units, quantity, ParseNumber(text)));
    // The flag tells ApplyEntryValue whether the typed text equals the panel's current text for
    // this field in the same system.
    return ApplyEntryValue(field, state, v, text == PanelTextIn(units, state, PanelFieldOf(field)),
                           calc);
}

std::string IpRangeText(EntryField field, const AirState& s, Calculation calc)
{
    // Takes only the range text of the IP hint for the field the entry field maps to.
    return HintOf(UnitSystem::IP, PanelFieldOf(field), s, calc).range;
}

std::string GrainsText(float humidityRatio)
{
    return FormatPattern(GrainsFromHumidityRatio(humidityRatio), kGrainsPattern);
}

std::string PsiaText(float patm) { return FormatPattern(PsiaFromKPa(patm), kPsiaDialogPattern); }

std::string InHgEquivalentText(float patm)
{
    return FormatPattern(InHgFromKPa(patm), kInHgPattern) + " inHg";
}

AirState WithIpPressureText(const AirState& state, std::string_view psiaText, Calculation calc)
{
    // The pressure is checked here in psia so that the error quotes psia bounds: above
    // MinPatmExclusive, at most kMaxPatm. An accepted value goes on as SI text built to read back
    // as the same float, so WithPressureText sees exactly patm.
    const float patm = fp::Single(KPaFromPsia(ParseNumber(psiaText)));
    if (!PatmAccepted(patm, calc)) {
        throw RangeError("The atmospheric pressure must be above " +
                         FormatPattern(PsiaFromKPa(MinPatmExclusive(calc)), "0.######") +
                         " psia and at most " + FormatPattern(PsiaFromKPa(kMaxPatm), "0.###") +
                         " psia");
    }
    return WithPressureText(state, SiEntryText(patm), calc);
}

AirState WithPressureTextIn(UnitSystem units, const AirState& state, std::string_view text,
                            Calculation calc)
{
    // Every system other than IP takes the typed text as kPa.
    return units == UnitSystem::IP ? WithIpPressureText(state, text, calc)
                                   : WithPressureText(state, text, calc);
}

// Multiplies by 1000 for W, then by 3600 for J/h, divides by J per Btu for Btu/h, and divides by
// 1000 for kBtu/h.
long double KBtuPerHourFromKW(long double kw) { return kw * 1000 * 3600 / kJoulePerBtu / 1000; }
// Converts back to Btu/h before dividing by Btu/h per ton.
long double TonsFromKW(long double kw) { return KBtuPerHourFromKW(kw) * 1000 / kBtuPerHourPerTon; }
// m³/s × 60 s/min gives m³/min, and dividing by m³ per ft³ gives cfm.
long double CfmFromM3PerS(long double q) { return q * 60 / kM3PerFt3; }
// kg/s × 3600 gives kg/h, which divided by kg per lb gives lb/h; moisture flow is already per
// hour.
long double LbPerHourFromKgPerS(long double m) { return m * 3600 / kKgPerLb; }
long double LbPerHourFromKgPerHour(long double m) { return m / kKgPerLb; }
long double KWFromKBtuPerHour(long double q) { return q * 1000 * kJoulePerBtu / 3600 / 1000; }
// The airflow boxes have always read cfm this way round.
long double M3PerSFromCfm(long double q) { return q * kM3PerFt3 / 60.0L; }
// Reverses LbPerHourFromKgPerS: lb/h to kg/h, then per second.
long double KgPerSFromLbPerHour(long double m) { return m * kKgPerLb / 3600; }
long double KgPerHourFromLbPerHour(long double m) { return m * kKgPerLb; }

} // namespace dewvane
