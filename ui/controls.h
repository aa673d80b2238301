// Small makers of the window's controls: each gives a control its object name (the name that
// scripts and accessibility tools find it by), its caption and its place.
#pragma once

#include <QCheckBox>
#include <QRect>
#include <QString>

class QGroupBox;
class QImage;
class QLabel;
class QPushButton;
class QWidget;

namespace dewvane {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry);

// A label that sizes itself to its text and keeps its right edge in place.
void SetRightAlignedText(QLabel* label, const QString& text, int right, int top, int height);

// A check box that toggles wherever it is clicked, not only on its box and caption.
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, QRect geometry,
                     bool checked);

QPushButton* MakeGlyphButton(QWidget* parent, const char* name, const QImage& glyph,
                             QRect geometry, const QString& accessibleName);

// Names, titles and places a group box (the window's panels derive from it).
void PlaceGroup(QGroupBox* group, const char* name, const QString& title, QRect geometry);

} // namespace dewvane
