// The batch mode: every property of each row of a CSV file (or of standard input), derived from
// its dry bulb and one humidity column as the panel's entries derive a state, written as CSV.
// It streams: the input is read and the output written through fixed buffers, the row order is
// kept, and a row that cannot be derived is reported and written with empty property fields.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

#include "air_state.h"
#include "calculation.h"
#include "panel_properties.h"
#include "unit_system.h"

namespace dewvane {

// A failure of the whole run: a column that is not in the header, a row longer than the
// input buffer, a read or write that fails. The message is the one line the user reads.
class BatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BatchSetup {
    std::string tdbColumn;      // the dry-bulb column: a header name or a 1-based number
    EntryField humidity;        // RH, Twb, Tdp or AH
    std::string humidityColumn; // its column, given the same way
    std::string humidityOption; // the option that named it, for messages: "--rh"
    bool header = true;         // the first row names the columns (and is written first)
    AirState base;              // each row starts from this state: its pressure and calculation
    UnitSystem units = UnitSystem::SI;
    Calculation calc = Calculation::Fitted;
};

struct BatchCounts {
    long long rows = 0; // rows after the header
    long long bad = 0;  // rows written with empty property fields
};

// The largest row the batch takes, line end included.
inline constexpr std::size_t kBatchMaxRowBytes = std::size_t{1} << 20;

// Reads rows from the file descriptor `input`, writes the table to `output` and one line per
// bad row ("dewvane: line N: reason") to `errors`. Throws BatchError on a failure; rows
// written before it stay written.
BatchCounts RunBatch(int input, int output, std::FILE* errors, const BatchSetup& setup);

// The header of a property column: "Dry bulb temperature (degree C)".
std::string BatchPropertyHeader(const PanelProperty& property, UnitSystem units);

} // namespace dewvane
