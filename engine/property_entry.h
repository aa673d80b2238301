// The seven property entries of the panel, the panel's number texts and the limits that the
// entries and their hints share. No Qt: the window passes texts in and shows what comes back.
#pragma once

#include <string>
#include <string_view>

#include "air_state.h"

namespace dewvane {

// The eleven fields of the property panel, in the panel's visual (tab) order.
enum class PanelField { Tdb, RH, Twb, Tdp, AH, H, SV, Hfg, DOS, Pws, Pw };

// The text a field shows for the state, in the field's number pattern (DOS shown × 100).
std::string PanelText(const AirState& state, PanelField field);

// Limits computed from the current state, each a float as produced.
float DewPointLowerLimit(const AirState& state);   // dew point at 0.01 % RH, °C
float WetBulbLowerLimit(const AirState& state);    // wet bulb at that dew point, °C
float SaturationHumidityRatio(const AirState& state); // kg/kg at Tdb and Patm

// The seven editable fields.
enum class EntryField { Tdb, RH, Twb, Tdp, AH, DOS, Pw };

// What an entry does to the message line Message3.
struct EntryOutcome {
    enum class Message { Keep, Clear, Set };
    Message message = Message::Keep;
    std::string text; // the message when message == Set
    bool changed = false; // the state was recomputed
};

// Takes the text a field held when it lost the focus: converts, checks the limits, and when the
// value is new stores it and re-derives the state. The caller refreshes the panel afterwards
// whatever the outcome. Text that does not convert throws ConvertError, a number beyond the
// float range FloatFault; on any throw the state is exactly as it was.
EntryOutcome ApplyEntry(EntryField field, AirState& state, std::string_view text);

// The state that typing tdb (°C) into the dry-bulb field and then ah (kg/kg) into the
// humidity-ratio field derives from base, both taken as new values. A value outside its field's
// limits throws RangeError with that field's message ("AH is too high. Please reinput!!").
AirState StateFromTdbAH(const AirState& base, float tdb, float ah);

} // namespace dewvane
