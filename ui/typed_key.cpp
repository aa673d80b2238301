/*
 * Turns a key event into the one UTF-16 character the number fields' filters judge, or none.
 * Presses with Alt or Meta, select-all and Tab are refused first; Enter, Backspace and Esc get
 * fixed codes; Ctrl chords map through a table; any other key yields the first unit of the event's
 * text.
 */
#include "typed_key.h"

#include <QKeyEvent>

namespace dewvane {

namespace {

// Keypad keys carry KeypadModifier; dropping it lets Enter or a digit on the keypad count as the
// plain key, not as a modified one.
Qt::KeyboardModifiers Modifiers(const QKeyEvent& event)
{
    return event.modifiers() & ~Qt::KeypadModifier;
}

// Ctrl with a key: the control character it types, if any.
std::optional<char16_t> ControlCharacter(int key)
{
    // Letters map to 1 to 26 in alphabet order: Ctrl+C is Key_C - Key_A + 1 = 3.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char16_t>(key - Qt::Key_A + 1);
    switch (key) {
    case Qt::Key_BracketLeft: return 27;
    case Qt::Key_Backslash: return 28;
    case Qt::Key_BracketRight: return 29;
    case Qt::Key_AsciiCircum: return 30;
    case Qt::Key_Underscore: return 31;
    case Qt::Key_Space: return 32;
    default: return std::nullopt;
    }
}

} // namespace

std::optional<char16_t> TypedCharacter(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = Modifiers(event);
    // Tested before the select-all match, so any chord with Alt or Meta is refused whatever it
    // matches.
    if (mods & (Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    if (event.matches(QKeySequence::SelectAll)) return std::nullopt;
    const bool ctrl = mods & Qt::ControlModifier;
    const int key = event.key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ctrl ? char16_t(10) : kCarriageReturn;
    case Qt::Key_Backspace:
        return ctrl ? char16_t(127) : kBackspaceChar;
    case Qt::Key_Escape:
        return kEscapeChar;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return std::nullopt;
    default:
        break;
    }
    // With Ctrl held the event's text is not used, and a Ctrl chord outside the table types
    // nothing.
    if (ctrl) return ControlCharacter(key);
    const QString text = event.text();
    if (text.isEmpty()) return std::nullopt;
    const QChar c = text.front();
    // A character beyond the basic plane arrives as a surrogate pair, and only its first unit is
    // seen here. So it becomes U+FFFD, which IsNumberFieldCharacter does not admit.
    if (c.isHighSurrogate() || c.isLowSurrogate()) return char16_t(0xFFFD);
    // Delete types nothing, though some keyboard layers report it as the DEL character.
    if (c.unicode() == 127 && key == Qt::Key_Delete) return std::nullopt;
    return c.unicode();
}

bool IsAltText(const QKeyEvent& event)
{
    return (Modifiers(event) & (Qt::AltModifier | Qt::MetaModifier)) && !event.text().isEmpty();
}

bool IsBackspaceWithoutTheKey(const QKeyEvent& event, char16_t typed)
{
    return typed == kBackspaceChar && event.key() != Qt::Key_Backspace;
}

bool IsNumberFieldCharacter(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == kBackspaceChar ||
           c == kCarriageReturn;
}

} // namespace dewvane
