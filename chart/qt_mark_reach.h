// Where a drawing of the state's marks may write on an image: row by row, a few disjoint spans
// of device pixels that hold every pixel the image canvas writes for the calls. A redraw that
// keeps the chart restores and blends only these pixels.
#pragma once

#include <QFontMetrics>

#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "recording_canvas.h"

namespace dewvane {

class MarkReach {
public:
    // Spans per row at most: the state's marks cross a row a few times (its dry-bulb guide, its
    // enthalpy and volume lines, a marker or a label); more are merged with their nearest.
    static constexpr int kSpans = 4;
    using Span = std::pair<int, int>; // device pixels first..second-1

    MarkReach(int width, int height, double ratio);

    // Device box x0..x1, y0..y1 (any doubles), widened to whole pixels.
    void Box(double x0, double y0, double x1, double y1);
    // A line of `pen` chart pixels from chart point (x0, y0) to (x1, y1): the pen's rectangle
    // with flat ends, widened by a device pixel on every side.
    void Line(int x0, int y0, int x1, int y1, int pen);

    // The spans of row y, disjoint and not touching, in no particular order.
    std::span<const Span> Row(int y) const
    {
        const Spans& row = rows_[static_cast<std::size_t>(y)];
        return {row.spans.data(), row.count};
    }
    // From the first pixel of row y's spans to after its last; empty when first >= second.
    Span Hull(int y) const;

private:
    struct Spans {
        std::array<Span, kSpans> spans;
        std::size_t count = 0;
    };
    void Add(int y, int x0, int x1);

    int width_, height_;
    double ratio_;
    std::vector<Spans> rows_;
};

// Where the recorded calls may write on an image of that size and ratio; texts are measured
// with `metrics` (the chart's font, aliased).
MarkReach ReachOf(std::span<const CanvasCall> calls, int width, int height, double ratio,
                  const QFontMetrics& metrics);

} // namespace dewvane
