/*
 * Carries out the Canvas calls on a borrowed QPainter. The constructor saves the painter's state
 * and sets the font, an opaque white background, a black one-pixel flat-capped pen and a white
 * brush; the destructor restores that state. pen_ holds the colour and width set through the
 * canvas. TextOut and FillPolygon change the pen or brush for their own drawing and then put pen_
 * and the white brush back, which Ellipse relies on for its white fill.
 */
#include "qt_paint_canvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QRect>
#include <QRectF>

#include "qt_image_canvas.h"

namespace dewvane {

QtPaintCanvas::QtPaintCanvas(QPainter& painter, const QFont& font) : painter_(painter)
{
    painter_.save();
    const QFont chartFont = font == QFont() ? DefaultChartFont() : font;
    painter_.setFont(chartFont);
    // Labels sit on an opaque white box, as on the screen.
    painter_.setBackground(QColor(Qt::white));
    painter_.setBackgroundMode(Qt::OpaqueMode);
    pen_ = QPen(QColor(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter_.setPen(pen_);
    painter_.setBrush(QColor(Qt::white));
    // ascent_ is measured on the painter's device so TextOut can take y as the top of the text,
    // since drawText places its point on the baseline.
    ascent_ = QFontMetrics(chartFont, painter_.device()).ascent();
}

QtPaintCanvas::~QtPaintCanvas()
{
    painter_.restore();
}

void QtPaintCanvas::Clear(int width, int height)
{
    const QRect area(0, 0, width, height);
    painter_.fillRect(area, QColor(Qt::white));
    // Nothing drawn afterwards leaves the chart's rectangle, as nothing leaves the image.
    painter_.setClipRect(area);
}

void QtPaintCanvas::SetPenColor(Rgb color)
{
    pen_.setColor(QColor(color.r, color.g, color.b));
    painter_.setPen(pen_);
}

void QtPaintCanvas::SetPenWidth(int width)
{
    pen_.setWidth(width);
    painter_.setPen(pen_);
}

void QtPaintCanvas::MoveTo(int x, int y)
{
    current_ = QPoint(x, y);
}

void QtPaintCanvas::LineTo(int x, int y)
{
    const QPoint end(x, y);
    // A move to the same point draws nothing; the current point still advances.
    if (end != current_) painter_.drawLine(current_, end);
    current_ = end;
}

void QtPaintCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    // Canvas corners are exclusive while QRect's second point is inclusive: (0, 0, 5, 5) becomes a
    // 5 by 5 rectangle covering 0..4.
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void QtPaintCanvas::TextOut(int x, int y, const std::string& text)
{
    painter_.setPen(QColor(Qt::black));
    painter_.drawText(QPoint(x, y + ascent_), QString::fromStdString(text));
    painter_.setPen(pen_);
}

void QtPaintCanvas::FillRects(std::span<const CanvasRect> rects, Rgb color)
{
    const QColor fill(color.r, color.g, color.b);
    for (const CanvasRect& r : rects) {
        if (r.width > 0 && r.height > 0) painter_.fillRect(QRect(r.x, r.y, r.width, r.height), fill);
    }
}

void QtPaintCanvas::FillDots(std::span<const CanvasPoint> centres, int size, Rgb color)
{
    if (size <= 0) return;
    const QColor fill(color.r, color.g, color.b);
    // Halving as a double centres odd sizes too: size 3 at (10, 10) fills 8.5..11.5.
    const double half = size / 2.0;
    for (const CanvasPoint& c : centres) painter_.fillRect(QRectF(c.x - half, c.y - half, size, size), fill);
}

void QtPaintCanvas::FillPolygon(std::span<const CanvasPoint> points, Rgb color, std::uint8_t alpha)
{
    if (points.size() < 3) return;
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const CanvasPoint& p : points) polygon.append(QPoint(p.x, p.y));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColor(color.r, color.g, color.b, alpha));
    painter_.drawPolygon(polygon);
    painter_.setBrush(QColor(Qt::white));
    painter_.setPen(pen_);
}

} // namespace dewvane
