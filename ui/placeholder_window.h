// A minimal window shown until the main window is built: the start-up state in text.
#pragma once

#include <QWidget>

namespace dewvane {

QWidget* CreatePlaceholderWindow();

} // namespace dewvane
