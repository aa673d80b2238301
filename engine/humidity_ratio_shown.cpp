/*
 * Converts a humidity ratio in kg/kg to the unit and text that the tables use. In PerMass mode it
 * follows the panel's AH unit and pattern. In Grams mode it scales to g/kg or converts to
 * grains/lb and uses its own one- or two-decimal pattern.
 */
#include "humidity_ratio_shown.h"

#include "number_text.h"
#include "panel_properties.h"
#include "units.h"

namespace dewvane {
namespace {

constexpr long double kGramsPerKg = 1000.0L;
// FormatPattern takes the decimals from the characters after the point: two here and one in the
// grains pattern.
constexpr const char* kGramsPerKgPattern = "###0.##";
constexpr const char* kGrainsPerLbPattern = "###0.#";

} // namespace

const char* HumidityRatioUnitText(UnitSystem units, HumidityRatioShown shown)
{
    if (shown == HumidityRatioShown::PerMass) return UnitOf(units, PanelField::AH);
    return units == UnitSystem::IP ? "grains/lb DA" : "g/kg DA";
}

long double HumidityRatioIn(UnitSystem units, HumidityRatioShown shown, long double w)
{
    if (shown == HumidityRatioShown::PerMass) return FromSi(units, Quantity::HumidityRatio, w);
    // For example, 0.0085 kg/kg shows as 8.5 g/kg.
    return units == UnitSystem::IP ? GrainsFromHumidityRatio(w) : w * kGramsPerKg;
}

std::string HumidityRatioValueText(UnitSystem units, HumidityRatioShown shown, float w)
{
    if (shown == HumidityRatioShown::PerMass)
        return FormatPattern(HumidityRatioIn(units, shown, w), PresentationOf(units, PanelField::AH).pattern);
    return FormatPattern(HumidityRatioIn(units, shown, w),
                         units == UnitSystem::IP ? kGrainsPerLbPattern : kGramsPerKgPattern);
}

std::string HumidityRatioText(UnitSystem units, HumidityRatioShown shown, const AirState& state)
{
    return HumidityRatioValueText(units, shown, state.AH);
}

} // namespace dewvane
