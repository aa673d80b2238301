// The points report with its humidity-ratio column in the unit the user chose to read it in
// (g/kg, grains/lb), the other columns as the panel shows them.
#pragma once

#include <string>
#include <vector>

#include "humidity_ratio_shown.h"
#include "project.h"
#include "report.h"
#include "unit_system.h"

namespace dewvane {

// PointsTable with the "AH" column in the shown unit; per mass it is PointsTable itself.
TextTable PointsTable(const std::vector<ProjectPoint>& points, UnitSystem units,
                      HumidityRatioShown humidityRatio);
std::string PointsCsv(const std::vector<ProjectPoint>& points, UnitSystem units,
                      HumidityRatioShown humidityRatio);

} // namespace dewvane
