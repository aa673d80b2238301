// Pixels QPainter painted once on a transparent image, cropped, and written again anywhere by
// copying. Aliased drawing in opaque colours does not depend on what lies underneath, and a
// drawing moved by whole device pixels is the same pixels moved, so the copy is exact; the few
// pixels neither clear nor opaque are blended as QPainter blends them.
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

#include "qt_pixel_lines.h"

namespace dewvane {

struct PaintedSprite {
    QImage image;              // premultiplied, cropped to its painted pixels
    int width = 0, height = 0; // of the image; 0 when nothing was painted
    bool solid = false;        // every pixel of the image opaque
    int left = 0;              // device offset of the image from its anchor
    int top = 0;
    struct Run {
        int row, x, count; // pixels x..x+count-1 of the row, all fully opaque
    };
    std::vector<Run> runs; // row by row, left to right
    struct Partial {
        int row, x;
        QRgb pixel;
        bool whiteStays; // blended over white it gives white: a white pixel needs no write
    };
    std::vector<Partial> partial; // pixels neither transparent nor opaque, row by row
};

// A drawing at chart point p starts at device point ratio·p; the ratio repeats its phase every
// `period` chart pixels (1 for whole ratios, 2 for 1.5, 4 for 1.25), so a drawing is kept once
// per phase and placed from the anchor of its period. 0 when the ratio has no period of up to
// kMaxSpritePeriod chart pixels.
inline constexpr int kMaxSpritePeriod = 16;
int SpritePeriodOf(double ratio);
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);

// The painted pixels of `full`, anchored at its device point (anchorX, anchorY).
PaintedSprite CropPainted(const QImage& full, int anchorX, int anchorY);

// Writes the sprite with its anchor at device point (anchorX, anchorY), clipped to the image;
// the device pixels written.
DeviceBox WritePainted(const PixelTarget& target, const PaintedSprite& sprite,
                       std::int64_t anchorX, std::int64_t anchorY);

} // namespace dewvane
