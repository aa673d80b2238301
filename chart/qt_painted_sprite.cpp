/*
 * Turns one QPainter drawing on a transparent image into a sprite and writes it into image rows.
 * CropPainted finds the painted bounding box and copies it. It splits the copy into runs of opaque
 * pixels, copied as they are, and partial pixels, blended over the destination. WritePainted
 * places the sprite at an anchor, clips it to the target and writes runs, then partials.
 * SpritePeriodOf and FloorDiv give callers the period and the whole periods from which that anchor
 * is computed.
 */
#include "qt_painted_sprite.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dewvane {
namespace {

// Copies n pixels; sprites are rows of a few dozen, where a library call costs more than the copy.
[[gnu::always_inline]] inline void CopyPixels(QRgb* to, const QRgb* from, std::int64_t n)
{
#ifdef __SSE2__
    // With four or more pixels, blocks of four are moved with unaligned loads and stores. A
    // leftover tail is covered by one last block ending at n, so n = 6 copies 0..3 and then 2..5.
    // Fewer than four pixels, or no SSE2, take the plain loop.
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

constexpr QRgb kWhite = 0xffffffffu;

// Premultiplied source over the destination, for the few pixels neither clear nor opaque.
// White at coverage a (every channel a) over opaque white is opaque white again.
[[gnu::always_inline]] inline void Blend(QRgb s, QRgb& d)
{
    const int a = qAlpha(s);
    // Source channels are already multiplied by alpha, so only the destination is scaled by 255-a,
    // rounded. For example, white at a = 128 (channels 128) over 255 gives 128 + 127 = 255. The
    // result is written opaque whatever d's alpha was.
    const auto over = [a](int sc, int dc) { return sc + (dc * (255 - a) + 127) / 255; };
    d = qRgb(over(qRed(s), qRed(d)), over(qGreen(s), qGreen(d)), over(qBlue(s), qBlue(d)));
}

} // namespace

int SpritePeriodOf(double ratio)
{
    // Written as !(ratio > 0) so that NaN returns 0 along with zero and negative ratios. Otherwise
    // the result is the smallest p for which ratio·p is whole: 1.75 gives 4, which is 7 device
    // pixels.
    if (!(ratio > 0)) return 0;
    for (int p = 1; p <= kMaxSpritePeriod; ++p) {
        const double steps = ratio * p;
        if (steps == std::floor(steps)) return p;
    }
    return 0;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // Division truncates toward zero, so when the remainder is nonzero and the signs differ the
    // quotient is lowered by one: -3/2 gives -1, then -2. b must not be 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

PaintedSprite CropPainted(const QImage& full, int anchorX, int anchorY)
{
    const int fullW = full.width(), fullH = full.height();
    // These are sentinels: right stays -1 when no row has a non-transparent pixel, and the
    // function then returns an empty sprite of width 0.
    int left = fullW, right = -1, top = fullH, bottom = -1;
    for (int y = 0; y < fullH; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(full.constScanLine(y));
        int first = 0;
        while (first < fullW && qAlpha(row[first]) == 0) ++first;
        if (first == fullW) continue;
        // The backward scan cannot pass the row's start, since first already found a
        // non-transparent pixel in this row.
        int last = fullW - 1;
        while (qAlpha(row[last]) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    PaintedSprite sprite;
    if (right < 0) return sprite;
    sprite.image = full.copy(left, top, right - left + 1, bottom - top + 1);
    sprite.image.setDevicePixelRatio(1);
    sprite.left = left - anchorX;
    sprite.top = top - anchorY;
    sprite.width = sprite.image.width();
    sprite.height = sprite.image.height();
    const int width = sprite.width;
    for (int y = 0; y < sprite.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(sprite.image.constScanLine(y));
        for (int x = 0; x < width;) {
            const int a = qAlpha(row[x]);
            if (a != 255) {
                if (a != 0) {
                    const QRgb p = row[x];
                    // whiteStays holds for premultiplied white at its own coverage, that is, every
                    // channel equal to alpha.
                    sprite.partial.push_back(
                        {y, x, p, qRed(p) == a && qGreen(p) == a && qBlue(p) == a});
                }
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < width && qAlpha(row[end]) == 255) ++end;
            sprite.runs.push_back({y, x, end - x});
            x = end;
        }
    }
    // Labels on their opaque background at whole ratios: every pixel of the box opaque.
    sprite.solid = sprite.partial.empty() &&
                   sprite.runs.size() == static_cast<std::size_t>(sprite.height) &&
                   std::all_of(sprite.runs.begin(), sprite.runs.end(), [&](const PaintedSprite::Run& run) {
                       return run.x == 0 && run.count == sprite.width;
                   });
    return sprite;
}

DeviceBox WritePainted(const PixelTarget& target, const PaintedSprite& sprite,
                       std::int64_t anchorX, std::int64_t anchorY)
{
    // A sprite with nothing painted writes nothing and returns an empty box.
    if (sprite.width == 0) return {};
    const std::int64_t left = anchorX + sprite.left;
    const std::int64_t top = anchorY + sprite.top;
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

    // This path needs no clipping per run; solid sprites are copied whole rows at a time, stepping
    // both strides.
    if (x0 == left && y0 == top && x1 == left + sprite.width && y1 == top + sprite.height) {
        // Wholly inside the image, as nearly every sprite is.
        if (sprite.solid) {
            const auto* from = reinterpret_cast<const unsigned char*>(in(0, 0));
            auto* to = reinterpret_cast<unsigned char*>(out(0, 0));
            for (int row = 0; row < sprite.height; ++row, from += srcStride, to += target.stride)
                CopyPixels(reinterpret_cast<QRgb*>(to), reinterpret_cast<const QRgb*>(from), sprite.width);
            return written;
        }
        for (const PaintedSprite::Run& run : sprite.runs)
            CopyPixels(out(run.row, run.x), in(run.row, run.x), run.count);
        for (const PaintedSprite::Partial& p : sprite.partial) {
            QRgb& d = *out(p.row, p.x);
            // Over a white destination such a pixel blends back to white, so the write is skipped.
            if (!(p.whiteStays && d == kWhite)) Blend(p.pixel, d);
        }
        return written;
    }
    // Sprite coordinates of the visible part.
    const std::int64_t sx0 = x0 - left, sx1 = x1 - left, sy0 = y0 - top, sy1 = y1 - top;
    // Runs and partials are tested against the visible rectangle in sprite coordinates; out still
    // adds top and left, so from and to index the sprite's own columns.
    for (const PaintedSprite::Run& run : sprite.runs) {
        if (run.row < sy0 || run.row >= sy1) continue;
        const std::int64_t from = std::max<std::int64_t>(run.x, sx0);
        const std::int64_t to = std::min<std::int64_t>(run.x + run.count, sx1);
        if (from < to) CopyPixels(out(run.row, from), in(run.row, from), to - from);
    }
    for (const PaintedSprite::Partial& p : sprite.partial) {
        if (p.x >= sx0 && p.x < sx1 && p.row >= sy0 && p.row < sy1) {
            QRgb& d = *out(p.row, p.x);
            if (!(p.whiteStays && d == kWhite)) Blend(p.pixel, d);
        }
    }
    return written;
}

} // namespace dewvane
