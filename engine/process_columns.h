// The columns of a table of processes, once for every table that shows them: the Points
// window's processes, the CSV report and the print. Each column has its title, its quantity
// (unit and conversion in each system), its number patterns and its value. The window writes
// its own titles and its own precision; the report and the print write the report's.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "process.h"
#include "quantity.h"
#include "unit_system.h"

namespace dewvane {

enum class ProcessColumn { From, To, Airflow, MassFlow, Q, Qs, Ql, SHR, Moisture, Kind, ADP, BF };
inline constexpr std::size_t kProcessColumnCount = 12;

// Which table a text is for.
enum class ColumnUse { Window, Report };

// One process as a row of the tables.
struct ProcessRow {
    std::string_view from;               // the name of the point where it starts
    std::string_view to;                 // the name of the point where it ends
    float airflow = 0;                   // m³/s at the "from" state
    const ProcessLoads* loads = nullptr; // none where the engine refused the process
};

struct ProcessColumnSpec {
    ProcessColumn column;
    const char* windowTitle; // "Q"; the window adds the unit on a second line
    const char* reportTitle; // "total load"; the report adds the unit in parentheses
    // The unit and the conversion; none: a text, or a ratio without unit.
    std::optional<Quantity> quantity;
    // The number patterns of the window by UnitSystem, and of the report in every system.
    std::array<const char*, kUnitSystemCount> windowPattern;
    const char* reportPattern;
    // The report writes the converted value rounded to float first.
    bool reportRoundsToFloat;
    // The value in SI; nullptr for a text column.
    std::optional<float> (*value)(const ProcessRow& row);
    // The text of a text column.
    std::string_view (*text)(const ProcessRow& row);
};

// Every column, in the tables' order.
std::span<const ProcessColumnSpec> ProcessColumns();
const ProcessColumnSpec& ColumnOf(ProcessColumn column);

// "Q\n(kW)" for the window, "total load (kW)" for the report.
std::string ProcessHeader(ProcessColumn column, UnitSystem units, ColumnUse use);
// The cell's text: an empty text where the value does not exist (no SHR at zero load, no ADP,
// no loads).
std::string ProcessCellText(ProcessColumn column, const ProcessRow& row, UnitSystem units,
                            ColumnUse use);

} // namespace dewvane
