// The data sets and zones of a project. A data set is kept by reference: the path of its file
// relative to the project file, how it was read, and a digest of its bytes so that a file
// changed since is reported on opening. Zones are kept whole; a built-in zone by its id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data_layer.h"
#include "log_import.h"
#include "zone.h"

namespace dewvane {

enum class DataFileKind { Weather, Log };

struct ProjectDataSet {
    std::string name;
    std::string path; // as written in the file: relative to the project's folder, "/" separated
    DataFileKind kind = DataFileKind::Weather;
    std::optional<LogImportSettings> log; // how a log is read; none for a weather file
    std::string sha256;                   // of the file's bytes when it was imported, hex
    DataStyle style = DataStyle::MonthDots;
    DataFilter filter;

    bool operator==(const ProjectDataSet&) const = default;
};

struct ProjectZone {
    std::string builtIn; // the built-in zone's id (`A1`, `comfort`), empty for a user zone
    Zone zone;

    bool operator==(const ProjectZone&) const = default;
};

// The built-in zone of that id as a project keeps it.
std::optional<ProjectZone> BuiltInProjectZone(std::string_view id);

} // namespace dewvane
