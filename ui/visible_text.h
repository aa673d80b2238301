// A user's own text as an error message quotes it: every character visible, the quote isolated
// from the message's direction, and a long text shortened in the middle so both ends show.
#pragma once

#include <QString>

namespace dewvane {

// Characters that show nothing or steer the layout (controls, format characters such as
// zero-width spaces and direction marks, line and paragraph separators, spaces other than the
// plain space) are written as escapes: "\0" for NUL, "\u200B" in the basic plane, "\U000E0001"
// beyond it. A text longer than kQuotedTextLimit characters once escaped keeps its first and
// last kQuotedTextLimit / 2 characters around an ellipsis. A text with right-to-left characters
// is wrapped in a first-strong isolate, so that the sentence around it keeps its order.
QString VisibleUserText(const QString& text);

inline constexpr int kQuotedTextLimit = 60;

} // namespace dewvane
