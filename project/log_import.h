// Sensor logs in CSV: how a log is read (its settings, kept in the project file beside the log's
// path) and the reading itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QJsonObject>
#include <QString>

#include "calculation.h"
#include "data_record.h"
#include "import_report.h"

namespace dewvane {

enum class TemperatureUnit { Celsius, Fahrenheit, Kelvin };

// What the one humidity column holds.
enum class HumidityKind { RHPercent, RHFraction, DewPoint, WetBulb, HumidityRatio };

enum class HumidityRatioUnit { KgPerKg, GramsPerKg, GrainsPerLb };

enum class PressureUnit { KPa, Pa, HPa, Psi, InHg };

enum class TimeFormat {
    Automatic,   // any of the forms below, told apart by their separators
    Iso8601,     // 2024-07-01T13:45 or 2024-07-01T13:45:30
    YmdHm,       // 2024-07-01 13:45 (seconds allowed)
    DmyDotted,   // 01.07.2024 13:45
    MdySlashed,  // 07/01/2024 13:45
};

// Columns are counted from 0; -1 is none.
struct LogImportSettings {
    char separator = ',';      // ',', ';' or '\t'
    bool decimalComma = false; // numbers written 21,5
    int headerRows = 1;        // rows before the first data row
    int dryBulbColumn = -1;
    TemperatureUnit dryBulbUnit = TemperatureUnit::Celsius;
    int humidityColumn = -1;
    HumidityKind humidityKind = HumidityKind::RHPercent;
    // The unit of a dew-point or wet-bulb column.
    TemperatureUnit humidityTemperatureUnit = TemperatureUnit::Celsius;
    // The unit of a humidity-ratio column.
    HumidityRatioUnit humidityRatioUnit = HumidityRatioUnit::KgPerKg;
    int timeColumn = -1;
    TimeFormat timeFormat = TimeFormat::Automatic;
    int pressureColumn = -1;
    PressureUnit pressureUnit = PressureUnit::KPa;

    bool operator==(const LogImportSettings&) const = default;
};

// A dry-bulb and a humidity column are chosen: the settings can read a log.
bool CanImport(const LogImportSettings& settings);

// The settings as the project file keeps them, and back. FromJson throws json_read::Problem
// naming the member it refuses, after where the settings sit.
QJsonObject ToJson(const LogImportSettings& settings);
LogImportSettings LogImportSettingsFromJson(const QJsonObject& object,
                                            const std::string& where = "import settings");

// The names the dialog and the report show.
const char* HumidityKindName(HumidityKind kind);

struct LogImport {
    std::vector<DataRecord> records;
    PressureFound pressure; // the mean of the pressure column, when there is one
    ImportReport report;
};

// Reads the log with the settings (CanImport must hold), deriving each row's state at patm (kPa)
// in calc; a pressure column is only averaged. Rows that cannot be used are skipped and counted.
// Returns nothing when progress cancels. Throws ImportFileError only when the file cannot be
// opened or read.
std::optional<LogImport> ReadLog(const QString& path, const LogImportSettings& settings,
                                 float patm, Calculation calc,
                                 const ImportProgress& progress = {});

// The time in a field: false when it is not one of the format's forms or no calendar time.
bool ReadRecordTime(std::string_view field, TimeFormat format, RecordTime& time);

} // namespace dewvane
