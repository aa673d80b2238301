/*
 * Writes the chart as SVG by giving DrawScene an SvgCanvas that turns canvas calls into elements
 * on a QXmlStreamWriter. One-pixel lines are buffered into a single path, written when the pen,
 * the width or the kind of element changes. Consecutive labels are gathered into one group. Clear
 * opens, once, a clip group the size of the page, and BeginGroup/EndGroup nest named groups. The
 * destructor flushes and closes whatever is still open, so the canvas must be gone before the
 * enclosing elements are ended. SceneSvgDocument builds the svg root, draws through the canvas in
 * an inner scope, then adds the optional title band.
 */
#include "svg_writer.h"

#include <QBuffer>
#include <QFontMetrics>

#include "chart_caches.h"
#include "export_picture.h"
#include "qt_image_canvas.h"

namespace dewvane {
namespace {

// Gives "#rrggbb" with two lowercase hex digits each: (200, 0, 120) → "#c80078".
QString Color(Rgb c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c.r, 2, 16, QLatin1Char('0'))
        .arg(c.g, 2, 16, QLatin1Char('0'))
        .arg(c.b, 2, 16, QLatin1Char('0'));
}

// Up to 10 significant digits, with trailing zeros dropped: 12.5 → "12.5", 3.0 → "3".
QString Number(double v)
{
    return QString::number(v, 'g', 10);
}

void WriteFont(QXmlStreamWriter& out, const QFont& font)
{
    out.writeAttribute(QStringLiteral("font-family"), font.family());
    out.writeAttribute(QStringLiteral("font-size"), Number(font.pixelSize()));
    if (font.bold()) out.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
}

// This one id is used both by the clipPath in defs and by the group's url reference.
constexpr const char* kClipId = "chart-area";

} // namespace

// ascent_ is the whole-pixel ascent that turns a label's top y into its baseline.
SvgCanvas::SvgCanvas(QXmlStreamWriter& out, const QFont& font)
    : out_(out), font_(font), ascent_(QFontMetrics(font).ascent())
{
}

// Closes everything innermost first: the pending path, the labels group, each named group, then
// the clip group from Clear.
SvgCanvas::~SvgCanvas()
{
    FlushPath();
    EndLabels();
    for (; depth_ > 0; --depth_) out_.writeEndElement();
    if (clipped_) out_.writeEndElement();
}

// Keeps ASCII letters, digits, '-' and '_', turns every other character into '-', and prefixes
// "g-" when the result is empty or does not start with a letter: "2 zones" → "g-2-zones".
QString SvgCanvas::IdOf(const std::string& name)
{
    QString id = QString::fromStdString(name);
    for (QChar& c : id) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        if (!plain) c = u'-';
    }
    if (id.isEmpty() || !id.front().isLetter()) id.prepend(QStringLiteral("g-"));
    return id;
}

// Every buffered one-pixel line goes into one path element, stroked with the pen as it is at flush
// time. That is why each pen change flushes first.
void SvgCanvas::FlushPath()
{
    if (path_.isEmpty()) return;
    out_.writeEmptyElement(QStringLiteral("path"));
    out_.writeAttribute(QStringLiteral("d"), path_);
    Stroke();
    out_.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    path_.clear();
}

void SvgCanvas::EndLabels()
{
    // Closes the labels group that TextOut opened.
    if (!inLabels_) return;
    out_.writeEndElement();
    inLabels_ = false;
}

void SvgCanvas::Stroke()
{
    out_.writeAttribute(QStringLiteral("stroke"), Color(pen_));
    out_.writeAttribute(QStringLiteral("stroke-width"), QString::number(penWidth_));
}

void SvgCanvas::Clear(int width, int height)
{
    FlushPath();
    EndLabels();
    // The white page, and nothing drawn afterwards leaves it, as nothing leaves the image.
    out_.writeEmptyElement(QStringLiteral("rect"));
    out_.writeAttribute(QStringLiteral("width"), QString::number(width));
    out_.writeAttribute(QStringLiteral("height"), QString::number(height));
    out_.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffffff"));
    // A later Clear adds another white rect but reuses the first clip group, which keeps the first
    // size.
    if (clipped_) return;
    // In defs: a renderer that does not know clip paths then leaves it undrawn.
    out_.writeStartElement(QStringLiteral("defs"));
    out_.writeStartElement(QStringLiteral("clipPath"));
    out_.writeAttribute(QStringLiteral("id"), QLatin1String(kClipId));
    out_.writeEmptyElement(QStringLiteral("rect"));
    out_.writeAttribute(QStringLiteral("width"), QString::number(width));
    out_.writeAttribute(QStringLiteral("height"), QString::number(height));
    out_.writeEndElement();
    out_.writeEndElement();
    out_.writeStartElement(QStringLiteral("g"));
    out_.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(QLatin1String(kClipId)));
    out_.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
    out_.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("miter"));
    WriteFont(out_, font_);
    clipped_ = true;
}

void SvgCanvas::SetPenColor(Rgb color)
{
    // The same colour keeps the pending path growing.
    if (color == pen_) return;
    FlushPath();
    pen_ = color;
}

