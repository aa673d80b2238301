#include "pointer_state.h"

#include <algorithm>

#include "errors.h"
#include "fp.h"
#include "number_text.h"
#include "panel_properties.h"
#include "relations.h"
#include "units.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

AirState StateAt(const AirState& current, const ChartWindow& window, std::int32_t x,
                 std::int32_t y, Calculation calc)
{
    // Positions left of or above the image come only while a button pressed on the chart is
    // held; they read as the nearest edge, so no temperature left of the window is shown.
    x = std::max<std::int32_t>(x, 0);
    y = std::max<std::int32_t>(y, 0);

    AirState s = current;
    s.Tdb = PixelToTdb(window, x);
    const Relations relations(calc, s.Patm);
    s.Pws = relations.SaturationPressure(s.Tdb);

    float pw;
    if (y < kPlotHeight) {
        const float w = Single(fp::Div(static_cast<Ext>(kPlotHeight) - y, window.YScale));
        pw = relations.VapourPressureFromHumidityRatio(w);
        s.RH = Single(fp::Div(pw, s.Pws) * 100);
        if (s.RH > 100) s.RH = 100;
    } else {
        s.RH = kLeastRH;
        pw = kZeroLinePw;
    }
    // At exactly 100 % the chain takes the saturated state and drops the pointer's humidity.
    DeriveFromTdbPw(s, pw, calc);
    return s;
}

// The IP read-out's number formats, with the resolution of the SI read-out or finer; nullptr:
// the SI format (percentages). The humidity ratio reads in grains per pound.
const char* IpReadoutFormat(PanelField field)
{
    switch (field) {
    case PanelField::Tdb:
    case PanelField::Twb:
    case PanelField::Tdp: return "%2.2f";
    case PanelField::AH: return "%1.1fgr";
    case PanelField::H: return "%1.3f";
    case PanelField::SV: return "%1.3f";
    case PanelField::Hfg: return "%3.2f";
    case PanelField::Pw: return "%1.4f";
    default: return nullptr;
    }
}

} // namespace

std::optional<AirState> PointerState(const AirState& current, const ChartWindow& window,
                                     std::int32_t x, std::int32_t y, Calculation calc)
{
    try {
        AirState s = StateAt(current, window, x, y, calc);
        if (!AllFinite(s)) return std::nullopt;
        return s;
    } catch (const DewvaneError&) {
        return std::nullopt;
    }
}

std::string ReadoutText(const AirState& p)
{
    std::string text = "Current:";
    const char* separator = "";
    for (const PanelProperty& property : PanelProperties()) {
        if (!property.readout) continue;
        // The values as the panel shows them, the degree of saturation's percentage rounded to
        // float.
        text += separator;
        text += property.name;
        text += ':';
        text += FormatPrintf(property.readout, {Ext(Single(property.value(p)))});
        separator = ",";
    }
    return text;
}

std::string PickSummary(float tdb, float rh)
{
    return FormatPrintf("Graphic: Tdb:%2.2f ,RH:%3.2f", {Ext(tdb), Ext(rh)});
}

std::string IpReadoutText(const AirState& p)
{
    std::string text = "Current:";
    const char* separator = "";
    for (const PanelProperty& property : PanelProperties()) {
        if (!property.readout) continue;
        // The stored float (the degree of saturation's percentage rounded to float) converted.
        const float shown = Single(property.value(p));
        const char* format = IpReadoutFormat(property.field);
        Ext value = shown;
        if (property.field == PanelField::AH) {
            value = GrainsFromHumidityRatio(shown);
        } else if (format) {
            value = ToIp(IpUnitsOf(property.field).quantity, shown);
        }
        text += separator;
        text += property.name;
        text += ':';
        text += FormatPrintf(format ? format : property.readout, {value});
        separator = ",";
    }
    return text;
}

std::string IpPickSummary(float tdb, float rh)
{
    return FormatPrintf("Graphic: Tdb:%2.2f ,RH:%3.2f", {FahrenheitFromCelsius(tdb), Ext(rh)});
}

std::string ReadoutTextIn(UnitSystem units, const AirState& pointer)
{
    return units == UnitSystem::IP ? IpReadoutText(pointer) : ReadoutText(pointer);
}

std::string PickSummaryIn(UnitSystem units, float tdb, float rh)
{
    return units == UnitSystem::IP ? IpPickSummary(tdb, rh) : PickSummary(tdb, rh);
}

} // namespace dewvane
