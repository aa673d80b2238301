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

// Each IP pattern keeps at least the SI field's resolution: the fewest decimals whose last
// place is no coarser than the SI pattern's last place converted to IP. So no stored difference
// the SI panel shows is hidden in IP.
//   Tdb, Twb, Tdp: 0.01 °C = 0.018 °F        → 0.01 °F     "###0.##"
//   AH:            lb/lb is kg/kg             → unchanged   "###0.####"
//   H:             0.001 kJ/kg = 0.00043 Btu/lb → 0.0001    "###0.####"
//   SV:            0.0001 m³/kg = 0.0016 ft³/lb → 0.001     "###0.###"
//   Hfg:           0.01 kJ/kg = 0.0043 Btu/lb → 0.001       "###0.###"
//   Pws:           0.0001 kPa = 0.0000145 psia → 0.00001    "###0.#####"
//   Pw:            0.01 kPa = 0.00145 psia    → 0.001       "###0.###"
//   RH, DOS:       percentages, unchanged.
constexpr std::array<IpFieldUnits, 11> kIpFields{{
    {PanelField::Tdb, Quantity::Temperature, "degree F", "###0.##"},
    {PanelField::RH, Quantity::Percent, "%", "##0.##"},
    {PanelField::Twb, Quantity::Temperature, "degree F", "###0.##"},
    {PanelField::Tdp, Quantity::Temperature, "degree F", "###0.##"},
    {PanelField::AH, Quantity::HumidityRatio, "lb/lb DA", "###0.####"},
    {PanelField::H, Quantity::Enthalpy, "Btu/lb DA", "###0.####"},
    {PanelField::SV, Quantity::SpecificVolume, "ft3/lb DA", "###0.###"},
    {PanelField::Hfg, Quantity::LatentHeat, "Btu/lb", "###0.###"},
    {PanelField::DOS, Quantity::Percent, "%", "##0.##"},
    {PanelField::Pws, Quantity::Pressure, "psia", "###0.#####"},
    {PanelField::Pw, Quantity::Pressure, "psia", "###0.###"},
}};

constexpr const char* kGrainsPattern = "###0.#";     // 0.0001 lb/lb = 0.7 gr → 0.1 gr
constexpr const char* kPsiaDialogPattern = "###0.###"; // the standard atmosphere reads 14.696
constexpr const char* kInHgPattern = "###0.###";      // and 29.921 inHg

// The SI entry reads RH, AH and DOS texts as they are typed in IP.
bool SameInBothSystems(Quantity q)
{
    return q == Quantity::Percent || q == Quantity::HumidityRatio;
}

} // namespace

long double FahrenheitFromCelsius(long double c) { return c * 9 / 5 + 32; }
// Multiplying before dividing keeps whole °F that are whole °C exact (68 °F is 20 °C).
long double CelsiusFromFahrenheit(long double f) { return (f - 32) * 5 / 9; }
long double GrainsFromHumidityRatio(long double w) { return w * kGrainsPerLb; }
long double HumidityRatioFromGrains(long double gr) { return gr / kGrainsPerLb; }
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

long double ToIp(Quantity quantity, long double si)
{
    switch (quantity) {
    case Quantity::Temperature: return FahrenheitFromCelsius(si);
    case Quantity::Percent: return si;
    case Quantity::HumidityRatio: return si;
    case Quantity::Enthalpy: return BtuPerLbFromEnthalpy(si);
    case Quantity::SpecificVolume: return Ft3PerLbFromM3PerKg(si);
    case Quantity::LatentHeat: return BtuPerLbFromKJPerKg(si);
    case Quantity::Pressure: return PsiaFromKPa(si);
    }
    return si;
}

long double FromIp(Quantity quantity, long double ip)
{
    switch (quantity) {
    case Quantity::Temperature: return CelsiusFromFahrenheit(ip);
    case Quantity::Percent: return ip;
    case Quantity::HumidityRatio: return ip;
    case Quantity::Enthalpy: return EnthalpyFromBtuPerLb(ip);
    case Quantity::SpecificVolume: return M3PerKgFromFt3PerLb(ip);
    case Quantity::LatentHeat: return KJPerKgFromBtuPerLb(ip);
    case Quantity::Pressure: return KPaFromPsia(ip);
    }
    return ip;
}

const IpFieldUnits& IpUnitsOf(PanelField field)
{
    for (const IpFieldUnits& u : kIpFields)
        if (u.field == field) return u;
    return kIpFields.front();
}

