#include "qt_label_sprites.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dewvane {
namespace {

constexpr int kMaxPeriod = 16;
constexpr std::size_t kMaxSprites = 4096;
constexpr int kMargin = 3; // chart pixels around the label's box, for glyphs reaching out of it

int PeriodOf(double ratio)
{
    for (int p = 1; p <= kMaxPeriod; ++p) {
        const double steps = ratio * p;
        if (steps == std::floor(steps)) return p;
    }
    return 0;
}

// Copies n pixels; labels are rows of a few dozen, where a library call costs more than the copy.
[[gnu::always_inline]] inline void CopyPixels(QRgb* to, const QRgb* from, std::int64_t n)
{
#ifdef __SSE2__
    if (n >= 4) {
        std::int64_t i = 0;
        for (; i + 4 <= n; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        }
        if (i < n) { // the last four again, overlapping what is already copied
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 4),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 4)));
        }
        return;
    }
#endif
    for (std::int64_t i = 0; i < n; ++i) to[i] = from[i];
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

LabelSprites* LabelSprites::For(const QFont& font, double ratio)
{
    const int period = PeriodOf(ratio);
    if (period == 0 || !(ratio > 0)) return nullptr;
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

const LabelSprite& LabelSprites::Sprite(const std::string& text, int phaseX, int phaseY)
{
    // A redraw writes the same few hundred labels again: the front table, an open-addressing
    // table keyed by a cheap hash of the text and phase, finds them without building a key.
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ static_cast<std::uint64_t>(phaseX * kMaxPeriod + phaseY)) * 1099511628211ull;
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

const std::pair<const std::string, LabelSprite>& LabelSprites::Find(const std::string& text,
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
    LabelSprite sprite;
    if (right >= 0) {
        sprite.image = full.copy(left, top, right - left + 1, bottom - top + 1);
        sprite.image.setDevicePixelRatio(1);
        // Offsets from the device point of the period's anchor, chart (ox, oy).
        sprite.left = left - static_cast<int>(ox / period_ * step_);
        sprite.top = top - static_cast<int>(oy / period_ * step_);
        sprite.width = sprite.image.width();
        sprite.height = sprite.image.height();
        for (int y = 0; y < sprite.image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(sprite.image.constScanLine(y));
            for (int x = 0; x < sprite.image.width();) {
                const int a = qAlpha(row[x]);
                if (a != 255) {
                    if (a != 0) sprite.partial.push_back({y, x, row[x]});
                    ++x;
                    continue;
                }
                int end = x + 1;
                while (end < sprite.image.width() && qAlpha(row[end]) == 255) ++end;
                sprite.runs.push_back({y, x, end - x});
                x = end;
            }
        }
        // Labels on their opaque background at whole ratios: every pixel of the box opaque.
        sprite.solid = sprite.partial.empty() && sprite.runs.size() == static_cast<std::size_t>(sprite.height) &&
                       std::all_of(sprite.runs.begin(), sprite.runs.end(), [&](const LabelSprite::Run& run) {
                           return run.x == 0 && run.count == sprite.width;
                       });
    }
    return *sprites_.emplace(key_, std::move(sprite)).first;
}

DeviceBox LabelSprites::Write(const PixelTarget& target, int x, int y, const std::string& text)
{
    const std::int64_t periodsX = FloorDiv(x, period_), periodsY = FloorDiv(y, period_);
    const int phaseX = static_cast<int>(x - periodsX * period_);
    const int phaseY = static_cast<int>(y - periodsY * period_);
    const LabelSprite& sprite = Sprite(text, phaseX, phaseY);
    if (sprite.width == 0) return {};

    const std::int64_t left = periodsX * step_ + sprite.left;
    const std::int64_t top = periodsY * step_ + sprite.top;
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 = std::min<std::int64_t>(left + sprite.width, target.width);
    const std::int64_t y1 = std::min<std::int64_t>(top + sprite.height, target.height);
    if (x0 >= x1 || y0 >= y1) return {};
    const DeviceBox written{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                            static_cast<int>(y1)};
    const uchar* srcBits = sprite.image.constBits();
    const qsizetype srcStride = sprite.image.bytesPerLine();
    const auto out = [&](std::int64_t row, std::int64_t col) {
        return reinterpret_cast<QRgb*>(target.bits + (top + row) * target.stride) + left + col;
    };
    const auto in = [&](std::int64_t row, std::int64_t col) {
        return reinterpret_cast<const QRgb*>(srcBits + row * srcStride) + col;
    };
    // Premultiplied source over the destination, for the few pixels neither clear nor opaque.
    const auto blend = [](QRgb s, QRgb& d) {
        const int a = qAlpha(s);
        const auto over = [a](int sc, int dc) { return sc + (dc * (255 - a) + 127) / 255; };
        d = qRgb(over(qRed(s), qRed(d)), over(qGreen(s), qGreen(d)), over(qBlue(s), qBlue(d)));
    };

    if (x0 == left && y0 == top && x1 == left + sprite.width && y1 == top + sprite.height) {
        // Wholly inside the image, as nearly every label is.
        if (sprite.solid) {
            const auto* from = reinterpret_cast<const unsigned char*>(in(0, 0));
            auto* to = reinterpret_cast<unsigned char*>(out(0, 0));
            for (int row = 0; row < sprite.height; ++row, from += srcStride, to += target.stride)
                CopyPixels(reinterpret_cast<QRgb*>(to), reinterpret_cast<const QRgb*>(from), sprite.width);
            return written;
        }
        for (const LabelSprite::Run& run : sprite.runs) CopyPixels(out(run.row, run.x), in(run.row, run.x), run.count);
        for (const LabelSprite::Partial& p : sprite.partial) blend(p.pixel, *out(p.row, p.x));
        return written;
    }
    // Sprite coordinates of the visible part.
    const std::int64_t sx0 = x0 - left, sx1 = x1 - left, sy0 = y0 - top, sy1 = y1 - top;
    for (const LabelSprite::Run& run : sprite.runs) {
        if (run.row < sy0 || run.row >= sy1) continue;
        const std::int64_t from = std::max<std::int64_t>(run.x, sx0);
        const std::int64_t to = std::min<std::int64_t>(run.x + run.count, sx1);
        if (from < to) CopyPixels(out(run.row, from), in(run.row, from), to - from);
    }
    for (const LabelSprite::Partial& p : sprite.partial) {
        if (p.x >= sx0 && p.x < sx1 && p.row >= sy0 && p.row < sy1) blend(p.pixel, *out(p.row, p.x));
    }
    return written;
}

} // namespace dewvane
