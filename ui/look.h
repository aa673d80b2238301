// Fonts and colours shared by the three windows.
#pragma once

#include <QColor>
#include <QFont>

namespace dewvane::look {

// The windows' text face. It is installed with the program's dependencies on every Linux
// desktop, and its metrics are what the fixed control sizes were checked against.
inline constexpr const char* kFace = "DejaVu Sans";

// The main window, the About box and the dialog's buttons: 11 pixels high.
inline constexpr int kWindowPixels = 11;
// The two labels of the pressure dialog: 13 pixels high.
inline constexpr int kDialogLabelPixels = 13;

// A font of the windows' face at a pixel size. stretch < 100 narrows it (synthesised where
// the face has no condensed cut), for the lines that carry long generated texts.
QFont Font(int pixels, int stretch = 100);

// The message lines: 185 pixels must hold "Absolute Humidity (Humidity Ratio)".
QFont MessageFont();
// The status bar: its 150-pixel first panel must hold "Graphic: Tdb:-40.07 ,RH:100.00" and
// the second the longest pointer read-out.
QFont StatusFont();
// The About box memo: Arial where it exists, else its metric twin, else the window face.
QFont MemoFont();

// Background of the read-only property fields: the grey of an inactive title text.
inline const QColor kReadOnlyField{212, 208, 200};
// Background of the message lines: the button highlight, white.
inline const QColor kMessageBackground{255, 255, 255};

} // namespace dewvane::look
