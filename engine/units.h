// Units at the edge of the program: the state stays in SI; each unit system is a table of how
// it writes every quantity (unit and conversion) beside its presentation of every panel field
// (panel_properties.h). These functions turn stored SI values into the texts a user of the
// system reads and turn typed texts into the SI values that then go through the SI entries
// unchanged. No Qt.
#pragma once

#include <string>
#include <string_view>

#include "air_state.h"
#include "property_entry.h"
#include "quantity.h"
#include "unit_system.h"

namespace dewvane {

// ---- Factors (exact as defined; every conversion runs in long double) ----

inline constexpr long double kKJPerKgPerBtuPerLb = 2.326L;    // 1 Btu/lb = 2.326 kJ/kg
inline constexpr long double kM3PerKgPerFt3PerLb = 0.06242796L; // 1 ft³/lb, m³/kg
inline constexpr long double kKPaPerPsi = 6.894757L;           // 1 psi, kPa
inline constexpr long double kKPaPerInHg = 3.386389L;          // 1 inHg (32 °F), kPa
inline constexpr long double kGrainsPerLb = 7000.0L;
// The IP enthalpy datum is dry air at 0 °F, the SI datum dry air at 0 °C: dry air at 0 °F holds
// 1.006 kJ/kg·K × 32/1.8 K less than at 0 °C, which in Btu/lb is this offset (≈ 7.689).
inline constexpr long double kIpEnthalpyOffset = 1.006L * 32.0L / (2.326L * 1.8L); // Btu/lb

// ---- Conversions ----

long double FahrenheitFromCelsius(long double c); // °C → °F
long double CelsiusFromFahrenheit(long double f); // °F → °C
long double GrainsFromHumidityRatio(long double w);  // kg/kg (= lb/lb) → grains/lb
long double HumidityRatioFromGrains(long double gr); // grains/lb → kg/kg
long double BtuPerLbFromEnthalpy(long double h);     // kJ/kg (0 °C datum) → Btu/lb (0 °F datum)
long double EnthalpyFromBtuPerLb(long double h);     // Btu/lb (0 °F datum) → kJ/kg (0 °C datum)
long double BtuPerLbFromKJPerKg(long double q);      // kJ/kg → Btu/lb, no datum
long double KJPerKgFromBtuPerLb(long double q);      // Btu/lb → kJ/kg, no datum
long double Ft3PerLbFromM3PerKg(long double v);      // m³/kg → ft³/lb
long double M3PerKgFromFt3PerLb(long double v);      // ft³/lb → m³/kg
long double PsiaFromKPa(long double p);              // kPa → psia
long double KPaFromPsia(long double p);              // psia → kPa
long double InHgFromKPa(long double p);              // kPa → inHg
long double KPaFromInHg(long double p);              // inHg → kPa

// ---- Unit systems ----

// How a unit system writes one quantity.
struct QuantityUnits {
    Quantity quantity;
    const char* unit;      // as the window labels it: "degree F", "m³/s"
    const char* plainUnit; // as text files write it, in ASCII: "m3/s"
    long double (*fromSi)(long double si);
    long double (*toSi)(long double shown);
};

// Every unit system has one entry per quantity.
const QuantityUnits& UnitsOf(UnitSystem units, Quantity quantity);
// A value in SI as the system counts it, and back.
long double FromSi(UnitSystem units, Quantity quantity, long double si);
long double ToSi(UnitSystem units, Quantity quantity, long double shown);

// The quantity's IP value of an SI value, and back.
long double ToIp(Quantity quantity, long double si);
long double FromIp(Quantity quantity, long double ip);

// ---- The panel in any system ----

// The unit label beside a panel field.
const char* UnitOf(UnitSystem units, PanelField field);

// The panel field an entry edits.
PanelField PanelFieldOf(EntryField field);

// The text a field shows in the given system: the value rounded to float as the SI panel shows
// it (the degree of saturation's percentage too), converted in long double and formatted with
// the system's pattern of the field. SI: exactly PanelText.
std::string PanelTextIn(UnitSystem units, const AirState& state, PanelField field);
// The text a field shows in IP. The degree of saturation and relative humidity are the SI texts.
std::string IpPanelText(const AirState& state, PanelField field);

// A typed IP text as the SI value the SI entry takes: parsed as the SI entry parses (the same
// ConvertError), converted in long double and rounded to float once (FloatFault on overflow).
float SiEntryValue(EntryField field, std::string_view ipText);

// A text that the SI entry reads as exactly `value` and that never equals a panel text (it
// always carries a trailing zero or an exponent), so the SI entry never takes it for the field's
// unchanged text.
std::string SiEntryText(float value);

// An entry typed in IP: the typed text equal to the field's IP text leaves the state as it is
// (after the SI limits, as the SI entry orders them); any other text is converted with
// SiEntryValue and goes through ApplyEntry: same limits, messages and derivation. Fields whose
// values read the same in both systems (RH, AH, DOS) go to ApplyEntry with the typed text.
EntryOutcome ApplyIpEntry(EntryField field, AirState& state, std::string_view ipText,
                          Calculation calc);

// An entry typed in the given system: in SI exactly ApplyEntry; in another system as
// ApplyIpEntry describes for IP.
EntryOutcome ApplyEntryIn(UnitSystem units, EntryField field, AirState& state,
                          std::string_view text, Calculation calc);

// The second hint line of an editable field in IP, shaped like the SI hint ("Range: -40 F -
// 158 F", "Range: %2.2f F - %2.2f F", "Range: %1d lb/lb - %1.4f lb/lb", psia with 5 decimals):
// HintOf(UnitSystem::IP, ...).range.
std::string IpRangeText(EntryField field, const AirState& state,
                        Calculation calc);

// The humidity ratio of the read-out in grains per pound of dry air ("###0.#").
std::string GrainsText(float humidityRatio);

// ---- The pressure dialog in IP ----

// The barometric pressure as the dialog's psia text ("###0.###": 101.325 kPa reads 14.696).
std::string PsiaText(float patm);
// Its inHg equivalent shown beside the field ("29.921 inHg").
std::string InHgEquivalentText(float patm);
// A pressure typed in psia: converted to kPa, rounded to float once, checked against the same
// accepted range as in SI (the message in psia) and derived by the pressure chain.
AirState WithIpPressureText(const AirState& state, std::string_view psiaText,
                            Calculation calc);
// WithPressureText or WithIpPressureText as the system says.
AirState WithPressureTextIn(UnitSystem units, const AirState& state, std::string_view text,
                            Calculation calc);

// ---- Loads and flows of processes in IP ----
// Btu is the International Table Btu: 1 Btu/lb = 2.326 kJ/kg exactly and 1 lb = 0.45359237 kg
// exactly, so 1 Btu = 1055.05585262 J and 1 Btu/h = 0.29307107017 W (1 W = 3.412141633 Btu/h).

inline constexpr long double kKgPerLb = 0.45359237L;
inline constexpr long double kJoulePerBtu = 2326.0L * kKgPerLb;  // 1055.05585262 J
inline constexpr long double kBtuPerHourPerTon = 12000.0L;       // ton of refrigeration
inline constexpr long double kM3PerFt3 = 0.3048L * 0.3048L * 0.3048L; // 0.028316846592 m³

long double KBtuPerHourFromKW(long double kw);    // kW → kBtu/h
long double TonsFromKW(long double kw);           // kW → tons of refrigeration
long double CfmFromM3PerS(long double q);         // m³/s → ft³/min
long double LbPerHourFromKgPerS(long double m);   // kg/s → lb/h (air or moisture)
long double LbPerHourFromKgPerHour(long double m); // kg/h → lb/h
long double KWFromKBtuPerHour(long double q);    // kBtu/h → kW
long double M3PerSFromCfm(long double q);         // ft³/min → m³/s
long double KgPerSFromLbPerHour(long double m);   // lb/h → kg/s
long double KgPerHourFromLbPerHour(long double m); // lb/h → kg/h

} // namespace dewvane
