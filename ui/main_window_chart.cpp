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
        if (const std::optional<AirState> pointer = PointerState(state_, window_, x, y, calculation_)) {
            statusBar_->SetPanelText(1, QString::fromStdString(ReadoutTextIn(units_, *pointer)));
        }
    } catch (const DewvaneError&) {
    }
}

void MainWindow::PickAt(int x, int y)
{
    Guard([&] {
        const std::optional<AirState> pointer = PointerState(state_, window_, x, y, calculation_);
        if (!pointer) return;
        statusBar_->SetPanelText(0, QString::fromStdString(PickSummaryIn(units_, pointer->Tdb, pointer->RH)));
        state_ = *pointer;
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
            0, QString::fromStdString(PickSummaryIn(units_, result->state.Tdb, result->rh)));
        state_ = result->state;
        RefreshPanel();
    });
}

void MainWindow::StepUp()
{
    CrosshairStep([this] { return VerticalStep(state_, window_, -1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::StepDown()
{
    CrosshairStep([this] { return VerticalStep(state_, window_, +1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::StepLeft()
{
    CrosshairStep([this] { return HorizontalStep(state_, window_, -1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::StepRight()
{
    CrosshairStep([this] { return HorizontalStep(state_, window_, +1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::Zoom(void (*change)(ChartWindow&, ZoomState&))
{
    Guard([&] {
        ChartWindow window = window_;
        ZoomState zoom = zoom_;
        change(window, zoom);
        Redraw(window, zoom);
    });
}

void MainWindow::ZoomOut() { Zoom(dewvane::ZoomOut); }

void MainWindow::ZoomIn() { Zoom(dewvane::ZoomIn); }

void MainWindow::ResetZoomAndCentre()
{
    Guard([&] {
        ChartWindow window = window_;
        ZoomState zoom = zoom_;
        dewvane::ResetZoomAndCentre(window, zoom, state_.Tdb);
        Redraw(window, zoom);
    });
}

void MainWindow::DrawChart()
{
    Guard([&] { Redraw(window_, zoom_); });
}

} // namespace dewvane
