/*
 * Creates controls at fixed geometries, each with an object name, and returns them owned by their
 * parent. Also provides a check box that toggles on a click anywhere within it, caption included.
 * Another helper right-aligns a label's text to a given edge.
 */
#include "controls.h"

#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace dewvane {
namespace {

class WholeCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Any point in the rectangle counts as a hit, not only the indicator, so a click on the
    // caption toggles the box too.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

void SetRightAlignedText(QLabel* label, const QString& text, int right, int top, int height)
{
    label->setText(text);
    // The width comes from the text's advance, so the right edge stays put: 40 pixels of text at
    // right 200 puts the left edge at 160.
    const int width = label->fontMetrics().horizontalAdvance(text);
    label->setGeometry(right - width, top, width, height);
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, QRect geometry,
                     bool checked)
{
    auto* check = new WholeCheckBox(text, parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setGeometry(geometry);
    check->setChecked(checked);
    return check;
}

QPushButton* MakeGlyphButton(QWidget* parent, const char* name, const QImage& glyph,
                             QRect geometry, const QString& accessibleName)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    // The icon is shown at the glyph's own size, so it is not scaled.
    button->setIconSize(glyph.size());
    button->setAccessibleName(accessibleName);
    // Not auto-default, so Enter in a dialog does not press this button.
    button->setAutoDefault(false);
    return button;
}

void PlaceGroup(QGroupBox* group, const char* name, const QString& title, QRect geometry)
{
    group->setObjectName(QString::fromLatin1(name));
    group->setTitle(title);
    group->setGeometry(geometry);
}

} // namespace dewvane
