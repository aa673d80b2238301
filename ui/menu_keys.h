// The menus from the keyboard: a mnemonic (Alt+letter) on every menu of the menu bar and on
// the items of every menu, a shortcut for each menu command, and F10 to open the menu bar.
//
// A mnemonic is marked with "&" in the caption, which Qt shows as an underline and never as
// text: whatever reads a caption as the user sees it reads it through WithoutMnemonic.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace dewvane {

class MainWindow;

// The caption as the user sees it: the mnemonic marker taken out, "&&" read as one "&".
QString WithoutMnemonic(const QString& caption);

// The shortcut of a menu command, by the action's object name; empty for any other action.
QKeySequence MenuShortcut(const QString& actionName);

// Marks a mnemonic in every item of the menu that has none, distinct within the menu: the
// first letter of a word where it is free, else the first free letter or digit of the caption;
// an item whose letters are all taken keeps none. Items that already have one keep it.
void MarkMnemonics(QMenu& menu);
void MarkMnemonics(const QList<QAction*>& actions);

// The window's menus as the keyboard reaches them: the menu bar's mnemonics, the items' of every
// menu and submenu (marked again whenever a menu opens, so that items added later have theirs),
// the shortcuts of the menu commands, and F10, which opens the first menu of the bar.
void GiveMenuKeys(MainWindow& window);

// What F10 does: opens the bar's first menu, from which the arrow keys reach the others.
void OpenMenuBar(QMenuBar& bar);

} // namespace dewvane