void SvgCanvas::SetPenWidth(int width)
{
    // Since a width change flushes, path_ is always empty while penWidth_ is above 1.
    if (width == penWidth_) return;
    FlushPath();
    penWidth_ = width;
}

void SvgCanvas::MoveTo(int x, int y)
{
    // Only the position changes; nothing is written and the pending path is kept.
    current_ = {.x = x, .y = y};
}

void SvgCanvas::LineTo(int x, int y)
{
    const CanvasPoint end{.x = x, .y = y};
    // A zero-length line writes nothing and only moves the position.
    if (end != current_) {
        EndLabels();
        if (penWidth_ > 1) {
            // A wider line is a polyline of its own, as renderers shade a wide path's edges
            // differently from a wide line's.
            out_.writeEmptyElement(QStringLiteral("polyline"));
            out_.writeAttribute(QStringLiteral("points"), QStringLiteral("%1,%2 %3,%4")
                                                              .arg(current_.x).arg(current_.y).arg(x).arg(y));
            Stroke();
            out_.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        } else {
            // Each line is a subpath of its own: lines meet without a join, as separate lines do.
            if (!path_.isEmpty()) path_ += u' ';
            // Example: a line from (10, 20) to (30, 40) appends "M10 20L30 40".
            path_ += QStringLiteral("M%1 %2L%3 %4").arg(current_.x).arg(current_.y).arg(x).arg(y);
        }
    }
    current_ = end;
}

void SvgCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    FlushPath();
    EndLabels();
    // Example: the box (0, 0, 10, 6) gives cx 5, cy 3, rx 5 and ry 3; the white fill covers what
    // lies beneath.
    const double w = x2 - x1, h = y2 - y1;
    out_.writeEmptyElement(QStringLiteral("ellipse"));
    out_.writeAttribute(QStringLiteral("cx"), Number(x1 + w / 2));
    out_.writeAttribute(QStringLiteral("cy"), Number(y1 + h / 2));
    out_.writeAttribute(QStringLiteral("rx"), Number(w / 2));
    out_.writeAttribute(QStringLiteral("ry"), Number(h / 2));
    out_.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffffff"));
    Stroke();
}

void SvgCanvas::TextOut(int x, int y, const std::string& text)
{
    FlushPath();
    // The labels group stays open across consecutive labels and is closed by the next non-text
    // element.
    if (!inLabels_) {
        out_.writeStartElement(QStringLiteral("g"));
        out_.writeAttribute(QStringLiteral("class"), QStringLiteral("labels"));
        inLabels_ = true;
    }
    // The opaque white box the text stands on: its advance wide, its ascent and descent high.
    const QFontMetricsF metrics(font_);
    out_.writeEmptyElement(QStringLiteral("rect"));
    out_.writeAttribute(QStringLiteral("x"), QString::number(x));
    // The box top sits the fractional ascent above the whole-pixel baseline, so the text fits
    // inside the box.
    out_.writeAttribute(QStringLiteral("y"), QString::number(y + ascent_ - metrics.ascent()));
    out_.writeAttribute(QStringLiteral("width"), QString::number(metrics.horizontalAdvance(QString::fromStdString(text))));
    out_.writeAttribute(QStringLiteral("height"), QString::number(metrics.ascent() + metrics.descent()));
    out_.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffffff"));
    out_.writeStartElement(QStringLiteral("text"));
    out_.writeAttribute(QStringLiteral("x"), QString::number(x));
    out_.writeAttribute(QStringLiteral("y"), QString::number(y + ascent_));
    out_.writeAttribute(QStringLiteral("fill"), QStringLiteral("#000000"));
    // Keeps runs of spaces in the label as they are.
    out_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    out_.writeCharacters(QString::fromStdString(text));
    out_.writeEndElement();
}

void SvgCanvas::FillRects(std::span<const CanvasRect> rects, Rgb color)
{
    FlushPath();
    EndLabels();
    const QString fill = Color(color);
    for (const CanvasRect& r : rects) {
        // Empty or negative rects write nothing.
        if (r.width <= 0 || r.height <= 0) continue;
        out_.writeEmptyElement(QStringLiteral("rect"));
        out_.writeAttribute(QStringLiteral("x"), QString::number(r.x));
        out_.writeAttribute(QStringLiteral("y"), QString::number(r.y));
        out_.writeAttribute(QStringLiteral("width"), QString::number(r.width));
        out_.writeAttribute(QStringLiteral("height"), QString::number(r.height));
        out_.writeAttribute(QStringLiteral("fill"), fill);
    }
}

void SvgCanvas::FillDots(std::span<const CanvasPoint> centres, int size, Rgb color)
{
    FlushPath();
    EndLabels();
    if (size <= 0 || centres.empty()) return;
    const QString fill = Color(color);
    // Each dot is a square centred on its point: size 3 at (10, 10) gives x 8.5, y 8.5.
    const double half = size / 2.0;
    for (const CanvasPoint& c : centres) {
        out_.writeEmptyElement(QStringLiteral("rect"));
        out_.writeAttribute(QStringLiteral("x"), Number(c.x - half));
        out_.writeAttribute(QStringLiteral("y"), Number(c.y - half));
        out_.writeAttribute(QStringLiteral("width"), QString::number(size));
        out_.writeAttribute(QStringLiteral("height"), QString::number(size));
        out_.writeAttribute(QStringLiteral("fill"), fill);
    }
}

