#include "qt_pixel_lines.h"

#include <algorithm>
#include <cmath>

// Long runs are written four pixels at a time with SSE2, which every x86-64 processor has.
#include <emmintrin.h>

#include "qt_ratio_rows.h"

namespace dewvane {
namespace {

using ratio_rows::Band;
using ratio_rows::RowRange;
using ratio_rows::RowSpans;
using ratio_rows::Span;

QRgb* Row(const PixelTarget& target, std::int64_t y)
{
    return reinterpret_cast<QRgb*>(target.bits + y * target.stride);
}

// count >= 4 pixels from out on: four at a time, the last four overlapping those before.
void FillPixels(QRgb* out, std::int64_t count, QRgb pixel)
{
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (std::int64_t i = 0; i < count - 4; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 4), four);
}

// count pixels from out on, any count.
[[gnu::always_inline]] inline void FillRow(QRgb* out, std::int64_t count, QRgb pixel)
{
    if (count >= 4) {
        FillPixels(out, count, pixel);
    } else {
        for (std::int64_t n = 0; n < count; ++n) out[n] = pixel;
    }
}

// count pixels from at on, `step` bytes apart (down or up a column).
[[gnu::always_inline]] inline unsigned char* FillColumn(unsigned char* at, std::int64_t count,
                                                        std::int64_t step, QRgb pixel)
{
    for (; count > 0; --count, at += step) *reinterpret_cast<QRgb*>(at) = pixel;
    return at;
}

// count steps of a slanted step line from at on: e is the step remainder less its denominator
// den, and a step whose remainder reaches den also moves along the minor axis.
[[gnu::always_inline]] inline void WalkSteps(unsigned char* at, std::int64_t count, std::int64_t e,
                                             std::int64_t twoMinor, std::int64_t den,
                                             std::int64_t majorStep, std::int64_t diagonalStep,
                                             QRgb pixel)
{
    for (; count > 0; --count) {
        *reinterpret_cast<QRgb*>(at) = pixel;
        e += twoMinor;
        const bool carry = e >= 0;
        e = carry ? e - den : e;
        at += carry ? diagonalStep : majorStep;
    }
}

// Short spans, the most of a steep line's rows, are written by two overlapping stores of two or
// four pixels each without a loop.
[[gnu::always_inline]] inline void WriteSpan(QRgb* row, Span span, QRgb pixel)
{
    const std::int32_t count = span.to - span.from + 1;
    if (count <= 0) return;
    QRgb* out = row + span.from;
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    if (count < 4) {
        if (count == 1) {
            out[0] = pixel;
            return;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), four);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + count - 2), four);
    } else if (count <= 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + count - 4), four);
    } else {
        FillPixels(out, count, pixel);
    }
}

// ceil(a / b) for a >= 0, b > 0.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}

// Lines of fewer steps than this (and so no more than this many steps across) take 64-bit
// arithmetic.
constexpr std::int64_t kExactSteps = std::int64_t{1} << 30;

DeviceBox Within(const PixelTarget& target, const DeviceBox& clip)
{
    return {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width),
            std::min(clip.y1, target.height)};
}

// Rows row0..row1 of a ratio line, each from both bands and the box.
void WriteFullRows(const PixelTarget& target, const RowSpans& spans, std::int64_t row0,
                   std::int64_t row1, QRgb pixel)
{
    const std::int64_t stride = target.stride;
    unsigned char* line = target.bits + row0 * stride;
    for (std::int64_t row = row0; row <= row1; row += 2, line += 2 * stride) {
        Span two[2];
        spans.TwoRows(static_cast<double>(row) + 0.5, two);
        WriteSpan(reinterpret_cast<QRgb*>(line), two[0], pixel);
        if (row == row1) break;
        WriteSpan(reinterpret_cast<QRgb*>(line + stride), two[1], pixel);
    }
}

