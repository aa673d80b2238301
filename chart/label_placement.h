// Where chart labels go so that none covers another: axis labels thinned to a round step that
// fits, and names placed beside their markers, or at the nearest free spot with a leader line.
// Pure functions of pixel positions and estimated text sizes: no drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.h"

namespace dewvane {

// A label's box in chart pixels: columns x..x+width-1, rows y..y+height-1.
struct LabelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool Meets(const LabelBox& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
    bool Inside(const LabelBox& outer) const
    {
        return x >= outer.x && y >= outer.y && x + width <= outer.x + outer.width &&
               y + height <= outer.y + outer.height;
    }
    bool operator==(const LabelBox&) const = default;
};

// Height of one line of chart text, pixels (the 11-pixel font's line).
inline constexpr int kTextHeight = 13;

// Width of a text in the chart font (DejaVu Sans, 11 pixels), never short of the drawn width:
// digits and most letters by their advance, wide capitals and "m"/"w" wider, "°" and the
// other characters outside ASCII as wide letters.
int TextWidthEstimate(std::string_view text);
LabelBox TextBoxAt(int x, int y, std::string_view text);

// The finest of 1, 2, 5 × 10^k (never below `least`) whose spacing of `pixelsPerUnit` × step
// leaves `need` pixels for each label.
long double RoundStep(long double pixelsPerUnit, int need, long double least);

// The boxes already taken on a picture, and its bounds: a box is free when it lies inside the
// bounds and meets no box taken.
class LabelSpace {
public:
    explicit LabelSpace(LabelBox bounds);
    bool Free(const LabelBox& box) const;
    void Take(const LabelBox& box);
    // Takes the box when it is free; tells whether it did.
    bool TryTake(const LabelBox& box);
    LabelBox Bounds() const { return bounds_; }
    const std::vector<LabelBox>& Taken() const { return taken_; }

private:
    // The boxes taken, filed by the square cells of the bounds they meet: a box is tested only
    // against those in its own cells (a chart with a hundred named points takes a thousand boxes).
    static constexpr int kCell = 32;
    std::pair<int, int> CellSpan(int from, int size, int origin, int count) const;

    LabelBox bounds_;
    std::vector<LabelBox> taken_;
    int columns_ = 0, rows_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_; // indices into taken_
    std::vector<std::uint32_t> empty_;              // taken boxes without area
};

// A name placed for its marker: its box, and when it lies away from the marker, the leader line
// from the marker's rim to the box.
struct PlacedName {
    LabelBox box;
    bool leader = false;
    CanvasPoint from; // on the marker's rim
    CanvasPoint to;   // on the box's edge
};

// Marker half-side used to keep names off markers, pixels.
inline constexpr int kNameMarkerRadius = 3;

// Places each name beside its marker: first the eight spots around it (right, as names have
// always stood, then above right, below right, left, above left, below left, above, below);
// when none is free, the first free spot on rings further out, with a leader line. Every marker
// is kept clear, and each name placed is taken from `space`. A name with no free spot within
// reach, or whose marker lies outside the bounds, or that is empty, is left out (nullopt).
std::vector<std::optional<PlacedName>> PlaceNames(LabelSpace& space,
                                                  std::span<const CanvasPoint> markers,
                                                  std::span<const std::string> names);

} // namespace dewvane
