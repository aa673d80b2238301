#include "overlay.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "layer_groups.h"
#include "segment_clip.h"

namespace dewvane {
namespace {

constexpr int kMarkerRadius = 3;      // px: half the marker's side, as the state's radius
constexpr int kPenWidth = 1;          // px
constexpr double kTipGap = 4;         // px: the arrow's tip stops at the "to" marker's rim
constexpr double kArrowLength = 8;    // px, from the tip back along the line
constexpr double kArrowHalfWidth = 4; // px, either side of the line
constexpr int kLabelDx = kMarkerRadius + 3; // the name sits right of the marker
constexpr int kLabelDy = -7;

constexpr ClipRect kPlot{.left = 0, .top = 0, .right = kPlotWidth, .bottom = kPlotHeight};

bool InPlot(double x, double y)
{
    return x >= 0 && x <= kPlotWidth && y >= 0 && y <= kPlotHeight;
}

// Nearest pixel, halves away from zero. Every coordinate drawn has been clipped to the plot or
// lies within a few pixels of it, so it fits an int.
int Round(double v)
{
    return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
}

void DrawProcess(Canvas& canvas, Pixel from, Pixel to)
{
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    // Pixel distances are far from overflowing a double square.
    const double length = std::sqrt(dx * dx + dy * dy);
    // Points within a marker of each other leave no line to show.
    if (!(length > kTipGap)) return;
    const double ux = dx / length, uy = dy / length;
    const double tipX = to.x - kTipGap * ux, tipY = to.y - kTipGap * uy;

    // In double, not long double: its conversions to int are cheap, and a thousand processes
    // make thousands of them.
    if (const auto line = ClipSegment({static_cast<double>(from.x), static_cast<double>(from.y),
                                       tipX, tipY},
                                      kPlot)) {
        canvas.MoveTo(Round(line->x0), Round(line->y0));
        canvas.LineTo(Round(line->x1), Round(line->y1));
    }
    // The arrowhead goes with the "to" marker: both are drawn only inside the plot.
    if (!InPlot(to.x, to.y)) return;
    const double baseX = tipX - kArrowLength * ux, baseY = tipY - kArrowLength * uy;
    canvas.MoveTo(Round(baseX - kArrowHalfWidth * uy), Round(baseY + kArrowHalfWidth * ux));
    canvas.LineTo(Round(tipX), Round(tipY));
    canvas.LineTo(Round(baseX + kArrowHalfWidth * uy), Round(baseY - kArrowHalfWidth * ux));
}

// A square outline two pixels thick, unlike the state's round marker. Drawn as one-pixel lines,
// which the image canvas writes straight into the pixels: a thousand points redraw in well
// under a millisecond, where stroked circles would take several.
void DrawMarker(Canvas& canvas, Pixel p)
{
    for (int r = kMarkerRadius; r >= kMarkerRadius - 1; --r) {
        canvas.MoveTo(p.x - r, p.y - r);
        canvas.LineTo(p.x + r, p.y - r);
        canvas.LineTo(p.x + r, p.y + r);
        canvas.LineTo(p.x - r, p.y + r);
        canvas.LineTo(p.x - r, p.y - r);
    }
}

} // namespace

void DrawOverlay(Canvas& canvas, const ChartWindow& window, std::span<const OverlayPoint> points,
                 std::span<const OverlayProcess> processes, bool names)
{
    if (points.empty()) return;

    std::vector<Pixel> at;
    at.reserve(points.size());
    for (const OverlayPoint& p : points) at.push_back(ChartToPixel(window, p.Tdb, p.AH));
    const auto valid = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < at.size(); };

    canvas.SetPenWidth(kPenWidth);
    if (!processes.empty()) {
        const CanvasGroup group(canvas, kProcessesGroup);
        canvas.SetPenColor(kProcessColor);
        for (const OverlayProcess& process : processes) {
            if (!valid(process.from) || !valid(process.to) || process.from == process.to) continue;
            DrawProcess(canvas, at[static_cast<std::size_t>(process.from)],
                        at[static_cast<std::size_t>(process.to)]);
        }
    }

    const CanvasGroup group(canvas, kPointsGroup);
    canvas.SetPenColor(kPointColor);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Pixel p = at[i];
        if (!InPlot(p.x, p.y)) continue;
        DrawMarker(canvas, p);
        if (names) canvas.TextOut(p.x + kLabelDx, p.y + kLabelDy, points[i].name);
    }
}

} // namespace dewvane
