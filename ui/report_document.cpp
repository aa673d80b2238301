/*
 * Builds a project's report and paints it onto a paged device. ReportContentOf gathers the title,
 * the facts (file, date, pressure, elevation, calculation, units and humidity ratio) and the
 * tables. PaintReport has LayOutReport place everything as blocks on pages measured against the
 * same device, then paints each page's blocks in order. ReportPdf runs PaintReport into an
 * in-memory A4 QPdfWriter, and WriteReportPdf hands the finished bytes to CommitChartFile. The
 * chart block is drawn again from the scene at the block's scale, not copied from an on-screen
 * image.
 */
#include "report_document.h"

#include <cmath>

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "chart_export.h"
#include "chart_window.h"
#include "elevation_units.h"
#include "errors.h"
#include "forward_points.h"
#include "furniture.h"
#include "number_text.h"
#include "points_model.h"
#include "qt_paint_canvas.h"
#include "report.h"
#include "report_humidity.h"
#include "room_report.h"
#include "standard_atmosphere.h"
#include "units.h"

namespace dewvane {

namespace {

// Converts each std::string cell to a QString, keeping row and column order; an empty table gives
// an empty list.
QList<QStringList> Rows(const TextTable& table)
{
    QList<QStringList> rows;
    for (const std::vector<std::string>& row : table) {
        QStringList cells;
        for (const std::string& cell : row) cells << QString::fromStdString(cell);
        rows << cells;
    }
    return rows;
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// IP pressure text comes from PsiaText; any other unit system uses kPa formatted by the pattern.
QString PressureText(float pressure, UnitSystem units)
{
    if (units == UnitSystem::IP) return Text(PsiaText(pressure)) + QStringLiteral(" psia");
    return Text(FormatPattern(pressure, "###0.###")) + QStringLiteral(" kPa");
}

// The elevation whose standard atmosphere has the project's pressure, to the metre (foot).
QString ElevationText(float pressure, UnitSystem units)
{
    // The standard-atmosphere elevation comes back in metres, and dividing by kMetresPerFoot gives
    // feet for IP.
    long double elevation = StandardAtmosphereElevation(pressure);
    if (units == UnitSystem::IP) elevation /= kMetresPerFoot;
    return Text(FormatPattern(elevation, "###0")) + u' ' + QString::fromLatin1(ElevationUnit(units)) +
           QStringLiteral(" (standard atmosphere at this pressure)");
}

// The mixed points with their inputs and the points built forward with their recipes.
ReportTable MadePointsTable(const Project& project)
{
    // The header row counts in rows, so a table with only that row holds no made points, and
    // ReportContentOf leaves it out.
    ReportTable table{.title = QStringLiteral("How points were made"),
                      .emptyText = QString(),
                      .rows = {{QStringLiteral("name"), QStringLiteral("how it was made")}}};
    for (const ProjectPoint& point : project.points) {
        QString how;
        // A point with a forward recipe is described by that recipe even if it also carries mix
        // data; points with neither are skipped.
        if (point.forward) {
            how = Text(ForwardDescription(*point.forward, project.units));
        } else if (point.mix) {
            how = QStringLiteral("mixed: ") + MixText(point.mix->a, point.mix->airflowA, point.mix->b,
                                                      point.mix->airflowB, project.units);
        } else {
            continue;
        }
        table.rows.append({Text(point.name), how});
    }
    return table;
}

void PaintBlock(QPainter& painter, const ReportBlock& block, const ChartScene& scene)
{
    if (block.kind == ReportBlock::Kind::Chart) {
        painter.save();
        painter.translate(block.rect.topLeft());
        // The scale maps the kImageWidth by kImageHeight image coordinates onto the block's
        // rectangle, so the scene draws at the size the layout chose.
        painter.scale(block.rect.width() / kImageWidth, block.rect.height() / kImageHeight);
        ChartScene drawn = scene;
        // The copy gets furniture rebuilt by FullFurniture from the scene's wet-bulb lines and
        // shown set; the caller's scene is left untouched.
        drawn.furniture = FullFurniture(scene.furniture.wetBulbLines, scene.furniture.shown);
        QtPaintCanvas canvas(painter);
        // A fresh ChartCaches is made for each chart block, so nothing cached is carried between
        // prints.
        ChartCaches caches;
        DrawScene(canvas, caches, drawn);
        // Restoring undoes the translation and scale, so later blocks are painted in page
        // coordinates.
        painter.restore();
        return;
    }
    // Header cells get a light grey fill, and both kinds of cell get a grey underline drawn with a
    // cosmetic (width 0) pen.
    const bool cell = block.kind == ReportBlock::Kind::Cell || block.kind == ReportBlock::Kind::HeaderCell;
    if (block.kind == ReportBlock::Kind::HeaderCell) painter.fillRect(block.rect, QColor(0xe8, 0xe8, 0xe8));
    if (cell) {
        painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 0));
        painter.drawLine(block.rect.bottomLeft(), block.rect.bottomRight());
    }
    const QFont font = ReportFont(block.pointSize, block.bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Text is drawn at its baseline, so each line sits at top plus padding plus i line spacings
    // plus the ascent; the second line (i = 1) is one lineSpacing below the first.
    const qreal ascent = QFontMetricsF(font, painter.device()).ascent();
    for (qsizetype i = 0; i < block.lines.size(); ++i) {
        painter.drawText(QPointF(block.rect.left() + block.padding,
                                 block.rect.top() + block.padding + i * block.lineSpacing + ascent),
                         block.lines[i]);
    }
}

} // namespace

ReportContent ReportContentOf(const Project& project, const QString& filePath, QDate date,
                              HumidityRatioShown humidityRatio)
{
    ReportContent content;
    // completeBaseName drops only the last suffix, so "plant.v2.dvp" gives the title "plant.v2".
    content.title = filePath.isEmpty() ? QStringLiteral("Untitled project")
                                       : QFileInfo(filePath).completeBaseName();
    const QString calculation = project.calculation == Calculation::Exact
                                    ? QStringLiteral("Exact (ASHRAE)")
                                    : QStringLiteral("Design correlations");
    content.facts = {
        {QStringLiteral("File"), filePath.isEmpty() ? QStringLiteral("not saved")
                                                    : QFileInfo(filePath).absoluteFilePath()},
        {QStringLiteral("Date"), date.toString(Qt::ISODate)},
        {QStringLiteral("Atmospheric pressure"), PressureText(project.pressure, project.units)},
        {QStringLiteral("Elevation"), ElevationText(project.pressure, project.units)},
        {QStringLiteral("Calculation"), calculation},
        {QStringLiteral("Units"), project.units == UnitSystem::IP ? QStringLiteral("IP (inch-pound)")
                                                                   : QStringLiteral("SI")},
        {QStringLiteral("Humidity ratio"),
         QString::fromUtf8(HumidityRatioUnitText(project.units, humidityRatio))},
    };
    // A non-empty chartSize makes LayOutReport place a chart block with the on-screen image's
    // aspect ratio.
    content.chartSize = QSizeF(kImageWidth, kImageHeight);
    content.tables.append(ReportTable{
        .title = QStringLiteral("Points"),
        .emptyText = QStringLiteral("No points."),
        .rows = Rows(PointsTable(project.points, project.units, humidityRatio))});
    content.tables.append(ReportTable{
        .title = QStringLiteral("Processes"),
        .emptyText = QStringLiteral("No processes."),
        .rows = Rows(ProcessesTable(project.points, project.processes, project.calculation, project.units))});
    // Only a project that has made points or rooms gets their tables.
    const ReportTable made = MadePointsTable(project);
    // These two tables carry no empty text because a table with only its header is left out rather
    // than printed with a note.
    if (made.rows.size() > 1) content.tables.append(made);
    // Each room with its loads, its supply point and the airflow that takes the loads up.
    const ReportTable rooms{.title = QStringLiteral("Rooms"),
                           .emptyText = QString(),
                           .rows = Rows(RoomsTable(project.points, project.calculation, project.units))};
    if (rooms.rows.size() > 1) content.tables.append(rooms);
    return content;
}

void PaintReport(QPagedPaintDevice& device, const ReportContent& content, const ChartScene& scene)
{
    // The layout measures text against the same device that is painted, so the wrapped widths
    // match the painted ones.
    const QList<ReportPage> pages = LayOutReport(content, device, QRectF(0, 0, device.width(), device.height()));
    QPainter painter;
    // A painter that cannot begin throws before any page is painted.
    if (!painter.begin(&device)) throw DewvaneError("Printing could not start.");
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The device opens on its first page, so newPage is called only between pages.
        if (p > 0) device.newPage();
        for (const ReportBlock& block : pages[p].blocks) PaintBlock(painter, block, scene);
    }
    painter.end();
}

QByteArray ReportPdf(const ReportContent& content, const ChartScene& scene, bool landscape)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(content.title);
        writer.setCreator(QStringLiteral("Dewvane"));
        // Every page is A4 with 15 mm margins on each side.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        PaintReport(writer, content, scene);
    }
    return bytes;
}

void WriteReportPdf(const QString& path, const ReportContent& content, const ChartScene& scene,
                    bool landscape)
{
    const QByteArray bytes = ReportPdf(content, scene, landscape);
    // The whole PDF is built in memory first, so an error while painting throws before the file is
    // touched.
    CommitChartFile(path, bytes);
}

} // namespace dewvane
