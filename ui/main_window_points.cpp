// The main window's part in points: the Points menu, adding the current state as a point,
// the Points window and using a point as the current state.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "main_window.h"
#include "points_window.h"
#include "project_document.h"
#include "tool_dock.h"

namespace dewvane {

void MainWindow::BuildPointsMenu(QMenuBar* bar)
{
    pointsMenu_ = bar->addMenu(QStringLiteral("Points"));
    pointsMenu_->setObjectName(QStringLiteral("PointsMenu"));
    addPointAction_ = pointsMenu_->addAction(QStringLiteral("Add point"));
    addPointAction_->setObjectName(QStringLiteral("AddPointAction"));
    // Ctrl+Shift+A: no line edit claims it for editing (Ctrl+A selects all, Ctrl+D deletes a
    // character), and as an application shortcut it also works from the Points window.
    addPointAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    addPointAction_->setShortcutContext(Qt::ApplicationShortcut);
    pointsWindowAction_ = pointsMenu_->addAction(QStringLiteral(u"Points window…"));
    pointsWindowAction_->setObjectName(QStringLiteral("PointsWindowAction"));
    connect(addPointAction_, &QAction::triggered, this, &MainWindow::AddPoint);
    connect(pointsWindowAction_, &QAction::triggered, this, &MainWindow::OpenPointsWindow);
}

PointsWindow* MainWindow::Points()
{
    if (!pointsWindow_) {
        pointsWindow_ = new PointsWindow(
            PointsWindowHost{.document = document_,
                             .units = [this] { return Units(); },
                             .calculation = [this] { return CalculationMode(); },
                             .useState = [this](const AirState& s) { UseState(s); }},
            this);
        pointsWindow_->SetErrorDisplay(showError_);
        ShowHumidityRatio();
    }
    return pointsWindow_;
}

void MainWindow::AddPoint()
{
    Guard([&] { document_->AddPoint(scene_.state); });
}

void MainWindow::OpenPointsWindow()
{
    PointsDock()->Open();
}

void MainWindow::BuildForwardFrom(int pointIndex)
{
    Points()->OpenForwardDialog(pointIndex);
}

void MainWindow::UseState(const AirState& state)
{
    scene_.state = state;
    RefreshPanel();
}

} // namespace dewvane
