// The main window: the chart view, the line-family checks, the property panel, the message
// lines, the crosshair box, the centring check, the menu and the status bar. It owns the chart
// scene (the air state, the chart tables, the chart window and what is drawn over the chart)
// and changes it by whole edits; it turns events into calls on the engine and the chart, shows
// what comes back, and catches the errors of each user action.
#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include "air_state.h"
#include "calculation.h"
#include "chart_scene.h"
#include "data_sets.h"
#include "log_import.h"
#include "chart_caches.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "client_pane.h"
#include "crosshair.h"
#include "error_display.h"
#include "furniture_layout.h"
#include "humidity_ratio_shown.h"
#include "project.h"
#include "property_entry.h"
#include "psy_chart.h"
#include "qt_partial_redraw.h"
#include "qt_sprite_caches.h"
#include "unit_system.h"
#include "undo_history.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QGroupBox;
class QMenu;
class QMenuBar;

namespace dewvane {

class AboutBox;
class ChartView;
class CrosshairBox;
class DataWindow;
class FileActions;
class FamilyBox;
class MessageLines;
class PointsWindow;
class PressureDialog;
class ProjectDocument;
class PropertyPanel;
class StatusBar;
class ToolDock;
class HumidityRatioMenu;
class UnitsMenu;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The two dialogs, created after the main window; the menu shows them, and the pressure
    // the pressure dialog accepts is applied here.
    void SetDialogs(AboutBox* aboutBox, PressureDialog* pressureDialog);
    // Where errors are shown: those of the window's handlers, of the File menu (open, save,
    // exports, print) and of the Points window (the standard error box unless replaced).
    void SetErrorDisplay(ErrorDisplay display);

    const AirState& State() const { return scene_.state; }
    const ChartWindow& Window() const { return scene_.window; }
    const ZoomState& Zoom() const { return scene_.zoom; }
    const ChartTables& Tables() const { return scene_.tables; }
    // What the chart shows, as exports and print draw it again.
    const ChartScene& Scene() const { return scene_; }
    const QImage& ChartImage() const { return image_; }
    Families CheckedFamilies() const;
    // The points, mixes and processes of the design, drawn over the chart.
    ProjectDocument* Document() const { return document_; }
    // How properties are derived and in which units they are shown.
    Calculation CalculationMode() const { return calculation_; }
    UnitSystem Units() const { return scene_.units; }
    // Switches the relations: the state and every point are derived again from their Tdb and RH
    // at the current pressure, as a pressure change derives them, all or nothing; a state
    // without a solution refuses the switch with its message and nothing changes. The
    // calculation in force afterwards is kept for the next run; a project opened takes its own
    // without changing what is kept.
    void SetCalculation(Calculation calc);

    // The design as a project file keeps it, and a project applied back to the window: the
    // pressure, state, view, families, step, points and processes (ui/main_window_project.cpp).
    Project CurrentProject() const;
    // The same without the points and processes, which the document holds.
    Project CurrentSettings() const;
    // Applies the project with one redraw; when its tables or its chart cannot be made, throws
    // and nothing changes.
    void LoadProject(const Project& project);
    // The File menu: project files, exports, copying the state and printing.
    FileActions* Files() const { return files_; }
    // Shows every value in the given units and keeps the choice for the next run; the stored
    // state stays exactly as it is.
    void SetUnits(UnitSystem units);
    // How the Points window, the reports, the read-out and the data window show humidity
    // ratios (ui/main_window_units.cpp); the panel field keeps its own. Kept for the next run.
    HumidityRatioShown HumidityRatio() const { return humidityRatio_; }
    void SetHumidityRatio(HumidityRatioShown humidityRatio);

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
    QMenu* CalculationMenu() const { return calculationMenu_; }
    QAction* FittedCalculationAction() const { return fittedAction_; }
    QAction* ExactCalculationAction() const { return exactAction_; }
    QLabel* CalculationIndicator() const { return calculationIndicator_; }
    UnitsMenu* UnitsChoice() const { return unitsMenu_; }
    HumidityRatioMenu* HumidityRatioChoice() const { return humidityRatioMenu_; }
    QMenu* AboutMenu() const { return aboutMenu_; }
    QAction* AboutAction() const { return aboutAction_; }
    QMenu* ExitMenu() const { return exitMenu_; }
    QAction* ExitMenuAction() const { return exitMenuAction_; }
    QAction* DrawAction() const { return drawAction_; }
    QAction* ExitAction() const { return exitAction_; }
    QMenu* PointsMenu() const { return pointsMenu_; }
    QMenu* DataMenu() const { return dataMenu_; }

