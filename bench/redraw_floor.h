// The floor under any redraw: fill the image white and write `segments` straight segments of
// `length` pixels, alternately horizontal and vertical, straight into its pixels.
#pragma once

#include <QImage>

#include <cmath>

namespace dewvane::bench {

// Segment i is widthOf(i) pixels wide, across its length.
template <typename WidthOf>
void DrawFloorSegments(QImage& image, int segments, int length, WidthOf widthOf)
{
    const int width = image.width(), height = image.height();
    image.fill(0xffffffffu);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int i = 0; i < segments; ++i) {
        // Spread over the image; a segment is at most a few pixels wide and at least 100 long,
        // so its width stays inside.
        const int x0 = (i * 37) % (width - length);
        const int y0 = (i * 53) % (height - length);
        const QRgb pixel = qRgb(i & 0xff, 0, 0);
        const int wide = widthOf(i);
        if (i % 2 == 0) {
            for (int r = 0; r < wide; ++r) {
                auto* row = reinterpret_cast<QRgb*>(bits + (y0 + r) * stride) + x0;
                for (int k = 0; k < length; ++k) row[k] = pixel;
            }
        } else {
            uchar* p = bits + y0 * stride + x0 * sizeof(QRgb);
            for (int k = 0; k < length; ++k, p += stride)
                for (int c = 0; c < wide; ++c) reinterpret_cast<QRgb*>(p)[c] = pixel;
        }
    }
}

// Each segment one pixel wide: the chart's lines at the design's size.
inline void DrawRedrawFloor(QImage& image, int segments, int length)
{
    DrawFloorSegments(image, segments, length, [](int) { return 1; });
}

// The same drawing at chart scale `scale`: a one-pixel line of the chart drawn at that scale is
// as wide as the device pixels of the chart pixel it lies on (floor(s·(k+1)) - floor(s·k) for
// chart pixel k: 3 or 4 at 3.3), so segment i is that wide for k = i, and `length` long. At
// scale 1 it is DrawRedrawFloor.
inline void DrawScaledRedrawFloor(QImage& image, int segments, int length, double scale)
{
    if (scale == 1) {
        DrawRedrawFloor(image, segments, length);
        return;
    }
    DrawFloorSegments(image, segments, length, [scale](int i) {
        return static_cast<int>(std::floor(scale * (i + 1)) - std::floor(scale * i));
    });
}

} // namespace dewvane::bench
