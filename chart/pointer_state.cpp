#include "pointer_state.h"

#include <algorithm>

#include "errors.h"
#include "fp.h"
#include "humidity_ratio_shown.h"
#include "number_text.h"
#include "panel_properties.h"
#include "relations.h"
#include "units.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

constexpr const char* kGramsReadout = "%1.2fg/kg";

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

std::string ReadoutTextIn(UnitSystem units, const AirState& p)
{
    return ReadoutTextIn(units, HumidityRatioShown::PerMass, p);
}

std::string ReadoutTextIn(UnitSystem units, HumidityRatioShown humidityRatio, const AirState& p)
{
    std::string text = "Current:";
    const char* separator = "";
    for (const PanelProperty& property : PanelProperties()) {
        const FieldPresentation& shown = PresentationOf(units, property.field);
        if (!shown.readout) continue;
        // The values as the panel shows them, the degree of saturation's percentage rounded to
        // float, then converted.
        const float value = Single(property.value(p));
        text += separator;
        text += property.name;
        text += ':';
        // The IP read-out gives grains whatever the choice; in SI the choice of g/kg applies.
        if (property.field == PanelField::AH && units == UnitSystem::SI &&
            humidityRatio == HumidityRatioShown::Grams) {
            text += FormatPrintf(kGramsReadout, {HumidityRatioIn(units, humidityRatio, value)});
        } else {
            text += FormatPrintf(shown.readout, {shown.readoutFromSi
                                                     ? shown.readoutFromSi(value)
                                                     : FromSi(units, property.quantity, value)});
        }
        separator = ",";
    }
    return text;
}

std::string PickSummaryIn(UnitSystem units, float tdb, float rh)
{
    return FormatPrintf("Graphic: Tdb:%2.2f ,RH:%3.2f",
                        {FromSi(units, Quantity::Temperature, tdb), Ext(rh)});
}

std::string ReadoutText(const AirState& p) { return ReadoutTextIn(UnitSystem::SI, p); }
std::string PickSummary(float tdb, float rh) { return PickSummaryIn(UnitSystem::SI, tdb, rh); }
std::string IpReadoutText(const AirState& p) { return ReadoutTextIn(UnitSystem::IP, p); }
std::string IpPickSummary(float tdb, float rh) { return PickSummaryIn(UnitSystem::IP, tdb, rh); }

} // namespace dewvane