    // Reads a weather file (no settings) or a sensor log into a new data set drawn on the chart.
    // False when it could not be read (the error is shown); a cancelled reading changes nothing.
    bool ImportDataFile(const QString& path, std::optional<LogImportSettings> log);
    const std::vector<LoadedDataSet>& DataSets() const { return dataSets_; }
    // The data record under the chart pixel, as the read-out adds it; empty when there is none.
    QString NearestRecordText(int x, int y);
    // The data window, made on first use.
    DataWindow* Data();
    void OpenDataWindow();
    const std::vector<ProjectZone>& Zones() const { return zones_; }
    // The data sets (paths absolute) and zones of a project being opened; a data set whose file
    // is missing, changed or unreadable is reported and kept by reference, the rest opens.
    void LoadData(const std::vector<ProjectDataSet>& sets, const std::vector<ProjectZone>& zones);
    std::vector<ProjectDataSet> DataSetRefs() const;
    // For tests and scripts: where import reports and the pressure question go instead of boxes.
    void SetNotice(std::function<void(const QString&)> notice) { notice_ = std::move(notice); }
    void SetPressureQuestion(std::function<bool(const QString&)> ask) { askPressure_ = std::move(ask); }
    QAction* AddPointAction() const { return addPointAction_; }
    QAction* PointsWindowAction() const { return pointsWindowAction_; }
    // The Points window, made on first use.
    PointsWindow* Points();

    // Writes every field from the state, then redraws the chart.
    void RefreshPanel();
    // Makes a state at the program's pressure the current state, exactly as given.
    void UseState(const AirState& state);
    // Stores the current state as the next point.
    void AddPoint();
    void OpenPointsWindow();
    // The forward process dialog from the point (opened from the Points window or a point's menu).
    void BuildForwardFrom(int pointIndex);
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

    // The Edit menu: every change of the design is a step that Undo takes back and Redo does
    // again (ui/main_window_undo.cpp). The history starts again with New and Open.
    QMenu* EditMenu() const { return editMenu_; }
    QAction* UndoAction() const { return undoAction_; }
    QAction* RedoAction() const { return redoAction_; }
    void Undo();
    void Redo();
    // Whether a change is still to be taken into the history (once the action under way is over).
    bool UndoStepPending() const { return undoStepPending_; }

signals:
    // The chart was drawn again: after any change of the state, view, families or points.
    void chartRedrawn();
    // The relations changed; every table derived elsewhere should be refreshed.
    void calculationChanged();
    // The units values are shown in changed: every table of values shows them again.
    void unitsChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    // The window's size: the chart drawn again at a new scale, and the size kept between runs
    // (ui/main_window_size.cpp).
    void ScaleChart(ChartScale scale);
    void RestoreWindowSize();
    void StoreWindowSize() const;
    void BuildMenu();
    void BuildPointsMenu(QMenuBar* bar);
    void BuildDataMenu(QMenuBar* bar);
    void ShowZone(const std::string& id, bool shown);
    // Draws the data sets and zones as they are now.
    void ShowData();
    // The data sets read again at new relations, and the zones outlined again; drawn at the
    // next redraw.
    void ReadDataAgain(const Relations& relations);
    void ShowNotice(const QString& text);
    // The data window shows the data sets and zones as they are now.
    void FillDataWindow();
    void OfferStationPressure(const QString& path);
    void BuildCalculationMenu();
    void ShowCalculation();
    void SetTabOrder();
    void WireEvents();

    bool Guard(const std::function<void()>& action);
    void ReleasePressedControls();
    void ShowHoverHint(QWidget* surface);
    void ActiveControlChanged(QWidget* now);
    void TakeEntry(EntryField field);
    void CrosshairStep(const std::function<std::optional<StepResult>()>& step);
    // Redraws the chart from `next`, which becomes the window's scene with the new image only
    // when the whole drawing succeeded.
    void Redraw(ChartScene next);
    // Draws the scene into the back image; throws when the drawing fails.
    void PaintBack(ChartScene& scene);
    // The back image at the chart view's size and resolution.
    void SizeBackImage();
    // Shows the back image as the chart of `drawn`, the scene it was painted from.
    void ShowPainted(ChartScene drawn);
    // The document's points or processes changed: the points layer follows, and the chart is
    // drawn again unless a change of the window's own is under way and redraws at its end.
    void DocumentChanged();
    void Zoom(void (*change)(ChartWindow&, ZoomState&));
    // Commits a state derived again (a pressure or calculation change) with every point derived
    // the same way, the pressure tables rebuilt and the calculation; all or nothing.
    void CommitRederived(const AirState& next, Calculation calc);

    ClientPane* client_;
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
    QMenu* calculationMenu_;
    QAction* fittedAction_;
    QAction* exactAction_;
    QLabel* calculationIndicator_;
    UnitsMenu* unitsMenu_;
    QMenu* aboutMenu_;
    QAction* aboutAction_;
    QMenu* exitMenu_;
    QAction* exitMenuAction_;
    QAction* drawAction_;
    QAction* exitAction_;
    QMenu* pointsMenu_;
    QAction* addPointAction_;
    QAction* pointsWindowAction_;
    PointsWindow* pointsWindow_ = nullptr;

