// Comma-separated values as RFC 4180 writes them, for the tables that leave the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dewvane {

// One field: quoted when it holds a comma, a double quote, CR or LF, with its quotes doubled;
// otherwise as it is (blanks included).
std::string CsvField(std::string_view text);

// One record: the fields joined by commas and ended by CR LF, the line end RFC 4180 gives and
// spreadsheets expect.
std::string CsvRecord(const std::vector<std::string>& fields);

} // namespace dewvane
