// The "Units" submenu of the settings menu: SI or IP, one checked, and where the choice is kept
// between runs.
#pragma once

#include <QMenu>

#include "unit_system.h"

class QAction;

namespace dewvane {

class UnitsMenu : public QMenu {
    Q_OBJECT
public:
    explicit UnitsMenu(QWidget* parent);

    QAction* SiAction() const { return siAction_; }
    QAction* IpAction() const { return ipAction_; }
    // Checks the action of the system, without reporting it.
    void Select(UnitSystem units);

signals:
    // The user chose a system.
    void unitsChosen(UnitSystem units);

private:
    QAction* siAction_;
    QAction* ipAction_;
};

// The units chosen in an earlier run (SI on the first start), and keeping the choice.
UnitSystem StoredUnits();
void StoreUnits(UnitSystem units);

} // namespace dewvane