void WriteMiddleRows(const PixelTarget& target, const Band& across, RowRange rows, QRgb pixel,
                     RatioLinePath path)
{
    const bool avx = path == RatioLinePath::Fastest && ratio_rows::HasAvx();
    const std::int64_t stride = target.stride;
    unsigned char* line = target.bits + rows.first * stride;
    // A block of rows is worked out first and then written, so that the arithmetic of one row
    // does not wait on the writes of another.
    constexpr std::int64_t kBlockRows = 32;
    Span spans[kBlockRows];
    for (std::int64_t first = rows.first; first <= rows.last; first += kBlockRows) {
        const std::int64_t count = std::min(kBlockRows, rows.last - first + 1);
        // Whole groups of rows are worked out; those past the last are not written.
        const std::int64_t worked = (count + 3) & ~std::int64_t{3};
        ratio_rows::MiddleSpans(across, first, worked, spans, avx);
        for (std::int64_t i = 0; i < count; ++i, line += stride)
            WriteSpan(reinterpret_cast<QRgb*>(line), spans[i], pixel);
    }
}

} // namespace

void WriteStepLine(const PixelTarget& target, const DeviceBox& clipBox, int x0, int y0, int x1,
                   int y1, QRgb pixel)
{
    const DeviceBox box = Within(target, clipBox);
    if (box.Empty()) return;
    const std::int64_t dx = static_cast<std::int64_t>(x1) - x0;
    const std::int64_t dy = static_cast<std::int64_t>(y1) - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool shallow = adx >= ady;
    const std::int64_t steps = shallow ? adx : ady; // pixels 0..steps-1
    const std::int64_t minor = shallow ? ady : adx;
    if (steps == 0) return;

    // Both end points inside the box, as for nearly every line: so is every step between them,
    // and the walk starts at the first point without clipping.
    if (x0 >= box.x0 && x0 < box.x1 && x1 >= box.x0 && x1 < box.x1 && y0 >= box.y0 &&
        y0 < box.y1 && y1 >= box.y0 && y1 < box.y1) {
        const std::int64_t stride = target.stride;
        const std::int64_t pixelBytes = sizeof(QRgb);
        unsigned char* at = target.bits + y0 * stride + x0 * pixelBytes;
        if (minor == 0 && shallow) {
            FillRow(reinterpret_cast<QRgb*>(at) - (sx < 0 ? steps - 1 : 0), steps, pixel);
            return;
        }
        const std::int64_t majorStep = shallow ? sx * pixelBytes : sy * stride;
        if (minor == 0) { // vertical
            FillColumn(at, steps, majorStep, pixel);
            return;
        }
        const std::int64_t minorStep = shallow ? sy * stride : sx * pixelBytes;
        const std::int64_t diagonalStep = majorStep + minorStep;
        const std::int64_t den = 2 * steps, twoMinor = 2 * minor;
        if (steps >= 3 * minor) {
            // Runs of three steps or more: the steps at minor offset k are i(k) .. i(k+1)-1,
            // with i(0) = 0 and i(k) = ceil((2k - 1) steps / (2 minor)), each run written
            // without a test per pixel.
            const std::int64_t wholes = den / twoMinor, parts = den % twoMinor;
            std::int64_t next = (steps + twoMinor - 1) / twoMinor; // i(1)
            std::int64_t part = (steps + twoMinor - 1) % twoMinor;
            std::int64_t start = 0;
            for (std::int64_t k = 0; k <= minor; ++k) {
                const std::int64_t end = k == minor ? steps : next;
                const std::int64_t count = end - start;
                if (shallow) {
                    FillRow(reinterpret_cast<QRgb*>(at) - (sx < 0 ? count - 1 : 0), count, pixel);
                    at += count * majorStep;
                } else {
                    at = FillColumn(at, count, majorStep, pixel);
                }
                at += minorStep;
                start = end;
                next += wholes;
                part += parts;
                if (part >= twoMinor) {
                    part -= twoMinor;
                    ++next;
                }
            }
            return;
        }
        // At the first point the remainder is `steps`.
        WalkSteps(at, steps, steps - den, twoMinor, den, majorStep, diagonalStep, pixel);
        return;
    }

    // Steps whose major coordinate lies inside the box.
    const std::int64_t major0 = shallow ? x0 : y0;
    const std::int64_t majorLo = shallow ? box.x0 : box.y0;
    const std::int64_t majorHi = shallow ? box.x1 : box.y1; // exclusive
    const int majorSign = shallow ? sx : sy;
    std::int64_t first = majorSign > 0 ? majorLo - major0 : major0 - (majorHi - 1);
    std::int64_t last = majorSign > 0 ? majorHi - 1 - major0 : major0 - majorLo;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, steps - 1);
    if (first > last) return;

    const std::int64_t minor0 = shallow ? y0 : x0;
    const std::int64_t minorLo = shallow ? box.y0 : box.x0;
    const std::int64_t minorHi = shallow ? box.y1 : box.x1; // exclusive
    const int minorSign = shallow ? sy : sx;
    const std::int64_t major = major0 + majorSign * first;

    // Horizontal and vertical lines: one run of pixels.
    if (minor == 0) {
        if (minor0 < minorLo || minor0 >= minorHi) return;
        const std::int64_t from = majorSign > 0 ? major : major - (last - first);
        const std::int64_t count = last - first + 1;
        if (shallow) {
            FillRow(Row(target, minor0) + from, count, pixel);
        } else {
            FillColumn(target.bits + from * target.stride + minor0 * sizeof(QRgb), count,
                       target.stride, pixel);
        }
        return;
    }

    // Minor offset at step i: k(i) = floor((2 i minor + steps) / (2 steps)).
    const std::int64_t den = 2 * steps;
    const std::int64_t pixelBytes = sizeof(QRgb);
    const std::int64_t majorStep = shallow ? majorSign * pixelBytes : majorSign * target.stride;
    const std::int64_t minorStep = shallow ? minorSign * target.stride : minorSign * pixelBytes;
    const std::int64_t twoMinor = 2 * minor;
    if (steps < kExactSteps) {
        // The offsets that keep the minor coordinate inside the box, kA..kB, and the steps that
        // take them; the run between needs no test per step. All products stay below 2^62.
        const std::int64_t kA = minorSign > 0 ? minorLo - minor0 : minor0 - (minorHi - 1);
        const std::int64_t kB = minorSign > 0 ? minorHi - 1 - minor0 : minor0 - minorLo;
        if (kB < 0 || kA > minor) return;
        if (kA > 0) first = std::max(first, CeilDiv(steps * (2 * kA - 1), twoMinor));
        if (kB < minor) last = std::min(last, CeilDiv(steps * (2 * kB + 1), twoMinor) - 1);
        if (first > last) return;
        const std::int64_t num = twoMinor * first + steps;
        const std::int64_t q = num / den;
        const std::int64_t m = minor0 + minorSign * q;
        const std::int64_t at = major0 + majorSign * first;
        const std::int64_t offset = shallow ? m * target.stride + at * pixelBytes
                                            : at * target.stride + m * pixelBytes;
        WalkSteps(target.bits + offset, last - first + 1, num % den - den, twoMinor, den,
                  majorStep, majorStep + minorStep, pixel);
        return;
    }

    // Far end points: quotient and remainder carried from the first visible step on, a pixel
    // written only while the minor coordinate lies inside the box (the major one always does).
    const __int128 num = static_cast<__int128>(2) * first * minor + steps;
    const std::int64_t q = static_cast<std::int64_t>(num / den);
    std::int64_t r = static_cast<std::int64_t>(num % den);
    std::int64_t m = minor0 + minorSign * q;
    std::int64_t offset = shallow ? m * target.stride + major * pixelBytes
                                  : major * target.stride + m * pixelBytes;
    const std::uint64_t minorSize = static_cast<std::uint64_t>(minorHi - minorLo);
    for (std::int64_t i = first; i <= last; ++i) {
        if (static_cast<std::uint64_t>(m - minorLo) < minorSize) {
            *reinterpret_cast<QRgb*>(target.bits + offset) = pixel;
        } else if ((minorSign > 0) == (m >= minorHi)) {
            break; // left the box for good along the minor axis
        }
        offset += majorStep;
        r += twoMinor;
        if (r >= den) {
            r -= den;
            m += minorSign;
            offset += minorStep;
        }
    }
}

