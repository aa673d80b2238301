// The chart's furniture in the window: the wet-bulb lines switched from the Set menu (an undo
// step like a family's check box), and everything else once the chart is shown larger than its
// first size, where there is room for it; at that size the chart stays exactly as it was.
#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include "chart_view.h"
#include "furniture.h"
#include "humidity_ratio_menu.h"
#include "main_window.h"

namespace dewvane {

void MainWindow::BuildFurnitureCommands()
{
    // In a submenu of its own: the Set menu holds the pressure item and then submenus only.
    QMenu* lines = settingsMenu_->addMenu(QStringLiteral("Lines"));
    lines->setObjectName(QStringLiteral("LinesMenu"));
    wetBulbAction_ = lines->addAction(QStringLiteral("Wet-bulb lines"));
    wetBulbAction_->setObjectName(QStringLiteral("WetBulbLinesAction"));
    wetBulbAction_->setCheckable(true);
    connect(wetBulbAction_, &QAction::toggled, this, [this](bool on) {
        if (scene_.furniture.wetBulbLines == on) return;
        scene_.furniture.wetBulbLines = on;
        DrawChart();
    });
    // The check follows the scene after every redraw: an undo or an opened project sets it.
    connect(this, &MainWindow::chartRedrawn, this, [this] {
        const QSignalBlocker quiet(wetBulbAction_);
        wetBulbAction_->setChecked(scene_.furniture.wetBulbLines);
    });
    // The scale and its title are in the humidity-ratio unit chosen.
    // Queued: the window takes the new unit first.
    connect(
        humidityRatioMenu_, &HumidityRatioMenu::humidityRatioChosen, this,
        [this] {
            if (scene_.furniture.humidityScale) DrawChart();
        },
        Qt::QueuedConnection);
}

void MainWindow::Furnish(ChartScene& scene) const
{
    const bool wetBulb = scene.furniture.wetBulbLines;
    if (chart_->Scale().factor > 1) {
        scene.furniture = FullFurniture(wetBulb, humidityRatio_);
        return;
    }
    scene.furniture = ChartFurniture{};
    scene.furniture.wetBulbLines = wetBulb;
}

} // namespace dewvane
