// The main window's chart handlers: the pointer read-out and pick, the crosshair steps and the
// zoom.
#include "main_window.h"

#include <QPushButton>
#include <QSlider>

#include "crosshair_box.h"
#include "errors.h"
#include "pointer_state.h"
#include "status_bar.h"
#include "units.h"

namespace dewvane {

// ---- Chart pointer ----

void MainWindow::ShowReadoutAt(int x, int y)
{
    // The read-out reports nothing: a position whose state cannot be computed shows nothing.
    try {
        if (const std::optional<AirState> pointer = PointerState(scene_.state, scene_.window, x, y, calculation_)) {
            statusBar_->SetPanelText(1, QString::fromStdString(ReadoutTextIn(scene_.units, *pointer)));
        }
    } catch (const DewvaneError&) {
    }
}

void MainWindow::PickAt(int x, int y)
{
    Guard([&] {
        const std::optional<AirState> pointer = PointerState(scene_.state, scene_.window, x, y, calculation_);
        if (!pointer) return;
        statusBar_->SetPanelText(0, QString::fromStdString(PickSummaryIn(scene_.units, pointer->Tdb, pointer->RH)));
        scene_.state = *pointer;
        RefreshPanel();
    });
}

// ---- Crosshair and zoom ----

void MainWindow::CrosshairStep(const std::function<std::optional<StepResult>()>& step)
{
    Guard([&] {
        const std::optional<StepResult> result = step();
        if (!result) return;
        statusBar_->SetPanelText(
            0, QString::fromStdString(PickSummaryIn(scene_.units, result->state.Tdb, result->rh)));
        scene_.state = result->state;
        RefreshPanel();
    });
}

void MainWindow::StepUp()
{
    CrosshairStep([this] { return VerticalStep(scene_.state, scene_.window, -1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::StepDown()
{
    CrosshairStep([this] { return VerticalStep(scene_.state, scene_.window, +1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::StepLeft()
{
    CrosshairStep([this] { return HorizontalStep(scene_.state, scene_.window, -1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::StepRight()
{
    CrosshairStep([this] { return HorizontalStep(scene_.state, scene_.window, +1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::Zoom(void (*change)(ChartWindow&, ZoomState&))
{
    Guard([&] {
        ChartScene next = scene_;
        change(next.window, next.zoom);
        Redraw(std::move(next));
    });
}

void MainWindow::ZoomOut() { Zoom(dewvane::ZoomOut); }

void MainWindow::ZoomIn() { Zoom(dewvane::ZoomIn); }

void MainWindow::ResetZoomAndCentre()
{
    Guard([&] {
        ChartScene next = scene_;
        dewvane::ResetZoomAndCentre(next.window, next.zoom, next.state.Tdb);
        Redraw(std::move(next));
    });
}

void MainWindow::DrawChart()
{
    Guard([&] { Redraw(scene_); });
}

} // namespace dewvane
