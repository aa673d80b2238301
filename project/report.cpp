/*
 * Builds the text tables of a design and of one state. PointsTable and ProcessesTable give rows of
 * cell texts from the panel properties and the process columns, and Csv joins those rows through
 * CsvRecord. ReportCsv stacks the points, processes, optional forward and rooms tables, each
 * separated by a "\r\n" line. State lines follow the panel order and feed both the CSV text and
 * the tab-separated text.
 */
#include "report.h"

#include <algorithm>

#include "csv.h"
#include "forward_points.h"
#include "number_text.h"
#include "panel_properties.h"
#include "point_names.h"
#include "process.h"
#include "process_columns.h"
#include "room_report.h"
#include "units.h"

namespace dewvane {

namespace {

std::string Header(const char* quantity, const char* unit)
{
    // Header("Tdb", "°C") gives "Tdb (°C)".
    return std::string(quantity) + " (" + unit + ")";
}

std::string Csv(const TextTable& table)
{
    std::string out;
    // Rows are joined with nothing between them, so each line end comes from CsvRecord.
    for (const std::vector<std::string>& row : table) out += CsvRecord(row);
    return out;
}

const ProjectPoint* Find(const std::vector<ProjectPoint>& points, const PointNames& names,
                        const std::string& name)
{
    const int index = names.IndexOf(name);
    // A negative index from IndexOf means no point has that name.
    return index < 0 ? nullptr : &points[static_cast<std::size_t>(index)];
}

// An empty line and the rooms table, when the design has a room.
std::string RoomsCsv(const std::vector<ProjectPoint>& points, Calculation calc, UnitSystem units)
{
    const bool anyRoom = std::any_of(points.begin(), points.end(),
                                     [](const ProjectPoint& p) { return p.room.has_value(); });
    // With no room the result is empty, so no blank line is added after the processes.
    return anyRoom ? "\r\n" + Csv(RoomsTable(points, calc, units)) : std::string();
}

} // namespace

std::vector<StateLine> StateLines(const AirState& state, UnitSystem units)
{
    std::vector<StateLine> lines;
    for (const PanelProperty& p : PanelProperties()) {
        lines.push_back(StateLine{.name = p.name,
                                  .value = PanelTextIn(units, state, p.field),
                                  .unit = UnitOf(units, p.field)});
    }
    return lines;
}

std::string StateCsvText(const AirState& state, UnitSystem units)
{
    std::string out;
    for (const StateLine& line : StateLines(state, units))
        out += CsvField(line.name) + ',' + CsvField(line.value) + ',' + CsvField(line.unit) + '\n';
    return out;
}

std::string StateTabText(const AirState& state, UnitSystem units)
{
    std::string out;
    for (const StateLine& line : StateLines(state, units))
        out += line.name + '\t' + line.value + '\t' + line.unit + '\n';
    return out;
}

TextTable PointsTable(const std::vector<ProjectPoint>& points, UnitSystem units)
{
    TextTable table;
    // One column per panel property after the name, each header carrying the unit chosen by units.
    std::vector<std::string> header{"name"};
    for (const PanelProperty& p : PanelProperties())
        header.push_back(Header(p.name, UnitOf(units, p.field)));
    table.push_back(std::move(header));
    for (const ProjectPoint& point : points) {
        std::vector<std::string> row{point.name};
        for (const PanelProperty& p : PanelProperties())
            row.push_back(PanelTextIn(units, point.state, p.field));
        table.push_back(std::move(row));
    }
    return table;
}

TextTable ProcessesTable(const std::vector<ProjectPoint>& points,
                         const std::vector<ProjectProcess>& processes, Calculation calc,
                         UnitSystem units)
{
    TextTable table;
    std::vector<std::string> header;
    for (const ProcessColumnSpec& c : ProcessColumns())
        header.push_back(ProcessHeader(c.column, units, ColumnUse::Report));
    table.push_back(std::move(header));
    // Built once, so each process's two lookups go by name through it rather than scanning points.
    const PointNames names(points);
    for (const ProjectProcess& process : processes) {
        const ProjectPoint* from = Find(points, names, process.from);
        const ProjectPoint* to = Find(points, names, process.to);
        if (!from || !to) continue; // a valid project names only its own points
        // Loads are not stored in the project; they are computed afresh from the two states and
        // the airflow, in calc.
        const ProcessLoads loads = ProcessBetween(from->state, to->state, process.airflow, calc);
        const ProcessRow row{.from = process.from, .to = process.to, .airflow = process.airflow,
                             .loads = &loads};
        std::vector<std::string> cells;
        for (const ProcessColumnSpec& c : ProcessColumns())
            cells.push_back(ProcessCellText(c.column, row, units, ColumnUse::Report));
        table.push_back(std::move(cells));
    }
    return table;
}

std::string PointsCsv(const std::vector<ProjectPoint>& points, UnitSystem units)
{
    return Csv(PointsTable(points, units));
}

std::string ProcessesCsv(const std::vector<ProjectPoint>& points,
                         const std::vector<ProjectProcess>& processes, Calculation calc,
                         UnitSystem units)
{
    return Csv(ProcessesTable(points, processes, calc, units));
}

TextTable ForwardTable(const std::vector<ProjectPoint>& points, UnitSystem units)
{
    // Points not built forward get no row, so the table may hold only its header.
    TextTable table{{"name", "how it was made"}};
    for (const ProjectPoint& point : points)
        if (point.forward) table.push_back({point.name, ForwardDescription(*point.forward, units)});
    return table;
}

std::string ReportCsv(const Project& project, Calculation calc, UnitSystem units)
{
    const bool anyForward = std::any_of(project.points.begin(), project.points.end(),
                                        [](const ProjectPoint& p) { return p.forward.has_value(); });
    // Without forward points the stored states are used as they are, with no copy.
    if (!anyForward) {
        return PointsCsv(project.points, units) + "\r\n" +
               ProcessesCsv(project.points, project.processes, calc, units) +
               RoomsCsv(project.points, calc, units);
    }
    // Forward points follow their recipes in the calculation of the report.
    std::vector<ProjectPoint> points = project.points;
    // A copy is recomputed so the stored project stays unchanged, while the points, processes and
    // forward tables all agree with calc.
    RecomputeForwardPoints(points, calc);
    // The forward table gets its own leading blank line, and RoomsCsv supplies the one before the
    // rooms table.
    return PointsCsv(points, units) + "\r\n" +
           ProcessesCsv(points, project.processes, calc, units) + "\r\n" +
           Csv(ForwardTable(points, units)) + RoomsCsv(points, calc, units);
}

} // namespace dewvane
