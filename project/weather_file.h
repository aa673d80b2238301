// EnergyPlus weather files (EPW): the site and one record per hour of the year.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "calculation.h"
#include "data_record.h"
#include "import_report.h"

namespace dewvane {

// The LOCATION line.
struct WeatherLocation {
    QString city;
    QString region;
    QString country;
    QString source;     // the data set the file was made from: "TMY3"
    QString wmoStation; // as written: "725300"
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    double timeZone = 0;  // hours from UTC
    double elevation = 0; // m above sea level
    bool found = false;   // the file had a LOCATION line that read
};

struct WeatherFile {
    WeatherLocation location;
    std::string designConditions; // the DESIGN CONDITIONS line as written
    std::vector<DataRecord> records;
    PressureFound stationPressure; // the mean of the rows' station pressures
    ImportReport report;
};

// Reads the file, deriving each row's state at patm (kPa) in calc from its dry bulb and dew
// point (or its relative humidity where the dew point is missing). Rows that cannot be used are
// skipped and counted in the report. Returns nothing when progress cancels. Throws
// ImportFileError only when the file cannot be opened or read.
std::optional<WeatherFile> ReadWeatherFile(const QString& path, float patm, Calculation calc,
                                           const ImportProgress& progress = {});

} // namespace dewvane
