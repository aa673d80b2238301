// The main window's choice of how humidity ratios are shown outside the panel.
#include "main_window.h"

#include "data_tables.h"
#include "data_window.h"
#include "points_model.h"
#include "points_window.h"
#include "units_menu.h"

namespace dewvane {

void MainWindow::SetHumidityRatio(HumidityRatioShown humidityRatio)
{
    unitsMenu_->Select(humidityRatio);
    if (humidityRatio == humidityRatio_) return;
    humidityRatio_ = humidityRatio;
    StoreHumidityRatio(humidityRatio);
    ShowHumidityRatio();
}

void MainWindow::ShowHumidityRatio()
{
    if (pointsWindow_) pointsWindow_->Points()->SetHumidityRatio(humidityRatio_);
    if (dataWindow_) dataWindow_->DesignConditionsRows()->SetHumidityRatio(scene_.units, humidityRatio_);
}

} // namespace dewvane
