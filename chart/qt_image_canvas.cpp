#include "qt_image_canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QLineF>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

namespace dewvane {
namespace {

// Coordinates beyond this distance from the image are far outside anything visible; lines
// reaching that far are clipped here first so that the painter never rasterises from values
// near the int32 limits (a state far outside the window gives such coordinates).
constexpr double kFar = 16384;

QColor ToQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

bool Near(int x, int y)
{
    return x >= -kFar && x <= kFar && y >= -kFar && y <= kFar;
}

// Liang–Barsky clipping of a segment to the square [-kFar, kFar]²; nothing when it misses.
std::optional<QLineF> ClipFar(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + kFar, kFar - x1, y1 + kFar, kFar - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return std::nullopt;
    }
    return QLineF(x1 + t0 * dx, y1 + t0 * dy, x1 + t1 * dx, y1 + t1 * dy);
}

} // namespace

QFont DefaultChartFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

QtImageCanvas::QtImageCanvas(QImage& image, const QFont& font)
    : image_(image)
{
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    pen_ = QPen(QColor(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter_.setPen(pen_);
    painter_.setBrush(QColor(Qt::white));
    painter_.setBackground(QColor(Qt::white));
    painter_.setBackgroundMode(Qt::OpaqueMode);
    // Glyphs are drawn aliased like every other line of the chart: pure pen colours only.
    QFont aliased = font;
    aliased.setStyleStrategy(QFont::NoAntialias);
    painter_.setFont(aliased);
}

QtImageCanvas::~QtImageCanvas()
{
    painter_.end();
}

void QtImageCanvas::Clear(int width, int height)
{
    painter_.fillRect(QRect(0, 0, width, height), QColor(Qt::white));
}

void QtImageCanvas::SetPenColor(Rgb color)
{
    pen_.setColor(ToQColor(color));
    painter_.setPen(pen_);
}

void QtImageCanvas::SetPenWidth(int width)
{
    pen_.setWidth(width);
    painter_.setPen(pen_);
}

void QtImageCanvas::MoveTo(int x, int y)
{
    current_ = QPoint(x, y);
}

void QtImageCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (Near(current_.x(), current_.y()) && Near(x, y)) {
        painter_.drawLine(current_, to);
    } else if (auto clipped = ClipFar(current_.x(), current_.y(), x, y)) {
        painter_.drawLine(*clipped);
    }
    current_ = to;
}

void QtImageCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    // Circles far outside the image are invisible; skip them rather than rasterise them.
    if (!Near(x1, y1) || !Near(x2, y2)) return;
    // The box's right and bottom edges are exclusive: the circle spans x1..x2-1, y1..y2-1.
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void QtImageCanvas::TextOut(int x, int y, const std::string& text)
{
    if (!Near(x, y)) return;
    // Text is drawn in the font's colour (black), not the pen's.
    const QFontMetrics metrics(painter_.font());
    painter_.setPen(QColor(Qt::black));
    painter_.drawText(QPoint(x, y + metrics.ascent()), QString::fromStdString(text));
    painter_.setPen(pen_);
}

} // namespace dewvane
