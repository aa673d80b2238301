// The "Humidity ratio" submenu of the settings menu, beside Units: how the Points window, the
// reports, the read-out and the design conditions show humidity ratios (kg/kg or g/kg in SI,
// lb/lb or grains/lb in IP), one checked; and where the choice is kept between runs.
#pragma once

#include <QMenu>

#include "humidity_ratio_shown.h"
#include "unit_system.h"

class QAction;

namespace dewvane {

class HumidityRatioMenu : public QMenu {
    Q_OBJECT
public:
    explicit HumidityRatioMenu(QWidget* parent);

    QAction* PerMassAction() const { return perMassAction_; }
    QAction* GramsAction() const { return gramsAction_; }
    // The actions name the units of the system.
    void Select(UnitSystem units);
    // Checks the action of the unit, without reporting it.
    void Select(HumidityRatioShown humidityRatio);

signals:
    void humidityRatioChosen(HumidityRatioShown humidityRatio);

private:
    QAction* perMassAction_;
    QAction* gramsAction_;
};

// The unit chosen in an earlier run (per mass on the first start), and keeping the choice.
HumidityRatioShown StoredHumidityRatio();
void StoreHumidityRatio(HumidityRatioShown humidityRatio);

} // namespace dewvane
