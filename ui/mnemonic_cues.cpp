/*
 * Tracks two flags from the application's input: whether Alt is held, and whether the last press
 * was a key. Shown answers from these flags whether a menu bar or menu underlines its mnemonics.
 * The filter works on copies of the flags and repaints the menu bars and open menus only when one
 * of them changes, so the drawing catches up with the new answer.
 */
#include "mnemonic_cues.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace dewvane {

namespace {

// Every menu bar and the open menus draw again.
void RepaintMenus()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(top) && top->isVisible()) top->update();
        for (QMenuBar* bar : top->findChildren<QMenuBar*>()) bar->update();
    }
}

} // namespace

bool MnemonicCues::Shown(const QWidget* menuWidget) const
{
    if (altDown_) return true;
    if (!fromKeyboard_) return false;
    if (qobject_cast<const QMenu*>(menuWidget)) return true;
    // A menu bar used from the keyboard shows them only while a popup is open or the bar itself
    // has the focus.
    return QApplication::activePopupWidget() || (menuWidget && menuWidget->hasFocus());
}

bool MnemonicCues::eventFilter(QObject* watched, QEvent* event)
{
    bool altDown = altDown_;
    bool fromKeyboard = fromKeyboard_;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt) {
            altDown = event->type() == QEvent::KeyPress;
        } else {
            // Any other key takes Alt's state from its modifiers, so an Alt press or release that
            // the filter did not see is picked up here.
            altDown = key->modifiers() & Qt::AltModifier;
        }
        if (event->type() == QEvent::KeyPress) fromKeyboard = true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        altDown = static_cast<QMouseEvent*>(event)->modifiers() & Qt::AltModifier;
        fromKeyboard = false;
        break;
    case QEvent::ApplicationDeactivate:
        // Alt released in another program is never seen here.
        altDown = false;
        break;
    default:
        break;
    }
    if (altDown != altDown_ || fromKeyboard != fromKeyboard_) {
        altDown_ = altDown;
        fromKeyboard_ = fromKeyboard;
        RepaintMenus();
    }
    // The event always goes on: the filter only watches.
    return QObject::eventFilter(watched, event);
}

} // namespace dewvane
