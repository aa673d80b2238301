#include "property_entry.h"

#include <optional>
#include <utility>

#include "air_property.h"
#include "errors.h"
#include "number_text.h"
#include "relations.h"

namespace dewvane {
namespace {

// The design's wet-bulb fit takes the logarithm and root of the Celsius dry bulb; the exact
// relations have no such bound.
constexpr const char* kTwbNeedsWarmAirText = "Twb input needs Tdb above 0 C.";

// An entry at the top of its range lands on saturation, but the chain's roundings can leave the
// vapour pressure a float step above the saturation pressure. Such a state is saturated air:
// stored as RH 100 at the same dry bulb, never above it.
bool PassesSaturation(const AirState& s)
{
    return s.Pw > s.Pws || s.RH > 100.0f || s.DOS > 1.0f;
}

AirState SaturatedState(const AirState& s, Calculation calc)
{
    AirState saturated = s;
    saturated.RH = 100.0f;
    DeriveFromTdbRH(saturated, calc);
    return saturated;
}

// Stores v by the property's recipe on a copy of the state and settles the two ends: air
// without vapour and air at saturation.
AirState Entered(const PanelProperty& property, AirState next, float v, Calculation calc)
{
    property.derive(next, v, calc);
    // A vapour pressure so small that the humidity ratio rounds to zero (a typed 1e-44 kPa) is
    // air without vapour too.
    if (!(next.Pw > 0) || !(next.AH > 0)) next = DriestState(next, calc);
    if (PassesSaturation(next)) next = SaturatedState(next, calc);
    return next;
}

EntryOutcome WithMessage(std::string text)
{
    EntryOutcome outcome;
    outcome.message = EntryOutcome::Message::Set;
    outcome.text = std::move(text);
    return outcome;
}

} // namespace

namespace {

// The entry of v after the limits; shownText, when given, is compared with the stored value
// as the change test formats it, after the limits as the panel always did.
EntryOutcome EnterValue(EntryField field, AirState& state, float v,
                        std::optional<std::string_view> shownText, Calculation calc)
{
    const PanelProperty& property = PropertyOf(field);

    AirState next = state;
    // The wet-bulb entry recomputes the saturation pressure before its limits; with Tdb
    // unchanged it is the value already held.
    if (field == EntryField::Twb) next.Pws = Relations(calc, next.Patm).SaturationPressure(next.Tdb);

    const EntryLimits limits = property.limits(next, calc);
    const std::string name = property.messageName;
    if (v > limits.upper) return WithMessage(name + " is too high. Please reinput!!");
    if (!(v >= limits.lower)) return WithMessage(name + " is too low. Please reinput!!");

    // The stored value as the change test formats it: the degree of saturation's percentage
    // is not rounded to float here, unlike the panel.
    if (shownText &&
        FormatPattern(property.value(next), PresentationOf(UnitSystem::SI, property.field).pattern) ==
            *shownText)
        return {};

    if (calc == Calculation::Fitted && field == EntryField::Twb && !(next.Tdb > 0))
        return WithMessage(kTwbNeedsWarmAirText);

    state = Entered(property, next, v, calc);

    EntryOutcome outcome;
    outcome.message = EntryOutcome::Message::Clear;
    outcome.changed = true;
    return outcome;
}

} // namespace

EntryOutcome ApplyEntry(EntryField field, AirState& state, std::string_view text,
                        Calculation calc)
{
    return EnterValue(field, state, ParseSingle(text), text, calc);
}

EntryOutcome ApplyEntryValue(EntryField field, AirState& state, float value, bool sameAsShown,
                             Calculation calc)
{
    if (sameAsShown) return {};
    return EnterValue(field, state, value, std::nullopt, calc);
}

AirState StateFromTdbAH(const AirState& base, float tdb, float ah, Calculation calc)
{
    AirState next = base;
    for (const auto& [field, v] : {std::pair{EntryField::Tdb, tdb}, std::pair{EntryField::AH, ah}}) {
        const PanelProperty& property = PropertyOf(field);
        const EntryLimits limits = property.limits(next, calc);
        const std::string name = property.messageName;
        if (v > limits.upper) throw RangeError(name + " is too high. Please reinput!!");
        if (!(v >= limits.lower)) throw RangeError(name + " is too low. Please reinput!!");
        next = Entered(property, next, v, calc);
    }
    return next;
}

} // namespace dewvane
