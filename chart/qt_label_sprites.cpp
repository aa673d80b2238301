#include "qt_label_sprites.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace dewvane {
namespace {

// The cache holds every label of a redraw of many thousand points (a cache smaller than one redraw
// would paint every label again at every redraw), within a bound on its memory.
constexpr std::size_t kMaxSpriteBytes = std::size_t{96} << 20;

std::size_t BytesOf(const PaintedSprite& sprite, std::size_t textSize)
{
    return static_cast<std::size_t>(sprite.image.sizeInBytes())
           + sprite.runs.capacity() * sizeof(PaintedSprite::Run)
           + sprite.partial.capacity() * sizeof(PaintedSprite::Partial) + textSize + 64;
}
constexpr int kMargin = 3; // chart pixels around the label's box, for glyphs reaching out of it

int RoundUp(int value, int step)
{
    return (value + step - 1) / step * step;
}

} // namespace

LabelSprites::LabelSprites(const QFont& font, double ratio, int period)
    : font_(font), ratio_(ratio), period_(period),
      step_(static_cast<std::int64_t>(ratio * period)), ascent_(QFontMetrics(font).ascent())
{
}

std::size_t LabelSprites::KeyHash::operator()(const KeyView& k) const
{
    const std::size_t phase = static_cast<std::size_t>(k.phaseX * kMaxSpritePeriod + k.phaseY);
    return std::hash<std::string_view>{}(k.text) ^ (phase * 0x9E3779B97F4A7C15ull);
}

const PaintedSprite& LabelSprites::Sprite(const std::string& text, int phaseX, int phaseY)
{
    if (auto it = sprites_.find(KeyView{text, phaseX, phaseY}); it != sprites_.end())
        return it->second;

    // Painted as the canvas's QPainter paints it, at a point of the same phase: the label's
    // top-left at chart (origin + phase), where the origin is whole periods from the image's
    // corner, on an image just large enough for the label's box and ink with a margin.
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(font_);
    const QRect ink = metrics.boundingRect(label); // relative to the baseline origin
    const int boxW = std::max(metrics.horizontalAdvance(label), ink.right() + 1);
    const int boxH = std::max(ascent_ + metrics.descent() + 1, ascent_ + ink.bottom() + 1);
    PaintedSprite sprite;
    for (int margin = kMargin;; margin *= 2) {
        const int ox = RoundUp(margin + std::max(0, -ink.left()), period_);
        const int oy = RoundUp(margin + std::max(0, -ascent_ - ink.top()), period_);
        const int chartW = ox + period_ - 1 + boxW + margin;
        const int chartH = oy + period_ - 1 + boxH + margin;
        QImage full(static_cast<int>(std::ceil(ratio_ * chartW)) + 1,
                    static_cast<int>(std::ceil(ratio_ * chartH)) + 1, QImage::Format_ARGB32_Premultiplied);
        full.setDevicePixelRatio(ratio_);
        full.fill(Qt::transparent);
        {
            QPainter painter(&full);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setBackground(QColor(Qt::white));
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setFont(font_);
            painter.setPen(QColor(Qt::black));
            painter.drawText(QPoint(ox + phaseX, oy + phaseY + ascent_), label);
        }
        // Offsets from the device point of the period's anchor, chart (ox, oy).
        sprite = CropPainted(full, static_cast<int>(ox / period_ * step_), static_cast<int>(oy / period_ * step_));
        // A glyph reaching the image's edge may have been cut: painted again with more room.
        const bool touches = sprite.width > 0 &&
                             (sprite.left + ox / period_ * step_ == 0 || sprite.top + oy / period_ * step_ == 0 ||
                              sprite.left + ox / period_ * step_ + sprite.width == full.width() ||
                              sprite.top + oy / period_ * step_ + sprite.height == full.height());
        if (!touches || margin > 64) break;
    }
    ++painted_;

    const std::size_t bytes = BytesOf(sprite, text.size());
    if (bytes_ + bytes > kMaxSpriteBytes) { // no reference outlives a Write
        sprites_.clear();
        bytes_ = 0;
    }
    bytes_ += bytes;
    return sprites_.emplace(Key{text, phaseX, phaseY}, std::move(sprite)).first->second;
}

DeviceBox LabelSprites::Write(const PixelTarget& target, int x, int y, const std::string& text)
{
    const std::int64_t periodsX = FloorDiv(x, period_), periodsY = FloorDiv(y, period_);
    const int phaseX = static_cast<int>(x - periodsX * period_);
    const int phaseY = static_cast<int>(y - periodsY * period_);
    return WritePainted(target, Sprite(text, phaseX, phaseY), periodsX * step_, periodsY * step_);
}

} // namespace dewvane
