/*
 * Maps each zone's outline from dry bulb and humidity ratio to plot pixels once, then draws in
 * three passes over all zones: shading as a polygon clipped to the plot, edges as segments clipped
 * one by one, and names at their anchors. Each pass opens a group named by ZoneGroup for the zone
 * it draws, so one zone's shading, edge and name can sit in up to three groups of the same name.
 * The pen width is raised for the edges and set back to 1 at the end.
 */
#include "zone_layer.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "layer_groups.h"
#include "segment_clip.h"

namespace dewvane {
namespace {

constexpr int kEdgeWidth = 2; // px: the edge reads over the chart's one-pixel lines
constexpr ClipRect kPlot{.left = 0, .top = 0, .right = kPlotWidth, .bottom = kPlotHeight};

struct Vertex {
    double x, y; // px
};

// Rounds halves upward, so -2.5 gives -2, where std::lround would give -3.
int Round(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

// One step of polygon clipping (Sutherland–Hodgman) against the half-plane where `inside` holds;
// `cross` gives the point where an edge crosses its border.
template <typename Inside, typename Cross>
std::vector<Vertex> ClipAgainst(const std::vector<Vertex>& polygon, Inside inside, Cross cross)
{
    std::vector<Vertex> out;
    // For the edge a→b, a is kept when inside, and the crossing is added when the edge enters or
    // leaves. A polygon wholly outside comes back empty.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out.push_back(a);
        // The crossing is computed only when a and b lie on opposite sides of the border, so the
        // divisor in atX or atY is never zero.
        if (ina != inb) out.push_back(cross(a, b));
    }
    return out;
}

std::vector<Vertex> ClipToPlot(std::vector<Vertex> polygon)
{
    const auto atX = [](double x) {
        return [x](const Vertex& a, const Vertex& b) {
            return Vertex{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
        };
    };
    const auto atY = [](double y) {
        return [y](const Vertex& a, const Vertex& b) {
            return Vertex{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
        };
    };
    // Points on a border count as inside, so a vertex exactly on the plot's edge is kept as it is.
    polygon = ClipAgainst(polygon, [](const Vertex& v) { return v.x >= kPlot.left; }, atX(kPlot.left));
    polygon = ClipAgainst(polygon, [](const Vertex& v) { return v.x <= kPlot.right; }, atX(kPlot.right));
    polygon = ClipAgainst(polygon, [](const Vertex& v) { return v.y >= kPlot.top; }, atY(kPlot.top));
    polygon = ClipAgainst(polygon, [](const Vertex& v) { return v.y <= kPlot.bottom; }, atY(kPlot.bottom));
    return polygon;
}

// The outline in chart pixels, mapped as points are; a vertex that is not a number leaves the
// zone undrawn.
bool ToPixels(const ChartZone& zone, const ChartWindow& window, std::vector<Vertex>& out)
{
    // Cleared first: a zone that fails midway leaves a partial outline, which DrawZones ignores
    // through its flag.
    out.clear();
    for (const ChartPoint& p : zone.outline) {
        if (!std::isfinite(p.tdb) || !std::isfinite(p.w)) return false;
        const Pixel at = ChartToPixel(window, p.tdb, p.w);
        out.push_back({static_cast<double>(at.x), static_cast<double>(at.y)});
    }
    return out.size() >= 3;
}

} // namespace

void DrawZones(Canvas& canvas, const ChartWindow& window, std::span<const ChartZone> zones)
{
    // The pixel outlines are kept for the edge pass, so the mapping runs once per zone.
    std::vector<std::vector<Vertex>> outlines(zones.size());
    std::vector<bool> drawn(zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i) drawn[i] = ToPixels(zones[i], window, outlines[i]);

    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (!drawn[i]) continue;
        // The shading is clipped as a polygon, so it stays a closed region along the plot border.
        // The edges below are clipped segment by segment instead, so no edge is drawn along the
        // border where a zone was cut.
        const std::vector<Vertex> clipped = ClipToPlot(outlines[i]);
        if (clipped.size() < 3) continue;
        std::vector<CanvasPoint> fill;
        fill.reserve(clipped.size());
        for (const Vertex& v : clipped) fill.push_back({.x = Round(v.x), .y = Round(v.y)});
        const CanvasGroup group(canvas, ZoneGroup(zones[i].name));
        canvas.FillPolygon(fill, zones[i].color, kZoneAlpha);
    }

    // Set once for every edge. The edges come after all shading, so a later zone's fill cannot
    // cover an earlier zone's edge.
    canvas.SetPenWidth(kEdgeWidth);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (!drawn[i]) continue;
        const CanvasGroup group(canvas, ZoneGroup(zones[i].name));
        canvas.SetPenColor(zones[i].color);
        const std::vector<Vertex>& outline = outlines[i];
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const Vertex& a = outline[k];
            const Vertex& b = outline[(k + 1) % outline.size()];
            if (const auto edge = ClipSegment({a.x, a.y, b.x, b.y}, kPlot)) {
                canvas.MoveTo(Round(edge->x0), Round(edge->y0));
                canvas.LineTo(Round(edge->x1), Round(edge->y1));
            }
        }
    }

    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (!drawn[i] || zones[i].name.empty()) continue;
        const ChartPoint a = zones[i].anchor;
        if (!std::isfinite(a.tdb) || !std::isfinite(a.w)) continue;
        const Pixel at = ChartToPixel(window, a.tdb, a.w);
        // A name is drawn only when its anchor lies inside the plot, borders included. It is never
        // clipped.
        if (at.x >= 0 && at.x <= kPlotWidth && at.y >= 0 && at.y <= kPlotHeight)
        {
            const CanvasGroup group(canvas, ZoneGroup(zones[i].name));
            canvas.TextOut(at.x, at.y, zones[i].name);
        }
    }
    canvas.SetPenWidth(1);
}

} // namespace dewvane
