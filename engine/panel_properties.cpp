#include "panel_properties.h"

#include "air_property.h"
#include "fp.h"
#include "number_text.h"
#include "relations.h"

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

const PanelProperty kProperties[] = {
    {.field = PanelField::Tdb, .name = "Tdb", .unit = "degree C", .pattern = "###0.##",
     .value = [](const AirState& s) -> long double { return s.Tdb; },
     .title = "Dry bulb temperature", .accessibleName = "Dry bulb temperature", .readout = "%2.2f",
     .entry = EntryField::Tdb, .limits = [](const AirState&, Calculation) { return FixedLimits(-40, 70); },
     .rangeLine = "Range:%1d C - %1d C", .rangeFollowsTdb = false, .messageName = "Tdb",
     .derive = DeriveFromEnteredTdb},
    {.field = PanelField::RH, .name = "RH", .unit = "%", .pattern = "##0.##",
     .value = [](const AirState& s) -> long double { return s.RH; },
     .title = "Relative Humidity", .accessibleName = "Relative humidity", .readout = "%3.2f",
     .entry = EntryField::RH, .limits = [](const AirState&, Calculation) { return FixedLimits(0, 100); },
     .rangeLine = "Range:%1d %% - %1d %%", .rangeFollowsTdb = false, .messageName = "RH",
     .derive = DeriveFromEnteredRH},
    {.field = PanelField::Twb, .name = "Twb", .unit = "degree C", .pattern = "###0.##",
     .value = [](const AirState& s) -> long double { return s.Twb; },
     .title = "Wet bulb temperature", .accessibleName = "Wet bulb temperature", .readout = "%2.2f",
     .entry = EntryField::Twb,
     .limits = [](const AirState& s, Calculation calc) {
         return EntryLimits{WetBulbLowerLimit(s, calc), s.Tdb};
     },
     .rangeLine = "Range: %2.2f C - %2.2f C", .rangeFollowsTdb = true, .messageName = "Twb",
     .derive = DeriveFromEnteredTwb},
    {.field = PanelField::Tdp, .name = "Tdp", .unit = "degree C", .pattern = "###0.##",
     .value = [](const AirState& s) -> long double { return s.Tdp; },
     .title = "Dew Point Temperature", .accessibleName = "Dew point temperature", .readout = "%2.2f",
     .entry = EntryField::Tdp,
     .limits = [](const AirState& s, Calculation calc) {
         return EntryLimits{DewPointLowerLimit(s, calc), s.Tdb};
     },
     .rangeLine = "Range: %2.2f C - %2.2f C", .rangeFollowsTdb = true, .messageName = "Tdp",
     .derive = DeriveFromEnteredTdp},
    {.field = PanelField::AH, .name = "AH", .unit = "kg/kg DA", .pattern = "###0.####",
     .value = [](const AirState& s) -> long double { return s.AH; },
     .title = "Absolute Humidity (Humidity Ratio)", .accessibleName = "Humidity ratio",
     .readout = "%1.4f", .entry = EntryField::AH,
     .limits = [](const AirState& s, Calculation calc) {
         return EntryLimits{0, SaturationHumidityRatio(s, calc)};
     },
     .rangeLine = "Range: %1d kg/kg - %1.4f kg/kg", .rangeFollowsTdb = true, .messageName = "AH",
     .derive = DeriveFromEnteredAH},
    {.field = PanelField::H, .name = "H", .unit = "kJ/kg DA", .pattern = "###0.###",
     .value = [](const AirState& s) -> long double { return s.H; },
     .title = "Enthalpy", .accessibleName = "Enthalpy", .readout = "%1.3f",
     .entry = std::nullopt, .limits = kNoLimits, .rangeLine = "No input yet.",
     .rangeFollowsTdb = false, .messageName = "H", .derive = kNoRecipe},
    {.field = PanelField::SV, .name = "SV", .unit = "m3/kg DA", .pattern = "###0.####",
     .value = [](const AirState& s) -> long double { return s.SV; },
     .title = "Specific volume", .accessibleName = "Specific volume", .readout = "%1.4f",
     .entry = std::nullopt, .limits = kNoLimits, .rangeLine = "No input yet.",
     .rangeFollowsTdb = false, .messageName = "SV", .derive = kNoRecipe},
    {.field = PanelField::Hfg, .name = "Hfg", .unit = "kJ/kg", .pattern = "###0.##",
     .value = [](const AirState& s) -> long double { return s.Hfg; },
     .title = "Heat of vaporization", .accessibleName = "Heat of vaporization",
     .readout = "%3.2f", .entry = std::nullopt, .limits = kNoLimits,
     .rangeLine = "No input allowed.", .rangeFollowsTdb = false, .messageName = "Hfg",
     .derive = kNoRecipe},
    // The degree of saturation is stored as a fraction and counted in % on the panel.
    {.field = PanelField::DOS, .name = "DOS", .unit = "%", .pattern = "##0.##",
     .value = [](const AirState& s) { return static_cast<Ext>(s.DOS) * 100; },
     .title = "Degree of Saturation", .accessibleName = "Degree of saturation", .readout = "%3.2f",
     .entry = EntryField::DOS,
     .limits = [](const AirState&, Calculation) { return FixedLimits(0, 100); },
     .rangeLine = "Range: %1d %% - %1d %%", .rangeFollowsTdb = false, .messageName = "dos",
     .derive = DeriveFromEnteredDOS},
    {.field = PanelField::Pws, .name = "Pws", .unit = "kPa", .pattern = "###0.####",
     .value = [](const AirState& s) -> long double { return s.Pws; },
     .title = "Saturation Vapor Pressure", .accessibleName = "Saturation vapour pressure",
     .readout = nullptr, .entry = std::nullopt, .limits = kNoLimits,
     .rangeLine = "No input allowed.", .rangeFollowsTdb = false, .messageName = "Pws",
     .derive = kNoRecipe},
    {.field = PanelField::Pw, .name = "Pw", .unit = "kPa", .pattern = "###0.##",
     .value = [](const AirState& s) -> long double { return s.Pw; },
     .title = "Pressure of water vapor", .accessibleName = "Vapour pressure", .readout = "%2.2f",
     .entry = EntryField::Pw,
     .limits = [](const AirState& s, Calculation) { return EntryLimits{0, s.Pws}; },
     .rangeLine = "Range: %1d kPa - %1.4f kPa", .rangeFollowsTdb = true, .messageName = "Pw",
     .derive = DeriveFromEnteredPw},
};

static_assert(std::size(kProperties) == kPanelFieldCount);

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

const PanelProperty& PropertyOf(EntryField field)
{
    for (const PanelProperty& p : kProperties) {
        if (p.entry == field) return p;
    }
    return kProperties[0]; // every entry field has its row
}

std::string PanelText(const AirState& s, PanelField field)
{
    const PanelProperty& p = PropertyOf(field);
    // The panel shows the value rounded to float (the degree of saturation's percentage too).
    return FormatPattern(Single(p.value(s)), p.pattern);
}

PropertyHint HintOf(PanelField field, const AirState& s, Calculation calc)
{
    const PanelProperty& p = PropertyOf(field);
    PropertyHint hint{.name = p.title, .range = p.rangeLine, .status = {}};
    if (p.limits) {
        const EntryLimits limits = p.limits(s, calc);
        hint.range = FormatPrintf(p.rangeLine, {static_cast<Ext>(limits.lower),
                                                static_cast<Ext>(limits.upper)});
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
