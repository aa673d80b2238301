#include "property_entry.h"

#include <utility>

#include "air_property.h"
#include "number_text.h"

namespace dewvane {
namespace {

// The wet-bulb fit takes the logarithm and root of the Celsius dry bulb.
constexpr const char* kTwbNeedsWarmAirText = "Twb input needs Tdb above 0 C.";

EntryOutcome WithMessage(std::string text)
{
    EntryOutcome outcome;
    outcome.message = EntryOutcome::Message::Set;
    outcome.text = std::move(text);
    return outcome;
}

} // namespace

EntryOutcome ApplyEntry(EntryField field, AirState& state, std::string_view text)
{
    const PanelProperty& property = PropertyOf(field);
    const float v = ParseSingle(text);

    AirState next = state;
    // The wet-bulb entry recomputes the saturation pressure before its limits; with Tdb
    // unchanged it is the value already held.
    if (field == EntryField::Twb) next.Pws = AirProperty(SatPressure, next.Tdb, 0, 0);

    const EntryLimits limits = property.limits(next);
    const std::string name = property.messageName;
    if (v > limits.upper) return WithMessage(name + " is too high. Please reinput!!");
    if (!(v >= limits.lower)) return WithMessage(name + " is too low. Please reinput!!");

    // The stored value as the change test formats it: the degree of saturation's percentage
    // is not rounded to float here, unlike the panel.
    if (FormatPattern(property.value(next), property.pattern) == text) return {};

    if (field == EntryField::Twb && !(next.Tdb > 0)) return WithMessage(kTwbNeedsWarmAirText);

    property.derive(next, v);
    // A vapour pressure so small that the humidity ratio rounds to zero (a typed 1e-44 kPa) is
    // air without vapour too.
    if (!(next.Pw > 0) || !(next.AH > 0)) next = DriestState(next);
    state = next;

    EntryOutcome outcome;
    outcome.message = EntryOutcome::Message::Clear;
    outcome.changed = true;
    return outcome;
}

} // namespace dewvane
