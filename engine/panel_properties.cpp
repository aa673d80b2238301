#include "panel_properties.h"

#include <array>

#include "air_property.h"
#include "fp.h"
#include "number_text.h"
#include "relations.h"
#include "units.h"
#include "wet_bulb_entry.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

// The relative humidity of the lower limits of the wet-bulb and dew-point entries, %.
constexpr float kLimitRH = 0.01f;

// RH = 100 × Pw / Pws, with no cap at 100.
float RelativeHumidityOf(const AirState& s)
{
    return Single(fp::Div(s.Pw, s.Pws) * 100);
}

// The dry-bulb chain. A relative humidity so small that its vapour pressure rounds to zero is
// treated like a typed 0: the dew point has no value at zero vapour pressure.
void DeriveDryBulbChain(AirState& s, Calculation calc)
{
    const float pws = Relations(calc, s.Patm).SaturationPressure(s.Tdb);
    if (s.RH != 100.0f && !(AirProperty(PwFromRH, pws, s.RH, 0) > 0)) s.RH = kLeastRH;
    if (calc == Calculation::Fitted) return DeriveFromTdbRHFitted(s, pws);
    DeriveFromTdbRH(s, calc);
}

// The tail of the dew-point, humidity-ratio and vapour-pressure recipes once Pw, RH, AH and Tdp
// are stored.
void DeriveFromDewPointTail(AirState& s, Calculation calc)
{
    s.Twb = Relations(calc, s.Patm).WetBulbFromDewPoint(s.Tdb, s.Tdp);
    CompleteFromHumidityRatio(s, calc);
}

// Air whose vapour pressure came out zero or less has no dew point: the driest state at the
// same dry bulb stands for it, and the recipe ends there.
bool KeepsVapour(AirState& s, Calculation calc)
{
    if (s.Pw > 0) return true;
    s = DriestState(s, calc);
    return false;
}

// Once the humidity ratio and a positive vapour pressure are stored.
void DeriveFromStoredAH(AirState& s, Calculation calc)
{
    s.RH = RelativeHumidityOf(s);
    s.Tdp = Relations(calc, s.Patm).DewPointFromVapourPressure(s.Tdb, s.Pw);
    DeriveFromDewPointTail(s, calc);
}

// The entry recipes: each stores the entered value and re-derives the state from it.

void DeriveFromEnteredTdb(AirState& s, float v, Calculation calc)
{
    s.Tdb = v;
    DeriveDryBulbChain(s, calc);
}

void DeriveFromEnteredRH(AirState& s, float v, Calculation calc)
{
    s.RH = v == 0 ? kLeastRH : v;
    DeriveDryBulbChain(s, calc);
}

void DeriveFromEnteredTwb(AirState& s, float v, Calculation calc)
{
    // The entered wet bulb stays; there is no saturation shortcut.
    const Relations relations(calc, s.Patm);
    s.Twb = v;
    s.RH = relations.RHFromWetBulb(s.Tdb, s.Twb);
    s.Pw = AirProperty(PwFromRH, s.Pws, s.RH, 0);
    if (calc == Calculation::Fitted) SettleFittedWetBulbHumidity(s);
    if (!KeepsVapour(s, calc)) return;
    s.AH = relations.HumidityRatioFromVapourPressure(s.Pw);
    s.Tdp = relations.DewPointFromVapourPressure(s.Tdb, s.Pw);
    CompleteFromHumidityRatio(s, calc);
}

void DeriveFromEnteredTdp(AirState& s, float v, Calculation calc)
{
    const Relations relations(calc, s.Patm);
    s.Tdp = v;
    s.Pw = relations.SaturationPressure(s.Tdp);
    if (!KeepsVapour(s, calc)) return;
    s.RH = RelativeHumidityOf(s);
    s.AH = relations.HumidityRatioFromVapourPressure(s.Pw);
    DeriveFromDewPointTail(s, calc);
}

void DeriveFromEnteredAH(AirState& s, float v, Calculation calc)
{
    s.AH = v;
    s.Pw = Relations(calc, s.Patm).VapourPressureFromHumidityRatio(s.AH);
    if (!KeepsVapour(s, calc)) return;
    DeriveFromStoredAH(s, calc);
}

// The entered fraction of the saturation humidity ratio, kg/kg.
float HumidityRatioAtDegreeOfSaturation(const AirState& s, Calculation calc)
{
    if (calc == Calculation::Exact)
        return Single(static_cast<Ext>(s.DOS) * SaturationHumidityRatio(s, calc));
    return Single(fp::Div(0.62198 * static_cast<Ext>(s.Pws) * s.DOS,
                          static_cast<Ext>(s.Patm) - s.Pws));
}

