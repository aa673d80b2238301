/*
 * Draws marker circles by copying cached sprites rather than calling QPainter again. Write splits
 * the box's top-left corner into whole periods and a phase. Sprite then finds or paints the circle
 * for that size, colour, pen width and phase. WritePainted places it at the period's device
 * anchor. The map is emptied when it reaches its limit.
 */
#include "qt_marker_sprites.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <cmath>

namespace dewvane {
namespace {

// Boxes and pens up to these sizes are kept; markers are a few pixels across.
constexpr int kMaxBox = 64;
constexpr int kMaxPen = 8;
constexpr std::size_t kMaxSprites = 1024;

} // namespace

// step_ is whole because the period makes ratio·period whole: ratio 1.5 with period 2 gives 3
// device pixels per period.
MarkerSprites::MarkerSprites(double ratio, int period)
    : ratio_(ratio), period_(period), step_(static_cast<std::int64_t>(ratio * period))
{
}

const PaintedSprite& MarkerSprites::Sprite(int width, int height, QRgb pen, int penWidth,
                                           int phaseX, int phaseY)
{
    // The pen's alpha is dropped because the circle is painted opaque from its RGB. Each field
    // fits its byte: width and height stay within kMaxBox, and phaseX·16+phaseY stays under 256
    // since each phase is below the period of at most 16.
    const std::uint64_t key = (static_cast<std::uint64_t>(pen & 0xffffffu) << 32) |
                              (static_cast<std::uint64_t>(width) << 24) |
                              (static_cast<std::uint64_t>(height) << 16) |
                              (static_cast<std::uint64_t>(penWidth) << 8) |
                              static_cast<std::uint64_t>(phaseX * kMaxSpritePeriod + phaseY);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    if (sprites_.size() >= kMaxSprites) sprites_.clear(); // no reference outlives a Write

    // Painted as the canvas's QPainter paints it, at a point of the same phase, with room for
    // the pen around the box.
    const int margin = ((kMaxPen + 4 + period_ - 1) / period_) * period_;
    // The margin is kMaxPen+4 rounded up to whole periods, for example 12 for period 4 and 15 for
    // period 5. The origin's device position ox/period·step is therefore a whole pixel.
    const int ox = margin, oy = margin; // whole periods
    QImage full(static_cast<int>(std::ceil(ratio_ * (width + 2 * margin + period_))),
                static_cast<int>(std::ceil(ratio_ * (height + 2 * margin + period_))),
                QImage::Format_ARGB32_Premultiplied);
    full.setDevicePixelRatio(ratio_);
    full.fill(Qt::transparent);
    {
        QPainter painter(&full);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBackground(QColor(Qt::white));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setPen(QPen(QColor(qRed(pen), qGreen(pen), qBlue(pen)), penWidth, Qt::SolidLine,
                            Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(QColor(Qt::white));
        const QPoint corner(ox + phaseX, oy + phaseY);
        // This is the same inclusive rectangle QtPaintCanvas::Ellipse builds from exclusive
        // corners.
        painter.drawEllipse(QRect(corner, corner + QPoint(width - 1, height - 1)));
    }
    return sprites_
        .emplace(key, CropPainted(full, static_cast<int>(ox / period_ * step_),
                                  static_cast<int>(oy / period_ * step_)))
        .first->second;
}

std::optional<DeviceBox> MarkerSprites::Write(const PixelTarget& target, int x1, int y1, int x2,
                                              int y2, QRgb pen, int penWidth)
{
    const std::int64_t width = static_cast<std::int64_t>(x2) - x1;
    const std::int64_t height = static_cast<std::int64_t>(y2) - y1;
    if (width < 1 || height < 1 || width > kMaxBox || height > kMaxBox || penWidth < 1 ||
        penWidth > kMaxPen)
        return std::nullopt;
    // FloorDiv keeps the phase within 0..period-1 for negative corners too: x1 = -3 with period 2
    // gives -2 periods and phase 1, anchored at -2·step.
    const std::int64_t periodsX = FloorDiv(x1, period_), periodsY = FloorDiv(y1, period_);
    const int phaseX = static_cast<int>(x1 - periodsX * period_);
    const int phaseY = static_cast<int>(y1 - periodsY * period_);
    const PaintedSprite& sprite = Sprite(static_cast<int>(width), static_cast<int>(height), pen,
                                         penWidth, phaseX, phaseY);
    return WritePainted(target, sprite, periodsX * step_, periodsY * step_);
}

} // namespace dewvane
