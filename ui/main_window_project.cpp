// The main window's design as a project, and a project applied back through the paths the
// controls take.
#include <QCheckBox>
#include <QScopedValueRollback>
#include <QSlider>

#include "crosshair_box.h"
#include "family_box.h"
#include "main_window.h"
#include "project_document.h"
#include "project_io.h"
#include "property_panel.h"

namespace dewvane {

Project MainWindow::CurrentSettings() const
{
    Project project;
    project.pressure = scene_.state.Patm;
    project.state = scene_.state;
    project.window = ProjectWindow{.halfWidth = scene_.window.ZoomHalfWidth,
                                   .centre = scene_.window.WinCentre,
                                   .centralize = scene_.centralize};
    project.families = scene_.families;
    project.wetBulbLines = scene_.furniture.wetBulbLines;
    project.step = crosshair_->StepSlider()->value();
    project.calculation = calculation_;
    project.units = projectUnits_;
    return project;
}

Project MainWindow::CurrentProject() const
{
    Project project = CurrentSettings();
    project.points = document_->Points();
    project.dataSets = DataSetRefs();
    project.zones = zones_;
    project.processes = document_->Processes();
    return project;
}

void MainWindow::LoadProject(const Project& project)
{
    // The project was validated whole when it was read; only the tables and the drawing can
    // still refuse, and they are made before anything changes.
    ChartScene next = SceneOf(project);
    // The units stay the user's own choice; the project's relations come with its states.
    next.units = scene_.units;
    PaintBack(next);

    projectUnits_ = project.units;
    const bool relationsChanged = calculation_ != project.calculation;
    calculation_ = project.calculation;
    ShowCalculation();
    {
        // The controls and the document follow the scene; the chart is shown once, below.
        const QScopedValueRollback<bool> own(ownEdit_, true);
        families_->SetChecked(project.families);
        crosshair_->StepSlider()->setValue(project.step);
        centreCheck_->setChecked(project.window.centralize);
        document_->Reset(project.points, project.processes);
    }
    panel_->Show(next.state);
    ShowPainted(std::move(next));
    LoadData(project.dataSets, project.zones);
    if (!project.dataSets.empty() || !project.zones.empty()) DrawChart();
    if (relationsChanged) emit calculationChanged();
}

} // namespace dewvane
