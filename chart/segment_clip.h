// Clipping of a straight segment to a rectangle, in pixel coordinates.
#pragma once

#include <optional>

namespace dewvane {

// Pixel geometry is in double: exact for pixel coordinates, and its conversions to int are
// cheap.
struct Segment {
    double x0, y0, x1, y1; // px
};

// Edges included.
struct ClipRect {
    double left, top, right, bottom; // px
};

// The part of the segment inside the rectangle (Liang–Barsky); nothing when it misses it.
std::optional<Segment> ClipSegment(const Segment& s, const ClipRect& rect);

} // namespace dewvane
