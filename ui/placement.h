// Where the three windows appear: centred on their screen the first time they are shown, and
// where they were left after that.
#pragma once

class QWidget;

namespace dewvane {

// Centres `window` on its screen if `firstShow` is still set, and clears it.
void CentreOnFirstShow(QWidget* window, bool& firstShow);

} // namespace dewvane
