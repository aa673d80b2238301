// Reading a project: the whole file is validated into a new Project, or refused with the
// file's name and the first problem found.
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "chart_window.h"
#include "errors.h"
#include "json_text.h"
#include "project_file.h"
#include "project_members.h"

namespace dewvane {
namespace {

namespace pm = project_members;

// The first problem in a file, before the file's name is put in front of it.
struct Problem {
    std::string text;
};

[[noreturn]] void Fail(const std::string& where, const std::string& problem)
{
    throw Problem{where.empty() ? problem : where + ": " + problem};
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }
std::string Quoted(const QString& name) { return Quoted(name.toStdString()); }

// Line and column (both from 1, the column counted in characters) of a byte offset.
std::string LineAndColumn(const QByteArray& bytes, qsizetype offset)
{
    long long line = 1;
    long long column = 1;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void RefuseUnknownMembers(const QJsonObject& object, const std::set<std::string>& allowed,
                          const std::string& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!allowed.count(it.key().toStdString()))
            Fail(where, "unknown member " + Quoted(it.key()));
    }
}

QJsonValue Need(const QJsonObject& object, const char* name, const std::string& where)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined()) Fail(where, Quoted(std::string(name)) + " is missing");
    return value;
}

double ReadNumber(const QJsonValue& value, const char* name, const std::string& where)
{
    if (!value.isDouble()) Fail(where, Quoted(std::string(name)) + " is not a number");
    const double d = value.toDouble();
    if (!std::isfinite(d)) Fail(where, Quoted(std::string(name)) + " is not a finite number");
    return d;
}

// The float that the number's text denotes, rounded once: a text of at most 15 significant
// digits reads back from the double as the same digits, so no double rounding is involved.
// A magnitude below half the least float rounds to a zero of the number's sign.
float ReadFloat(const QJsonValue& value, const char* name, const std::string& where)
{
    const double d = ReadNumber(value, name, where);
    const std::string text = DoubleText(d);
    float f = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), f);
    if (result.ec == std::errc::result_out_of_range) {
        if (std::fabs(d) > 1) Fail(where, Quoted(std::string(name)) + " is not a finite number as a float");
        f = std::copysign(0.0f, static_cast<float>(d));
    }
    return f;
}

int ReadInteger(const QJsonValue& value, const char* name, const std::string& where, int min,
                int max)
{
    const double d = ReadNumber(value, name, where);
    if (d != std::trunc(d) || d < min || d > max) {
        Fail(where, Quoted(std::string(name)) + " must be a whole number from " +
                        std::to_string(min) + " to " + std::to_string(max));
    }
    return static_cast<int>(d);
}

bool ReadBool(const QJsonValue& value, const char* name, const std::string& where)
{
    if (!value.isBool()) Fail(where, Quoted(std::string(name)) + " is not true or false");
    return value.toBool();
}

std::string ReadName(const QJsonValue& value, const char* name, const std::string& where)
{
    if (!value.isString()) Fail(where, Quoted(std::string(name)) + " is not a string");
    const std::string text = value.toString().toStdString();
    if (text.empty()) Fail(where, Quoted(std::string(name)) + " is empty");
    return text;
}

QJsonObject ReadObject(const QJsonValue& value, const std::string& what)
{
    if (!value.isObject()) Fail("", what + " is not an object");
    return value.toObject();
}

QJsonArray ReadArray(const QJsonObject& root, const char* name)
{
    const QJsonValue value = root.value(QLatin1String(name));
    if (value.isUndefined()) return {};
    if (!value.isArray()) Fail("", Quoted(std::string(name)) + " is not an array");
    return value.toArray();
}

class Reader {
public:
    Reader(const Mixer& mixer) : mixer_(mixer) {}
    Project Read(const QJsonObject& root);

private:
    bool HasSavedMember(const QJsonObject& object) const;
    AirState ReadSaved(const QJsonObject& object, const std::string& where) const;
    AirState ReadTyped(const QJsonObject& object, const std::string& where) const;
    AirState ReadState(const QJsonObject& object, const std::string& where) const;
    std::set<std::string> StateMembers(std::set<std::string> extra) const;
    void ReadPoints(const QJsonArray& points, Project& project);
    void ReadMixes(const QJsonArray& mixes, Project& project);
    void ReadProcesses(const QJsonArray& processes, Project& project);
    std::string PointName(const QJsonObject& object, const std::string& where);

