/*
 * Builds a Units menu of two checkable actions in an exclusive group, with SI checked at first.
 * Only the user's choice is reported: triggered fires on a user click, not on setChecked, so
 * Select changes the check without a signal. The choice is kept in the user settings as the text
 * "IP" or "SI".
 */
#include "units_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QSettings>

namespace dewvane {
namespace {

const char* const kUnitsKey = "units";

// Each call opens the same organisation and application settings, and the QSettings object writes
// its changes when destroyed.
QSettings UserSettings() { return QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")); }

} // namespace

UnitsMenu::UnitsMenu(QWidget* parent) : QMenu(QStringLiteral("Units"), parent)
{
    setObjectName(QStringLiteral("UnitsMenu"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    siAction_ = addAction(QStringLiteral("SI"));
    siAction_->setObjectName(QStringLiteral("SiUnitsAction"));
    ipAction_ = addAction(QStringLiteral("IP (inch-pound)"));
    ipAction_->setObjectName(QStringLiteral("IpUnitsAction"));
    for (QAction* action : {siAction_, ipAction_}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    siAction_->setChecked(true);
    connect(siAction_, &QAction::triggered, this, [this] { emit unitsChosen(UnitSystem::SI); });
    connect(ipAction_, &QAction::triggered, this, [this] { emit unitsChosen(UnitSystem::IP); });
}

void UnitsMenu::Select(UnitSystem units)
{
    (units == UnitSystem::IP ? ipAction_ : siAction_)->setChecked(true);
}

UnitSystem StoredUnits()
{
    // Any stored text other than "IP", or no value at all, reads as SI.
    return UserSettings().value(QString::fromLatin1(kUnitsKey)).toString() == QStringLiteral("IP")
               ? UnitSystem::IP
               : UnitSystem::SI;
}

void StoreUnits(UnitSystem units)
{
    UserSettings().setValue(QString::fromLatin1(kUnitsKey),
                            units == UnitSystem::IP ? QStringLiteral("IP") : QStringLiteral("SI"));
}

} // namespace dewvane
