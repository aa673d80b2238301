#include "qt_image_canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QLineF>
#include <QPolygon>
#include <QRect>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "segment_clip.h"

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

bool IsDirectFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Lines shorter than this are drawn again in full: remembering them costs more than it saves.
constexpr int kRecentLineSteps = 64;
constexpr std::size_t kRecentLines = 4;
// Beyond this many pieces written over since, a line is drawn again in full.
constexpr std::size_t kMaxDirt = 256;

constexpr DeviceBox kEverywhere{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647};

// The device pixels a chart-pixel span [from, to) covers at the ratio, as QPainter fills it
// aliased: those whose centre lies in (from·ratio, to·ratio], clamped to 0..limit.
std::pair<int, int> DeviceSpan(double from, double to, double ratio, int limit)
{
    const double a = std::floor(from * ratio - 0.5) + 1, b = std::floor(to * ratio - 0.5) + 1;
    return {static_cast<int>(std::clamp<double>(a, 0, limit)),
            static_cast<int>(std::clamp<double>(b, 0, limit))};
}

} // namespace

QFont DefaultChartFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

QtImageCanvas::QtImageCanvas(QImage& image, SpriteCaches& sprites, const QFont& font)
    : QtImageCanvas(image, nullptr, &sprites, font)
{
}

QtImageCanvas::QtImageCanvas(QImage& image, const QFont& font)
    : QtImageCanvas(image, std::make_unique<SpriteCaches>(), nullptr, font)
{
}

