/*
 * Two sunken plain-text labels are created once and laid out side by side. The first ends 2 pixels
 * short of firstPanelWidth_, and the second fills the rest of the bar. Panel indices go straight
 * into the two-element array, so callers must pass 0 or 1.
 */
#include "status_bar.h"

#include <QLabel>

#include "look.h"

namespace dewvane {

StatusBar::StatusBar(int firstPanelWidth, QWidget* parent)
    : QFrame(parent), firstPanelWidth_(firstPanelWidth)
{
    setFont(look::StatusFont());
    for (int i = 0; i < 2; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
        panel->setIndent(2);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panel->setTextFormat(Qt::PlainText);
        panels_[i] = panel;
    }
    PlacePanels();
}

void StatusBar::SetPanelText(int panel, const QString& text)
{
    panels_[panel]->setText(text);
}

QString StatusBar::PanelText(int panel) const
{
    return panels_[panel]->text();
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    PlacePanels();
}

void StatusBar::PlacePanels()
{
    // Panels stand 2 pixels below the bar's top edge; the first keeps a 2-pixel gap to the
    // second within its width.
    const int top = 2;
    // For example, a bar 400×22 with firstPanelWidth_ 120 gives panel 0 at (0,2) sized 118×20 and
    // panel 1 at (120,2) sized 280×20. qMax keeps sizes from going negative on a bar narrower or
    // shorter than that.
    const int height = qMax(0, this->height() - top);
    panels_[0]->setGeometry(0, top, firstPanelWidth_ - 2, height);
    panels_[1]->setGeometry(firstPanelWidth_, top, qMax(0, width() - firstPanelWidth_), height);
}

} // namespace dewvane
