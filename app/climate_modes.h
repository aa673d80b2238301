// The windowless modes over a weather file or a sensor log: hours in zones and design
// conditions, printed as CSV.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "calculation.h"
#include "unit_system.h"

namespace dewvane {

struct ClimateRequest {
    QString dataPath;                    // the weather file or log
    std::vector<std::string> zoneNames;  // --zone, in order; none: every zone known
    QString projectPath;                 // --project, or empty
    std::optional<std::string> patmText; // --patm as typed
    bool exact = false;                  // --exact
    UnitSystem units = UnitSystem::SI;   // the unit of a bare --patm
};

// The CSV text of each mode. Throws std::exception with the one line the command line prints.
std::string HoursText(const ClimateRequest& request);
std::string DesignConditionsText(const ClimateRequest& request);

} // namespace dewvane
