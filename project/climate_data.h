// A weather file or a sensor log read whole for the hours in zones and the design conditions,
// as the command line and the data window use them.
#pragma once

#include <string>
#include <vector>

#include <QString>

#include "data_record.h"
#include "import_report.h"
#include "project_data.h"
#include "relations.h"

namespace dewvane {

struct DataFileRead {
    DataFileKind kind = DataFileKind::Weather;
    std::vector<DataRecord> records;
    ImportReport report;
};

// A weather file (.epw, or a first line starting "LOCATION,") or else a CSV log read with the
// settings its first bytes suggest. Throws ImportFileError when it cannot be read, RangeError
// when a log's columns cannot be told.
DataFileRead ReadDataFile(const QString& path, const Relations& relations);

// "zone,hours,percent" and one line per zone: the records inside and their share of all records,
// percent with two decimals.
std::string HoursCsv(const std::vector<DataRecord>& records, const std::vector<Zone>& zones,
                     const Relations& relations);

// "name,value,unit" and one line per design condition, values to five significant digits.
std::string DesignConditionsCsv(const std::vector<DataRecord>& records, const Relations& relations);

} // namespace dewvane