void DeriveFromEnteredDOS(AirState& s, float v, Calculation calc)
{
    s.DOS = Single(0.01L * v);
    s.AH = HumidityRatioAtDegreeOfSaturation(s, calc);
    s.Pw = Relations(calc, s.Patm).VapourPressureFromHumidityRatio(s.AH);
    if (!KeepsVapour(s, calc)) return;
    // The tail recomputes the degree of saturation, replacing the entered fraction.
    DeriveFromStoredAH(s, calc);
}

void DeriveFromEnteredPw(AirState& s, float v, Calculation calc)
{
    const Relations relations(calc, s.Patm);
    s.Pw = v;
    if (!KeepsVapour(s, calc)) return;
    s.RH = RelativeHumidityOf(s);
    s.AH = relations.HumidityRatioFromVapourPressure(s.Pw);
    s.Tdp = relations.DewPointFromVapourPressure(s.Tdb, s.Pw);
    DeriveFromDewPointTail(s, calc);
}

EntryLimits FixedLimits(float lower, float upper) { return {lower, upper}; }

// Seen from the field's rows below: no entry, no limits, no recipe.
constexpr auto kNoLimits = nullptr;
constexpr auto kNoRecipe = nullptr;

constexpr PanelProperty kProperties[] = {
    {.field = PanelField::Tdb, .name = "Tdb", .quantity = Quantity::Temperature,
     .value = [](const AirState& s) -> long double { return s.Tdb; },
     .title = "Dry bulb temperature", .accessibleName = "Dry bulb temperature",
     .entry = EntryField::Tdb, .limits = [](const AirState&, Calculation) { return FixedLimits(-40, 70); },
     .rangeFollowsTdb = false, .messageName = "Tdb",
     .derive = DeriveFromEnteredTdb},
    {.field = PanelField::RH, .name = "RH", .quantity = Quantity::Percent,
     .value = [](const AirState& s) -> long double { return s.RH; },
     .title = "Relative Humidity", .accessibleName = "Relative humidity",
     .entry = EntryField::RH, .limits = [](const AirState&, Calculation) { return FixedLimits(0, 100); },
     .rangeFollowsTdb = false, .messageName = "RH",
     .derive = DeriveFromEnteredRH},
    {.field = PanelField::Twb, .name = "Twb", .quantity = Quantity::Temperature,
     .value = [](const AirState& s) -> long double { return s.Twb; },
     .title = "Wet bulb temperature", .accessibleName = "Wet bulb temperature",
     .entry = EntryField::Twb,
     .limits = [](const AirState& s, Calculation calc) {
         return EntryLimits{WetBulbLowerLimit(s, calc), s.Tdb};
     },
     .rangeFollowsTdb = true, .messageName = "Twb",
     .derive = DeriveFromEnteredTwb},
    {.field = PanelField::Tdp, .name = "Tdp", .quantity = Quantity::Temperature,
     .value = [](const AirState& s) -> long double { return s.Tdp; },
     .title = "Dew Point Temperature", .accessibleName = "Dew point temperature",
     .entry = EntryField::Tdp,
     .limits = [](const AirState& s, Calculation calc) {
         return EntryLimits{DewPointLowerLimit(s, calc), s.Tdb};
     },
     .rangeFollowsTdb = true, .messageName = "Tdp",
     .derive = DeriveFromEnteredTdp},
    {.field = PanelField::AH, .name = "AH", .quantity = Quantity::HumidityRatio,
     .value = [](const AirState& s) -> long double { return s.AH; },
     .title = "Absolute Humidity (Humidity Ratio)", .accessibleName = "Humidity ratio",
     .entry = EntryField::AH,
     .limits = [](const AirState& s, Calculation calc) {
         return EntryLimits{0, SaturationHumidityRatio(s, calc)};
     },
     .rangeFollowsTdb = true, .messageName = "AH",
     .derive = DeriveFromEnteredAH},
    {.field = PanelField::H, .name = "H", .quantity = Quantity::Enthalpy,
     .value = [](const AirState& s) -> long double { return s.H; },
     .title = "Enthalpy", .accessibleName = "Enthalpy",
     .entry = std::nullopt, .limits = kNoLimits,
     .rangeFollowsTdb = false, .messageName = "H", .derive = kNoRecipe},
    {.field = PanelField::SV, .name = "SV", .quantity = Quantity::SpecificVolume,
     .value = [](const AirState& s) -> long double { return s.SV; },
     .title = "Specific volume", .accessibleName = "Specific volume",
     .entry = std::nullopt, .limits = kNoLimits,
     .rangeFollowsTdb = false, .messageName = "SV", .derive = kNoRecipe},
    {.field = PanelField::Hfg, .name = "Hfg", .quantity = Quantity::LatentHeat,
     .value = [](const AirState& s) -> long double { return s.Hfg; },
     .title = "Heat of vaporization", .accessibleName = "Heat of vaporization",
     .entry = std::nullopt, .limits = kNoLimits,
     .rangeFollowsTdb = false, .messageName = "Hfg",
     .derive = kNoRecipe},
    // The degree of saturation is stored as a fraction and counted in % on the panel.
    {.field = PanelField::DOS, .name = "DOS", .quantity = Quantity::Percent,
     .value = [](const AirState& s) { return static_cast<Ext>(s.DOS) * 100; },
     .title = "Degree of Saturation", .accessibleName = "Degree of saturation",
     .entry = EntryField::DOS,
     .limits = [](const AirState&, Calculation) { return FixedLimits(0, 100); },
     .rangeFollowsTdb = false, .messageName = "dos",
     .derive = DeriveFromEnteredDOS},
    {.field = PanelField::Pws, .name = "Pws", .quantity = Quantity::Pressure,
     .value = [](const AirState& s) -> long double { return s.Pws; },
     .title = "Saturation Vapor Pressure", .accessibleName = "Saturation vapour pressure",
     .entry = std::nullopt, .limits = kNoLimits,
     .rangeFollowsTdb = false, .messageName = "Pws",
     .derive = kNoRecipe},
    {.field = PanelField::Pw, .name = "Pw", .quantity = Quantity::Pressure,
     .value = [](const AirState& s) -> long double { return s.Pw; },
     .title = "Pressure of water vapor", .accessibleName = "Vapour pressure",
     .entry = EntryField::Pw,
     .limits = [](const AirState& s, Calculation) { return EntryLimits{0, s.Pws}; },
     .rangeFollowsTdb = true, .messageName = "Pw",
     .derive = DeriveFromEnteredPw},
};

