#include "qt_label_sprites.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace dewvane {
namespace {

constexpr std::size_t kMaxSprites = 4096;
constexpr int kMargin = 3; // chart pixels around the label's box, for glyphs reaching out of it

} // namespace

LabelSprites* LabelSprites::For(const QFont& font, double ratio)
{
    const int period = SpritePeriodOf(ratio);
    if (period == 0) return nullptr;
    // One cache per thread: painting on images may happen off the GUI thread, and a look-up
    // then needs no lock.
    thread_local std::map<std::pair<std::string, double>, std::unique_ptr<LabelSprites>> all;
    auto& slot = all[{font.key().toStdString(), ratio}];
    if (!slot) slot.reset(new LabelSprites(font, ratio, period));
    return slot.get();
}

LabelSprites::LabelSprites(const QFont& font, double ratio, int period)
    : font_(font), ratio_(ratio), period_(period),
      step_(static_cast<std::int64_t>(ratio * period)), ascent_(QFontMetrics(font).ascent())
{
}

const PaintedSprite& LabelSprites::Sprite(const std::string& text, int phaseX, int phaseY)
{
    // A redraw writes the same few hundred labels again: the front table, an open-addressing
    // table keyed by a cheap hash of the text and phase, finds them without building a key.
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ static_cast<std::uint64_t>(phaseX * kMaxSpritePeriod + phaseY)) * 1099511628211ull;
    hash ^= hash >> 29;
    const std::size_t mask = front_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const FrontSlot& slot = front_[i];
        if (!slot.entry) break;
        if (slot.hash != hash) continue;
        const std::string& key = slot.entry->first; // text, '\0', phase x, phase y
        if (key.size() == text.size() + 3 && key.compare(0, text.size(), text) == 0 &&
            key[text.size() + 1] == static_cast<char>(phaseX) &&
            key[text.size() + 2] == static_cast<char>(phaseY))
            return slot.entry->second;
    }
    const auto& entry = Find(text, phaseX, phaseY);
    if (frontUsed_ >= front_.size() / 2) {
        front_.fill(FrontSlot{});
        frontUsed_ = 0;
    }
    std::size_t i = hash & mask;
    while (front_[i].entry) i = (i + 1) & mask;
    front_[i] = FrontSlot{hash, &entry};
    ++frontUsed_;
    return entry.second;
}

const std::pair<const std::string, PaintedSprite>& LabelSprites::Find(const std::string& text,
                                                                     int phaseX, int phaseY)
{
    key_.assign(text);
    key_.push_back('\0');
    key_.push_back(static_cast<char>(phaseX));
    key_.push_back(static_cast<char>(phaseY));
    if (auto it = sprites_.find(key_); it != sprites_.end()) return *it;
    if (sprites_.size() >= kMaxSprites) {
        sprites_.clear();
        front_.fill(FrontSlot{});
        frontUsed_ = 0;
    }

    // Painted as the canvas's QPainter paints it, at a point of the same phase: the label's
    // top-left at chart (origin + phase), its box and margins inside the image.
    const QString label = QString::fromStdString(text);
    const QFontMetrics metrics(font_);
    const QRect ink = metrics.boundingRect(label); // relative to the baseline origin
    const int margin = ((kMargin + period_ - 1) / period_) * period_;
    const int originX = margin - std::min(0, ink.left()) + period_ * 4;
    const int originY = margin + std::max(0, -ascent_ - ink.top()) + period_ * 4;
    const int chartW = originX + std::max(metrics.horizontalAdvance(label), ink.right() + 1) + 2 * margin;
    const int chartH = originY + std::max(ascent_ + metrics.descent() + 1, ascent_ + ink.bottom() + 1) + 2 * margin;
    const int ox = ((originX + period_ - 1) / period_) * period_; // whole periods
    const int oy = ((originY + period_ - 1) / period_) * period_;

    QImage full(static_cast<int>(std::ceil(ratio_ * (chartW + period_))),
                static_cast<int>(std::ceil(ratio_ * (chartH + period_))),
                QImage::Format_ARGB32_Premultiplied);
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
    PaintedSprite sprite = CropPainted(full, static_cast<int>(ox / period_ * step_),
                                       static_cast<int>(oy / period_ * step_));
    return *sprites_.emplace(key_, std::move(sprite)).first;
}

DeviceBox LabelSprites::Write(const PixelTarget& target, int x, int y, const std::string& text)
{
    const std::int64_t periodsX = FloorDiv(x, period_), periodsY = FloorDiv(y, period_);
    const int phaseX = static_cast<int>(x - periodsX * period_);
    const int phaseY = static_cast<int>(y - periodsY * period_);
    return WritePainted(target, Sprite(text, phaseX, phaseY), periodsX * step_, periodsY * step_);
}

} // namespace dewvane
