// The project's report as a document of pages: what it says (the title block's facts and the
// points, processes, made points and rooms tables), painted page by page onto a printer or a PDF.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include "chart_scene.h"
#include "humidity_ratio_shown.h"
#include "project.h"
#include "report_layout.h"

class QPagedPaintDevice;

namespace dewvane {

// What the report says about a project: `filePath` is where it is saved (empty when it is not),
// `date` the day it is printed.
ReportContent ReportContentOf(const Project& project, const QString& filePath, QDate date,
                              HumidityRatioShown humidityRatio);

// Lays the content out over the device's page and paints every page, the chart drawn from
// `scene`. Throws DewvaneError when painting cannot start.
void PaintReport(QPagedPaintDevice& device, const ReportContent& content, const ChartScene& scene);

// The report as PDF bytes on A4 pages, portrait or landscape.
QByteArray ReportPdf(const ReportContent& content, const ChartScene& scene, bool landscape);

// Writes ReportPdf through QSaveFile: a file that cannot be written keeps its old bytes and the
// error names it.
void WriteReportPdf(const QString& path, const ReportContent& content, const ChartScene& scene,
                    bool landscape);

} // namespace dewvane
