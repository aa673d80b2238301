/*
 * Keeps the main window's size and maximised state in the user settings, and fits a kept size to
 * the room on the screen.
 */
#include "window_size.h"

#include <QSettings>

namespace dewvane {

namespace {

const char* const kSizeKey = "window/size";
const char* const kMaximisedKey = "window/maximised";

QSettings UserSettings() { return QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")); }

} // namespace

std::optional<KeptWindowSize> StoredWindowSize()
{
    const QSettings settings = UserSettings();
    const QSize size = settings.value(QLatin1String(kSizeKey)).toSize();
    // A missing key reads as an invalid size, so the first run gets no kept size.
    if (!size.isValid() || size.isEmpty()) return std::nullopt;
    return KeptWindowSize{.size = size, .maximised = settings.value(QLatin1String(kMaximisedKey)).toBool()};
}

void StoreWindowSize(const KeptWindowSize& kept)
{
    QSettings settings = UserSettings();
    settings.setValue(QLatin1String(kSizeKey), kept.size);
    settings.setValue(QLatin1String(kMaximisedKey), kept.maximised);
}

QSize FittedToScreen(QSize kept, QSize room, QSize least)
{
    // The least size wins over the room. Example: kept 2000 by 1200, room 1800 by 1000 and least
    // 800 by 600 give 1800 by 1000.
    return kept.boundedTo(room).expandedTo(least);
}

} // namespace dewvane
