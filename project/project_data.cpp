// The "data_sets" and "zones" of a project file.
#include "project_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "json_read.h"
#include "project_keys.h"
#include "project_sections.h"

namespace dewvane {

std::optional<ProjectZone> BuiltInProjectZone(std::string_view id)
{
    // A match here may be spelled in any case. The loop below finds the program's own id for the
    // same zone.
    const std::optional<Zone> zone = FindBuiltInZone(id); // ids compare without regard to case
    if (!zone) return std::nullopt;
    // If two built-ins held equal zones, the first one's id would be taken.
    for (const BuiltInZone& builtIn : BuiltInZones()) {
        if (builtIn.zone == *zone) return ProjectZone{.builtIn = std::string(builtIn.id), .zone = *zone};
    }
    return std::nullopt;
}

namespace sections {
namespace {

using namespace json_read;

// A log's reading settings in our own writer: every member is a string, a whole number or a
// truth value.
JsonOut FromQt(const QJsonObject& object)
{
    JsonOut out = JsonOut::Object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        const std::string name = it.key().toStdString();
        if (value.isBool()) {
            out.Add(name, JsonOut::Bool(value.toBool()));
        } else if (value.isString()) {
            out.Add(name, JsonOut::String(value.toString().toStdString()));
        } else {
            out.Add(name, JsonOut::Integer(static_cast<long long>(value.toDouble())));
        }
    }
    return out;
}

struct StyleName {
    DataStyle style;
    const char* name;
};
// One table serves both reading and writing, so a style's file word is the same in both
// directions.
constexpr StyleName kStyles[] = {{DataStyle::MonthDots, keys::kMonthDots},
                                 {DataStyle::Dots, keys::kDots},
                                 {DataStyle::Density, keys::kDensity}};

ProjectDataSet ReadDataSet(const QJsonObject& object, const std::string& where)
{
    RefuseUnknownMembers(object,
                         {keys::kName, keys::kPath, keys::kKind, keys::kLog, keys::kSha256,
                          keys::kStyle, keys::kMonths, keys::kHours},
                         where);
    ProjectDataSet set;
    set.name = ReadName(Need(object, keys::kName, where), keys::kName, where);
    set.path = ReadName(Need(object, keys::kPath, where), keys::kPath, where);
    const std::string kind = ReadName(Need(object, keys::kKind, where), keys::kKind, where);
    // The kind decides the "log" member. A weather file must not have one, and a log must have
    // one.
    if (kind == keys::kWeather) {
        set.kind = DataFileKind::Weather;
        if (object.contains(QLatin1String(keys::kLog)))
            Fail(where, "a weather file has no " + Quoted(std::string(keys::kLog)));
    } else if (kind == keys::kLog) {
        set.kind = DataFileKind::Log;
        const std::string at = where + "." + keys::kLog;
        // Errors inside the settings name their place, such as "data_sets[2].log".
        set.log = LogImportSettingsFromJson(ReadObject(Need(object, keys::kLog, where), at), at);
    } else {
        Fail(where, Quoted(std::string(keys::kKind)) + " must be \"" + keys::kWeather + "\" or \"" +
                        keys::kLog + "\"");
    }
    if (object.contains(QLatin1String(keys::kSha256)))
        set.sha256 = ReadName(object.value(QLatin1String(keys::kSha256)), keys::kSha256, where);
    if (object.contains(QLatin1String(keys::kStyle))) {
        const std::string style =
            ReadName(object.value(QLatin1String(keys::kStyle)), keys::kStyle, where);
        bool found = false;
        for (const StyleName& each : kStyles) {
            if (style == each.name) {
                set.style = each.style;
                found = true;
            }
        }
        // A word that matches no entry in kStyles fails instead of being ignored.
        if (!found) Fail(where, Quoted(std::string(keys::kStyle)) + " is no style: \"" + style + "\"");
    }
    // Only the twelve low bits may be set here. The hours below allow the 24 low bits.
    if (object.contains(QLatin1String(keys::kMonths)))
        set.filter.months = static_cast<std::uint16_t>(
            ReadInteger(object.value(QLatin1String(keys::kMonths)), keys::kMonths, where, 0, 0x0fff));
    if (object.contains(QLatin1String(keys::kHours)))
        set.filter.hours = static_cast<std::uint32_t>(ReadInteger(
            object.value(QLatin1String(keys::kHours)), keys::kHours, where, 0, 0x00ffffff));
    return set;
}

JsonOut WriteDataSet(const ProjectDataSet& set)
{
    JsonOut object = JsonOut::Object();
    object.Add(keys::kName, JsonOut::String(set.name))
        .Add(keys::kPath, JsonOut::String(set.path))
        .Add(keys::kKind, JsonOut::String(set.kind == DataFileKind::Log ? keys::kLog : keys::kWeather));
    // The settings go through their Qt JSON form and are copied into JsonOut by FromQt.
    if (set.log) object.Add(keys::kLog, FromQt(ToJson(*set.log)));
    // An empty hash is left out, and ReadDataSet then leaves sha256 empty again.
    if (!set.sha256.empty()) object.Add(keys::kSha256, JsonOut::String(set.sha256));
    // A style missing from kStyles writes no "style" member.
    for (const StyleName& each : kStyles) {
        if (each.style == set.style) object.Add(keys::kStyle, JsonOut::String(each.name));
    }
    // The month and hour filters are always written, even when zero.
    object.Add(keys::kMonths, JsonOut::Integer(set.filter.months))
        .Add(keys::kHours, JsonOut::Integer(set.filter.hours));
    return object;
}

std::string ColourText(ZoneColour c)
{
    // Eight bytes hold '#', six hex digits and the terminating NUL. Each component is a uint8_t,
    // so it takes exactly two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

ZoneColour ReadColour(const QJsonObject& object, const std::string& where)
{
    const std::string text = ReadName(Need(object, keys::kColour, where), keys::kColour, where);
    unsigned r = 0, g = 0, b = 0;
    // sscanf's %x alone would also take a sign or spaces ("#-1+2-3").
    const bool hex = text.size() == 7 && text[0] == '#' &&
                     std::all_of(text.begin() + 1, text.end(),
                                 [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    // After the shape check, sscanf reads three two-digit fields. "#1a2B3c" gives 26, 43 and 60.
    // Upper case is accepted, and ColourText writes it back in lower case.
    if (!hex || std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b) != 3)
        Fail(where, Quoted(std::string(keys::kColour)) + " must be \"#rrggbb\", not \"" + text + "\"");
    return ZoneColour{.r = static_cast<std::uint8_t>(r), .g = static_cast<std::uint8_t>(g),
                      .b = static_cast<std::uint8_t>(b)};
}

// The limits of a bounds zone, each a member named by its property and unit.
struct LimitMember {
    const char* name;
    Limits BoundsZone::*limits;
};
// Each entry pairs a file name with a pointer to a BoundsZone member. ReadBounds and WriteBounds
// share it, so their names always agree.
constexpr LimitMember kLimitMembers[] = {
    {"tdb_C", &BoundsZone::tdb}, {"rh_pct", &BoundsZone::rh},       {"tdp_C", &BoundsZone::tdp},
    {"twb_C", &BoundsZone::twb}, {"w_kgkg", &BoundsZone::w}, {"h_kJkg", &BoundsZone::h}};

std::optional<float> OptionalFloat(const QJsonObject& object, const char* name,
                                   const std::string& where)
{
    // An absent member gives no value. A present one must read as a float.
    if (!object.contains(QLatin1String(name))) return std::nullopt;
    return ReadFloat(object.value(QLatin1String(name)), name, where);
}

BoundsZone ReadBounds(const QJsonObject& object, const std::string& where)
{
    std::set<std::string> names;
    for (const LimitMember& m : kLimitMembers) names.insert(m.name);
    RefuseUnknownMembers(object, names, where);
    BoundsZone bounds;
    for (const LimitMember& m : kLimitMembers) {
        if (!object.contains(QLatin1String(m.name))) continue;
        const std::string at = where + "." + m.name;
        const QJsonObject limits = ReadObject(object.value(QLatin1String(m.name)), at);
        RefuseUnknownMembers(limits, {keys::kMin, keys::kMax}, at);
        Limits& read = bounds.*m.limits;
        read.min = OptionalFloat(limits, keys::kMin, at);
        read.max = OptionalFloat(limits, keys::kMax, at);
        // Either side may be left out, and equal sides are allowed, but min above max fails.
        if (read.min && read.max && *read.min > *read.max)
            Fail(at, Quoted(std::string(keys::kMin)) + " is above " + Quoted(std::string(keys::kMax)));
    }
    return bounds;
}

JsonOut WriteBounds(const BoundsZone& bounds)
{
    JsonOut object = JsonOut::Object();
    for (const LimitMember& m : kLimitMembers) {
        const Limits& limits = bounds.*m.limits;
        // A limit with neither side is not written. Reading leaves it empty, so writing and
        // reading give the same zone.
        if (!limits.min && !limits.max) continue;
        JsonOut each = JsonOut::Object();
        if (limits.min) each.Add(keys::kMin, JsonOut::Number(*limits.min));
        if (limits.max) each.Add(keys::kMax, JsonOut::Number(*limits.max));
        object.Add(m.name, std::move(each));
    }
    return object;
}

ComfortZone ReadComfort(const QJsonObject& object, const std::string& where)
{
    RefuseUnknownMembers(object,
                         {keys::kMet, keys::kClo, keys::kAirSpeed, keys::kRadiant,
                          keys::kMaxHumidityRatio},
                         where);
    ComfortZone comfort;
    // Met, clo and air speed keep the ComfortZone defaults when absent. Radiant temperature and
    // the humidity-ratio cap stay optional.
    if (auto v = OptionalFloat(object, keys::kMet, where)) comfort.met = *v;
    if (auto v = OptionalFloat(object, keys::kClo, where)) comfort.clo = *v;
    if (auto v = OptionalFloat(object, keys::kAirSpeed, where)) comfort.airSpeed = *v;
    comfort.radiantTemperature = OptionalFloat(object, keys::kRadiant, where);
    comfort.maxHumidityRatio = OptionalFloat(object, keys::kMaxHumidityRatio, where);
    // The negated comparisons also reject NaN, since every comparison with NaN is false.
    if (!(comfort.met > 0) || !(comfort.clo >= 0) || !(comfort.airSpeed >= 0))
        Fail(where, "the metabolic rate must be above 0, the clothing and the air speed at least 0");
    return comfort;
}

JsonOut WriteComfort(const ComfortZone& comfort)
{
    JsonOut object = JsonOut::Object();
    object.Add(keys::kMet, JsonOut::Number(comfort.met))
        .Add(keys::kClo, JsonOut::Number(comfort.clo))
        .Add(keys::kAirSpeed, JsonOut::Number(comfort.airSpeed));
    if (comfort.radiantTemperature)
        object.Add(keys::kRadiant, JsonOut::Number(*comfort.radiantTemperature));
    if (comfort.maxHumidityRatio)
        object.Add(keys::kMaxHumidityRatio, JsonOut::Number(*comfort.maxHumidityRatio));
    return object;
}

ProjectZone ReadZone(const QJsonObject& object, const std::string& where)
{
    RefuseUnknownMembers(object,
                         {keys::kName, keys::kColour, keys::kBuiltIn, keys::kBounds, keys::kComfort},
                         where);
    ProjectZone read;
    read.zone.name = ReadName(Need(object, keys::kName, where), keys::kName, where);
    read.zone.colour = ReadColour(object, where);
    // Each contains() counts as 0 or 1, so the sum is the number of definition members present.
    const int definitions = object.contains(QLatin1String(keys::kBuiltIn)) +
                            object.contains(QLatin1String(keys::kBounds)) +
                            object.contains(QLatin1String(keys::kComfort));
    if (definitions != 1) {
        Fail(where, "a zone has one of " + Quoted(std::string(keys::kBuiltIn)) + ", " +
                        Quoted(std::string(keys::kBounds)) + " and " +
                        Quoted(std::string(keys::kComfort)));
    }
    if (object.contains(QLatin1String(keys::kBuiltIn))) {
        const std::string id =
            ReadName(object.value(QLatin1String(keys::kBuiltIn)), keys::kBuiltIn, where);
        // Kept by the program's own spelling of the id, which the window's zone menu matches.
        const std::optional<ProjectZone> builtIn = BuiltInProjectZone(id);
        if (!builtIn) Fail(where, "no built-in zone is called \"" + id + "\"");
        // The id and the definition come from the built-in, while the name and colour come from
        // the file.
        read.builtIn = builtIn->builtIn;
        read.zone.definition = builtIn->zone.definition;
    } else if (object.contains(QLatin1String(keys::kBounds))) {
        const std::string at = where + "." + keys::kBounds;
        read.zone.definition = ReadBounds(ReadObject(object.value(QLatin1String(keys::kBounds)), at), at);
    } else {
        const std::string at = where + "." + keys::kComfort;
        read.zone.definition =
            ReadComfort(ReadObject(object.value(QLatin1String(keys::kComfort)), at), at);
    }
    return read;
}

JsonOut WriteZone(const ProjectZone& zone)
{
    JsonOut object = JsonOut::Object();
    object.Add(keys::kName, JsonOut::String(zone.zone.name))
        .Add(keys::kColour, JsonOut::String(ColourText(zone.zone.colour)));
    // A built-in zone writes only its id. Its definition is rebuilt from that id on reading.
    if (!zone.builtIn.empty()) {
        object.Add(keys::kBuiltIn, JsonOut::String(zone.builtIn));
    } else if (const auto* bounds = std::get_if<BoundsZone>(&zone.zone.definition)) {
        object.Add(keys::kBounds, WriteBounds(*bounds));
    } else {
        object.Add(keys::kComfort, WriteComfort(std::get<ComfortZone>(zone.zone.definition)));
    }
    return object;
}

} // namespace

void ReadDataSection(const QJsonObject& root, Project& project)
{
    const QJsonArray sets = ReadArray(root, keys::kDataSets);
    for (qsizetype i = 0; i < sets.size(); ++i) {
        // The index goes into every error's place, such as "data_sets[0]", and the zones below do
        // the same.
        const std::string where = std::string(keys::kDataSets) + "[" + std::to_string(i) + "]";
        project.dataSets.push_back(ReadDataSet(ReadObject(sets.at(i), where), where));
    }
    const QJsonArray zones = ReadArray(root, keys::kZones);
    for (qsizetype i = 0; i < zones.size(); ++i) {
        const std::string where = std::string(keys::kZones) + "[" + std::to_string(i) + "]";
        project.zones.push_back(ReadZone(ReadObject(zones.at(i), where), where));
    }
}

void WriteDataSection(JsonOut& root, const Project& project)
{
    // Empty lists are not written, so a project without data sets or zones has neither member.
    if (!project.dataSets.empty()) {
        JsonOut sets = JsonOut::Array();
        for (const ProjectDataSet& set : project.dataSets) sets.Append(WriteDataSet(set));
        root.Add(keys::kDataSets, std::move(sets));
    }
    if (!project.zones.empty()) {
        JsonOut zones = JsonOut::Array();
        for (const ProjectZone& zone : project.zones) zones.Append(WriteZone(zone));
        root.Add(keys::kZones, std::move(zones));
    }
}

} // namespace sections
} // namespace dewvane
