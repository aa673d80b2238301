/*
 * Works out, for each device pixel row of an image, which columns a list of recorded canvas calls
 * may have written, kept as at most kSpans half-open spans per row. ReachOf replays the calls in
 * order, tracking pen width and current point, and passes each mark to Line or Box. Those convert
 * chart pixels to device pixels and add one span to every row the mark crosses. Add keeps a row's
 * spans apart, so a row's reach only grows, and Hull gives one span covering all of a row's spans.
 */
#include "qt_mark_reach.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

#include "segment_clip.h"

namespace dewvane {
namespace {

// Device pixels around a mark's geometry that its drawing may still reach: pixels whose centres
// lie on its edge, rounding of the rasteriser.
constexpr double kReachDevice = 1;

} // namespace

// One row entry per device row; a negative height gives no rows.
MarkReach::MarkReach(int width, int height, double ratio)
    : width_(width), height_(height), ratio_(ratio), rows_(static_cast<std::size_t>(std::max(height, 0)))
{
}

MarkReach::Span MarkReach::Hull(int y) const
{
    // {0,0} stands for an empty row: the first span replaces it and later ones widen it, so the
    // gaps between spans fall inside the hull.
    Span hull{0, 0};
    for (const Span& span : Row(y)) {
        if (hull.first >= hull.second) hull = span;
        else hull = {std::min(hull.first, span.first), std::max(hull.second, span.second)};
    }
    return hull;
}

// y must lie in 0..height-1, which callers clamp to; spans that merely touch merge too, e.g. [3,5)
// and a new [5,8) become [3,8).
void MarkReach::Add(int y, int x0, int x1)
{
    Spans& row = rows_[static_cast<std::size_t>(y)];
    for (;;) {
        // Spans the new one meets or touches become part of it.
        bool grew = false;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < row.count; ++i) {
            const Span s = row.spans[i];
            if (s.first <= x1 && x0 <= s.second) {
                x0 = std::min(x0, s.first);
                x1 = std::max(x1, s.second);
                grew = true;
            } else {
                row.spans[kept++] = s;
            }
        }
        row.count = kept;
        // The widened span may now meet one kept earlier in this pass, so the row is scanned
        // again.
        if (grew) continue; // it may meet one it passed before growing
        if (row.count < kSpans) break;
        // Full: the nearest span joins it, with the pixels between.
        std::size_t nearest = 0;
        int gap = std::numeric_limits<int>::max();
        for (std::size_t i = 0; i < row.count; ++i) {
            const Span s = row.spans[i];
            // Every span left is apart from [x0, x1), so each lies wholly to its right or its
            // left.
            const int g = s.first > x1 ? s.first - x1 : x0 - s.second;
            if (g < gap) gap = g, nearest = i;
        }
        x0 = std::min(x0, row.spans[nearest].first);
        x1 = std::max(x1, row.spans[nearest].second);
        // The last span moves into the freed slot; the joined span goes round the loop again since
        // it may now meet others.
        row.spans[nearest] = row.spans[--row.count];
    }
    row.spans[row.count++] = {x0, x1};
}

// Device coordinates: rows top..bottom inclusive, columns left up to right exclusive, one extra
// column past the ceiling; x from 2.3 to 5.7 gives columns 2 to 6.
void MarkReach::Box(double x0, double y0, double x1, double y1)
{
    const int top = std::max(0, static_cast<int>(std::floor(std::min(y0, y1))));
    const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(y0, y1))));
    const int left = std::max(0, static_cast<int>(std::floor(std::min(x0, x1))));
    const int right = std::min(width_, static_cast<int>(std::ceil(std::max(x0, x1))) + 1);
    if (left >= right) return;
    for (int y = top; y <= bottom; ++y) Add(y, left, right);
}

