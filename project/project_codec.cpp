// A project and its file's JSON: the file's own members, the chart window and the families.
#include <cmath>
#include <limits>

#include "chart_window.h"
#include "errors.h"
#include "families.h"
#include "json_read.h"
#include "project_keys.h"
#include "project_sections.h"

namespace dewvane::sections {
namespace {

using namespace json_read;

// A member left out keeps the value already in read. ReadProject sets the centre from the state
// before calling this.
void ReadWindow(const QJsonObject& window, ProjectWindow& read)
{
    const std::string where = keys::kWindow;
    RefuseUnknownMembers(window, {keys::kHalfWidth, keys::kCentre, keys::kCentralize}, where);
    if (window.contains(QLatin1String(keys::kHalfWidth))) {
        read.halfWidth = ReadInteger(window.value(QLatin1String(keys::kHalfWidth)), keys::kHalfWidth,
                                     where, kMinHalfWidth, kMaxHalfWidth);
        // The range check allows any value from 5 to 60, so the step is checked separately: 15
        // passes, but 12 fails here.
        if (read.halfWidth % kHalfWidthStep != 0)
            Fail(where, Quoted(std::string(keys::kHalfWidth)) + " must be a multiple of " +
                            std::to_string(kHalfWidthStep));
    }
    if (window.contains(QLatin1String(keys::kCentre))) {
        read.centre = ReadInteger(window.value(QLatin1String(keys::kCentre)), keys::kCentre, where,
                                  std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
    }
    if (window.contains(QLatin1String(keys::kCentralize)))
        read.centralize = ReadBool(window.value(QLatin1String(keys::kCentralize)), keys::kCentralize, where);
}

JsonOut WriteWindow(const ProjectWindow& window)
{
    JsonOut object = JsonOut::Object();
    object.Add(keys::kHalfWidth, JsonOut::Integer(window.halfWidth))
        .Add(keys::kCentre, JsonOut::Integer(window.centre))
        .Add(keys::kCentralize, JsonOut::Bool(window.centralize));
    return object;
}

void ReadFamilies(const QJsonObject& families, Families& read, bool& wetBulbLines)
{
    const std::string where = keys::kFamilies;
    // The allowed names are the wet-bulb key plus every family row's name. Each row also carries a
    // member pointer to its flag in Families.
    std::set<std::string> names{keys::kWetBulbLines};
    for (const FamilyRow& row : kFamilyRows) names.insert(row.name);
    RefuseUnknownMembers(families, names, where);
    for (const FamilyRow& row : kFamilyRows) {
        const QJsonValue value = families.value(QLatin1String(row.name));
        // A family left out of the file keeps its default in read.
        if (!value.isUndefined()) read.*row.shown = ReadBool(value, row.name, where);
    }
    const QJsonValue wetBulb = families.value(QLatin1String(keys::kWetBulbLines));
    if (!wetBulb.isUndefined()) wetBulbLines = ReadBool(wetBulb, keys::kWetBulbLines, where);
}

// The wet-bulb lines are written only when shown, so that a project without them keeps its bytes.
JsonOut WriteFamilies(const Families& families, bool wetBulbLines)
{
    JsonOut object = JsonOut::Object();
    for (const FamilyRow& row : kFamilyRows) object.Add(row.name, JsonOut::Bool(families.*row.shown));
    // The reader treats a missing member as false, so leaving it out reads back the same.
    if (wetBulbLines) object.Add(keys::kWetBulbLines, JsonOut::Bool(true));
    return object;
}

// A member that holds one of two words: true for the second, false for the first or when left out.
bool ReadChoice(const QJsonObject& root, const char* name, const char* first, const char* second)
{
    const QJsonValue value = root.value(QLatin1String(name));
    // A non-string value converts to an empty QString, so it matches neither word and fails.
    if (value.isUndefined()) return false;
    if (value.toString() == QLatin1String(second)) return true;
    if (value.toString() != QLatin1String(first)) {
        Fail("", Quoted(std::string(name)) + " must be " + Quoted(std::string(first)) + " or " +
                     Quoted(std::string(second)));
    }
    return false;
}

void ReadFormat(const QJsonObject& root)
{
    const QJsonValue format = root.value(QLatin1String(keys::kFormat));
    // The format word is checked before the version. A file of another kind is reported as not a
    // project rather than by a bad version.
    if (format.isUndefined())
        Fail("", "not a Dewvane project: " + Quoted(std::string(keys::kFormat)) + " is missing");
    if (format.toString() != QLatin1String(kProjectFormat)) {
        Fail("", "not a Dewvane project: " + Quoted(std::string(keys::kFormat)) + " is " +
                     (format.isString() ? Quoted(format.toString()) : std::string("not a string")) +
                     ", not " + Quoted(std::string(kProjectFormat)));
    }
    const double version = ReadNumber(Need(root, keys::kVersion, ""), keys::kVersion, "");
    const std::string current = std::to_string(kProjectVersion);
    // With a current version N, a whole number above N gets the "newer" message. N + 0.5 or N - 1
    // gets the plain "must be" message.
    if (version > kProjectVersion && version == std::trunc(version)) {
        Fail("", "the project is of version " + DoubleText(version) +
                     ", newer than this program reads (version " + current + ")");
    }
    if (version != kProjectVersion)
        Fail("", Quoted(std::string(keys::kVersion)) + " must be " + current);
}

} // namespace

Project ReadProject(const QJsonObject& root, const Mixer& mixer)
{
    // The format comes first, so a foreign JSON file is named as such instead of failing on its
    // first unknown member.
    ReadFormat(root);
    RefuseUnknownMembers(root,
                         {keys::kFormat, keys::kVersion, keys::kPressure, keys::kCalculation,
                          keys::kUnits, keys::kState, keys::kWindow, keys::kFamilies, keys::kStep,
                          keys::kPoints, keys::kMixes, keys::kProcesses, keys::kDataSets,
                          keys::kZones, keys::kForward},
                         "");

    Project project;
    // The calculation is read before the pressure, because turning the pressure text into a state
    // takes the calculation.
    project.calculation = ReadChoice(root, keys::kCalculation, keys::kFitted, keys::kExact)
                              ? Calculation::Exact
                              : Calculation::Fitted;
    const QJsonValue pressure = Need(root, keys::kPressure, "");
    // This call only checks that the value reads as a float. The value used comes from ReadNumber
    // as a double, so its shortest text is the number as written.
    ReadFloat(pressure, keys::kPressure, "");
    // Typed as the pressure dialog takes it: the shortest text of the number.
    const std::string pressureText = DoubleText(ReadNumber(pressure, keys::kPressure, ""));
    AirState typedBase;
    // A pressure the state cannot take becomes a read failure that names the "pressure" member.
    try {
        typedBase = WithPressureText(StartupState(), pressureText, project.calculation);
    } catch (const DewvaneError& error) {
        Fail(Quoted(std::string(keys::kPressure)), error.what());
    }
    // Pressure and state both come from the same typed base. A file without "state" still gets a
    // state at the file's pressure.
    project.pressure = typedBase.Patm;
    project.state = typedBase;
    project.units = ReadChoice(root, keys::kUnits, keys::kSi, keys::kIp) ? UnitSystem::IP
                                                                          : UnitSystem::SI;

    // Every point read through this section starts from the typed base and the project's
    // calculation.
    PointsSection points(mixer, typedBase, project.calculation);
    if (root.contains(QLatin1String(keys::kState))) {
        const QJsonObject state =
            ReadObject(root.value(QLatin1String(keys::kState)), Quoted(std::string(keys::kState)));
        RefuseUnknownMembers(state, PointsSection::StateMembers({}), keys::kState);
        project.state = points.ReadState(state, keys::kState);
    }

    // The centre is set before the window is read, so a file whose window lacks "centre" gets the
    // state's dry-bulb through Trunc instead of the default 20.
    project.window.centre = Trunc(project.state.Tdb);
    if (root.contains(QLatin1String(keys::kWindow))) {
        ReadWindow(ReadObject(root.value(QLatin1String(keys::kWindow)), Quoted(std::string(keys::kWindow))),
                   project.window);
    }
    if (root.contains(QLatin1String(keys::kFamilies))) {
        ReadFamilies(ReadObject(root.value(QLatin1String(keys::kFamilies)),
                                Quoted(std::string(keys::kFamilies))),
                     project.families, project.wetBulbLines);
    }
    if (root.contains(QLatin1String(keys::kStep)))
        project.step = ReadInteger(root.value(QLatin1String(keys::kStep)), keys::kStep, "", kMinStep,
                                   kMaxStep);

    // Points are read after the state, window and step, and the data sets and zones are read last.
    points.Read(root, project);
    ReadDataSection(root, project);
    return project;
}

JsonOut WriteProject(const Project& project)
{
    JsonOut root = JsonOut::Object();
    // Every top-level member is always written, in this fixed order. The points and data sections
    // append theirs after, and the data section leaves out empty arrays.
    root.Add(keys::kFormat, JsonOut::String(kProjectFormat))
        .Add(keys::kVersion, JsonOut::Integer(kProjectVersion))
        .Add(keys::kPressure, JsonOut::Number(project.pressure))
        .Add(keys::kCalculation,
             JsonOut::String(project.calculation == Calculation::Exact ? keys::kExact : keys::kFitted))
        .Add(keys::kUnits, JsonOut::String(project.units == UnitSystem::IP ? keys::kIp : keys::kSi))
        .Add(keys::kState, PointsSection::WriteState(project.state))
        .Add(keys::kWindow, WriteWindow(project.window))
        .Add(keys::kFamilies, WriteFamilies(project.families, project.wetBulbLines))
        .Add(keys::kStep, JsonOut::Integer(project.step));
    PointsSection::Write(root, project);
    WriteDataSection(root, project);
    return root;
}

} // namespace dewvane::sections