    const Mixer& mixer_;
    std::string pressureText_;  // the pressure as typed into the pressure dialog
    AirState typedBase_;        // the start-up state at the project's pressure
    Calculation calculation_ = Calculation::Fitted; // the relations states written by hand use
    std::map<std::string, std::size_t> names_; // point name → index in Project::points
};

bool Reader::HasSavedMember(const QJsonObject& object) const
{
    for (const char* name : pm::kSavedOnly)
        if (object.contains(QLatin1String(name))) return true;
    return false;
}

std::set<std::string> Reader::StateMembers(std::set<std::string> extra) const
{
    extra.insert("Tdb");
    for (const auto& member : pm::kSaved) extra.insert(member.name);
    for (const auto& member : pm::kEntries) extra.insert(member.name);
    return extra;
}

AirState Reader::ReadSaved(const QJsonObject& object, const std::string& where) const
{
    if (object.contains(QLatin1String("DOS")))
        Fail(where, "a saved state holds \"DOS_fraction\", not \"DOS\"");
    AirState state;
    state.Patm = typedBase_.Patm;
    for (const auto& member : pm::kSaved)
        state.*member.field = ReadFloat(Need(object, member.name, where), member.name, where);
    for (const char* name : {"RH", "Pw", "AH", "DOS_fraction"}) {
        for (const auto& member : pm::kSaved) {
            if (std::string(member.name) == name && state.*member.field < 0)
                Fail(where, Quoted(std::string(name)) + " must not be negative");
        }
    }
    if (!(state.Pws > 0)) Fail(where, "\"Pws\" must be above 0");
    return state;
}

// Derived as typing the values into the panel would: Tdb first, then the other property.
AirState Reader::ReadTyped(const QJsonObject& object, const std::string& where) const
{
    const double tdb = ReadNumber(Need(object, "Tdb", where), "Tdb", where);
    const pm::EntryMember* entry = nullptr;
    for (const auto& member : pm::kEntries) {
        if (!object.contains(QLatin1String(member.name))) continue;
        if (entry) {
            Fail(where, "both " + Quoted(std::string(entry->name)) + " and " +
                            Quoted(std::string(member.name)) +
                            " are given; a state written by hand gives Tdb and one other property");
        }
        entry = &member;
    }
    if (!entry) Fail(where, "one of \"RH\", \"Twb\", \"Tdp\", \"AH\", \"DOS\" or \"Pw\" is missing");
    const double value = ReadNumber(object.value(QLatin1String(entry->name)), entry->name, where);

    AirState state = typedBase_;
    const auto type = [&](EntryField field, double number) {
        try {
            const EntryOutcome outcome = ApplyEntry(field, state, DoubleText(number), calculation_);
            if (outcome.message == EntryOutcome::Message::Set) Fail(where, outcome.text);
        } catch (const DewvaneError& error) {
            Fail(where, error.what());
        }
    };
    type(EntryField::Tdb, tdb);
    type(entry->field, value);
    return state;
}

AirState Reader::ReadState(const QJsonObject& object, const std::string& where) const
{
    return HasSavedMember(object) ? ReadSaved(object, where) : ReadTyped(object, where);
}

std::string Reader::PointName(const QJsonObject& object, const std::string& where)
{
    const std::string name = ReadName(Need(object, "name", where), "name", where);
    if (names_.count(name)) Fail("", "two points are named " + Quoted(name));
    return name;
}

void Reader::ReadPoints(const QJsonArray& points, Project& project)
{
    for (qsizetype i = 0; i < points.size(); ++i) {
        const std::string at = "points[" + std::to_string(i) + "]";
        const QJsonObject object = ReadObject(points[i], at);
        const std::string name = PointName(object, at);
        const std::string where = "point " + Quoted(name);
        RefuseUnknownMembers(object, StateMembers({"name"}), where);
        project.points.push_back({.name = name, .state = ReadState(object, where), .mix = {}});
        names_[name] = project.points.size() - 1;
    }
}

