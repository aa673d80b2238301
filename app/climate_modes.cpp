/*
 * Turns a ClimateRequest into CSV text for the hours and design-conditions modes. SettingOf opens
 * the optional project and settles the calculation and pressure into one Relations value. The data
 * file is then read with those relations, and for hours the zones are chosen from the built-in
 * list and the project's own. Each entry point builds its Setting first, because both the zone
 * lookup and the record reading depend on it. Every refusal is a std::runtime_error whose message
 * is the line the command line prints.
 */
#include "climate_modes.h"

#include <cstdio>
#include <stdexcept>

#include "air_state.h"
#include "climate_data.h"
#include "errors.h"
#include "pressure_argument.h"
#include "project_io.h"

namespace dewvane {
namespace {

// The relations every record is derived with, and the project they came from, kept so ZonesOf can
// read its zones.
struct Setting {
    Relations relations;
    std::optional<Project> project;
};

// The pressure of --patm, else the project's, else the standard atmosphere; the calculation of
// --exact, else the project's, else the fitted one.
Setting SettingOf(const ClimateRequest& request)
{
    std::optional<Project> project;
    if (!request.projectPath.isEmpty()) project = OpenProject(request.projectPath);
    // --exact wins over the project's calculation, which wins over the fitted one.
    const Calculation calc = request.exact ? Calculation::Exact
                             : project     ? project->calculation
                                           : Calculation::Fitted;
    float patm = project ? project->pressure : StartupState().Patm;
    if (request.patmText) {
        // The argument is applied to the start-up state derived with the chosen calculation, so
        // the pressure follows the same relations as the records; only its Patm is kept.
        AirState base = StartupState();
        if (calc != Calculation::Fitted) DerivePressureChain(base, calc);
        try {
            patm = WithPressureArgument(base, *request.patmText, request.units, calc).Patm;
        } catch (const std::exception& e) {
            // Prefixes the option, so the printed line says which argument was refused.
            throw std::runtime_error(std::string("--patm: ") + e.what());
        }
    }
    return Setting{.relations = Relations(calc, patm), .project = std::move(project)};
}

bool SameName(const std::string& a, const std::string& b)
{
    // Compared through QString without case, so "Tropical" and "tropical" name the same zone.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The zones asked for by name: a built-in zone by its id, a zone of the project by its name.
std::vector<Zone> ZonesOf(const ClimateRequest& request, const std::optional<Project>& project)
{
    std::vector<Zone> known;
    std::vector<std::string> names;
    for (const BuiltInZone& builtIn : BuiltInZones()) {
        known.push_back(builtIn.zone);
        names.emplace_back(builtIn.id);
    }
    if (project) {
        for (const ProjectZone& zone : project->zones) {
            // A project zone with a non-empty builtIn is skipped, so it is not listed twice.
            if (!zone.builtIn.empty()) continue; // the built-in one is listed already
            known.push_back(zone.zone);
            names.push_back(zone.zone.name);
        }
    }
    if (request.zoneNames.empty()) {
        // With no --zone, every zone is returned under its id (built-in) or its project name.
        for (std::size_t i = 0; i < known.size(); ++i) known[i].name = names[i];
        return known;
    }
    std::vector<Zone> chosen;
    for (const std::string& wanted : request.zoneNames) {
        bool found = false;
        for (std::size_t i = 0; i < known.size() && !found; ++i) {
            // A wanted name matches a zone's id or its own name; the first match wins and takes
            // the spelling asked for, so a name given twice yields the zone twice.
            if (SameName(names[i], wanted) || SameName(known[i].name, wanted)) {
                chosen.push_back(known[i]);
                chosen.back().name = wanted;
                found = true;
            }
        }
        if (!found) {
            std::string list;
            for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
            throw std::runtime_error("--zone: no zone is called \"" + wanted + "\"; the zones are " +
                                     list + ".");
        }
    }
    return chosen;
}

std::vector<DataRecord> RecordsOf(const ClimateRequest& request, const Relations& relations)
{
    DataFileRead read = ReadDataFile(request.dataPath, relations);
    // An empty result is an error of the whole mode; the report text says why rows were left out.
    if (read.records.empty())
        throw std::runtime_error("\"" + request.dataPath.toStdString() + "\" holds no usable record. " +
                                 read.report.Text());
    // Rows left out are said on standard error: the counts on standard output stay plain CSV.
    if (read.report.SkippedTotal() > 0)
        std::fprintf(stderr, "dewvane: %s: %s\n", request.dataPath.toLocal8Bit().constData(),
                     read.report.Text().c_str());
    return std::move(read.records);
}

} // namespace

std::string HoursText(const ClimateRequest& request)
{
    const Setting setting = SettingOf(request);
    const std::vector<Zone> zones = ZonesOf(request, setting.project);
    return HoursCsv(RecordsOf(request, setting.relations), zones, setting.relations);
}

std::string DesignConditionsText(const ClimateRequest& request)
{
    const Setting setting = SettingOf(request);
    return DesignConditionsCsv(RecordsOf(request, setting.relations), setting.relations);
}

} // namespace dewvane
