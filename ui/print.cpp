/*
 * Prints the project's report by building its content with today's date and the file path, then
 * painting it with the chart scene on the printer.
 */
#include "print.h"

#include <QDate>
#include <QPrinter>

#include "report_document.h"

namespace dewvane {

void PrintProject(QPrinter& printer, const Project& project, const ChartScene& scene,
                  HumidityRatioShown humidityRatio, const QString& filePath)
{
    PaintReport(printer, ReportContentOf(project, filePath, QDate::currentDate(), humidityRatio), scene);
}

} // namespace dewvane
