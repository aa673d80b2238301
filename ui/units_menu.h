// The "Units" submenu of the settings menu: SI or IP, one checked; below them how tables,
// reports and the read-out show the humidity ratio (kg/kg or g/kg in SI, lb/lb or grains/lb in
// IP); and where both choices are kept between runs.
#pragma once

#include <QMenu>

#include "humidity_ratio_shown.h"
#include "unit_system.h"

class QAction;

namespace dewvane {

class UnitsMenu : public QMenu {
    Q_OBJECT
public:
    explicit UnitsMenu(QWidget* parent);

    QAction* SiAction() const { return siAction_; }
    QAction* IpAction() const { return ipAction_; }
    QAction* HumidityRatioPerMassAction() const { return perMassAction_; }
    QAction* HumidityRatioGramsAction() const { return gramsAction_; }
    // Checks the action of the system, without reporting it; the humidity-ratio actions name
    // the system's units.
    void Select(UnitSystem units);
    // Checks the action of the humidity-ratio unit, without reporting it.
    void Select(HumidityRatioShown humidityRatio);

signals:
    // The user chose a system.
    void unitsChosen(UnitSystem units);
    // The user chose how humidity ratios are shown.
    void humidityRatioChosen(HumidityRatioShown humidityRatio);

private:
    QAction* siAction_;
    QAction* ipAction_;
    QAction* perMassAction_;
    QAction* gramsAction_;
};

// The units chosen in an earlier run (SI on the first start), and keeping the choice.
UnitSystem StoredUnits();
void StoreUnits(UnitSystem units);
// The humidity-ratio unit chosen in an earlier run (per mass on the first start), and keeping it.
HumidityRatioShown StoredHumidityRatio();
void StoreHumidityRatio(HumidityRatioShown humidityRatio);

} // namespace dewvane
