// How large the chart is shown: the 577 x 497 chart scaled as a whole (one factor for both axes)
// to the room the window gives it. Every chart coordinate, the read-out, the pick and the
// crosshair steps stay in chart pixels; only the view and its image grow.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

namespace dewvane {

struct ChartScale {
    double factor = 1; // window pixels per chart pixel

    // The largest scale at which the whole chart fits `area` (window pixels).
    static ChartScale Fitting(QSize area);

    // The chart view, in window pixels.
    QSize ViewSize() const;
    // The image drawn for the view on a screen of `deviceRatio`: the view's device pixels.
    QSize ImageSize(double deviceRatio) const;
    // The pixel ratio the image is painted at, so that drawing stays in chart pixels.
    double ImageRatio(double deviceRatio) const { return factor * deviceRatio; }

    // The chart pixel under a position in the view (also left of or above the chart, where a
    // held button still reports positions).
    QPoint ChartPixelAt(QPointF viewPosition) const;
    // The first window pixel at or after the start of a chart pixel: within it at a scale of 1
    // or more; below 1 some chart pixels have no window pixel of their own.
    QPoint ViewPixelOf(QPoint chartPixel) const;

    friend bool operator==(const ChartScale&, const ChartScale&) = default;
};

} // namespace dewvane
