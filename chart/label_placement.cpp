#include "label_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace dewvane {
namespace {

// Advances in the 11-pixel DejaVu Sans, rounded up per class of character.
constexpr int kNarrowWidth = 5;  // i, l, t, f, r, I, punctuation, blank
constexpr int kDigitWidth = 7;   // digits and the lower-case letters
constexpr int kLetterWidth = 9;  // capitals and anything outside ASCII ("°")
constexpr int kWideWidth = 11;   // m, w, M, W, %

int CharWidth(unsigned char c)
{
    if (c >= 0x80) return kLetterWidth;
    switch (c) {
    case 'i': case 'j': case 'l': case 't': case 'f': case 'r': case 'I': case 'J':
    case ' ': case '.': case ',': case ':': case ';': case '\'': case '(': case ')':
    case '[': case ']': case '/': case '-': case '|': case '!':
        return kNarrowWidth;
    case 'm': case 'w': case 'M': case 'W': case '%': case '@':
        return kWideWidth;
    default: break;
    }
    if (c >= 'A' && c <= 'Z') return kLetterWidth;
    return kDigitWidth;
}

// Ring spacing and reach of the search for a free spot away from the marker, pixels.
constexpr int kRingStep = 8;
constexpr int kReach = 240;
constexpr int kNameGap = 3; // between the marker's rim and its name

LabelBox MarkerBox(CanvasPoint p)
{
    return {.x = p.x - kNameMarkerRadius, .y = p.y - kNameMarkerRadius,
            .width = 2 * kNameMarkerRadius + 1, .height = 2 * kNameMarkerRadius + 1};
}

// The eight spots beside a marker, in the order they are tried.
std::vector<LabelBox> BesideSpots(CanvasPoint p, int w, int h)
{
    const int r = kNameMarkerRadius + kNameGap;
    const int right = p.x + r, left = p.x - r - w, centreX = p.x - w / 2;
    const int middle = p.y - h / 2 - 1, above = p.y - r - h, below = p.y + r;
    return {{right, middle, w, h}, {right, above, w, h}, {right, below, w, h},
            {left, middle, w, h},  {left, above, w, h},  {left, below, w, h},
            {centreX, above, w, h}, {centreX, below, w, h}};
}

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// The offsets of the spots on the rings, ring by ring, sixteen bearings each from the right
// counter-clockwise (y grows downward): worked out once, as every name may try them all.
constexpr int kRings = kReach / kRingStep;
struct RingOffset {
    int dx, dy;
};
const std::array<RingOffset, kRings * 16>& RingOffsets()
{
    static const std::array<RingOffset, kRings * 16> offsets = [] {
        std::array<RingOffset, kRings * 16> all{};
        for (int ring = 1; ring <= kRings; ++ring) {
            const double radius = kNameMarkerRadius + kNameGap + ring * kRingStep;
            for (int k = 0; k < 16; ++k) {
                const double angle = k * 3.14159265358979323846 / 8;
                all[static_cast<std::size_t>((ring - 1) * 16 + k)] = {
                    .dx = static_cast<int>(std::lround(radius * std::cos(angle))),
                    .dy = -static_cast<int>(std::lround(radius * std::sin(angle)))};
            }
        }
        return all;
    }();
    return offsets;
}

} // namespace

int TextWidthEstimate(std::string_view text)
{
    int width = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c < 0xC0) continue; // a continuation byte of a character already counted
        width += CharWidth(c);
    }
    return width;
}

LabelBox TextBoxAt(int x, int y, std::string_view text)
{
    return {.x = x, .y = y, .width = TextWidthEstimate(text), .height = kTextHeight};
}

long double RoundStep(long double pixelsPerUnit, int need, long double least)
{
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return least;
    const long double wanted = std::max<long double>(need / pixelsPerUnit, least);
    long double decade = std::pow(10.0L, std::floor(std::log10(wanted)));
    for (int guard = 0; guard < 4; ++guard, decade *= 10) {
        for (const int m : {1, 2, 5}) {
            const long double step = m * decade;
            // A relative allowance: 0.1 × 3 is not exactly 0.3.
            if (step * (1 + 1e-12L) >= wanted) return step;
        }
    }
    return wanted;
}

LabelSpace::LabelSpace(LabelBox bounds)
    : bounds_(bounds), columns_(std::max(1, (std::max(0, bounds.width) + kCell - 1) / kCell)),
      rows_(std::max(1, (std::max(0, bounds.height) + kCell - 1) / kCell)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_))
{
}

