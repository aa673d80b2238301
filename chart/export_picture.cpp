/*
 * Turns a chart scene into the bytes of one exported picture file and hands them to
 * CommitChartFile. WriteExport checks the file ending and the size, frames the scene, sets whether
 * the state shows and, for a furnished picture, the full furniture, then builds the bytes in
 * memory with one of PngBytes, SvgBytes or PdfBytes. PNG and PDF share one layout: the content is
 * a title band of BandOf pixels above the kImageWidth × kImageHeight chart, and Fitted scales it
 * whole into the picture, centred. PNG draws the chart as a scaled raster from SceneImage; PDF
 * draws it as vectors through PaintPicture and QtPaintCanvas.
 */
#include "export_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

#include "chart_caches.h"
#include "chart_export.h"
#include "errors.h"
#include "furniture.h"
#include "qt_paint_canvas.h"
#include "svg_writer.h"

namespace dewvane {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72;

// The band is 0 when there is no title and kTitleBand (32) otherwise, so an untitled picture is
// the chart alone.
int BandOf(const ExportRequest& request)
{
    return request.title.empty() ? 0 : kTitleBand;
}

// The picture's content in chart pixels: the band, then the chart.
QSizeF ContentSize(const ExportRequest& request)
{
    return QSizeF(kImageWidth, kImageHeight + BandOf(request));
}

// The content scaled to fit `area` whole, centred in it.
QRectF Fitted(const QSizeF& content, const QSizeF& area)
{
    // The smaller of the two factors keeps the aspect ratio; for example, content 100 × 50 in an
    // area 300 × 300 gives scale min(3, 6) = 3, size 300 × 150, placed at (0, 75).
    const double scale = std::min(area.width() / content.width(), area.height() / content.height());
    const QSizeF size = content * scale;
    return QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

// Draws the title and the chart into `target` (device units of the painter) with vector drawing.
void PaintPicture(QPainter& painter, const ChartScene& scene, const ExportRequest& request,
                  const QRectF& target)
{
    const QSizeF content = ContentSize(request);
    // Saving here and restoring at the end keeps the translate and scale from reaching later
    // drawing on the same painter.
    painter.save();
    painter.translate(target.topLeft());
    // Fitted keeps the content's aspect ratio, so both factors come out equal and chart pixels map
    // to device units evenly.
    painter.scale(target.width() / content.width(), target.height() / content.height());
    const int band = BandOf(request);
    if (band > 0) {
        // The fill covers the whole content, the chart's area included, and the chart is then
        // drawn over it below the band.
        painter.fillRect(QRectF(QPointF(0, 0), content), Qt::white);
        painter.setFont(TitleFont());
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, kImageWidth, band), Qt::AlignCenter,
                         QString::fromStdString(request.title));
        // Moves the origin down past the band, so the chart draws at its own coordinates below the
        // title.
        painter.translate(0, band);
    }
    // DrawScene is given a copy, so the const scene passed in is not handed on.
    ChartScene copy = scene;
    {
        // Fresh caches for this one drawing; the inner block ends the canvas and caches before the
        // painter is restored.
        ChartCaches caches;
        QtPaintCanvas canvas(painter);
        DrawScene(canvas, caches, copy);
    }
    painter.restore();
}