static_assert(std::size(kProperties) == kPanelFieldCount);

using Presentations = std::array<FieldPresentation, kPanelFieldCount>;

constexpr Presentations kSiPresentation{{
    {.field = PanelField::Tdb, .pattern = "###0.##", .rangeLine = "Range:%1d C - %1d C",
     .readout = "%2.2f"},
    {.field = PanelField::RH, .pattern = "##0.##", .rangeLine = "Range:%1d %% - %1d %%",
     .readout = "%3.2f"},
    {.field = PanelField::Twb, .pattern = "###0.##", .rangeLine = "Range: %2.2f C - %2.2f C",
     .readout = "%2.2f"},
    {.field = PanelField::Tdp, .pattern = "###0.##", .rangeLine = "Range: %2.2f C - %2.2f C",
     .readout = "%2.2f"},
    {.field = PanelField::AH, .pattern = "###0.####",
     .rangeLine = "Range: %1d kg/kg - %1.4f kg/kg", .readout = "%1.4f"},
    {.field = PanelField::H, .pattern = "###0.###", .rangeLine = "No input yet.",
     .readout = "%1.3f"},
    {.field = PanelField::SV, .pattern = "###0.####", .rangeLine = "No input yet.",
     .readout = "%1.4f"},
    {.field = PanelField::Hfg, .pattern = "###0.##", .rangeLine = "No input allowed.",
     .readout = "%3.2f"},
    {.field = PanelField::DOS, .pattern = "##0.##", .rangeLine = "Range: %1d %% - %1d %%",
     .readout = "%3.2f"},
    {.field = PanelField::Pws, .pattern = "###0.####", .rangeLine = "No input allowed.",
     .readout = nullptr},
    {.field = PanelField::Pw, .pattern = "###0.##", .rangeLine = "Range: %1d kPa - %1.4f kPa",
     .readout = "%2.2f"},
}};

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
// The read-out keeps the SI read-out's resolution or finer and counts the humidity ratio in
// grains per pound.
constexpr Presentations kIpPresentation{{
    {.field = PanelField::Tdb, .pattern = "###0.##", .rangeLine = "Range: %1.0f F - %1.0f F",
     .readout = "%2.2f"},
    {.field = PanelField::RH, .pattern = "##0.##", .rangeLine = "Range:%1d %% - %1d %%",
     .readout = "%3.2f"},
    {.field = PanelField::Twb, .pattern = "###0.##", .rangeLine = "Range: %2.2f F - %2.2f F",
     .readout = "%2.2f"},
    {.field = PanelField::Tdp, .pattern = "###0.##", .rangeLine = "Range: %2.2f F - %2.2f F",
     .readout = "%2.2f"},
    {.field = PanelField::AH, .pattern = "###0.####",
     .rangeLine = "Range: %1d lb/lb - %1.4f lb/lb", .readout = "%1.1fgr",
     .readoutFromSi = GrainsFromHumidityRatio},
    {.field = PanelField::H, .pattern = "###0.####", .rangeLine = "No input yet.",
     .readout = "%1.3f"},
    {.field = PanelField::SV, .pattern = "###0.###", .rangeLine = "No input yet.",
     .readout = "%1.3f"},
    {.field = PanelField::Hfg, .pattern = "###0.###", .rangeLine = "No input allowed.",
     .readout = "%3.2f"},
    {.field = PanelField::DOS, .pattern = "##0.##", .rangeLine = "Range: %1d %% - %1d %%",
     .readout = "%3.2f"},
    {.field = PanelField::Pws, .pattern = "###0.#####", .rangeLine = "No input allowed.",
     .readout = nullptr},
    {.field = PanelField::Pw, .pattern = "###0.###", .rangeLine = "Range: %1d psia - %1.5f psia",
     .readout = "%1.4f"},
}};

