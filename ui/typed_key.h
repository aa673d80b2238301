// The character a key press types, as the key filters of the number fields see it.
//
// The filters judge characters, not keys: Enter types carriage return (13), Backspace types 8,
// Esc types 27, Ctrl with a letter types the control character of that letter (Ctrl+C is 3,
// Ctrl+V 22, Ctrl+X 24), Ctrl+Enter types line feed (10) and Ctrl+Backspace 127. Keys that
// type nothing (arrows, Home, End, Delete, Insert, function keys, Tab, which moves the focus),
// key presses with Alt held, which belong to the menu, and the select-all key (Ctrl+A), which
// selects the field's text as in every text field, are not characters.
#pragma once

#include <optional>

class QKeyEvent;

namespace dewvane {

inline constexpr char16_t kBackspaceChar = 8;
inline constexpr char16_t kCarriageReturn = 13;
inline constexpr char16_t kEscapeChar = 27;

std::optional<char16_t> TypedCharacter(const QKeyEvent& event);

// A press with Alt held that a plain text field would insert as text. It types no character,
// so the filters neither accept nor refuse it; it must not reach the field either.
bool IsAltText(const QKeyEvent& event);

// Ctrl+H types a backspace as the Backspace key does, and Ctrl+M a carriage return as Enter
// does; a text field knows only the keys, so the filters carry out Ctrl+H's backspace themselves.
bool IsBackspaceWithoutTheKey(const QKeyEvent& event, char16_t typed);

// The characters a number field admits: "0" to "9", ".", "-", Backspace and Enter.
bool IsNumberFieldCharacter(char16_t c);

} // namespace dewvane
