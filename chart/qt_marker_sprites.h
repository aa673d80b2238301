// Circles as QPainter draws them on the chart (aliased, outlined with the pen and filled white),
// kept as painted sprites so that a marker drawn again is a copy of pixels.
#pragma once

#include <QRgb>

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "qt_painted_sprite.h"
#include "qt_pixel_lines.h"

namespace dewvane {

class MarkerSprites {
public:
    // `period` is SpritePeriodOf(ratio), which must not be 0.
    MarkerSprites(double ratio, int period);

    // Writes the circle in the box (x1, y1)-(x2, y2), right and bottom edges exclusive, outlined
    // with a solid pen of `penWidth` chart pixels in `pen`, clipped to the image; the device
    // pixels written. Nothing when the box or the pen is of a size not kept (QPainter draws it).
    std::optional<DeviceBox> Write(const PixelTarget& target, int x1, int y1, int x2, int y2,
                                   QRgb pen, int penWidth);

private:
    const PaintedSprite& Sprite(int width, int height, QRgb pen, int penWidth, int phaseX,
                                int phaseY);

    double ratio_;
    int period_;        // chart pixels
    std::int64_t step_; // device pixels per period
    std::unordered_map<std::uint64_t, PaintedSprite> sprites_;
};

} // namespace dewvane