QtImageCanvas::QtImageCanvas(QImage& image, std::unique_ptr<SpriteCaches> own,
                             SpriteCaches* sprites, const QFont& font)
    : ownSprites_(std::move(own)), image_(image), font_(AliasedFont(font))
{
    SpriteCaches& kept = sprites ? *sprites : *ownSprites_;
    painter_.begin(&image_);
    SetUpTextPainter(painter_, font_);
    pen_ = QPen(QColor(Qt::black), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter_.setPen(pen_);
    painter_.setBrush(QColor(Qt::white));
    ascent_ = QFontMetrics(font_).ascent();
    penPixel_ = qRgb(0, 0, 0);
    ratio_ = image_.devicePixelRatio();
    direct_ = painter_.isActive() && ratio_ >= 1 && IsDirectFormat(image_.format());
    if (direct_) {
        target_ = PixelTarget{.bits = image_.bits(), .stride = image_.bytesPerLine(),
                              .width = image_.width(), .height = image_.height()};
        sprites_ = kept.Labels(font_, ratio_);
        markers_ = kept.Markers(ratio_);
    }
}

QtImageCanvas::~QtImageCanvas()
{
    painter_.end();
}

void QtImageCanvas::Clear(int width, int height)
{
    ForgetLines();
    // The device pixels QPainter fills for the rectangle (aliased, at the image's ratio, whole
    // or not), written straight into the image.
    if (direct_ && width >= 0 && height >= 0) {
        const auto [x0, x1] = DeviceSpan(0, width, ratio_, target_.width);
        const auto [y0, y1] = DeviceSpan(0, height, ratio_, target_.height);
        static_assert(sizeof(QRgb) == 4);
        // White is 0xffffffff in every direct format: every byte 0xff.
        for (int y = y0; y < y1; ++y)
            std::memset(target_.bits + y * target_.stride + std::int64_t{x0} * 4, 0xff,
                        static_cast<std::size_t>(std::max(0, x1 - x0)) * 4);
        return;
    }
    painter_.fillRect(QRect(0, 0, width, height), QColor(Qt::white));
}

void QtImageCanvas::SetPenColor(Rgb color)
{
    const QRgb pixel = qRgb(color.r, color.g, color.b);
    if (pixel != penPixel_) ForgetLines();
    pen_.setColor(ToQColor(color));
    painter_.setPen(pen_);
    penPixel_ = pixel;
}

void QtImageCanvas::SetPenWidth(int width)
{
    if (width != penWidth_) ForgetLines();
    penWidth_ = width;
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
    const int x0 = current_.x(), y0 = current_.y();
    current_ = to;
    if (direct_ && penWidth_ <= 1) {
        const std::int64_t steps = std::max(std::abs(static_cast<std::int64_t>(x) - x0),
                                            std::abs(static_cast<std::int64_t>(y) - y0));
        if (steps < kRecentLineSteps) {
            DirectLine(x0, y0, x, y, kEverywhere);
            return;
        }
        ++useClock_;
        auto same = std::find_if(recent_.begin(), recent_.end(), [&](const RecentLine& l) {
            return l.x0 == x0 && l.y0 == y0 && l.x1 == x && l.y1 == y;
        });
        if (same != recent_.end() && dirt_.size() - same->dirtSeen <= kMaxDirt) {
            // Its pixels still hold the pen's colour but where something was written over them.
            for (std::size_t i = same->dirtSeen; i < dirt_.size(); ++i) DirectLine(x0, y0, x, y, dirt_[i]);
        } else {
            DirectLine(x0, y0, x, y, kEverywhere);
            if (same == recent_.end()) {
                if (recent_.size() < kRecentLines) {
                    same = recent_.insert(recent_.end(), RecentLine{x0, y0, x, y, 0, 0});
                } else {
                    same = std::min_element(recent_.begin(), recent_.end(),
                                            [](const RecentLine& a, const RecentLine& b) {
                                                return a.lastUse < b.lastUse;
                                            });
                    *same = RecentLine{x0, y0, x, y, 0, 0};
                }
            }
        }
        same->dirtSeen = dirt_.size();
        same->lastUse = useClock_;
        return;
    }
    ForgetLines();
    if (Near(x0, y0) && Near(x, y)) {
        painter_.drawLine(QPoint(x0, y0), to);
    } else if (const auto clipped = ClipSegment({static_cast<double>(x0), static_cast<double>(y0),
                                                  static_cast<double>(x), static_cast<double>(y)},
                                                 {.left = -kFar, .top = -kFar, .right = kFar, .bottom = kFar})) {
        painter_.drawLine(QLineF(clipped->x0, clipped->y0, clipped->x1, clipped->y1));
    }
}

void QtImageCanvas::DirectLine(int x0, int y0, int x1, int y1, const DeviceBox& clip)
{
    if (ratio_ == 1) {
        WriteStepLine(target_, clip, x0, y0, x1, y1, penPixel_);
    } else {
        WriteRatioLine(target_, clip, ratio_, x0, y0, x1, y1, penPixel_);
    }
}

void QtImageCanvas::Dirtied(const DeviceBox& box)
{
    if (recent_.empty() || box.Empty()) return;
    if (dirt_.size() >= 4 * kMaxDirt) {
        ForgetLines();
        return;
    }
    dirt_.push_back(box);
}

void QtImageCanvas::ForgetLines()
{
    recent_.clear();
    dirt_.clear();
}

void QtImageCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    // Circles far outside the image are invisible; skip them rather than rasterise them.
    if (!Near(x1, y1) || !Near(x2, y2)) return;
    ForgetLines();
    if (markers_) {
        if (markers_->Write(target_, x1, y1, x2, y2, penPixel_, penWidth_)) return;
    }
    // The box's right and bottom edges are exclusive: the circle's outline runs through
    // x1..x2-1 and y1..y2-1.
    painter_.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void QtImageCanvas::TextOut(int x, int y, const std::string& text)
{
    if (sprites_) {
        Dirtied(sprites_->Write(target_, x, y, text));
        return;
    }
    if (!Near(x, y)) return;
    ForgetLines();
    painter_.setPen(QColor(Qt::black));
    painter_.drawText(QPoint(x, y + ascent_), QString::fromStdString(text));
    painter_.setPen(pen_);
}

void QtImageCanvas::FillRects(std::span<const CanvasRect> rects, Rgb color)
{
    if (rects.empty()) return;
    ForgetLines();
    if (!direct_) {
        const QColor fill = ToQColor(color);
        for (const CanvasRect& r : rects) {
            if (r.width > 0 && r.height > 0 && Near(r.x, r.y) && Near(r.x + r.width, r.y + r.height))
                painter_.fillRect(QRect(r.x, r.y, r.width, r.height), fill);
        }
        return;
    }
    const QRgb pixel = qRgb(color.r, color.g, color.b);
    for (const CanvasRect& r : rects) {
        if (r.width <= 0 || r.height <= 0) continue;
        const auto [x0, x1] = DeviceSpan(r.x, r.x + r.width, ratio_, target_.width);
        const auto [y0, y1] = DeviceSpan(r.y, r.y + r.height, ratio_, target_.height);
        for (int y = y0; y < y1; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(target_.bits + y * target_.stride);
            std::fill(row + x0, row + x1, pixel);
        }
    }
}

void QtImageCanvas::FillDots(std::span<const CanvasPoint> centres, int size, Rgb color)
{
    if (centres.empty() || size <= 0) return;
    ForgetLines();
    const double half = size / 2.0;
    if (!direct_) {
        const QColor fill = ToQColor(color);
        for (const CanvasPoint& c : centres)
            if (Near(c.x, c.y)) painter_.fillRect(QRectF(c.x - half, c.y - half, size, size), fill);
        return;
    }
    const QRgb pixel = qRgb(color.r, color.g, color.b);
    const auto fill = [&](int x0, int x1, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(target_.bits + y * target_.stride);
            for (int x = x0; x < x1; ++x) row[x] = pixel;
        }
    };
    // Thousands of dots a redraw, written straight into the pixels. At a whole ratio every dot
    // covers the same device pixels about its centre's, so they are worked out once.
    const double whole = std::round(ratio_);
    if (ratio_ == whole && whole <= 8) {
        const int r = static_cast<int>(whole);
        const int lo = static_cast<int>(std::floor(-half * r - 0.5)) + 1;
        const int hi = static_cast<int>(std::floor(half * r - 0.5)) + 1;
        const int w = target_.width, h = target_.height;
        for (const CanvasPoint& c : centres) {
            if (!Near(c.x, c.y)) continue;
            const int x = c.x * r, y = c.y * r;
            fill(std::clamp(x + lo, 0, w), std::clamp(x + hi, 0, w), std::clamp(y + lo, 0, h),
                 std::clamp(y + hi, 0, h));
        }
        return;
    }
    for (const CanvasPoint& c : centres) {
        const auto [x0, x1] = DeviceSpan(c.x - half, c.x + half, ratio_, target_.width);
        const auto [y0, y1] = DeviceSpan(c.y - half, c.y + half, ratio_, target_.height);
        fill(x0, x1, y0, y1);
    }
}

void QtImageCanvas::FillPolygon(std::span<const CanvasPoint> points, Rgb color, std::uint8_t alpha)
{
    if (points.size() < 3) return;
    ForgetLines();
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    // Callers clip their outlines to the plot; points beyond reach are only held back from
    // the rasteriser's limits.
    for (const CanvasPoint& p : points)
        polygon.append(QPoint(static_cast<int>(std::clamp<double>(p.x, -kFar, kFar)),
                              static_cast<int>(std::clamp<double>(p.y, -kFar, kFar))));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColor(color.r, color.g, color.b, alpha));
    painter_.drawPolygon(polygon);
    painter_.setBrush(QColor(Qt::white));
    painter_.setPen(pen_);
}

} // namespace dewvane
