// Where the windows appear: the main window and its dialogs centred on their screen the first
// time they are shown, and where they were left after that; a tool window beside the main
// window, wholly on the screen.
#pragma once

#include <QRect>

class QWidget;

namespace dewvane {

// Centres `window` on its screen if `firstShow` is still set, and clears it.
void CentreOnFirstShow(QWidget* window, bool& firstShow);

// A window's frame moved and, where it is larger than the screen's available area, shrunk so
// that it lies wholly within that area.
QRect WithinScreen(QRect frame, QRect screen);

// Where a tool window's frame of `size` opens beside the main window's frame `main` on a screen
// whose available area is `screen`: to the right of it where there is room, else to the left,
// else below, else as far right as the screen allows (over the main window's panel rather
// than its chart). Beside it the top (or, below it, the left) edges line up where the screen
// allows. A frame larger than the screen is shrunk to fit.
QRect PlaceBeside(QSize size, QRect main, QRect screen);

} // namespace dewvane
