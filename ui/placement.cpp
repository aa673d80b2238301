#include "placement.h"

#include <QScreen>
#include <QWidget>

namespace dewvane {

void CentreOnFirstShow(QWidget* window, bool& firstShow)
{
    if (!firstShow) return;
    firstShow = false;
    if (const QScreen* screen = window->screen()) {
        window->move(screen->availableGeometry().center() - window->rect().center());
    }
}

} // namespace dewvane