    ProjectDocument* document_;
    FileActions* files_ = nullptr;
    Calculation calculation_ = Calculation::Fitted;
    ChartScene scene_; // the chart as shown: state, tables, view, families, units and layers
    // Set while the window changes the document within a change of its own (opening a
    // project, a pressure or calculation change), which redraws once at its end.
    bool ownEdit_ = false;
    // The units the project records: those of the file opened, until the user switches units.
    // A project opened and saved unchanged keeps its own, whatever the user's units are.
    UnitSystem projectUnits_ = UnitSystem::SI;
    QImage image_;     // the chart as shown
    QImage backImage_; // drawn into, then swapped with image_
    ChartCaches chartCaches_;   // kept from one redraw to the next
    SpriteCaches chartSprites_; // the painted labels and markers, likewise
    PartialRedraw chartRedraw_; // the chart kept without the state, for redraws of the state

    AboutBox* aboutBox_ = nullptr;
    PressureDialog* pressureDialog_ = nullptr;
    ErrorDisplay showError_;
    QMenu* dataMenu_ = nullptr;
    DataWindow* dataWindow_ = nullptr;
    std::vector<QAction*> zoneActions_;
    std::vector<LoadedDataSet> dataSets_;
    std::vector<ProjectZone> zones_;
    std::function<void(const QString&)> notice_;
    std::function<bool(const QString&)> askPressure_;
    QPointer<QWidget> activeControl_; // the control last focused within the window
    bool firstShow_ = true;
    HumidityRatioShown humidityRatio_ = HumidityRatioShown::PerMass;
    HumidityRatioMenu* humidityRatioMenu_;
    // The humidity-ratio unit into the tables that show it (those made so far).
    void ShowHumidityRatio();

    // Undo and redo.
    void BuildEditMenu();
    // The design now; its point and process lists are those of the last one taken while the
    // document has not changed since.
    DesignSnapshot TakeDesign();
    // After any change: the design is compared with the history's once the action is over.
    void ScheduleUndoStep();
    void RecordUndoStep();
    // Applies a design of the history as an opened project is applied, with its data sets'
    // records as they were; false when it was refused (the error is shown).
    bool ApplyDesign(const DesignSnapshot& design);
    void StartUndoHistory();
    void ShowUndoActions();
    QMenu* editMenu_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    UndoHistory history_;
    bool undoStepPending_ = false;
    bool applyingDesign_ = false;
    QString undoHint_;        // the name of the action under way, when a diff cannot tell it
    QString enteredField_;    // the panel field typed into last, for "Enter Tdb"
    std::uint64_t takenRevision_ = 0; // the document's revision when the shared lists were taken
    std::shared_ptr<const std::vector<ProjectPoint>> takenPoints_;
    std::shared_ptr<const std::vector<ProjectProcess>> takenProcesses_;

public:
    // Where the Points and data windows are: floating beside the main window or docked beside
    // the chart (ui/main_window_docks.cpp). Made with the window on first use.
    ToolDock* PointsDock();
    ToolDock* DataDock();
    QAction* DockPointsAction() const { return dockPointsAction_; }
    QAction* DockDataAction() const { return dockDataAction_; }

private:
    // The commands that dock the two windows, and the docks kept from the last run.
    void BuildDocks();
    QAction* dockPointsAction_ = nullptr;
    QAction* dockDataAction_ = nullptr;
    ToolDock* pointsDock_ = nullptr;
    ToolDock* dataDock_ = nullptr;
    // Points on the chart (ui/main_window_chart_points.cpp): a point's marker dragged, or its
    // menu opened; a drag is one step of the history.
public:
    void BeginPointDrag(int index);
    // Moves the point to the state under the chart pixel, with everything made from it.
    void DragPointTo(int index, QPoint pixel);
    // Ends the drag: the point stays where it was dragged to, or goes back where it was.
    void EndPointDrag(int index, bool keep);
    bool DraggingPoint() const { return draggingPoint_; }
    void OpenPointMenu(int index, QPoint globalPosition);
    // What "Forward process from it…" does with the point (by default: shows it in the Points
    // window).
    void SetForwardFrom(std::function<void(int index)> build) { forwardFrom_ = std::move(build); }
    // The Points window open with the point selected.
    void ShowPointInPointsWindow(int index);

private:
    void WatchPointsOnChart();
    void AskRenamePoint(int index);
    void AskDeletePoint(int index);
    void ProcessFromPoint(int index);
    // While dragging only the points and the layers over them change: each step draws them
    // over a copy of the chart and the layers under them, painted once as the drag begins.
    void PaintDragBase();
    void PaintDragStep(const ChartScene& scene);
    bool draggingPoint_ = false;
    std::vector<AirState> dragFrom_; // every point's state when the drag began
    QImage dragBase_;
    std::optional<FurnishedUnder> dragUnder_; // what the furniture keeps clear of in dragBase_
    std::function<void(int)> forwardFrom_;
    // The chart's furniture (ui/main_window_furniture.cpp): the wet-bulb lines from the Set
    // menu, and titles, scale, legend and placed labels once the chart is shown larger than
    // its first size.
public:
    QAction* WetBulbLinesAction() const { return wetBulbAction_; }

private:
    void BuildFurnitureCommands();
    void Furnish(ChartScene& scene) const;
    QAction* wetBulbAction_ = nullptr;
};

} // namespace dewvane
