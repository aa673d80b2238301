// The main window's size and maximised state, kept for the next run in the user's settings.
#pragma once

#include <optional>

#include <QSize>

namespace dewvane {

struct KeptWindowSize {
    QSize size;      // the window's size when not maximised, pixels
    bool maximised = false;
};

std::optional<KeptWindowSize> StoredWindowSize();
void StoreWindowSize(const KeptWindowSize& kept);

// A kept size within the room the screen gives (its available area), never below the least
// size the window takes.
QSize FittedToScreen(QSize kept, QSize room, QSize least);

} // namespace dewvane
