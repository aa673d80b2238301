#include "report.h"

#include <algorithm>

#include "csv.h"
#include "number_text.h"
#include "panel_properties.h"
#include "point_names.h"
#include "process.h"
#include "units.h"

namespace dewvane {

namespace {

const char* UnitOf(PanelField field, UnitSystem units)
{
    return units == UnitSystem::IP ? IpUnitsOf(field).unit : PropertyOf(field).unit;
}

std::string Header(const char* quantity, const char* unit)
{
    return std::string(quantity) + " (" + unit + ")";
}

std::string Optional(const std::optional<float>& value, const char* pattern)
{
    return value ? FormatPattern(*value, pattern) : std::string();
}

const ProjectPoint* Find(const std::vector<ProjectPoint>& points, const PointNames& names,
                        const std::string& name)
{
    const int index = names.IndexOf(name);
    return index < 0 ? nullptr : &points[static_cast<std::size_t>(index)];
}

} // namespace

std::vector<StateLine> StateLines(const AirState& state, UnitSystem units)
{
    std::vector<StateLine> lines;
    for (const PanelProperty& p : PanelProperties()) {
        lines.push_back(StateLine{.name = p.name,
                                  .value = PanelTextIn(units, state, p.field),
                                  .unit = UnitOf(p.field, units)});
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

std::string PointsCsv(const std::vector<ProjectPoint>& points, UnitSystem units)
{
    std::vector<std::string> header{"name"};
    for (const PanelProperty& p : PanelProperties())
        header.push_back(Header(p.name, UnitOf(p.field, units)));
    std::string out = CsvRecord(header);
    for (const ProjectPoint& point : points) {
        std::vector<std::string> row{point.name};
        for (const PanelProperty& p : PanelProperties())
            row.push_back(PanelTextIn(units, point.state, p.field));
        out += CsvRecord(row);
    }
    return out;
}

std::string ProcessesCsv(const std::vector<ProjectPoint>& points,
                         const std::vector<ProjectProcess>& processes, Calculation calc,
                         UnitSystem units)
{
    const bool ip = units == UnitSystem::IP;
    const char* flowUnit = ip ? "cfm" : "m3/s";
    const char* massUnit = ip ? "lb/h" : "kg/s";
    const char* loadUnit = ip ? "kBtu/h" : "kW";
    const char* moistureUnit = ip ? "lb/h" : "kg/h";
    std::string out = CsvRecord({"from", "to", Header("airflow", flowUnit),
                                 Header("dry-air mass flow", massUnit),
                                 Header("total load", loadUnit), Header("sensible load", loadUnit),
                                 Header("latent load", loadUnit), "sensible heat ratio",
                                 Header("moisture", moistureUnit), "kind",
                                 Header("apparatus dew point", UnitOf(PanelField::Tdb, units)),
                                 "bypass factor"});
    const PointNames names(points);
    for (const ProjectProcess& process : processes) {
        const ProjectPoint* from = Find(points, names, process.from);
        const ProjectPoint* to = Find(points, names, process.to);
        if (!from || !to) continue; // a valid project names only its own points
        const ProcessLoads loads = ProcessBetween(from->state, to->state, process.airflow, calc);
        const auto load = [&](float kw) {
            return FormatPattern(ip ? KBtuPerHourFromKW(kw) : kw, kLoadPattern);
        };
        std::optional<float> adp = loads.ADP;
        if (adp && ip) adp = static_cast<float>(FahrenheitFromCelsius(*adp));
        out += CsvRecord({
            process.from,
            process.to,
            FormatPattern(ip ? CfmFromM3PerS(process.airflow) : process.airflow, kAirflowPattern),
            FormatPattern(ip ? LbPerHourFromKgPerS(loads.massFlow) : loads.massFlow,
                          kMassFlowPattern),
            load(loads.Q),
            load(loads.Qs),
            load(loads.Ql),
            Optional(loads.SHR, kRatioPattern),
            FormatPattern(ip ? LbPerHourFromKgPerHour(loads.moisture) : loads.moisture,
                          kMoisturePattern),
            std::string(ProcessKindName(loads.kind)),
            Optional(adp, PropertyOf(PanelField::Tdb).pattern),
            Optional(loads.BF, kRatioPattern),
        });
    }
    return out;
}

std::string ReportCsv(const Project& project, Calculation calc, UnitSystem units)
{
    return PointsCsv(project.points, units) + "\r\n" +
           ProcessesCsv(project.points, project.processes, calc, units);
}

} // namespace dewvane
