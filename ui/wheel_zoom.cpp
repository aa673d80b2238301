/*
 * Turns wheel events over the chart into whole notches and zooms the main window one button step
 * per notch.
 */
#include "wheel_zoom.h"

#include <QWheelEvent>

#include "chart_view.h"
#include "main_window.h"

namespace dewvane {

namespace {

constexpr int kNotchEighths = 120;

} // namespace

// Parented to the watched widget, so it is destroyed with it.
WheelNotches::WheelNotches(QWidget* watched) : QObject(watched)
{
    watched->installEventFilter(this);
}

bool WheelNotches::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint delta = wheel->angleDelta();
    // A sideways turn (or Shift on some systems) does not zoom.
    eighths_ += delta.y();
    // Division truncates toward zero, so the remainder keeps its sign: 150 eighths give one notch
    // and leave 30, and -200 give minus one and leave -80.
    const int notches = eighths_ / kNotchEighths;
    eighths_ -= notches * kNotchEighths;
    if (notches != 0) emit turned(notches);
    // Every wheel event is consumed, so the chart itself never scrolls by the wheel.
    return true;
}

void ZoomByWheel(MainWindow& window)
{
    auto* notches = new WheelNotches(window.Chart());
    QObject::connect(notches, &WheelNotches::turned, &window, [&window](int turned) {
        // Notches past the narrowest or widest window are dropped, not saved for later.
        for (; turned > 0 && window.Zoom().canZoomIn; --turned) window.ZoomIn();
        for (; turned < 0 && window.Zoom().canZoomOut; ++turned) window.ZoomOut();
    });
}

} // namespace dewvane
