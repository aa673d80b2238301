// The tables that leave the program as text: the points and processes of a design as CSV
// (header row, "." decimals, the panel's number patterns and the process columns' report
// patterns, RFC 4180 quoting) and the current
// state as name/value/unit lines.
#pragma once

#include <string>
#include <vector>

#include "air_state.h"
#include "calculation.h"
#include "project.h"
#include "unit_system.h"

namespace dewvane {

// One property of the panel as its field shows it.
struct StateLine {
    std::string name;  // the panel's label: "Tdb"
    std::string value; // the field's text
    std::string unit;  // the unit label beside the field
};

// The panel properties in the panel's order, in the given units.
std::vector<StateLine> StateLines(const AirState& state, UnitSystem units);
// "name,value,unit" per line, each ended by "\n".
std::string StateCsvText(const AirState& state, UnitSystem units);
// "name<TAB>value<TAB>unit" per line: pastes into a spreadsheet as three columns.
std::string StateTabText(const AirState& state, UnitSystem units);

// A table as rows of cell texts, the header row first.
using TextTable = std::vector<std::vector<std::string>>;

// The points and processes tables that the CSV report writes and the print draws.
TextTable PointsTable(const std::vector<ProjectPoint>& points, UnitSystem units);
TextTable ProcessesTable(const std::vector<ProjectPoint>& points,
                         const std::vector<ProjectProcess>& processes, Calculation calc,
                         UnitSystem units);

// Header row and one row per point: the name and the panel properties.
std::string PointsCsv(const std::vector<ProjectPoint>& points, UnitSystem units);
// Header row and one row per process: from, to, airflow, dry-air mass flow, total, sensible
// and latent load, sensible heat ratio, moisture, kind, apparatus dew point, bypass factor.
// Values that do not exist (no SHR at zero load, no ADP) are empty fields.
std::string ProcessesCsv(const std::vector<ProjectPoint>& points,
                         const std::vector<ProjectProcess>& processes, Calculation calc,
                         UnitSystem units);
// Header row "name,how it was made" and one row per point built forward, with its recipe as the
// Points window describes it.
TextTable ForwardTable(const std::vector<ProjectPoint>& points, UnitSystem units);
// The points table, an empty line, the processes table; when the project has points built
// forward, an empty line and the forward table, their states computed from their recipes in calc;
// when it has a room, an empty line and the rooms table last (room_report.h).
std::string ReportCsv(const Project& project, Calculation calc, UnitSystem units);

} // namespace dewvane
