// The main window: the chart view, the line-family checks, the property panel, the message
// lines, the crosshair box, the centring check, the menu and the status bar. It owns the air
// state, the chart tables and the chart window; it turns events into calls on the engine and
// the chart, shows what comes back, and catches the errors of each user action.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include "air_state.h"
#include "calculation.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "crosshair.h"
#include "error_display.h"
#include "property_entry.h"
#include "psy_chart.h"
#include "unit_system.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QMenu;

namespace dewvane {

class AboutBox;
class ChartView;
class CrosshairBox;
class FamilyBox;
class MessageLines;
class PressureDialog;
class ProjectDocument;
class PropertyPanel;
class StatusBar;
class UnitsMenu;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The two dialogs, created after the main window; the menu shows them, and the pressure
    // the pressure dialog accepts is applied here.
    void SetDialogs(AboutBox* aboutBox, PressureDialog* pressureDialog);
    // Where errors of the handlers are shown (the standard error box unless replaced).
    void SetErrorDisplay(ErrorDisplay display);

    const AirState& State() const { return state_; }
    const ChartWindow& Window() const { return window_; }
    const ZoomState& Zoom() const { return zoom_; }
    const ChartTables& Tables() const { return tables_; }
    const QImage& ChartImage() const { return image_; }
    Families CheckedFamilies() const;
    // The points, mixes and processes of the design, drawn over the chart.
    ProjectDocument* Document() const { return document_; }
    // How properties are derived and in which units they are shown.
    Calculation CalculationMode() const { return calculation_; }
    UnitSystem Units() const { return units_; }
    // Shows every value in the given units and keeps the choice for the next run; the stored
    // state stays exactly as it is.
    void SetUnits(UnitSystem units);

    // The parts of the window.
    QWidget* ClientArea() const { return client_; }
    ChartView* Chart() const { return chart_; }
    FamilyBox* FamilyChecks() const { return families_; }
    PropertyPanel* Panel() const { return panel_; }
    CrosshairBox* Crosshair() const { return crosshair_; }
    MessageLines* Messages() const { return messages_; }
    StatusBar* Status() const { return statusBar_; }
    QGroupBox* CentringGroup() const { return centringGroup_; }
    QCheckBox* CentreCheck() const { return centreCheck_; }
    QMenu* SettingsMenu() const { return settingsMenu_; }
    QAction* PressureAction() const { return pressureAction_; }
    UnitsMenu* UnitsChoice() const { return unitsMenu_; }
    QMenu* AboutMenu() const { return aboutMenu_; }
    QAction* AboutAction() const { return aboutAction_; }
    QMenu* ExitMenu() const { return exitMenu_; }
    QAction* ExitMenuAction() const { return exitMenuAction_; }
    QAction* DrawAction() const { return drawAction_; }
    QAction* ExitAction() const { return exitAction_; }

    // Writes every field from the state, then redraws the chart.
    void RefreshPanel();
    // Applies a pressure typed in the pressure dialog.
    void ApplyPressure(const QString& text);

    // The chart: read-out on every move, pick on every press (image pixels).
    void ShowReadoutAt(int x, int y);
    void PickAt(int x, int y);

    void DrawChart();
    void ZoomOut();
    void ZoomIn();
    void ResetZoomAndCentre();
    void StepUp();
    void StepDown();
    void StepLeft();
    void StepRight();

    void OpenPressureDialog();
    void OpenAboutBox();
    void Quit();

signals:
    // The units values are shown in changed: every table of values shows them again.
    void unitsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void BuildMenu();
    void SetTabOrder();
    void WireEvents();

    bool Guard(const std::function<void()>& action);
    void ShowHoverHint(QWidget* surface);
    void ActiveControlChanged(QWidget* now);
    void TakeEntry(EntryField field);
    void CrosshairStep(const std::function<std::optional<StepResult>()>& step);
    // Redraws the chart with the given window and zoom, committing them with the new image
    // and tables only when the whole drawing succeeded.
    void Redraw(ChartWindow window, ZoomState zoom);
    void Zoom(void (*change)(ChartWindow&, ZoomState&));

    QWidget* client_;
    QFrame* chartFrame_;
    ChartView* chart_;
    FamilyBox* families_;
    PropertyPanel* panel_;
    CrosshairBox* crosshair_;
    MessageLines* messages_;
    StatusBar* statusBar_;
    QGroupBox* centringGroup_;
    QCheckBox* centreCheck_;

    QMenu* settingsMenu_;
    QAction* pressureAction_;
    UnitsMenu* unitsMenu_;
    QMenu* aboutMenu_;
    QAction* aboutAction_;
    QMenu* exitMenu_;
    QAction* exitMenuAction_;
    QAction* drawAction_;
    QAction* exitAction_;

    AirState state_;
    ProjectDocument* document_;
    Calculation calculation_ = Calculation::Design;
    UnitSystem units_ = UnitSystem::SI;
    ChartTables tables_;
    ChartWindow window_;
    ZoomState zoom_;
    QImage image_;     // the chart as shown
    QImage backImage_; // drawn into, then swapped with image_

    AboutBox* aboutBox_ = nullptr;
    PressureDialog* pressureDialog_ = nullptr;
    ErrorDisplay showError_;
    QPointer<QWidget> activeControl_; // the control last focused within the window
    bool firstShow_ = true;
};

} // namespace dewvane