void SvgCanvas::FillPolygon(std::span<const CanvasPoint> points, Rgb color, std::uint8_t alpha)
{
    FlushPath();
    EndLabels();
    // With fewer than three points nothing is drawn, though the path and labels have already been
    // closed.
    if (points.size() < 3) return;
    QString list;
    for (const CanvasPoint& p : points) {
        if (!list.isEmpty()) list += u' ';
        list += QStringLiteral("%1,%2").arg(p.x).arg(p.y);
    }
    out_.writeEmptyElement(QStringLiteral("polygon"));
    out_.writeAttribute(QStringLiteral("points"), list);
    out_.writeAttribute(QStringLiteral("fill"), Color(color));
    // Example: alpha 128 → "0.5019607843".
    out_.writeAttribute(QStringLiteral("fill-opacity"), Number(alpha / 255.0));
    out_.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("evenodd"));
}

void SvgCanvas::BeginGroup(const std::string& name)
{
    FlushPath();
    EndLabels();
    // A layer drawn in several passes (a zone's shading, edge and name) opens its group once a
    // pass: the first keeps the plain id, the others are numbered; all share the class.
    const QString base = IdOf(name);
    // The map returns the earlier count: the first "zone" gets id "zone", the second "zone-2", the
    // third "zone-3".
    const int seen = used_[base]++;
    out_.writeStartElement(QStringLiteral("g"));
    out_.writeAttribute(QStringLiteral("id"), seen == 0 ? base : QStringLiteral("%1-%2").arg(base).arg(seen + 1));
    out_.writeAttribute(QStringLiteral("class"), base);
    ++depth_;
}

void SvgCanvas::EndGroup()
{
    // An unmatched EndGroup is ignored, so it cannot close the clip group or any outer element.
    if (depth_ == 0) return;
    FlushPath();
    EndLabels();
    out_.writeEndElement();
    --depth_;
}

QByteArray SceneSvgDocument(ChartScene scene, const QString& title, const QString& width,
                            const QString& height)
{
    // The band exists only with a title; h is the chart's height plus the band.
    const int band = title.isEmpty() ? 0 : kTitleBand;
    const int h = kImageHeight + band;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter out(&buffer);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(1);
    out.writeStartDocument();
    out.writeStartElement(QStringLiteral("svg"));
    out.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    // An empty width or height falls back to the pixel size, and any other value is written as
    // given; viewBox keeps the drawing coordinates in pixels.
    out.writeAttribute(QStringLiteral("width"), width.isEmpty() ? QString::number(kImageWidth) : width);
    out.writeAttribute(QStringLiteral("height"), height.isEmpty() ? QString::number(h) : height);
    out.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(kImageWidth).arg(h));
    out.writeTextElement(QStringLiteral("title"), title.isEmpty() ? QStringLiteral("Psychrometric chart") : title);
    out.writeStartElement(QStringLiteral("g"));
    out.writeAttribute(QStringLiteral("id"), QStringLiteral("chart"));
    out.writeAttribute(QStringLiteral("class"), QStringLiteral("chart"));
    // Moves the chart below the title band.
    if (band > 0) out.writeAttribute(QStringLiteral("transform"), QStringLiteral("translate(0 %1)").arg(band));
    {
        // The inner scope lets the canvas destructor close its open elements before the chart
        // group ends; the caches are new for each document.
        ChartCaches caches;
        SvgCanvas canvas(out, DefaultChartFont());
        DrawScene(canvas, caches, scene);
    }
    out.writeEndElement();
    // The title group comes after the chart, so it is painted over it.
    if (band > 0) {
        // After the chart, on a white band of its own: nothing of the chart shows above it
        // also where a renderer does not clip.
        out.writeStartElement(QStringLiteral("g"));
        out.writeAttribute(QStringLiteral("id"), QStringLiteral("title"));
        out.writeAttribute(QStringLiteral("class"), QStringLiteral("title"));
        out.writeEmptyElement(QStringLiteral("rect"));
        out.writeAttribute(QStringLiteral("width"), QString::number(kImageWidth));
        out.writeAttribute(QStringLiteral("height"), QString::number(band));
        out.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffffff"));
        out.writeStartElement(QStringLiteral("text"));
        out.writeAttribute(QStringLiteral("x"), Number(kImageWidth / 2.0));
        out.writeAttribute(QStringLiteral("y"), QString::number(TitleBaseline()));
        out.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
        out.writeAttribute(QStringLiteral("fill"), QStringLiteral("#000000"));
        WriteFont(out, TitleFont());
        out.writeCharacters(title);
        out.writeEndElement();
        out.writeEndElement();
    }
    // Ends the svg root.
    out.writeEndElement();
    out.writeEndDocument();
    return bytes;
}

} // namespace dewvane
