// Printing: the project's report (title block, chart, tables, page numbers) on the printer's
// pages, in the printer's orientation.
#pragma once

#include <QString>

#include "chart_scene.h"
#include "humidity_ratio_shown.h"
#include "project.h"

class QPrinter;

namespace dewvane {

// Prints the report of the project saved at `filePath` (empty when not saved), dated today.
// Throws DewvaneError when printing cannot start.
void PrintProject(QPrinter& printer, const Project& project, const ChartScene& scene,
                  HumidityRatioShown humidityRatio, const QString& filePath);

} // namespace dewvane
