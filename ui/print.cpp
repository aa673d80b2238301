#include "print.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include "chart_window.h"
#include "errors.h"
#include "number_text.h"
#include "qt_paint_canvas.h"
#include "report.h"
#include "report_humidity.h"

namespace dewvane {

namespace {

// A table of report.h as the painter's texts.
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

// A table in equal columns from `top`; returns the y under it. Each row is as tall as its
// tallest cell once wrapped, measured on the painter's own device (a printer's resolution is
// not the screen's).
qreal PaintTable(QPainter& painter, const QList<QStringList>& rows, qreal left, qreal top,
                 qreal width)
{
    if (rows.isEmpty()) return top;
    const qsizetype columns = rows.first().size();
    const qreal columnWidth = width / columns;
    const qreal lineHeight = QFontMetricsF(painter.font(), painter.device()).height() * 1.2;
    constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    qreal y = top;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QFont font = painter.font();
        font.setBold(r == 0);
        painter.setFont(font);
        qreal rowHeight = lineHeight;
        for (qsizetype c = 0; c < rows[r].size() && c < columns; ++c) {
            const QRectF cell(left + c * columnWidth, y, columnWidth - 2, 1e6);
            rowHeight = std::max(rowHeight, painter.boundingRect(cell, kFlags, rows[r][c]).height() +
                                                lineHeight * 0.2);
        }
        for (qsizetype c = 0; c < rows[r].size() && c < columns; ++c) {
            painter.drawText(QRectF(left + c * columnWidth, y, columnWidth - 2, rowHeight), kFlags,
                             rows[r][c]);
        }
        y += rowHeight;
    }
    QFont font = painter.font();
    font.setBold(false);
    painter.setFont(font);
    return y + lineHeight;
}

} // namespace

void PaintProjectPage(QPainter& painter, const QRectF& area, const Project& project,
                      const ChartScene& scene, HumidityRatioShown humidityRatio)
{
    painter.save();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7);
    painter.setFont(font);
    const qreal lineHeight = QFontMetricsF(font, painter.device()).height() * 1.2;

    painter.drawText(QRectF(area.left(), area.top(), area.width(), lineHeight), Qt::AlignLeft,
                     QStringLiteral("Atmospheric pressure: %1 kPa")
                         .arg(QString::fromStdString(FormatPattern(project.pressure, "###0.###"))));

    // The chart over the page's width, at most half its height, drawn with the screen's calls.
    const qreal chartTop = area.top() + lineHeight * 1.5;
    const qreal scale = std::min(area.width() / kImageWidth, area.height() * 0.5 / kImageHeight);
    painter.save();
    painter.translate(area.left(), chartTop);
    painter.scale(scale, scale);
    {
        ChartScene drawn = scene;
        QtPaintCanvas canvas(painter);
        ChartCaches caches;
        DrawScene(canvas, caches, drawn);
    }
    painter.restore();

    qreal y = chartTop + kImageHeight * scale + lineHeight;
    y = PaintTable(painter, Rows(PointsTable(project.points, project.units, humidityRatio)), area.left(), y,
                   area.width());
    PaintTable(painter,
               Rows(ProcessesTable(project.points, project.processes, project.calculation,
                                   project.units)),
               area.left(), y, area.width());
    painter.restore();
}

void PrintProject(QPrinter& printer, const Project& project, const ChartScene& scene,
                  HumidityRatioShown humidityRatio)
{
    QPainter painter;
    if (!painter.begin(&printer)) throw DewvaneError("Printing could not start.");
    PaintProjectPage(painter,
                     QRectF(QPointF(), printer.pageLayout().paintRectPixels(printer.resolution()).size()),
                     project, scene, humidityRatio);
    painter.end();
}

} // namespace dewvane
