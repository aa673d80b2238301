// The import settings of a log as the project file keeps them.
#include <array>
#include <span>
#include <string>

#include <QJsonValue>

#include "json_read.h"
#include "log_import.h"

namespace dewvane {
namespace {

// The member names, each written once.
constexpr const char* kSeparator = "separator";
constexpr const char* kDecimalComma = "decimal_comma";
constexpr const char* kHeaderRows = "header_rows";
constexpr const char* kDryBulbColumn = "dry_bulb_column";
constexpr const char* kDryBulbUnit = "dry_bulb_unit";
constexpr const char* kHumidityColumn = "humidity_column";
constexpr const char* kHumidityKind = "humidity_kind";
constexpr const char* kHumidityTemperatureUnit = "humidity_temperature_unit";
constexpr const char* kHumidityRatioUnit = "humidity_ratio_unit";
constexpr const char* kTimeColumn = "time_column";
constexpr const char* kTimeFormat = "time_format";
constexpr const char* kPressureColumn = "pressure_column";
constexpr const char* kPressureUnit = "pressure_unit";

// The highest column index a file may name; far beyond any log.
constexpr int kMaxColumn = 100000;

template <class E>
struct Named {
    E value;
    const char* name;
};

// Each table pairs a value with its text in the project file. NameOf and ReadNamed search a table
// in row order.
constexpr std::array<Named<char>, 3> kSeparators{{
    {',', "comma"}, {';', "semicolon"}, {'\t', "tab"}}};
constexpr std::array<Named<TemperatureUnit>, 3> kTemperatureUnits{{
    {TemperatureUnit::Celsius, "C"}, {TemperatureUnit::Fahrenheit, "F"},
    {TemperatureUnit::Kelvin, "K"}}};
constexpr std::array<Named<HumidityKind>, 5> kHumidityKinds{{
    {HumidityKind::RHPercent, "rh_percent"}, {HumidityKind::RHFraction, "rh_fraction"},
    {HumidityKind::DewPoint, "dew_point"}, {HumidityKind::WetBulb, "wet_bulb"},
    {HumidityKind::HumidityRatio, "humidity_ratio"}}};
constexpr std::array<Named<HumidityRatioUnit>, 3> kHumidityRatioUnits{{
    {HumidityRatioUnit::KgPerKg, "kg/kg"}, {HumidityRatioUnit::GramsPerKg, "g/kg"},
    {HumidityRatioUnit::GrainsPerLb, "gr/lb"}}};
// These names are stored as they are, spaces included, and must match exactly when read back.
constexpr std::array<Named<TimeFormat>, 5> kTimeFormats{{
    {TimeFormat::Automatic, "automatic"}, {TimeFormat::Iso8601, "iso8601"},
    {TimeFormat::YmdHm, "YYYY-MM-DD HH:MM"}, {TimeFormat::DmyDotted, "DD.MM.YYYY HH:MM"},
    {TimeFormat::MdySlashed, "MM/DD/YYYY HH:MM"}}};
constexpr std::array<Named<PressureUnit>, 5> kPressureUnits{{
    {PressureUnit::KPa, "kPa"}, {PressureUnit::Pa, "Pa"}, {PressureUnit::HPa, "hPa"},
    {PressureUnit::Psi, "psi"}, {PressureUnit::InHg, "inHg"}}};

template <class E, std::size_t N>
QString NameOf(const std::array<Named<E>, N>& table, E value)
{
    for (const auto& row : table)
        if (row.value == value) return QString::fromUtf8(row.name);
    // A value outside the table, such as a separator of '|', is written as the first row's name,
    // "comma".
    return QString::fromUtf8(table[0].name);
}

template <class E, std::size_t N>
E ReadNamed(const QJsonObject& object, const char* member, const std::array<Named<E>, N>& table,
            const std::string& where)
{
    const QJsonValue value = json_read::Need(object, member, where);
    const QString text = value.toString();
    for (const auto& row : table)
        if (value.isString() && text == QString::fromUtf8(row.name)) return row.value;
    std::string allowed;
    // The message lists every accepted name in table order, as in "\"separator\" must be one of
    // \"comma\", \"semicolon\", \"tab\"".
    for (const auto& row : table) allowed += (allowed.empty() ? "" : ", ") + json_read::Quoted(std::string(row.name));
    json_read::Fail(where, json_read::Quoted(std::string(member)) + " must be one of " + allowed);
}

// A column, or -1 (none) when the member is missing.
int ReadColumn(const QJsonObject& object, const char* member, const std::string& where)
{
    // A present member is read strictly, from 0 to kMaxColumn, so a -1 written in the file is
    // refused rather than read as none.
    if (!object.contains(QLatin1String(member))) return -1;
    return json_read::ReadInteger(json_read::Need(object, member, where), member, where, 0,
                                  kMaxColumn);
}

} // namespace

bool CanImport(const LogImportSettings& s)
{
    // Only the two columns are tested; the time and pressure columns are optional.
    return s.dryBulbColumn >= 0 && s.humidityColumn >= 0;
}

const char* HumidityKindName(HumidityKind kind)
{
    switch (kind) {
    case HumidityKind::RHPercent: return "relative humidity (%)";
    case HumidityKind::RHFraction: return "relative humidity (fraction)";
    case HumidityKind::DewPoint: return "dew point";
    case HumidityKind::WetBulb: return "wet bulb";
    case HumidityKind::HumidityRatio: return "humidity ratio";
    }
    // Reached only for a value outside the enum.
    return "humidity";
}

QJsonObject ToJson(const LogImportSettings& s)
{
    QJsonObject o;
    o[kSeparator] = NameOf(kSeparators, s.separator);
    o[kDecimalComma] = s.decimalComma;
    o[kHeaderRows] = s.headerRows;
    // Columns of -1 are left out, which ReadColumn reads back as -1. Every unit is written
    // whatever its column holds, since reading requires each of them.
    if (s.dryBulbColumn >= 0) o[kDryBulbColumn] = s.dryBulbColumn;
    o[kDryBulbUnit] = NameOf(kTemperatureUnits, s.dryBulbUnit);
    if (s.humidityColumn >= 0) o[kHumidityColumn] = s.humidityColumn;
    o[kHumidityKind] = NameOf(kHumidityKinds, s.humidityKind);
    o[kHumidityTemperatureUnit] = NameOf(kTemperatureUnits, s.humidityTemperatureUnit);
    o[kHumidityRatioUnit] = NameOf(kHumidityRatioUnits, s.humidityRatioUnit);
    if (s.timeColumn >= 0) o[kTimeColumn] = s.timeColumn;
    o[kTimeFormat] = NameOf(kTimeFormats, s.timeFormat);
    if (s.pressureColumn >= 0) o[kPressureColumn] = s.pressureColumn;
    o[kPressureUnit] = NameOf(kPressureUnits, s.pressureUnit);
    return o;
}

LogImportSettings LogImportSettingsFromJson(const QJsonObject& o, const std::string& where)
{
    // Runs before any member is read, so a misspelled member is reported ahead of the missing
    // member it was meant to be.
    json_read::RefuseUnknownMembers(
        o,
        {kSeparator, kDecimalComma, kHeaderRows, kDryBulbColumn, kDryBulbUnit, kHumidityColumn,
         kHumidityKind, kHumidityTemperatureUnit, kHumidityRatioUnit, kTimeColumn, kTimeFormat,
         kPressureColumn, kPressureUnit},
        where);
    // The members of a braced list are evaluated in order, so the first problem reported follows
    // the field order, starting with the separator. headerRows uses kMaxColumn as its upper bound
    // too.
    return LogImportSettings{
        .separator = ReadNamed(o, kSeparator, kSeparators, where),
        .decimalComma = json_read::ReadBool(json_read::Need(o, kDecimalComma, where),
                                            kDecimalComma, where),
        .headerRows = json_read::ReadInteger(json_read::Need(o, kHeaderRows, where), kHeaderRows,
                                             where, 0, kMaxColumn),
        .dryBulbColumn = ReadColumn(o, kDryBulbColumn, where),
        .dryBulbUnit = ReadNamed(o, kDryBulbUnit, kTemperatureUnits, where),
        .humidityColumn = ReadColumn(o, kHumidityColumn, where),
        .humidityKind = ReadNamed(o, kHumidityKind, kHumidityKinds, where),
        .humidityTemperatureUnit = ReadNamed(o, kHumidityTemperatureUnit, kTemperatureUnits, where),
        .humidityRatioUnit = ReadNamed(o, kHumidityRatioUnit, kHumidityRatioUnits, where),
        .timeColumn = ReadColumn(o, kTimeColumn, where),
        .timeFormat = ReadNamed(o, kTimeFormat, kTimeFormats, where),
        .pressureColumn = ReadColumn(o, kPressureColumn, where),
        .pressureUnit = ReadNamed(o, kPressureUnit, kPressureUnits, where),
    };
}

} // namespace dewvane