PanelField PanelFieldOf(EntryField field) { return PropertyOf(field).field; }

std::string IpPanelText(const AirState& s, PanelField field)
{
    const IpFieldUnits& u = IpUnitsOf(field);
    // Percentages keep their SI text (the degree of saturation shown × 100 as the panel does).
    if (u.quantity == Quantity::Percent) return PanelText(s, field);
    // The stored float converted: the table's value of a field that is not a percentage is
    // its stored member.
    return FormatPattern(ToIp(u.quantity, PropertyOf(field).value(s)), u.pattern);
}

std::string PanelTextIn(UnitSystem units, const AirState& state, PanelField field)
{
    return units == UnitSystem::IP ? IpPanelText(state, field) : PanelText(state, field);
}

float SiEntryValue(EntryField field, std::string_view ipText)
{
    return fp::Single(FromIp(IpUnitsOf(PanelFieldOf(field)).quantity, ParseNumber(ipText)));
}

std::string SiEntryText(float value)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, end);
    // The shortest text may lie so close to a rounding midpoint that reading it through long
    // double lands on the neighbouring float; nine significant digits never do.
    if (ec != std::errc{} || ParseSingle(text) != value) {
        auto [end9, ec9] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 8);
        text.assign(buf, end9);
    }
    if (text.find('e') == std::string::npos) text += text.find('.') == std::string::npos ? ".0" : "0";
    return text;
}

EntryOutcome ApplyIpEntry(EntryField field, AirState& state, std::string_view ipText,
                          Calculation calc)
{
    const PanelField panelField = PanelFieldOf(field);
    if (SameInBothSystems(IpUnitsOf(panelField).quantity))
        return ApplyEntry(field, state, ipText, calc);
    // Converted first, so that a text that does not convert throws even when it is the shown one.
    const float v = SiEntryValue(field, ipText);
    return ApplyEntryValue(field, state, v, ipText == IpPanelText(state, panelField), calc);
}

EntryOutcome ApplyEntryIn(UnitSystem units, EntryField field, AirState& state, std::string_view text,
                          Calculation calc)
{
    return units == UnitSystem::IP ? ApplyIpEntry(field, state, text, calc)
                                   : ApplyEntry(field, state, text, calc);
}

std::string IpRangeText(EntryField field, const AirState& s, Calculation calc)
{
    const EntryLimits limits = PropertyOf(field).limits(s, calc);
    const Ext lower = limits.lower, upper = limits.upper;
    switch (field) {
    case EntryField::Tdb:
        return FormatPrintf("Range: %1.0f F - %1.0f F",
                            {FahrenheitFromCelsius(lower), FahrenheitFromCelsius(upper)});
    case EntryField::RH: return HintOf(PanelField::RH, s, calc).range;
    case EntryField::Twb:
    case EntryField::Tdp:
        return FormatPrintf("Range: %2.2f F - %2.2f F",
                            {FahrenheitFromCelsius(lower), FahrenheitFromCelsius(upper)});
    case EntryField::AH: return FormatPrintf("Range: %1d lb/lb - %1.4f lb/lb", {lower, upper});
    case EntryField::DOS: return HintOf(PanelField::DOS, s, calc).range;
    case EntryField::Pw:
        return FormatPrintf("Range: %1d psia - %1.5f psia", {lower, PsiaFromKPa(upper)});
    }
    return {};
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
    const float patm = fp::Single(KPaFromPsia(ParseNumber(psiaText)));
    if (!PatmAccepted(patm, calc)) {
        throw RangeError("The atmospheric pressure must be above " +
                         FormatPattern(PsiaFromKPa(MinPatmExclusive(calc)), "0.######") +
                         " psia and at most " + FormatPattern(PsiaFromKPa(kMaxPatm), "0.###") +
                         " psia");
    }
    return WithPressureText(state, SiEntryText(patm), calc);
}

long double KBtuPerHourFromKW(long double kw) { return kw * 1000 * 3600 / kJoulePerBtu / 1000; }
long double TonsFromKW(long double kw) { return KBtuPerHourFromKW(kw) * 1000 / kBtuPerHourPerTon; }
long double CfmFromM3PerS(long double q) { return q * 60 / kM3PerFt3; }
long double LbPerHourFromKgPerS(long double m) { return m * 3600 / kKgPerLb; }
long double LbPerHourFromKgPerHour(long double m) { return m / kKgPerLb; }

} // namespace dewvane
