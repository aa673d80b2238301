// The floor under any redraw: fill the image white and write `segments` one-pixel straight
// segments of `length` pixels, alternately horizontal and vertical, straight into its pixels.
#pragma once

#include <QImage>

namespace dewvane::bench {

inline void DrawRedrawFloor(QImage& image, int segments, int length)
{
    const int width = image.width(), height = image.height();
    image.fill(0xffffffffu);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int i = 0; i < segments; ++i) {
        // Spread over the image.
        const int x0 = (i * 37) % (width - length);
        const int y0 = (i * 53) % (height - length);
        const QRgb pixel = qRgb(i & 0xff, 0, 0);
        if (i % 2 == 0) {
            auto* row = reinterpret_cast<QRgb*>(bits + y0 * stride) + x0;
            for (int k = 0; k < length; ++k) row[k] = pixel;
        } else {
            uchar* p = bits + y0 * stride + x0 * sizeof(QRgb);
            for (int k = 0; k < length; ++k, p += stride) *reinterpret_cast<QRgb*>(p) = pixel;
        }
    }
}

} // namespace dewvane::bench
