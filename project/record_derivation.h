// A row's dry bulb and humidity made into a state at the project's pressure, exactly as typing
// the dry bulb and then the humidity into the panel would make it, and kept as a record.
#pragma once

#include <optional>

#include "air_state.h"
#include "data_record.h"
#include "import_report.h"
#include "property_entry.h"

namespace dewvane {

class RecordDerivation {
public:
    // patm in kPa; the pressure must be one the program accepts (PatmAccepted).
    RecordDerivation(float patm, Calculation calc);

    // tdb in °C; humidity is the entry's value in its panel unit (RH %, Tdp and Twb °C, AH
    // kg/kg). Fills record's tdb and w; on a refusal returns why and leaves record as it was.
    std::optional<SkipReason> Derive(float tdb, EntryField humidity, float value,
                                     DataRecord& record) const;

private:
    AirState base_;
    Calculation calc_;
};

} // namespace dewvane
