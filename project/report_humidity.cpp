/*
 * Builds the points report with its humidity-ratio column rewritten when the user reads that ratio
 * in a unit other than per mass, and turns the table into CSV text. The overload starts from the
 * base PointsTable, finds the AH property's column, and replaces its header and each point's cell;
 * PointsCsv then emits one CSV record per table row, header first.
 */
#include "report_humidity.h"

#include <algorithm>

#include "csv.h"
#include "panel_properties.h"

namespace dewvane {

TextTable PointsTable(const std::vector<ProjectPoint>& points, UnitSystem units,
                      HumidityRatioShown humidityRatio)
{
    TextTable table = PointsTable(points, units);
    if (humidityRatio == HumidityRatioShown::PerMass) return table;
    const auto properties = PanelProperties();
    const auto ah = std::find_if(properties.begin(), properties.end(),
                                 [](const PanelProperty& p) { return p.field == PanelField::AH; });
    // The name comes first, then the properties in panel order.
    const std::size_t column = 1 + static_cast<std::size_t>(ah - properties.begin());
    table[0][column] = std::string(ah->name) + " (" + HumidityRatioUnitText(units, humidityRatio) + ")";
    // Row 0 is the header, so point i sits in table row i + 1.
    for (std::size_t row = 0; row < points.size(); ++row)
        table[row + 1][column] = HumidityRatioText(units, humidityRatio, points[row].state);
    return table;
}

std::string PointsCsv(const std::vector<ProjectPoint>& points, UnitSystem units,
                      HumidityRatioShown humidityRatio)
{
    std::string out;
    for (const std::vector<std::string>& row : PointsTable(points, units, humidityRatio))
        out += CsvRecord(row);
    return out;
}

} // namespace dewvane