void Reader::ReadMixes(const QJsonArray& mixes, Project& project)
{
    const std::set<std::string> allowed = [] {
        std::set<std::string> members{"name", "a", "b", "airflow_a_m3s", "airflow_b_m3s"};
        for (const auto& member : pm::kSaved) members.insert(member.name);
        return members;
    }();
    for (qsizetype i = 0; i < mixes.size(); ++i) {
        const std::string at = "mixes[" + std::to_string(i) + "]";
        const QJsonObject object = ReadObject(mixes[i], at);
        const std::string name = PointName(object, at);
        const std::string where = "mix " + Quoted(name);
        RefuseUnknownMembers(object, allowed, where);

        MixInputs inputs;
        const AirState* states[2] = {};
        const char* members[2] = {"a", "b"};
        std::string* names[2] = {&inputs.a, &inputs.b};
        for (int k = 0; k < 2; ++k) {
            *names[k] = ReadName(Need(object, members[k], where), members[k], where);
            const auto found = names_.find(*names[k]);
            if (found == names_.end()) {
                Fail(where, Quoted(std::string(members[k])) + " names " + Quoted(*names[k]) +
                                ", which is not a point listed before it");
            }
            states[k] = &project.points[found->second].state;
        }
        inputs.airflowA = ReadFloat(Need(object, "airflow_a_m3s", where), "airflow_a_m3s", where);
        inputs.airflowB = ReadFloat(Need(object, "airflow_b_m3s", where), "airflow_b_m3s", where);
        if (inputs.airflowA < 0 || inputs.airflowB < 0)
            Fail(where, "an airflow must not be negative");
        if (!(static_cast<double>(inputs.airflowA) + inputs.airflowB > 0))
            Fail(where, "the total airflow must be above 0");

        AirState state;
        bool anySaved = false;
        for (const auto& member : pm::kSaved)
            anySaved = anySaved || object.contains(QLatin1String(member.name));
        if (anySaved) {
            for (const auto& member : pm::kSaved) {
                if (!object.contains(QLatin1String(member.name)))
                    Fail(where, Quoted(std::string(member.name)) +
                                    " is missing; a mix gives no properties or all eleven");
            }
            state = ReadSaved(object, where);
        } else {
            if (!mixer_) Fail(where, "no mixing is available to compute it");
            try {
                state = mixer_(*states[0], inputs.airflowA, *states[1], inputs.airflowB,
                               calculation_);
            } catch (const DewvaneError& error) {
                Fail(where, error.what());
            }
        }
        project.points.push_back({.name = name, .state = state, .mix = inputs});
        names_[name] = project.points.size() - 1;
    }
}

void Reader::ReadProcesses(const QJsonArray& processes, Project& project)
{
    for (qsizetype i = 0; i < processes.size(); ++i) {
        const std::string where = "processes[" + std::to_string(i) + "]";
        const QJsonObject object = ReadObject(processes[i], where);
        RefuseUnknownMembers(object, {"from", "to", "airflow_m3s"}, where);
        ProjectProcess process;
        for (const char* member : {"from", "to"}) {
            const std::string name = ReadName(Need(object, member, where), member, where);
            if (!names_.count(name))
                Fail(where, Quoted(std::string(member)) + " names " + Quoted(name) + ", which is not a point");
            (std::string(member) == "from" ? process.from : process.to) = name;
        }
        if (process.from == process.to) Fail(where, "a process joins two different points");
        const QJsonValue airflow = object.value(QLatin1String("airflow_m3s"));
        if (!airflow.isUndefined()) process.airflow = ReadFloat(airflow, "airflow_m3s", where);
        if (!(process.airflow > 0)) Fail(where, "\"airflow_m3s\" must be above 0");
        project.processes.push_back(process);
    }
}

