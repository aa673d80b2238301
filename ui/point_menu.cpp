/*
 * Builds the right-click menu of a point marker from five callbacks, and words the question asked
 * before deleting a point that processes use.
 */
#include "point_menu.h"

#include <QAction>
#include <QMenu>

#include "menu_keys.h"

namespace dewvane {

QMenu* MakePointMenu(PointMenuActions actions, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("PointMenu"));
    // WA_DeleteOnClose frees the menu once it closes, so the caller never has to delete it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each callback is moved into its own connection, so actions is used up once the menu is
    // built.
    const auto add = [menu](const char* name, const QString& text, std::function<void()> run) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        // Queued: the menu has closed and the click is over before a dialog opens.
        QObject::connect(action, &QAction::triggered, menu->parentWidget(), std::move(run),
                         Qt::QueuedConnection);
    };
    add("PointUseAction", QStringLiteral("Use as current state"), std::move(actions.use));
    add("PointRenameAction", QStringLiteral(u"Rename…"), std::move(actions.rename));
    add("PointDeleteAction", QStringLiteral("Delete"), std::move(actions.remove));
    menu->addSeparator();
    add("PointProcessAction", QStringLiteral(u"Process from it…"), std::move(actions.processFrom));
    add("PointForwardAction", QStringLiteral(u"Forward process from it…"), std::move(actions.forwardFrom));
    MarkMnemonics(*menu);
    return menu;
}

QString DeletePointQuestion(const QString& name, int processes)
{
    // A zero or negative count gives an empty string, meaning there is nothing to ask.
    if (processes <= 0) return {};
    // ("P1", 1) gives the singular "…the process that uses it?"; ("P1", 3) gives "…the 3 processes
    // that use it?".
    return processes == 1 ? QStringLiteral("Delete point %1 and the process that uses it?").arg(name)
                          : QStringLiteral("Delete point %1 and the %2 processes that use it?").arg(name).arg(processes);
}

} // namespace dewvane
