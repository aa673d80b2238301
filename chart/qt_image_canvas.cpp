#include "qt_image_canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QLineF>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace dewvane {
namespace {

// Coordinates beyond this distance from the image are far outside anything visible; QPainter
// gets lines reaching that far clipped first, so that it never rasterises from values near the
// int32 limits (a state far outside the window gives such coordinates).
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

QFont AliasedFont(const QFont& font)
{
    // Glyphs are drawn aliased like every line of the chart: pure colours only.
    QFont aliased = font;
    aliased.setStyleStrategy(QFont::NoAntialias);
    return aliased;
}

// Labels are drawn in the font's colour (black) on an opaque white background.
void SetUpTextPainter(QPainter& painter, const QFont& font)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setBackground(QColor(Qt::white));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setFont(font);
}

// A label as QPainter draws it (aliased glyphs on their opaque background), kept as a small
// premultiplied image so that a label drawn again is a copy of pixels. Aliased glyphs on an
// opaque background do not depend on what lies underneath, so the copy is exact.
struct TextSprite {
    QImage image;             // cropped to its painted pixels
    int dx = 0;               // offset of the image's top-left from the text's top-left corner
    int dy = 0;
    std::vector<bool> opaque; // per row: every pixel of the row is fully opaque
};

TextSprite RenderSprite(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    const int ascent = metrics.ascent();
    const QRect ink = metrics.boundingRect(text); // relative to the baseline origin
    const QRect background(0, -ascent, metrics.horizontalAdvance(text), ascent + metrics.descent() + 1);
    const QRect area = ink.united(background).adjusted(-3, -3, 3, 3);

    QImage full(area.size(), QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        QPainter painter(&full);
        SetUpTextPainter(painter, font);
        painter.setPen(QColor(Qt::black));
        painter.drawText(QPoint(-area.left(), -area.top()), text);
    }

    int left = full.width(), right = -1, top = full.height(), bottom = -1;
    for (int y = 0; y < full.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(full.constScanLine(y));
        for (int x = 0; x < full.width(); ++x) {
            if (qAlpha(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    TextSprite sprite;
    if (right < 0) return sprite; // nothing painted
    sprite.image = full.copy(left, top, right - left + 1, bottom - top + 1);
    sprite.dx = area.left() + left;
    sprite.dy = area.top() + ascent + top;
    for (int y = 0; y < sprite.image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(sprite.image.constScanLine(y));
        sprite.opaque.push_back(std::all_of(row, row + sprite.image.width(),
                                            [](QRgb p) { return qAlpha(p) == 255; }));
    }
    return sprite;
}

const TextSprite& CachedSprite(const QFont& font, const std::string& fontKey,
                               const std::string& text)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unordered_map<std::string, TextSprite>> cache;
    constexpr std::size_t kMaxSprites = 4096;

    const std::lock_guard<std::mutex> lock(mutex);
    auto& sprites = cache[fontKey];
    auto it = sprites.find(text);
    if (it == sprites.end()) {
        if (sprites.size() >= kMaxSprites) sprites.clear();
        it = sprites.emplace(text, RenderSprite(font, QString::fromStdString(text))).first;
    }
    return it->second;
}

bool IsDirectFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

QFont DefaultChartFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

QtImageCanvas::QtImageCanvas(QImage& image, const QFont& font)
    : image_(image), font_(AliasedFont(font))
{
    painter_.begin(&image_);
    SetUpTextPainter(painter_, font_);
    pen_ = QPen(QColor(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter_.setPen(pen_);
    painter_.setBrush(QColor(Qt::white));
    fontKey_ = font_.key().toStdString();
    ascent_ = QFontMetrics(font_).ascent();
    penPixel_ = qRgb(0, 0, 0);
    direct_ = painter_.isActive() && image_.devicePixelRatio() == 1.0 &&
              IsDirectFormat(image_.format());
    if (direct_) {
        bits_ = image_.bits();
        bytesPerLine_ = image_.bytesPerLine();
    }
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
    penPixel_ = qRgb(color.r, color.g, color.b);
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
    if (direct_ && pen_.width() <= 1) {
        DirectLine(current_.x(), current_.y(), x, y);
    } else if (Near(current_.x(), current_.y()) && Near(x, y)) {
        painter_.drawLine(current_, to);
    } else if (auto clipped = ClipFar(current_.x(), current_.y(), x, y)) {
        painter_.drawLine(*clipped);
    }
    current_ = to;
}

// A one-pixel line from (x0, y0) up to but not including (x1, y1): one pixel per step along the
// longer axis, the other coordinate rounded to the nearest pixel (halves away from the start).
// Only the steps inside the image are visited, however far outside the end points lie.
void QtImageCanvas::DirectLine(int x0, int y0, int x1, int y1)
{
    const std::int64_t width = image_.width(), height = image_.height();
    const std::int64_t dx = static_cast<std::int64_t>(x1) - x0;
    const std::int64_t dy = static_cast<std::int64_t>(y1) - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool shallow = adx >= ady;
    const std::int64_t steps = shallow ? adx : ady;   // pixels 0..steps-1
    const std::int64_t minor = shallow ? ady : adx;
    if (steps == 0) return;

    // Steps whose major coordinate lies inside the image.
    const std::int64_t major0 = shallow ? x0 : y0;
    const std::int64_t majorSize = shallow ? width : height;
    const int majorSign = shallow ? sx : sy;
    std::int64_t first = majorSign > 0 ? -major0 : major0 - (majorSize - 1);
    std::int64_t last = majorSign > 0 ? majorSize - 1 - major0 : major0;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, steps - 1);
    if (first > last) return;

    // Minor offset at step i: floor((2 i minor + steps) / (2 steps)), carried as quotient and
    // remainder from the first visible step on.
    const std::int64_t den = 2 * steps;
    const __int128 num = static_cast<__int128>(2) * first * minor + steps;
    std::int64_t q = static_cast<std::int64_t>(num / den);
    std::int64_t r = static_cast<std::int64_t>(num % den);
    const std::int64_t minor0 = shallow ? y0 : x0;
    const std::int64_t minorSize = shallow ? height : width;
    const int minorSign = shallow ? sy : sx;

    // Walk by byte offsets into the pixels; a pixel is written only while the minor coordinate
    // lies inside the image (the major one always does here).
    const std::int64_t pixelBytes = sizeof(QRgb);
    const std::int64_t majorStep = shallow ? majorSign * pixelBytes : majorSign * bytesPerLine_;
    const std::int64_t minorStep = shallow ? minorSign * bytesPerLine_ : minorSign * pixelBytes;
    const std::int64_t major = major0 + majorSign * first;
    std::int64_t m = minor0 + minorSign * q;
    std::int64_t offset = shallow ? m * bytesPerLine_ + major * pixelBytes
                                  : major * bytesPerLine_ + m * pixelBytes;
    const QRgb pixel = penPixel_;
    for (std::int64_t i = first; i <= last; ++i) {
        if (static_cast<std::uint64_t>(m) < static_cast<std::uint64_t>(minorSize)) {
            *reinterpret_cast<QRgb*>(bits_ + offset) = pixel;
        } else if ((minorSign > 0) == (m >= minorSize)) {
            break; // left the image for good along the minor axis
        }
        offset += majorStep;
        r += 2 * minor;
        if (r >= den) {
            r -= den;
            m += minorSign;
            offset += minorStep;
        }
    }
}

void QtImageCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    // Circles far outside the image are invisible; skip them rather than rasterise them.
    if (!Near(x1, y1) || !Near(x2, y2)) return;
    // The box's right and bottom edges are exclusive: the circle's outline runs through
    // x1..x2-1 and y1..y2-1.
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void QtImageCanvas::TextOut(int x, int y, const std::string& text)
{
    if (direct_) {
        DirectText(x, y, text);
        return;
    }
    if (!Near(x, y)) return;
    painter_.setPen(QColor(Qt::black));
    painter_.drawText(QPoint(x, y + ascent_), QString::fromStdString(text));
    painter_.setPen(pen_);
}

void QtImageCanvas::DirectText(int x, int y, const std::string& text)
{
    const TextSprite& sprite = CachedSprite(font_, fontKey_, text);
    const std::int64_t left = static_cast<std::int64_t>(x) + sprite.dx;
    const std::int64_t top = static_cast<std::int64_t>(y) + sprite.dy;
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 = std::min<std::int64_t>(left + sprite.image.width(), image_.width());
    const std::int64_t y1 = std::min<std::int64_t>(top + sprite.image.height(), image_.height());
    if (x0 >= x1) return;
    for (std::int64_t py = y0; py < y1; ++py) {
        const int row = static_cast<int>(py - top);
        const QRgb* src = reinterpret_cast<const QRgb*>(sprite.image.constScanLine(row)) + (x0 - left);
        QRgb* dst = reinterpret_cast<QRgb*>(bits_ + py * bytesPerLine_) + x0;
        const std::int64_t n = x1 - x0;
        if (sprite.opaque[row]) {
            std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(QRgb));
            continue;
        }
        for (std::int64_t i = 0; i < n; ++i) {
            const QRgb s = src[i];
            const int a = qAlpha(s);
            if (a == 255) {
                dst[i] = s;
            } else if (a != 0) {
                // Premultiplied source over the destination.
                const QRgb d = dst[i];
                const auto over = [a](int sc, int dc) { return sc + (dc * (255 - a) + 127) / 255; };
                dst[i] = qRgb(over(qRed(s), qRed(d)), over(qGreen(s), qGreen(d)),
                              over(qBlue(s), qBlue(d)));
            }
        }
    }
}

} // namespace dewvane
