#include "chart_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "errors.h"
#include "qt_image_canvas.h"
#include "qt_paint_canvas.h"
#include "svg_writer.h"

namespace dewvane {

namespace {

[[noreturn]] void CannotWrite(const QString& path, const QString& reason)
{
    throw DewvaneError(QStringLiteral("Cannot write \"%1\": %2.")
                           .arg(QFileInfo(path).fileName(), reason)
                           .toStdString());
}

} // namespace

// The drawing is made in memory and written in one go through QSaveFile: the old file stays
// whole until the new one is complete, and a failed write (a full disk) is reported with the
// system's reason instead of leaving a truncated file behind.
void CommitChartFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, and the rest written again after a short write: the write that fails outright
    // is the one that carries the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) CannotWrite(path, file.errorString());
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            CannotWrite(path, reason);
        }
        done += written;
    }
    if (!file.commit()) CannotWrite(path, file.errorString());
}

namespace {

// Draws the scene with a painter on a vector device that writes into memory.
void PaintScene(QPaintDevice& device, const ChartScene& scene, const QString& path)
{
    QPainter painter;
    if (!painter.begin(&device)) CannotWrite(path, QStringLiteral("the drawing could not start"));
    ChartScene copy = scene;
    {
        ChartCaches caches;
        QtPaintCanvas canvas(painter);
        DrawScene(canvas, caches, copy);
    }
    if (!painter.end()) CannotWrite(path, QStringLiteral("the drawing could not be finished"));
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
    QImage image = SceneImage(scene, ratio);
    // The file holds the pixels as they are, without a density that viewers would scale by.
    image.setDevicePixelRatio(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) CannotWrite(path, QStringLiteral("the image was not written"));
    CommitChartFile(path, bytes);
}

void WriteSceneSvg(const ChartScene& scene, const QString& path)
{
    CommitChartFile(path, SceneSvgDocument(scene, QString()));
}

void WriteScenePdf(const ChartScene& scene, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // One page the size of the chart, one point per chart pixel.
        pdf.setResolution(72);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(kImageWidth, kImageHeight), QPageSize::Point),
                                      QPageLayout::Portrait, QMarginsF()));
        pdf.setTitle(QStringLiteral("Psychrometric chart"));
        PaintScene(pdf, scene, path);
    }
    CommitChartFile(path, bytes);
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