Project Reader::Read(const QJsonObject& root)
{
    const QJsonValue format = root.value(QLatin1String("format"));
    if (format.isUndefined()) Fail("", "not a Dewvane project: \"format\" is missing");
    if (format.toString() != QLatin1String(kProjectFormat)) {
        Fail("", "not a Dewvane project: \"format\" is " +
                     (format.isString() ? Quoted(format.toString()) : std::string("not a string")) +
                     ", not " + Quoted(std::string(kProjectFormat)));
    }
    const double version = ReadNumber(Need(root, "version", ""), "version", "");
    if (version > kProjectVersion && version == std::trunc(version)) {
        Fail("", "the project is of version " + DoubleText(version) +
                     ", newer than this program reads (version 1)");
    }
    if (version != kProjectVersion) Fail("", "\"version\" must be 1");
    RefuseUnknownMembers(root,
                         {"format", "version", "pressure_kPa", "calculation", "units", "state",
                          "window", "families", "step_px", "points", "mixes", "processes"},
                         "");

    Project project;
    const auto choice = [&root](const char* name, const char* first, const char* second) {
        const QJsonValue value = root.value(QLatin1String(name));
        if (value.isUndefined()) return false;
        if (value.toString() == QLatin1String(second)) return true;
        if (value.toString() != QLatin1String(first)) {
            Fail("", Quoted(std::string(name)) + " must be " + Quoted(std::string(first)) +
                         " or " + Quoted(std::string(second)));
        }
        return false;
    };
    project.calculation = choice("calculation", "design", "exact") ? Calculation::Exact
                                                                    : Calculation::Fitted;
    calculation_ = project.calculation;
    pressureText_ = DoubleText(ReadNumber(Need(root, "pressure_kPa", ""), "pressure_kPa", ""));
    try {
        typedBase_ = WithPressureText(StartupState(), pressureText_, calculation_);
    } catch (const DewvaneError& error) {
        Fail("\"pressure_kPa\"", error.what());
    }
    project.pressure = typedBase_.Patm;
    project.state = typedBase_;
    project.units = choice("units", "si", "ip") ? UnitSystem::IP : UnitSystem::SI;

    if (root.contains(QLatin1String("state"))) {
        const QJsonObject state = ReadObject(root.value(QLatin1String("state")), "\"state\"");
        RefuseUnknownMembers(state, StateMembers({}), "state");
        project.state = ReadState(state, "state");
    }

    project.window.centre = Trunc(project.state.Tdb);
    if (root.contains(QLatin1String("window"))) {
        const QJsonObject window = ReadObject(root.value(QLatin1String("window")), "\"window\"");
        RefuseUnknownMembers(window, {"half_width_C", "centre_C", "centralize"}, "window");
        if (window.contains(QLatin1String("half_width_C"))) {
            project.window.halfWidth = ReadInteger(window.value(QLatin1String("half_width_C")),
                                                   "half_width_C", "window", kMinHalfWidth,
                                                   kMaxHalfWidth);
            if (project.window.halfWidth % kHalfWidthStep != 0)
                Fail("window", "\"half_width_C\" must be a multiple of 5");
        }
        if (window.contains(QLatin1String("centre_C"))) {
            project.window.centre = ReadInteger(window.value(QLatin1String("centre_C")), "centre_C",
                                                "window", std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max());
        }
        if (window.contains(QLatin1String("centralize")))
            project.window.centralize =
                ReadBool(window.value(QLatin1String("centralize")), "centralize", "window");
    }

    if (root.contains(QLatin1String("families"))) {
        const QJsonObject families =
            ReadObject(root.value(QLatin1String("families")), "\"families\"");
        RefuseUnknownMembers(families, {"T", "RH", "AH", "Pw", "H", "SV"}, "families");
        const std::pair<const char*, bool Families::*> members[] = {
            {"T", &Families::T},   {"RH", &Families::RH}, {"AH", &Families::AH},
            {"Pw", &Families::Pw}, {"H", &Families::H},   {"SV", &Families::SV}};
        for (const auto& [name, field] : members) {
            const QJsonValue value = families.value(QLatin1String(name));
            if (!value.isUndefined()) project.families.*field = ReadBool(value, name, "families");
        }
    }

    if (root.contains(QLatin1String("step_px")))
        project.step = ReadInteger(root.value(QLatin1String("step_px")), "step_px", "", kMinStep,
                                   kMaxStep);

    ReadPoints(ReadArray(root, "points"), project);
    ReadMixes(ReadArray(root, "mixes"), project);
    ReadProcesses(ReadArray(root, "processes"), project);
    return project;
}

[[noreturn]] void Refuse(const QString& fileName, const std::string& problem)
{
    throw ProjectFileError("Cannot open " + Quoted(QDir::toNativeSeparators(fileName)) + ": " +
                           problem);
}

} // namespace

Project ReadProjectBytes(const QByteArray& bytes, const QString& fileName, const Mixer& mixer)
{
    if (bytes.size() > kMaxProjectBytes) Refuse(fileName, "the file is larger than 16 MB");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        Refuse(fileName, "not JSON: " + error.errorString().toStdString() + " at " +
                             LineAndColumn(bytes, error.offset));
    }
    if (!document.isObject()) Refuse(fileName, "not a Dewvane project: the JSON is not an object");
    try {
        return Reader(mixer).Read(document.object());
    } catch (const Problem& problem) {
        Refuse(fileName, problem.text);
    }
}

Project ReadProjectFile(const QString& path, const Mixer& mixer)
{
    if (QFileInfo(path).isDir()) Refuse(path, "it is a folder");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Refuse(path, file.errorString().toStdString());
    if (file.size() > kMaxProjectBytes) Refuse(path, "the file is larger than 16 MB");
    const QByteArray bytes = file.read(kMaxProjectBytes + 1);
    if (file.error() != QFileDevice::NoError) Refuse(path, file.errorString().toStdString());
    return ReadProjectBytes(bytes, path, mixer);
}

} // namespace dewvane