// The cells first..last-1 along one axis that the pixels from..from+size-1 meet, held to the
// bounds' cells.
std::pair<int, int> LabelSpace::CellSpan(int from, int size, int origin, int count) const
{
    const long long lo = (static_cast<long long>(from) - origin) / kCell;
    const long long hi = (static_cast<long long>(from) + size - 1 - origin) / kCell + 1;
    return {static_cast<int>(std::clamp<long long>(lo, 0, count)),
            static_cast<int>(std::clamp<long long>(hi, 0, count))};
}

void LabelSpace::Take(const LabelBox& box)
{
    taken_.push_back(box);
    const auto index = static_cast<std::uint32_t>(taken_.size() - 1);
    // A box without area still meets boxes that straddle its edge: tested against every box.
    if (box.width <= 0 || box.height <= 0) {
        empty_.push_back(index);
        return;
    }
    // Only a box meeting the bounds can meet a free box, which lies inside them.
    if (!box.Meets(bounds_)) return;
    const auto [c0, c1] = CellSpan(box.x, box.width, bounds_.x, columns_);
    const auto [r0, r1] = CellSpan(box.y, box.height, bounds_.y, rows_);
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) cells_[static_cast<std::size_t>(r * columns_ + c)].push_back(index);
}

bool LabelSpace::Free(const LabelBox& box) const
{
    if (!box.Inside(bounds_)) return false;
    const auto meets = [&](std::uint32_t i) { return taken_[i].Meets(box); };
    if (std::any_of(empty_.begin(), empty_.end(), meets)) return false;
    if (box.width <= 0 || box.height <= 0)
        return std::none_of(taken_.begin(), taken_.end(), [&](const LabelBox& t) { return t.Meets(box); });
    const auto [c0, c1] = CellSpan(box.x, box.width, bounds_.x, columns_);
    const auto [r0, r1] = CellSpan(box.y, box.height, bounds_.y, rows_);
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            const std::vector<std::uint32_t>& cell = cells_[static_cast<std::size_t>(r * columns_ + c)];
            if (std::any_of(cell.begin(), cell.end(), meets)) return false;
        }
    }
    return true;
}

bool LabelSpace::TryTake(const LabelBox& box)
{
    if (!Free(box)) return false;
    Take(box);
    return true;
}

std::vector<std::optional<PlacedName>> PlaceNames(LabelSpace& space,
                                                  std::span<const CanvasPoint> markers,
                                                  std::span<const std::string> names)
{
    std::vector<std::optional<PlacedName>> placed(markers.size());
    const LabelBox bounds = space.Bounds();
    for (const CanvasPoint& p : markers)
        if (MarkerBox(p).Inside(bounds)) space.Take(MarkerBox(p));

    for (std::size_t i = 0; i < markers.size() && i < names.size(); ++i) {
        const CanvasPoint p = markers[i];
        if (names[i].empty() || !MarkerBox(p).Inside(bounds)) continue;
        const int w = TextWidthEstimate(names[i]);
        const int h = kTextHeight;
        std::optional<PlacedName> found;
        for (const LabelBox& spot : BesideSpots(p, w, h)) {
            if (space.Free(spot)) {
                found = PlacedName{.box = spot, .leader = false, .from = {}, .to = {}};
                break;
            }
        }
        // Further out: rings of spots around the marker, nearest first, each ring tried at
        // sixteen bearings starting from the right.
        for (int ring = 1; !found && ring <= kRings; ++ring) {
            for (int k = 0; k < 16 && !found; ++k) {
                const RingOffset offset = RingOffsets()[static_cast<std::size_t>((ring - 1) * 16 + k)];
                const int cx = p.x + offset.dx;
                const int cy = p.y + offset.dy;
                const LabelBox spot{.x = cx - w / 2, .y = cy - h / 2, .width = w, .height = h};
                if (!space.Free(spot)) continue;
                // The leader runs from the marker's rim toward the nearest point of the box.
                const int tx = Clamp(p.x, spot.x, spot.x + spot.width - 1);
                const int ty = Clamp(p.y, spot.y, spot.y + spot.height - 1);
                const double dx = tx - p.x, dy = ty - p.y;
                const double length = std::max(1.0, std::sqrt(dx * dx + dy * dy));
                const double rim = kNameMarkerRadius + 1;
                found = PlacedName{
                    .box = spot,
                    .leader = true,
                    .from = {.x = p.x + static_cast<int>(std::lround(rim * dx / length)),
                             .y = p.y + static_cast<int>(std::lround(rim * dy / length))},
                    .to = {.x = tx, .y = ty}};
            }
        }
        if (found) {
            space.Take(found->box);
            placed[i] = found;
        }
    }
    return placed;
}

} // namespace dewvane
