/*
 * Computes window frames against a screen's available area. Clamped keeps a span inside a range;
 * WithinScreen applies it on both axes, and PlaceBeside uses it for alignment and its last
 * fallback.
 */
#include "placement.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

namespace dewvane {

namespace {

// `at` moved so that `length` from it stays within [low, low + room).
int Clamped(int at, int length, int low, int room) { return std::clamp(at, low, low + room - length); }

} // namespace

void CentreOnFirstShow(QWidget* window, bool& firstShow)
{
    if (!firstShow) return;
    firstShow = false;
    if (const QScreen* screen = window->screen()) {
        window->move(screen->availableGeometry().center() - window->rect().center());
    }
}

QRect WithinScreen(QRect frame, QRect screen)
{
    // Shrinking first keeps Clamped's bounds ordered: std::clamp needs low + room - length to be
    // at least low, and a frame larger than the screen would break that.
    const QSize size = frame.size().boundedTo(screen.size());
    return {QPoint(Clamped(frame.x(), size.width(), screen.x(), screen.width()),
                   Clamped(frame.y(), size.height(), screen.y(), screen.height())),
            size};
}

QRect PlaceBeside(QSize size, QRect main, QRect screen)
{
    size = size.boundedTo(screen.size());
    const int alignedY = Clamped(main.y(), size.height(), screen.y(), screen.height());
    const int right = main.x() + main.width();
    // Example: a main frame at x 100, 800 wide, on a screen from 0 to 1280. A 400-wide frame would
    // end at 1300, so it misses the right side; on the left it would start at -300, so below is
    // tried.
    if (right + size.width() <= screen.x() + screen.width()) return {QPoint(right, alignedY), size};
    const int left = main.x() - size.width();
    if (left >= screen.x()) return {QPoint(left, alignedY), size};
    const int below = main.y() + main.height();
    if (below + size.height() <= screen.y() + screen.height())
        return {QPoint(Clamped(main.x(), size.width(), screen.x(), screen.width()), below), size};
    // No side has room, so the frame starts at the main window's right edge and WithinScreen pulls
    // it back onto the screen.
    return WithinScreen(QRect(QPoint(right, alignedY), size), screen);
}

} // namespace dewvane