// By UnitSystem.
constexpr std::array<const Presentations*, kUnitSystemCount> kPresentations{&kSiPresentation,
                                                                            &kIpPresentation};

// Every table lists the fields in PanelField order, so a look-up is an index.
constexpr bool InFieldOrder(const Presentations& table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].field != static_cast<PanelField>(i)) return false;
    return true;
}
static_assert(InFieldOrder(kSiPresentation) && InFieldOrder(kIpPresentation));

constexpr bool PropertiesInFieldOrder()
{
    for (std::size_t i = 0; i < std::size(kProperties); ++i)
        if (kProperties[i].field != static_cast<PanelField>(i)) return false;
    return true;
}
static_assert(PropertiesInFieldOrder());

constexpr const char* kBasedOnTdbText = "Base on current Tdb.";

} // namespace

std::span<const PanelProperty> PanelProperties()
{
    return kProperties;
}

const PanelProperty& PropertyOf(PanelField field)
{
    return kProperties[static_cast<std::size_t>(field)];
}

const FieldPresentation& PresentationOf(UnitSystem units, PanelField field)
{
    return (*kPresentations[static_cast<std::size_t>(units)])[static_cast<std::size_t>(field)];
}

const PanelProperty& PropertyOf(EntryField field)
{
    for (const PanelProperty& p : kProperties) {
        if (p.entry == field) return p;
    }
    return kProperties[0]; // every entry field has its row
}

std::string PanelText(const AirState& s, PanelField field)
{
    // The panel shows the value rounded to float (the degree of saturation's percentage too).
    return FormatPattern(Single(PropertyOf(field).value(s)),
                         PresentationOf(UnitSystem::SI, field).pattern);
}

PropertyHint HintOf(PanelField field, const AirState& s, Calculation calc)
{
    return HintOf(UnitSystem::SI, field, s, calc);
}

PropertyHint HintOf(UnitSystem units, PanelField field, const AirState& s, Calculation calc)
{
    const PanelProperty& p = PropertyOf(field);
    const char* rangeLine = PresentationOf(units, field).rangeLine;
    PropertyHint hint{.name = p.title, .range = rangeLine, .status = {}};
    if (p.limits) {
        const EntryLimits limits = p.limits(s, calc);
        hint.range = FormatPrintf(rangeLine, {FromSi(units, p.quantity, limits.lower),
                                              FromSi(units, p.quantity, limits.upper)});
    }
    if (p.rangeFollowsTdb) hint.status = kBasedOnTdbText;
    return hint;
}

float DewPointLowerLimit(const AirState& s, Calculation calc)
{
    const float p = AirProperty(PwFromRH, s.Pws, kLimitRH, 0);
    return Relations(calc, s.Patm).DewPointFromVapourPressure(s.Tdb, p);
}

float WetBulbLowerLimit(const AirState& s, Calculation calc)
{
    return Relations(calc, s.Patm).WetBulbFromDewPoint(s.Tdb, DewPointLowerLimit(s, calc));
}

float SaturationHumidityRatio(const AirState& s, Calculation calc)
{
    return Relations(calc, s.Patm).HumidityRatioFromVapourPressure(s.Pws);
}

} // namespace dewvane
