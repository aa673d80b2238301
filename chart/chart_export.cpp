#include "chart_export.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "errors.h"
#include "qt_image_canvas.h"
#include "qt_paint_canvas.h"

namespace dewvane {

namespace {

[[noreturn]] void CannotWrite(const QString& path, const QString& reason)
{
    throw DewvaneError(QStringLiteral("Cannot write \"%1\": %2.")
                           .arg(QFileInfo(path).fileName(), reason)
                           .toStdString());
}

// Opens the file first so that a folder that cannot be written is reported as such; the
// generators themselves only warn.
void CheckWritable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) CannotWrite(path, file.errorString());
}

} // namespace

QImage SceneImage(ChartScene scene, qreal ratio)
{
    QImage image(QSize(kImageWidth, kImageHeight) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    {
        ChartCaches caches;
        QtImageCanvas canvas(image);
        DrawScene(canvas, caches, scene);
    }
    return image;
}

void WriteScenePng(const ChartScene& scene, qreal ratio, const QString& path)
{
    CheckWritable(path);
    QImage image = SceneImage(scene, ratio);
    // The file holds the pixels as they are, without a density that viewers would scale by.
    image.setDevicePixelRatio(1);
    if (!image.save(path, "PNG")) CannotWrite(path, QStringLiteral("the image was not written"));
}

void WriteSceneSvg(const ChartScene& scene, const QString& path)
{
    CheckWritable(path);
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kImageWidth, kImageHeight));
    svg.setViewBox(QRect(0, 0, kImageWidth, kImageHeight));
    svg.setTitle(QStringLiteral("Psychrometric chart"));
    QPainter painter;
    if (!painter.begin(&svg)) CannotWrite(path, QStringLiteral("the drawing could not start"));
    ChartScene copy = scene;
    {
        ChartCaches caches;
        QtPaintCanvas canvas(painter);
        DrawScene(canvas, caches, copy);
    }
    painter.end();
}

void WriteScenePdf(const ChartScene& scene, const QString& path)
{
    CheckWritable(path);
    QPdfWriter pdf(path);
    // One page the size of the chart, one point per chart pixel.
    pdf.setResolution(72);
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(kImageWidth, kImageHeight), QPageSize::Point),
                                  QPageLayout::Portrait, QMarginsF()));
    pdf.setTitle(QStringLiteral("Psychrometric chart"));
    QPainter painter;
    if (!painter.begin(&pdf)) CannotWrite(path, QStringLiteral("the drawing could not start"));
    ChartScene copy = scene;
    {
        ChartCaches caches;
        QtPaintCanvas canvas(painter);
        DrawScene(canvas, caches, copy);
    }
    painter.end();
}

void WriteSceneFile(const ChartScene& scene, const QString& path, qreal ratio)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        WriteScenePng(scene, ratio, path);
    } else if (suffix == QLatin1String("svg")) {
        WriteSceneSvg(scene, path);
    } else if (suffix == QLatin1String("pdf")) {
        WriteScenePdf(scene, path);
    } else {
        throw DewvaneError(
            QStringLiteral("\"%1\" must end in .png, .svg or .pdf.").arg(path).toStdString());
    }
}

} // namespace dewvane
