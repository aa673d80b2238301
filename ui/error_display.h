// The standard error display: how a failed user action is shown, and the guard that every
// event handler runs in.
#pragma once

#include <functional>

#include <QString>

namespace dewvane {

// Shows one error text to the user. The program shows a message box; tests put a recorder in
// its place so that nothing ever blocks.
using ErrorDisplay = std::function<void(const QString& text)>;

// The application's title, from the executable's file name: the folder dropped, the name cut
// at its first dot, the first letter upper case and every later letter lower case
// ("/usr/bin/dewvane" gives "Dewvane").
QString ApplicationTitleFromPath(const QString& executablePath);
// The title of the running program.
QString ApplicationTitle();

// The text of an error box: the message, with a full stop added when its last character sorts
// after "." ("... value" gets one; "... (x)" and "... !!" do not).
QString ErrorBoxText(const QString& message);

// A modal message box with the stop icon and an OK button, titled with the application title.
void ShowErrorBox(const QString& text);

// Runs one user action. An error it throws ends the action and is shown through `display`;
// returns whether the action ran to its end.
bool Guarded(const ErrorDisplay& display, const std::function<void()>& action);

} // namespace dewvane
