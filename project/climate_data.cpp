/*
 * Reads a weather file or a sensor log into records with its import report, and writes the
 * hours-in-zones and design-condition tables as CSV text. Weather files are told by their suffix
 * or their first bytes, and anything else is sniffed as a log. Numbers are formatted with
 * to_chars, which ignores the locale.
 */
#include "climate_data.h"

#include <charconv>

#include <QFile>
#include <QFileInfo>

#include "csv.h"
#include "design_conditions.h"
#include "errors.h"
#include "hours.h"
#include "log_sniff.h"
#include "weather_file.h"

namespace dewvane {
namespace {

// The suffix test ignores case, so ".EPW" counts; otherwise the first nine bytes must be exactly
// "LOCATION,".
bool IsWeatherFile(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("epw"), Qt::CaseInsensitive) == 0)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false; // the reader says why
    return file.read(9).startsWith("LOCATION,");
}

// Locale-free: the program's numbers always use ".".
std::string Decimals(double value, int decimals)
{
    // Fixed notation with exactly that many decimals: 37.5 with 2 gives "37.50".
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, end.ptr);
}

std::string Significant(double value, int digits)
{
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return std::string(text, end.ptr);
}

} // namespace

DataFileRead ReadDataFile(const QString& path, const Relations& relations)
{
    DataFileRead read;
    if (IsWeatherFile(path)) {
        std::optional<WeatherFile> weather = ReadWeatherFile(path, relations.Patm(), relations.calc());
        read.kind = DataFileKind::Weather;
        read.records = std::move(weather->records);
        read.report = std::move(weather->report);
        return read;
    }
    // Only the head of the log is sniffed for its settings; whether that head was complete is
    // passed along with its bytes.
    const LogHead head = ReadLogHead(path);
    const LogImportSettings settings =
        SniffLog(std::string_view(head.bytes.constData(), static_cast<std::size_t>(head.bytes.size())),
                 head.complete);
    // The log is refused here, before the whole file is read.
    if (!CanImport(settings)) {
        throw RangeError("Cannot tell the dry-bulb and humidity columns of \"" + path.toStdString() +
                         "\": name them in its header (for example \"Temperature\" and \"RH\").");
    }
    std::optional<LogImport> log = ReadLog(path, settings, relations.Patm(), relations.calc());
    read.kind = DataFileKind::Log;
    read.records = std::move(log->records);
    read.report = std::move(log->report);
    return read;
}

std::string HoursCsv(const std::vector<DataRecord>& records, const std::vector<Zone>& zones,
                     const Relations& relations)
{
    const HoursResult hours = CountHours(records, zones, relations, RecordFilter{});
    std::string csv = "zone,hours,percent\n";
    // hours.zones is indexed like zones, so the rows follow the given zone order; they end in LF
    // only, not the CR LF of CsvRecord.
    for (std::size_t i = 0; i < zones.size(); ++i) {
        csv += CsvField(zones[i].name) + "," + std::to_string(hours.zones[i].total) + "," +
               Decimals(hours.zones[i].percent, 2) + "\n";
    }
    return csv;
}

std::string DesignConditionsCsv(const std::vector<DataRecord>& records, const Relations& relations)
{
    std::string csv = "name,value,unit\n";
    for (const DesignRow& row : DesignConditions(records, relations))
                csv += CsvField(row.name) + "," + Significant(row.value, 5) + "," + CsvField(row.unit) + "\n";
    return csv;
}

} // namespace dewvane
