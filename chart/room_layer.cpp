/*
 * Turns a room's loads into a polyline of chart points and draws it. RoomLineOf walks outward from
 * the room's dry bulb in 1 °C steps on each side, asking LoadLineState for the state at each. A
 * walk stops at the chart's edge, or bisects for the end where LoadLineState fails. The collected
 * dry bulbs are then sorted and evaluated, and the given on-line states and the room state are
 * merged in, ordered by dry bulb. DrawRoomLines maps each segment to pixels, clips it to the plot,
 * draws it, and puts the label near the last segment it drew.
 */
#include "room_layer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "chart_scene.h"
#include "errors.h"
#include "segment_clip.h"

namespace dewvane {
namespace {

constexpr float kChartLow = -40;  // °C: the chart's dry-bulb range
constexpr float kChartHigh = 70;  // °C
constexpr float kSampleStep = 1;  // °C between the line's vertices: it is all but straight
constexpr int kEndHalvings = 24;  // an end found to within 110 °C / 2^24
constexpr ClipRect kPlot{.left = 0, .top = 0, .right = kPlotWidth, .bottom = kPlotHeight};
constexpr int kLabelWidth = 64;   // px: about "SHR 0.80" in the chart's label font
constexpr int kLabelGap = 4;      // px below the line's end
constexpr int kLabelHeight = 14;  // px

// Any DewvaneError from LoadLineState means "no state at this dry bulb"; other exceptions pass
// through.
std::optional<AirState> StateAt(const AirState& room, const RoomLoads& loads, float tdb, Calculation calc)
{
    try {
        return LoadLineState(room, loads, tdb, calc);
    } catch (const DewvaneError&) {
        return std::nullopt;
    }
}

// The dry bulb between `inside` (on the line) and `outside` (off it) where the line ends.
float EndBetween(const AirState& room, const RoomLoads& loads, float inside, float outside, Calculation calc)
{
    // Invariant: inside has a state and outside has none; each pass moves one of them to the
    // midpoint. The gap starts at most one sample step wide.
    for (int i = 0; i < kEndHalvings; ++i) {
        // The sum is taken in double, so two large floats cannot round before halving.
        const float mid = static_cast<float>((static_cast<double>(inside) + outside) / 2);
        // Once the midpoint equals an end, the two ends are adjacent floats and halving can gain
        // nothing more.
        if (mid == inside || mid == outside) break;
        (StateAt(room, loads, mid, calc) ? inside : outside) = mid;
    }
    // The side known to have a state is returned, so the end point always evaluates.
    return inside;
}

// Rounds halves upward: 2.5 → 3, and -2.5 → -2.
int Round(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace

ChartRoom RoomLineOf(const AirState& room, const RoomLoads& loads, std::span<const AirState> onLine,
                     Calculation calc)
{
    ChartRoom out;
    // The negated test is also true for a NaN sensible load, so a zero, NaN or infinite load
    // leaves out empty, with no line and no label.
    if (!(loads.sensible != 0) || !std::isfinite(loads.sensible) || !std::isfinite(loads.latent)) return out;
    // Example: sensible 8000 and latent 2000 give total 10000 and ratio 0.80, so the label is "SHR
    // 0.80". A zero total keeps the line but gives no label.
    const long double total = static_cast<long double>(loads.sensible) + loads.latent;
    if (total != 0) {
        char ratio[32];
        const auto end = std::to_chars(ratio, ratio + sizeof ratio, static_cast<double>(loads.sensible / total),
                                       std::chars_format::fixed, 2);
        // If the fixed text does not fit the buffer, which happens for a huge ratio when the loads
        // nearly cancel, to_chars reports an error and the label stays empty.
        if (end.ec == std::errc()) out.label = "SHR " + std::string(ratio, end.ptr);
    }

    // The room's own dry bulb comes first, so the line still has it when neither side has any
    // sample with a state.
    std::vector<float> dryBulbs{room.Tdb};
    // Outward from the room state on each side, as far as the line stays on the chart.
    for (const int side : {-1, +1}) {
        float last = room.Tdb;
        // The downward walk starts at floor(Tdb) and the upward walk at floor + 1: Tdb 21.4 gives
        // 21, 20, … and 22, 23, …. A whole Tdb of 21 would start the downward walk at 21 itself,
        // which is skipped below.
        for (float t = std::floor(room.Tdb) + (side > 0 ? 1.0f : 0.0f);; t += side * kSampleStep) {
            if (t == room.Tdb) continue;
            if (t < kChartLow || t > kChartHigh) {
                const float edge = side < 0 ? kChartLow : kChartHigh;
                // The edge is added only if it has a state; otherwise the line ends at the last
                // sample.
                if (StateAt(room, loads, edge, calc)) dryBulbs.push_back(edge);
                break;
            }
            if (!StateAt(room, loads, t, calc)) {
                // The first sample without a state bounds a bisection from the last good one.
                dryBulbs.push_back(EndBetween(room, loads, last, t, calc));
                break;
            }
            dryBulbs.push_back(t);
            last = t;
        }
    }
    // The downward walk pushed in falling order, so the dry bulbs need sorting before the points
    // are built.
    std::sort(dryBulbs.begin(), dryBulbs.end());
    for (const float t : dryBulbs) {
        if (const auto s = StateAt(room, loads, t, calc)) out.line.push_back({.tdb = s->Tdb, .w = s->AH});
    }
    for (const AirState& s : onLine) out.line.push_back({.tdb = s.Tdb, .w = s.AH});
    out.line.push_back({.tdb = room.Tdb, .w = room.AH});
    // A stable sort keeps ties in insertion order: a computed point, then the onLine states, then
    // the room state.
    std::stable_sort(out.line.begin(), out.line.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.tdb < b.tdb; });
    return out;
}

void DrawRoomLines(Canvas& canvas, const ChartWindow& window, std::span<const ChartRoom> rooms)
{
    canvas.SetPenWidth(1);
    canvas.SetPenColor(kRoomLineColor);
    for (const ChartRoom& room : rooms) {
        std::optional<Pixel> warmEnd;
        for (std::size_t i = 1; i < room.line.size(); ++i) {
            const ChartPoint& a = room.line[i - 1];
            const ChartPoint& b = room.line[i];
            // A segment with a non-finite coordinate is skipped, leaving a gap in the line.
            if (!std::isfinite(a.tdb) || !std::isfinite(a.w) || !std::isfinite(b.tdb) || !std::isfinite(b.w)) continue;
            const Pixel pa = ChartToPixel(window, a.tdb, a.w);
            const Pixel pb = ChartToPixel(window, b.tdb, b.w);
            const auto part = ClipSegment({static_cast<double>(pa.x), static_cast<double>(pa.y),
                                           static_cast<double>(pb.x), static_cast<double>(pb.y)},
                                          kPlot);
            if (!part) continue;
            canvas.MoveTo(Round(part->x0), Round(part->y0));
            canvas.LineTo(Round(part->x1), Round(part->y1));
            // After the loop this holds the clipped end of the last segment that reached the plot,
            // in the line's dry-bulb order.
            warmEnd = Pixel{.x = Round(part->x1), .y = Round(part->y1)};
        }
        if (warmEnd && !room.label.empty()) {
            // The label's right edge sits at that end and is kept inside the plot. Example: an end
            // at (30, 50) gives x = clamp(-34) = 0 and y = 54.
            const int x = std::clamp(warmEnd->x - kLabelWidth, 0, kPlotWidth - kLabelWidth);
            const int y = std::clamp(warmEnd->y + kLabelGap, 0, kPlotHeight - kLabelHeight);
            canvas.TextOut(x, y, room.label);
        }
    }
}

void DrawLayer(Canvas& canvas, const ChartScene& scene, const RoomLayer& layer)
{
    // With no rooms, even the pen setup is skipped.
    if (!layer.rooms.empty()) DrawRoomLines(canvas, scene.window, layer.rooms);
}

} // namespace dewvane
