#include "qt_pixel_lines.h"

#include <algorithm>
#include <cmath>

namespace dewvane {
namespace {

QRgb* Row(const PixelTarget& target, std::int64_t y)
{
    return reinterpret_cast<QRgb*>(target.bits + y * target.stride);
}

// floor(v) for |v| below 2^62, without a call into the maths library.
std::int64_t Floor(double v)
{
    const auto t = static_cast<std::int64_t>(v);
    return static_cast<double>(t) > v ? t - 1 : t;
}

DeviceBox Within(const PixelTarget& target, const DeviceBox& clip)
{
    return {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width),
            std::min(clip.y1, target.height)};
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
            std::fill_n(Row(target, minor0) + from, count, pixel);
        } else {
            unsigned char* p = target.bits + from * target.stride + minor0 * sizeof(QRgb);
            for (std::int64_t i = 0; i < count; ++i, p += target.stride)
                *reinterpret_cast<QRgb*>(p) = pixel;
        }
        return;
    }

    // Minor offset at step i: floor((2 i minor + steps) / (2 steps)), carried as quotient and
    // remainder from the first visible step on.
    const std::int64_t den = 2 * steps;
    const __int128 num = static_cast<__int128>(2) * first * minor + steps;
    const std::int64_t q = static_cast<std::int64_t>(num / den);
    std::int64_t r = static_cast<std::int64_t>(num % den);

    // Walk by byte offsets into the pixels; a pixel is written only while the minor coordinate
    // lies inside the box (the major one always does here).
    const std::int64_t pixelBytes = sizeof(QRgb);
    const std::int64_t majorStep = shallow ? majorSign * pixelBytes : majorSign * target.stride;
    const std::int64_t minorStep = shallow ? minorSign * target.stride : minorSign * pixelBytes;
    std::int64_t m = minor0 + minorSign * q;
    std::int64_t offset = shallow ? m * target.stride + major * pixelBytes
                                  : major * target.stride + m * pixelBytes;
    const std::uint64_t minorSize = static_cast<std::uint64_t>(minorHi - minorLo);
    const std::int64_t twoMinor = 2 * minor;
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
                    int y0, int x1, int y1, QRgb pixel)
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
        const auto from = static_cast<std::int64_t>(left);
        const auto count = static_cast<std::int64_t>(right - left) + 1;
        for (auto row = static_cast<std::int64_t>(top); row <= static_cast<std::int64_t>(bottom); ++row)
            std::fill_n(Row(target, row) + from, count, pixel);
        return;
    }

    const double p0x = ratio * x0, p0y = ratio * y0;
    const double dx = ratio * x1 - p0x, dy = ratio * y1 - p0y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length; // along the line
    const double nx = -uy, ny = ux;                  // across it

    // A pixel centre c lies inside when 0 < (c - p0)·u <= length and -half < (c - p0)·n <= half;
    // along a row each band is an interval of x whose ends move linearly with the row's centre.
    struct Band {
        double lo, hi, slope; // ends at cy = 0 and their change per unit of cy
    };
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
    // Band ends are held within a pixel of the box before rounding, so that they convert to
    // integers whatever the line's slope.
    const double lowest = box.x0 - 1.0, highest = box.x1 + 1.0;
    for (auto row = static_cast<std::int64_t>(firstRow); row <= static_cast<std::int64_t>(lastRow); ++row) {
        const double cy = static_cast<double>(row) + 0.5;
        const double left = std::max(along.lo + along.slope * cy, across.lo + across.slope * cy);
        const double right = std::min(along.hi + along.slope * cy, across.hi + across.slope * cy);
        const std::int64_t from =
            std::max<std::int64_t>(Floor(std::clamp(left, lowest, highest) - 0.5) + 1, box.x0);
        const std::int64_t to =
            std::min<std::int64_t>(Floor(std::clamp(right, lowest, highest) - 0.5), box.x1 - 1);
        if (from > to) continue;
        QRgb* out = Row(target, row) + from;
        for (std::int64_t i = 0; i <= to - from; ++i) out[i] = pixel;
    }
}

} // namespace dewvane
