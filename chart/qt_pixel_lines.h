// One-pen-width lines written straight into the pixels of a 32-bit image, as QPainter's aliased
// drawing puts them: at device pixel ratio 1 one pixel per step, at any other ratio the pen's
// rectangle sampled at pixel centres.
#pragma once

#include <QRgb>

#include <cstdint>

namespace dewvane {

// The pixels written into: rows of 32-bit pixels, `stride` bytes apart.
struct PixelTarget {
    unsigned char* bits = nullptr;
    std::int64_t stride = 0; // bytes per row
    int width = 0;           // device pixels
    int height = 0;
};

// Device pixels x0..x1-1, y0..y1-1; only these are written.
struct DeviceBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// A one-pixel line from (x0, y0) up to but not including (x1, y1): one pixel per step along the
// longer axis, the other coordinate rounded to the nearest pixel (halves away from the start).
// Only the steps inside `clip` are visited, however far outside the end points lie.
void WriteStepLine(const PixelTarget& target, const DeviceBox& clip, int x0, int y0, int x1,
                   int y1, QRgb pixel);

// How a ratio line's rows are worked out; the default is the fastest the processor allows, the
// others are for comparing them: SSE2 alone, or every row from the full rule.
enum class RatioLinePath { Fastest, Sse2, FullRows };

// A line of one chart pixel's width with flat ends from chart point (x0, y0) to (x1, y1), at
// device pixel ratio `ratio`: every device pixel whose centre lies in the pen's rectangle, a
// centre on its lower or left edge outside and on its upper or right edge inside.
void WriteRatioLine(const PixelTarget& target, const DeviceBox& clip, double ratio, int x0,
                    int y0, int x1, int y1, QRgb pixel,
                    RatioLinePath path = RatioLinePath::Fastest);

} // namespace dewvane
