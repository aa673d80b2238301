// The main window's choice of how humidity ratios are shown outside the panel.
#include "main_window.h"

#include "data_tables.h"
#include "data_window.h"
#include "points_model.h"
#include "points_window.h"
#include "humidity_ratio_menu.h"

namespace dewvane {

void MainWindow::SetHumidityRatio(HumidityRatioShown humidityRatio)
{
    humidityRatioMenu_->Select(humidityRatio);
    if (humidityRatio == humidityRatio_) return;
    humidityRatio_ = humidityRatio;
    StoreHumidityRatio(humidityRatio);
    ShowHumidityRatio();
}

void MainWindow::ShowHumidityRatio()
{
    humidityRatioMenu_->Select(scene_.units);
    if (pointsWindow_) pointsWindow_->Points()->SetHumidityRatio(humidityRatio_);
    if (dataWindow_) dataWindow_->DesignConditionsRows()->SetHumidityRatio(scene_.units, humidityRatio_);
}

} // namespace dewvane
