// The printed page: the chart as a vector drawing, the pressure, and the points and processes
// tables under it, on one page.
#pragma once

#include "chart_scene.h"
#include "humidity_ratio_shown.h"
#include "project.h"

class QPainter;
class QPrinter;
class QRectF;

namespace dewvane {

// Draws the page into `area` (device units of the painter): the scene as the chart, the
// project's pressure and tables, the points' humidity ratio in the unit chosen to read it.
void PaintProjectPage(QPainter& painter, const QRectF& area, const Project& project,
                      const ChartScene& scene, HumidityRatioShown humidityRatio);

// Prints the project and its chart on one page of the printer. Throws DewvaneError when
// printing cannot start.
void PrintProject(QPrinter& printer, const Project& project, const ChartScene& scene,
                  HumidityRatioShown humidityRatio);

} // namespace dewvane
