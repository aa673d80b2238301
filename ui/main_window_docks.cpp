// The main window's part in where the Points and data windows are: floating beside it or docked
// beside the chart, by the menu commands that dock them, and as they were left in the last run.
#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

#include "data_window.h"
#include "main_window.h"
#include "points_window.h"
#include "tool_dock.h"

namespace dewvane {

namespace {

const char* const kPointsKey = "points";
const char* const kDataKey = "data";

// A checkable command placed after `after` in its menu, whose check follows the window's place.
QAction* DockCommand(QMenu* menu, const char* after, const char* name, const QString& caption, QObject* owner)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    // Also from the floating window, which the command docks.
    action->setShortcutContext(Qt::ApplicationShortcut);
    const QList<QAction*> items = menu->actions();
    QAction* before = nullptr;
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        if (items[i]->objectName() == QLatin1String(after)) before = items[i + 1];
    }
    menu->insertAction(before, action);
    return action;
}

ToolDock* MakeDock(MainWindow* main, QWidget* content, const char* dockName, const char* key, QAction* command)
{
    auto* dock = new ToolDock(main, content, QLatin1String(dockName), QLatin1String(key));
    QObject::connect(dock, &ToolDock::dockedChanged, command, [command](bool docked) {
        const QSignalBlocker quiet(command);
        command->setChecked(docked);
    });
    return dock;
}

} // namespace

void MainWindow::BuildDocks()
{
    dockPointsAction_ = DockCommand(pointsMenu_, "PointsWindowAction", "DockPointsWindowAction",
                                    QStringLiteral("Dock Points window"), this);
    dockDataAction_ = DockCommand(dataMenu_, "DataWindowAction", "DockDataWindowAction",
                                  QStringLiteral("Dock data window"), this);
    connect(dockPointsAction_, &QAction::toggled, this, [this](bool on) { PointsDock()->SetDocked(on); });
    connect(dockDataAction_, &QAction::toggled, this, [this](bool on) { DataDock()->SetDocked(on); });
    if (StoredToolPlace(QLatin1String(kPointsKey)).docked) PointsDock()->Restore();
    if (StoredToolPlace(QLatin1String(kDataKey)).docked) DataDock()->Restore();
}

ToolDock* MainWindow::PointsDock()
{
    if (!pointsDock_) pointsDock_ = MakeDock(this, Points(), "PointsDock", kPointsKey, dockPointsAction_);
    return pointsDock_;
}

ToolDock* MainWindow::DataDock()
{
    if (!dataDock_) dataDock_ = MakeDock(this, Data(), "DataDock", kDataKey, dockDataAction_);
    return dataDock_;
}

} // namespace dewvane
