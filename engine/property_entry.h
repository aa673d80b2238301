// The property entries of the panel: a text typed into a field becomes a new state. No Qt: the
// window passes texts in and shows what comes back.
#pragma once

#include <string>
#include <string_view>

#include "air_state.h"
#include "panel_properties.h"

namespace dewvane {

// What an entry does to the status line of the messages.
struct EntryOutcome {
    enum class Message { Keep, Clear, Set };
    Message message = Message::Keep;
    std::string text; // the message when message == Set
    bool changed = false; // the state was recomputed
};

// Takes the text a field held when it lost the focus: converts, checks the limits, and when the
// value is new stores it and re-derives the state. The caller refreshes the panel afterwards
// whatever the outcome. Text that does not convert throws ConvertError, a number beyond the
// float range FloatFault, and in exact mode a value without a solution RangeError; on any throw
// the state is exactly as it was.
EntryOutcome ApplyEntry(EntryField field, AirState& state, std::string_view text,
                        Calculation calc);

// The entry of a value already converted to the field's SI unit (an entry typed in another unit
// system): the same limits, messages and derivation as ApplyEntry. sameAsShown says the typed
// text is exactly what the field showed; such an entry never refuses and changes nothing.
EntryOutcome ApplyEntryValue(EntryField field, AirState& state, float value, bool sameAsShown,
                             Calculation calc);

// The state that typing tdb (°C) into the dry-bulb field and then ah (kg/kg) into the
// humidity-ratio field derives from base, both taken as new values. A value outside its field's
// limits throws RangeError with that field's message ("AH is too high. Please reinput!!").
AirState StateFromTdbAH(const AirState& base, float tdb, float ah,
                        Calculation calc);

} // namespace dewvane