void MarkReach::Line(int x0, int y0, int x1, int y1, int pen)
{
    // Half the line's width across it in device pixels, the pen counted as at least 1; ratio 1
    // with pen 1 gives 1.5.
    const double half = ratio_ * std::max(pen, 1) / 2 + kReachDevice;
    const double far = std::max(width_, height_) + 2 * half + 2;
    // Clipping to a box a little over the image on each side keeps far endpoints from overflowing
    // the int conversions below while keeping every part near the image.
    const auto clipped = ClipSegment({ratio_ * x0, ratio_ * y0, ratio_ * x1, ratio_ * y1},
                                     {.left = -far, .top = -far, .right = 2 * far, .bottom = 2 * far});
    if (!clipped) return;
    const Segment s = *clipped;
    const double length = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
    if (length == 0) {
        // A point: a square of side 2·half about it.
        Box(s.x0 - half, s.y0 - half, s.x0 + half, s.y0 + half);
        return;
    }
    const double ux = (s.x1 - s.x0) / length, uy = (s.y1 - s.y0) / length;
    const double ax = ux * kReachDevice, ay = uy * kReachDevice; // along the line
    const double nx = -uy * half, ny = ux * half;                // across it
    // Ratio 1, pen 1, line (0,10)-(10,10): corners (-1,11.5), (11,11.5), (11,8.5), (-1,8.5),
    // covering rows 8 to 11, columns 0 to 11 in each.
    const double corner[4][2] = {{s.x0 - ax + nx, s.y0 - ay + ny},
                                 {s.x1 + ax + nx, s.y1 + ay + ny},
                                 {s.x1 + ax - nx, s.y1 + ay - ny},
                                 {s.x0 - ax - nx, s.y0 - ay - ny}};
    // Each edge's x per unit of y, where it is not level.
    double slope[4];
    for (int i = 0; i < 4; ++i) {
        const double* p = corner[i];
        const double* q = corner[(i + 1) % 4];
        slope[i] = p[1] != q[1] ? (q[0] - p[0]) / (q[1] - p[1]) : 0;
    }
    double top = corner[0][1], bottom = corner[0][1];
    for (const auto& c : corner) top = std::min(top, c[1]), bottom = std::max(bottom, c[1]);
    const int first = std::max(0, static_cast<int>(std::floor(top)));
    const int last = std::min(height_ - 1, static_cast<int>(std::floor(bottom)));
    for (int y = first; y <= last; ++y) {
        // The rectangle's extent across the row y..y+1: its corners in the row and its edges'
        // crossings of the row's top and bottom.
        double left = std::numeric_limits<double>::infinity(), right = -left;
        const auto take = [&](double x) { left = std::min(left, x), right = std::max(right, x); };
        for (int i = 0; i < 4; ++i) {
            const double* p = corner[i];
            const double* q = corner[(i + 1) % 4];
            if (p[1] >= y && p[1] <= y + 1) take(p[0]);
            for (const double edge : {static_cast<double>(y), y + 1.0}) {
                // Only strict crossings count; level edges never do, and endpoints lying on the
                // row's edge are taken by the corner test.
                if ((p[1] - edge) * (q[1] - edge) < 0) take(p[0] + slope[i] * (edge - p[1]));
            }
        }
        // No corner or crossing in this row leaves left infinite.
        if (left > right) continue;
        const int from = std::max(0, static_cast<int>(std::floor(left)));
        const int to = std::min(width_, static_cast<int>(std::floor(right)) + 1);
        if (from < to) Add(y, from, to);
    }
}

MarkReach ReachOf(std::span<const CanvasCall> calls, int width, int height, double ratio,
                  const QFontMetrics& metrics)
{
    MarkReach reach(width, height, ratio);
    // Pen width 1 and the origin until a call sets them.
    int pen = 1, x = 0, y = 0;
    const double margin = kReachDevice;
    for (const CanvasCall& call : calls) {
        switch (call.kind) {
        case CanvasCall::Kind::PenWidth: pen = call.a; break;
        case CanvasCall::Kind::MoveTo: x = call.a, y = call.b; break;
        case CanvasCall::Kind::LineTo:
            reach.Line(x, y, call.a, call.b, pen);
            x = call.a, y = call.b;
            break;
        case CanvasCall::Kind::Ellipse: {
            // The ellipse's box grown by the pen plus one chart pixel on every side, then scaled.
            const double out = ratio * (std::max(pen, 1) + 1) + margin;
            reach.Box(ratio * call.a - out, ratio * call.b - out, ratio * call.c + out, ratio * call.d + out);
            break;
        }
        case CanvasCall::Kind::TextOut: {
            // The background box and the glyphs' ink, a chart pixel around them.
            const QString text = QString::fromStdString(call.text);
            const QRect ink = metrics.boundingRect(text).translated(call.a, call.b + metrics.ascent());
            // The background box is the advance by the line height plus one, united with the ink,
            // which may reach past it.
            const QRect box = QRect(call.a, call.b, metrics.horizontalAdvance(text), metrics.height() + 1)
                                  .united(ink)
                                  .adjusted(-1, -1, 1, 1);
            reach.Box(ratio * box.left() - margin, ratio * box.top() - margin,
                      ratio * (box.right() + 1) + margin, ratio * (box.bottom() + 1) + margin);
            break;
        }
        default: // the state's marks draw nothing else; anything more reaches everywhere
            // Pen colour writes no pixels.
            if (call.kind != CanvasCall::Kind::PenColor) reach.Box(0, 0, width, height);
            break;
        }
    }
    return reach;
}

} // namespace dewvane