QByteArray PngBytes(const ChartScene& scene, const ExportRequest& request, const QString& path)
{
    QImage image;
    // Without a title and at chart pixels, the image is SceneImage at the requested ratio and
    // nothing else is drawn.
    if (request.size.unit == PictureSize::Unit::ChartPixels && request.title.empty()) {
        image = SceneImage(scene, request.ratio);
    } else {
        // Any other size gets a white canvas of PngPixels, and the content is fitted into it,
        // centred.
        image = QImage(PngPixels(request), QImage::Format_RGB32);
        image.fill(Qt::white);
        const QRectF target = Fitted(ContentSize(request), image.size());
        // Chart pixels to picture pixels; a target twice kImageWidth wide gives 2, so the chart is
        // rendered at that scale rather than enlarged afterwards.
        const double scale = target.width() / kImageWidth;
        // The chart itself is drawn as the window draws it, at the picture's scale.
        QImage chart = SceneImage(scene, scale);
        // The chart's pixels are taken as picture pixels when it is drawn into the target
        // rectangle below.
        chart.setDevicePixelRatio(1);
        QPainter painter(&image);
        const double band = BandOf(request) * scale;
        if (band > 0) {
            QFont font = TitleFont();
            // The title's pixel size follows the scale and never falls below 1: 16 px at scale 2.5
            // becomes 40, and at scale 0.02 the 0.32 rounds to 0 and is raised to 1.
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(target.left(), target.top(), target.width(), band), Qt::AlignCenter,
                             QString::fromStdString(request.title));
        }
        // The chart fills the target below the band, its height being the target's less the scaled
        // band.
        painter.drawImage(QRectF(target.left(), target.top() + band, target.width(), target.height() - band),
                          chart);
    }
    image.setDevicePixelRatio(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encode throws with the file's name only; nothing has been written yet.
    if (!image.save(&buffer, "PNG")) {
        throw DewvaneError(QStringLiteral("Cannot write \"%1\": the image was not written.")
                               .arg(QFileInfo(path).fileName()).toStdString());
    }
    return bytes;
}

QString SvgLength(double value, PictureSize::Unit unit)
{
    // Ten significant digits; millimetres carry an "mm" suffix, and pixel sizes are left as bare
    // SVG user units.
    return unit == PictureSize::Unit::Millimetres ? QString::number(value, 'g', 10) + QStringLiteral("mm")
                                                  : QString::number(value, 'g', 10);
}

QByteArray SvgBytes(const ChartScene& scene, const ExportRequest& request)
{
    const QString title = QString::fromStdString(request.title);
    // At chart pixels no width or height is passed, so the document keeps its own size.
    if (request.size.unit == PictureSize::Unit::ChartPixels) return SceneSvgDocument(scene, title);
    return SceneSvgDocument(scene, title, SvgLength(request.size.width, request.size.unit),
                            SvgLength(request.size.height, request.size.unit));
}

QByteArray PdfBytes(const ChartScene& scene, const ExportRequest& request, const QString& path)
{
    const QSizeF content = ContentSize(request);
    // At chart pixels the page is one point per content pixel, band included.
    QSizeF points = content; // one point per chart pixel
    if (request.size.unit == PictureSize::Unit::Pixels) {
        // Pixels are turned into points at the request's dpi: 960 px at 96 dpi is 10 inches, so
        // 720 pt.
        points = QSizeF(request.size.width, request.size.height) * (kPointsPerInch / request.size.dpi);
    } else if (request.size.unit == PictureSize::Unit::Millimetres) {
        // Millimetres to points: 254 mm is 10 inches, so 720 pt.
        points = QSizeF(request.size.width, request.size.height) * (kPointsPerInch / kMmPerInch);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // At 72 dpi one device unit of the writer is one point, so the page's width and height in
        // device units are its size in points.
        pdf.setResolution(static_cast<int>(kPointsPerInch));
        // No margins, so the whole page is the drawing area that the content is fitted into.
        pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
        pdf.setTitle(request.title.empty() ? QStringLiteral("Psychrometric chart")
                                           : QString::fromStdString(request.title));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            throw DewvaneError(QStringLiteral("Cannot write \"%1\": the drawing could not start.")
                                   .arg(QFileInfo(path).fileName()).toStdString());
        }
        const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
        PaintPicture(painter, scene, request, Fitted(content, page.size()));
        // The painter ends before the writer is destroyed at the block's end, which finishes the
        // document into `bytes` before they are returned.
        painter.end();
    }
    return bytes;
}

} // namespace

QFont TitleFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

int TitleBaseline()
{
    const QFontMetrics metrics(TitleFont());
    // The baseline centres the text's ascent above descent in the band: ascent 15 and descent 4
    // give (32 + 15 − 4) / 2 = 21.
    return (kTitleBand + metrics.ascent() - metrics.descent()) / 2;
}

