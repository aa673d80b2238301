// The drawing surface the chart renderer draws on: exactly the operations the chart needs.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace dewvane {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kGray{128, 128, 128};
inline constexpr Rgb kTeal{0, 128, 128};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kPurple{128, 0, 128};
inline constexpr Rgb kOrange{255, 128, 0};

// A rectangle of chart pixels: columns x..x+width-1, rows y..y+height-1.
struct CanvasRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CanvasRect&) const = default;
};

struct CanvasPoint {
    int x = 0, y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // Clears the whole image with a blank (white) bitmap of the given size.
    virtual void Clear(int width, int height) = 0;
    virtual void SetPenColor(Rgb color) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // Line from the current point to (x, y), which becomes the current point.
    virtual void LineTo(int x, int y) = 0;
    // Circle in the box (x1, y1)-(x2, y2), outlined with the pen, filled white.
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    // Text on an opaque white background, its top-left corner at (x, y).
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Rectangles filled in one opaque colour, no outline: density cells, legend swatches.
    // Leaves the pen as it was.
    virtual void FillRects(std::span<const CanvasRect> rects, Rgb color) = 0;
    // Squares of `size` chart pixels in one opaque colour, each centred on its point as a line
    // through the point is centred (at device pixel ratio 1 an odd size covers the pixels
    // x - size/2 .. x + size/2): the dots of a data set, thousands a redraw. Leaves the pen.
    virtual void FillDots(std::span<const CanvasPoint> centres, int size, Rgb color) = 0;
    // The closed polygon through the points filled in the colour at opacity alpha (255 opaque)
    // over what is drawn, no outline. Leaves the pen as it was.
    virtual void FillPolygon(std::span<const CanvasPoint> points, Rgb color, std::uint8_t alpha) = 0;
    // What is drawn between these belongs to one named layer of the picture (the relative-
    // humidity lines, the points, a zone): a vector file keeps it as one group a style sheet can
    // target. Groups nest; a canvas without groups ignores them.
    virtual void BeginGroup(const std::string& id) { (void)id; }
    virtual void EndGroup() {}
};

} // namespace dewvane
