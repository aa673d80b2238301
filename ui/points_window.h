// The Points window: a non-modal tool window beside the main window with the table of points
// (use as the current state, delete, move up and down, rename in place), the table of processes
// with their loads (add, delete, airflow in place) and the mixing of two points. Every action
// runs in the window's guard: a refusal shows its message and changes nothing.
#pragma once

#include <functional>

#include <QWidget>

#include "air_state.h"
#include "airflow_fields.h"
#include "calculation.h"
#include "error_display.h"
#include "unit_system.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dewvane {

class PointChoices;
class PointsModel;
class ProcessesModel;
class ProjectDocument;

// Mix pressed without points to mix.
inline constexpr const char* kMixNoPointsText =
    "There are no points to mix. Please add points first (Points > Add point).";
inline constexpr const char* kMixChoosePointsText = "Please choose the two points to mix.";
// Forward process or Room loads pressed with no point selected.
inline constexpr const char* kChoosePointText = "Please choose a point in the table first.";

// Asks the user to confirm a question (Yes/No); true for Yes. Tests put an answer in its place.
using Confirmation = std::function<bool(const QString& question)>;

// What the window needs of the program around it.
struct PointsWindowHost {
    ProjectDocument* document = nullptr;
    std::function<UnitSystem()> units;
    std::function<Calculation()> calculation;
    std::function<void(const AirState&)> useState; // makes a point the current state
};

class PointsWindow : public QWidget {
    Q_OBJECT
public:
    PointsWindow(PointsWindowHost host, QWidget* parent = nullptr);

    void SetErrorDisplay(ErrorDisplay display);
    void SetConfirmation(Confirmation confirm);

    PointsModel* Points() const { return pointsModel_; }
    ProcessesModel* Processes() const { return processesModel_; }
    QTableView* PointsTable() const { return pointsTable_; }
    QTableView* ProcessesTable() const { return processesTable_; }
    QLabel* MessageLine() const { return message_; }

    // The actions on the selected point (the current row of the points table).
    void UseSelected();
    void DeleteSelected();
    void MoveSelected(int delta);
    // Adds the process chosen in the process row; deletes the selected process.
    void AddProcess();
    void DeleteSelectedProcess();
    // Mixes the two points chosen in the mixing row.
    void Mix();
    // The forward process dialog and the room dialog for the point in that row (modal); what
    // they add or change is one step of the design.
    void OpenForwardDialog(int row);
    void OpenRoomDialog(int row);

    // The combo boxes and fields of the process and mixing rows.
    QComboBox* FromBox() const { return fromBox_; }
    QComboBox* ToBox() const { return toBox_; }
    QLineEdit* AirflowField() const { return airflowEdit_; }
    QComboBox* MixBoxA() const { return mixBoxA_; }
    QComboBox* MixBoxB() const { return mixBoxB_; }
    QLineEdit* MixAirflowFieldA() const { return mixAirflowA_; }
    QLineEdit* MixAirflowFieldB() const { return mixAirflowB_; }

    // Tables, headers and units shown again (the unit system changed); the airflow boxes
    // show their numbers in the new units.
    void Refresh();

private:
    bool Guard(const std::function<void()>& action);
    int SelectedRow(const QTableView* table) const;
    void FillPointChoices();
    void ShowUnits();

    PointsWindowHost host_;
    ErrorDisplay showError_;
    Confirmation confirm_;
    PointChoices* choices_; // the point names of the four choice boxes
    PointsModel* pointsModel_;
    ProcessesModel* processesModel_;
    QTableView* pointsTable_;
    QTableView* processesTable_;
    QComboBox* fromBox_;
    QComboBox* toBox_;
    QLineEdit* airflowEdit_;
    QLabel* airflowUnit_;
    QComboBox* mixBoxA_;
    QComboBox* mixBoxB_;
    QLineEdit* mixAirflowA_;
    QLineEdit* mixAirflowB_;
    QLabel* mixUnitA_;
    QLabel* mixUnitB_;
    AirflowFields airflowFields_;
    UnitSystem shownUnits_ = UnitSystem::SI; // the units the airflow boxes hold their numbers in
    QLabel* message_;
};

} // namespace dewvane