void CheckPictureSize(const PictureSize& size)
{
    // Chart pixels return before any check, the dpi included; the other units must have finite
    // sizes within their limits.
    const auto finite = std::isfinite(size.width) && std::isfinite(size.height);
    switch (size.unit) {
    case PictureSize::Unit::ChartPixels:
        return;
    case PictureSize::Unit::Pixels:
        if (!finite || size.width < kPictureMinPixels || size.height < kPictureMinPixels ||
            size.width > kPictureMaxPixels || size.height > kPictureMaxPixels) {
            throw DewvaneError(QStringLiteral("The picture must be %1 to %2 pixels wide and high, not %3 × %4.")
                                   .arg(kPictureMinPixels).arg(kPictureMaxPixels)
                                   .arg(size.width).arg(size.height).toStdString());
        }
        break;
    case PictureSize::Unit::Millimetres:
        if (!finite || size.width < kPictureMinMm || size.height < kPictureMinMm ||
            size.width > kPictureMaxMm || size.height > kPictureMaxMm) {
            throw DewvaneError(QStringLiteral("The picture must be %1 to %2 mm wide and high, not %3 × %4 mm.")
                                   .arg(kPictureMinMm).arg(kPictureMaxMm)
                                   .arg(size.width).arg(size.height).toStdString());
        }
        break;
    }
    // Reached only for pixels and millimetres, where the dpi sets the PDF page or the PNG's pixel
    // count.
    if (size.dpi < kMinDpi || size.dpi > kMaxDpi) {
        throw DewvaneError(QStringLiteral("The resolution must be %1 to %2 dpi, not %3.")
                               .arg(kMinDpi).arg(kMaxDpi).arg(size.dpi).toStdString());
    }
    if (size.unit == PictureSize::Unit::Millimetres) {
        // The longer side in pixels at the chosen dpi must fit the pixel limit: 2000 mm at 300 dpi
        // is about 23622 px and is refused.
        const double most = std::max(size.width, size.height) / kMmPerInch * size.dpi;
        if (most > kPictureMaxPixels) {
            throw DewvaneError(QStringLiteral("%1 × %2 mm at %3 dpi is more than %4 pixels wide or high.")
                                   .arg(size.width).arg(size.height).arg(size.dpi)
                                   .arg(kPictureMaxPixels).toStdString());
        }
    }
}

QSize PngPixels(const ExportRequest& request)
{
    const PictureSize& size = request.size;
    switch (size.unit) {
    case PictureSize::Unit::ChartPixels:
        // The content, band included, times the PNG ratio; toSize rounds each side.
        return (ContentSize(request) * request.ratio).toSize();
    case PictureSize::Unit::Pixels:
        return QSize(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)));
    case PictureSize::Unit::Millimetres:
        break;
    }
    // For example, 100 mm at 254 dpi is 10 px a millimetre, so 1000 px.
    const double perMm = size.dpi / kMmPerInch;
    return QSize(static_cast<int>(std::lround(size.width * perMm)),
                 static_cast<int>(std::lround(size.height * perMm)));
}

void WriteExport(const ChartScene& scene, const ExportRequest& request, const QString& path)
{
    // The ending is lowered, so ".PNG" is taken as PNG.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf")) {
        throw DewvaneError(
            QStringLiteral("\"%1\" must end in .png, .svg or .pdf.").arg(path).toStdString());
    }
    // Size and frame are checked before any drawing, so a bad request throws without writing
    // anything.
    CheckPictureSize(request.size);
    ChartScene framed = FramedScene(scene, request.frame);
    framed.showState = request.showState;
    // A furnished picture replaces the furniture wholesale but keeps the user's wet-bulb choice
    // and humidity-ratio unit.
    if (request.furnished)
        framed.furniture = FullFurniture(framed.furniture.wetBulbLines, framed.furniture.shown);
    const QByteArray bytes = suffix == QLatin1String("png")   ? PngBytes(framed, request, path)
                             : suffix == QLatin1String("svg") ? SvgBytes(framed, request)
                                                              : PdfBytes(framed, request, path);
    CommitChartFile(path, bytes);
}

} // namespace dewvane
