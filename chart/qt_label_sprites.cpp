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
#include <vector>

namespace dewvane {
namespace {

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

LabelSprites::LabelSprites(const QFont& font, double ratio, int period, std::size_t maxBytes)
    : font_(font), ratio_(ratio), period_(period),
      step_(static_cast<std::int64_t>(ratio * period)), ascent_(QFontMetrics(font).ascent()),
      maxBytes_(maxBytes)
{
}

void LabelSprites::MakeRoom(std::size_t bytes)
{
    if (bytes_ + bytes <= maxBytes_) return;
    // The least recently written go until a quarter of the memory is free, so that a cache
    // just too small for a redraw does not let one go at every label.
    std::vector<decltype(sprites_)::iterator> byUse;
    byUse.reserve(sprites_.size());
    for (auto it = sprites_.begin(); it != sprites_.end(); ++it) byUse.push_back(it);
    std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
        return a->second.lastUse < b->second.lastUse;
    });
    for (const auto& it : byUse) {
        if (bytes_ + bytes <= maxBytes_ / 4 * 3) break;
        bytes_ -= it->second.bytes;
        sprites_.erase(it);
    }
}

std::size_t LabelSprites::KeyHash::operator()(const KeyView& k) const
{
    const std::size_t phase = static_cast<std::size_t>(k.phaseX * kMaxSpritePeriod + k.phaseY);
    return std::hash<std::string_view>{}(k.text) ^ (phase * 0x9E3779B97F4A7C15ull);
}

const PaintedSprite& LabelSprites::Sprite(const std::string& text, int phaseX, int phaseY)
{
    ++clock_;
    if (auto it = sprites_.find(KeyView{text, phaseX, phaseY}); it != sprites_.end()) {
        it->second.lastUse = clock_;
        return it->second.sprite;
    }

    // Painted as the canvas's QPainter paints it, at a point of the same phase: the label's
    // top-left at chart (origin + phase), where the origin is whole periods from the image's
    // corner, on an image just large enough for the label's box and ink with a margin.
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(font_);
    const QRect ink = metrics.boundingRect(label); // relative to the baseline origin
    const int boxW = std::max(metrics.horizontalAdvance(label), ink.right() + 1);
    const int boxH = std::max(ascent_ + metrics.descent() + 1, ascent_ + ink.bottom() + 1);
    // At a ratio that is not a sum of halves, quarters ... down to 1/256, ratio·x rounds
    // differently at different x and QPainter's edge pixels with it: such labels are painted at
    // the one origin they have always been painted at, four periods in.
    const bool exactSteps = ratio_ * 256 == std::floor(ratio_ * 256);
    PaintedSprite sprite;
    for (int margin = kMargin;; margin *= 2) {
        const int ox = exactSteps ? RoundUp(margin + std::max(0, -ink.left()), period_)
                                  : RoundUp(RoundUp(kMargin, period_) + std::max(0, -ink.left()) + 4 * period_, period_);
        const int oy = exactSteps ? RoundUp(margin + std::max(0, -ascent_ - ink.top()), period_)
                                  : RoundUp(RoundUp(kMargin, period_) + std::max(0, -ascent_ - ink.top()) + 4 * period_, period_);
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
    MakeRoom(bytes); // no reference outlives a Write
    bytes_ += bytes;
    return sprites_.emplace(Key{text, phaseX, phaseY}, Kept{.sprite = std::move(sprite), .bytes = bytes, .lastUse = clock_})
        .first->second.sprite;
}

DeviceBox LabelSprites::Write(const PixelTarget& target, int x, int y, const std::string& text)
{
    const std::int64_t periodsX = FloorDiv(x, period_), periodsY = FloorDiv(y, period_);
    const int phaseX = static_cast<int>(x - periodsX * period_);
    const int phaseY = static_cast<int>(y - periodsY * period_);
    return WritePainted(target, Sprite(text, phaseX, phaseY), periodsX * step_, periodsY * step_);
}

} // namespace dewvane
