// The pictures of the crosshair buttons and the program icon, drawn by code.
#pragma once

#include <QImage>

namespace dewvane {

enum class ArrowDirection { Up, Down, Left, Right };

// A light-grey arrow on a round grey button, 22 x 22.
QImage ArrowGlyph(ArrowDirection direction);
// A translucent glass box, 22 x 25: the reset-and-centre button.
QImage CentreGlyph();
// A magnifying glass on a round gold badge with a plus (zoom in) or a minus sign, 30 x 30.
QImage ZoomGlyph(bool plus);

// Every glyph is transparent wherever it has the colour of its bottom-left pixel, and that
// pixel lies outside the drawing.

// The program's icon at size x size: a psychrometric chart with its saturation curve, a water
// drop and the state point.
QImage AppIconImage(int size);

} // namespace dewvane
