/*
 * Clips by Liang–Barsky: t runs from 0 to 1 along the segment, each edge either raises t0
 * (entering) or lowers t1 (leaving), and an empty interval is a miss.
 */
#include "segment_clip.h"

namespace dewvane {

std::optional<Segment> ClipSegment(const Segment& s, const ClipRect& rect)
{
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x0 - rect.left, rect.right - s.x0, s.y0 - rect.top, rect.bottom - s.y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: outside it misses entirely, inside it adds no bound.
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t0) t0 = t;
        } else if (t < t1) {
            t1 = t;
        }
        if (t0 > t1) return std::nullopt;
    }
    return Segment{s.x0 + t0 * dx, s.y0 + t0 * dy, s.x0 + t1 * dx, s.y0 + t1 * dy};
}

} // namespace dewvane
