// The main window's design as a project, and a project applied back through the paths the
// controls take.
#include <QCheckBox>
#include <QSignalBlocker>
#include <QSlider>

#include "crosshair_box.h"
#include "family_box.h"
#include "main_window.h"
#include "project_document.h"

namespace dewvane {

Project MainWindow::CurrentProject() const
{
    Project project;
    project.pressure = state_.Patm;
    project.state = state_;
    project.window = ProjectWindow{.halfWidth = window_.ZoomHalfWidth,
                                   .centre = window_.WinCentre,
                                   .centralize = centreCheck_->isChecked()};
    project.families = CheckedFamilies();
    project.step = crosshair_->StepSlider()->value();
    project.calculation = calculation_;
    project.units = units_;
    project.points = document_->Points();
    project.processes = document_->Processes();
    return project;
}

void MainWindow::LoadProject(const Project& project)
{
    // The project was validated whole when it was read; only the tables can still refuse.
    ChartTables tables;
    BuildPressureTables(tables, project.state.Patm, project.calculation);
    tables_ = tables;
    state_ = project.state;
    // The units stay the user's own choice; the project's relations come with its states.
    const bool relationsChanged = calculation_ != project.calculation;
    calculation_ = project.calculation;
    ShowCalculation();

    families_->SetChecked(project.families);
    crosshair_->StepSlider()->setValue(project.step);
    centreCheck_->setChecked(project.window.centralize);

    window_ = RestoredChartWindow(project.window);
    zoom_ = ZoomState{.canZoomIn = project.window.halfWidth > kMinHalfWidth, .canZoomOut = true};
    {
        // One redraw for the whole change, by the refresh below; then the tables follow.
        const QSignalBlocker quiet(document_);
        document_->Reset(project.points, project.processes);
    }
    RefreshPanel();
    emit document_->pointsChanged();
    emit document_->processesChanged();
    if (relationsChanged) emit calculationChanged();
}

} // namespace dewvane
