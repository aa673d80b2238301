// The look of the program's windows: Qt's Fusion style, with group boxes drawn with their
// title set into the frame line and check boxes with a narrow gap between box and caption, so
// that the captions fit the fixed control sizes; menus underline their mnemonics only while
// they are used from the keyboard.
#pragma once

class QStyle;

namespace dewvane {

// A new style object; the caller (usually QApplication::setStyle) takes it over.
QStyle* NewAppStyle();

} // namespace dewvane