void WriteRatioLine(const PixelTarget& target, const DeviceBox& clipBox, double ratio, int x0,
                    int y0, int x1, int y1, QRgb pixel, RatioLinePath path)
{
    const DeviceBox box = Within(target, clipBox);
    if (box.Empty() || (x0 == x1 && y0 == y1)) return;
    const double half = ratio / 2;

    // Horizontal and vertical lines: a rectangle of whole pixels.
    if (x0 == x1 || y0 == y1) {
        const double xa = ratio * std::min(x0, x1) - (x0 == x1 ? half : 0);
        const double xb = ratio * std::max(x0, x1) + (x0 == x1 ? half : 0);
        const double ya = ratio * std::min(y0, y1) - (y0 == y1 ? half : 0);
        const double yb = ratio * std::max(y0, y1) + (y0 == y1 ? half : 0);
        const double left = std::max<double>(std::floor(xa - 0.5) + 1, box.x0);
        const double right = std::min<double>(std::floor(xb - 0.5), box.x1 - 1);
        const double top = std::max<double>(std::floor(ya - 0.5) + 1, box.y0);
        const double bottom = std::min<double>(std::floor(yb - 0.5), box.y1 - 1);
        if (left > right || top > bottom) return;
        const Span span{static_cast<std::int32_t>(left), static_cast<std::int32_t>(right)};
        for (auto row = static_cast<std::int64_t>(top); row <= static_cast<std::int64_t>(bottom); ++row)
            WriteSpan(Row(target, row), span, pixel);
        return;
    }

    const double p0x = ratio * x0, p0y = ratio * y0;
    const double dx = ratio * x1 - p0x, dy = ratio * y1 - p0y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length; // along the line
    const double nx = -uy, ny = ux;                  // across it

    // A pixel centre c lies inside when 0 < (c - p0)·u <= length and -half < (c - p0)·n <= half;
    // along a row each band is an interval of x whose ends move linearly with the row's centre.
    const auto band = [&](double ax, double ay, double lo, double hi) {
        const double inv = 1 / ax;
        double a = p0x + (lo + ay * p0y) * inv, b = p0x + (hi + ay * p0y) * inv;
        if (a > b) std::swap(a, b);
        return Band{a, b, -ay * inv};
    };
    const Band along = band(ux, uy, 0, length);
    const Band across = band(nx, ny, -half, half);

    // Rows whose centres lie within the rectangle's vertical extent.
    const double cornerY[4] = {p0y + ny * half, p0y - ny * half, p0y + dy + ny * half,
                               p0y + dy - ny * half};
    const double top = *std::min_element(cornerY, cornerY + 4);
    const double bottom = *std::max_element(cornerY, cornerY + 4);
    const double firstRow = std::max<double>(std::floor(top - 0.5) + 1, box.y0);
    const double lastRow = std::min<double>(std::floor(bottom - 0.5), box.y1 - 1);
    if (firstRow > lastRow) return;
    // Band ends are held near the box before rounding, so that they convert to integers whatever
    // the line's slope; left held at box.x0 and right at box.x1 keep the pixels inside the box.
    const RowSpans spans{.along = along,
                         .across = across,
                         .holdLeft = {static_cast<double>(box.x0), box.x1 + 1.0},
                         .holdRight = {box.x0 - 1.0, static_cast<double>(box.x1)}};
    const auto row0 = static_cast<std::int64_t>(firstRow), row1 = static_cast<std::int64_t>(lastRow);
    const RowRange middle = path == RatioLinePath::FullRows ? RowRange{row0, row0 - 1}
                                                            : ratio_rows::MiddleRows(spans, row0, row1);
    if (middle.first > middle.last) {
        WriteFullRows(target, spans, row0, row1, pixel);
        return;
    }
    WriteFullRows(target, spans, row0, middle.first - 1, pixel);
    WriteMiddleRows(target, across, middle, pixel, path);
    WriteFullRows(target, spans, middle.last + 1, row1, pixel);
}

} // namespace dewvane
