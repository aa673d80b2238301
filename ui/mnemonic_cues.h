// When the menus show their mnemonics: while Alt is held, and while the menus are used from
// the keyboard (a menu opened with Alt+letter or F10, or a key pressed in an open menu). A
// menu bar at rest, or menus opened and used with the mouse, show their captions plain, as a
// window without mnemonics looks. Other controls keep the style's own rule.
#pragma once

#include <QObject>

class QWidget;

namespace dewvane {

class MnemonicCues : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the menu bar or menu draws its underlines now.
    bool Shown(const QWidget* menuWidget) const;

protected:
    // Watches the application's key and mouse input; installed on the application.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool altDown_ = false;
    bool fromKeyboard_ = false; // the last key or button pressed was a key
};

} // namespace dewvane
