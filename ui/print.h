// The printed page: the chart as a vector drawing, the pressure, and the points and processes
// tables under it, on one page.
#pragma once

#include "project.h"

class QPainter;
class QPrinter;
class QRectF;

namespace dewvane {

// Draws the page into `area` (device units of the painter).
void PaintProjectPage(QPainter& painter, const QRectF& area, const Project& project);

// Prints the project on one page of the printer. Throws DewvaneError when printing cannot start.
void PrintProject(QPrinter& printer, const Project& project);

} // namespace dewvane
