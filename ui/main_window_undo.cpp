// The main window's Edit menu: the design is taken after every user action, and a design that
// differs from the last one taken is a step of the undo history, named after the action.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QTimer>

#include "calculation_setting.h"
#include "chart_view.h"
#include "crosshair_box.h"
#include "file_actions.h"
#include "main_window.h"
#include "project_document.h"
#include "property_panel.h"

namespace dewvane {

namespace {

const QString kStepUp = QStringLiteral("Step up");
const QString kStepDown = QStringLiteral("Step down");
const QString kStepLeft = QStringLiteral("Step left");
const QString kStepRight = QStringLiteral("Step right");

bool IsCrosshairStep(const QString& name)
{
    return name == kStepUp || name == kStepDown || name == kStepLeft || name == kStepRight;
}

// A field with its own undo history keeps Ctrl+Z (and the redo keys) for its text, and carries
// them out before the number fields' key filter could refuse them as characters; a field
// without one lets them reach the Edit menu, since the focus is nearly always in some field.
class FieldUndoKeys : public QObject {
public:
    FieldUndoKeys(QAction* undo, QAction* redo, QObject* parent) : QObject(parent), undo_(undo), redo_(redo) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field || field->isReadOnly()) return false;
        const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
        const bool undoKey = undo_->shortcuts().contains(keys);
        const bool redoKey = redo_->shortcuts().contains(keys);
        if (!undoKey && !redoKey) return false;
        const bool own = undoKey ? field->isUndoAvailable() : field->isRedoAvailable();
        if (event->type() == QEvent::ShortcutOverride) {
            if (own) return false; // the field accepts it, and takes the key press
            event->ignore();
            return true;
        }
        if (!own) return false;
        undoKey ? field->undo() : field->redo();
        return true;
    }

private:
    QAction* undo_;
    QAction* redo_;
};

QString ActionText(const QString& verb, QString name)
{
    if (name.isEmpty()) return verb;
    return verb + QLatin1Char(' ') + name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

void MainWindow::BuildEditMenu()
{
    QMenuBar* bar = menuBar();
    editMenu_ = new QMenu(QStringLiteral("&Edit"), bar);
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    editMenu_->setFont(font());
    bar->insertMenu(settingsMenu_->menuAction(), editMenu_);
    undoAction_ = editMenu_->addAction(QStringLiteral("&Undo"));
    undoAction_->setObjectName(QStringLiteral("UndoAction"));
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction_ = editMenu_->addAction(QStringLiteral("&Redo"));
    redoAction_->setObjectName(QStringLiteral("RedoAction"));
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // As application shortcuts they also work from the Points and Data windows, whose edits
    // are steps of the same history.
    for (QAction* action : {undoAction_, redoAction_}) action->setShortcutContext(Qt::ApplicationShortcut);
    connect(undoAction_, &QAction::triggered, this, &MainWindow::Undo);
    connect(redoAction_, &QAction::triggered, this, &MainWindow::Redo);
    // A step still to be taken shows in the menu.
    connect(editMenu_, &QMenu::aboutToShow, this, [this] {
        if (undoStepPending_) RecordUndoStep();
    });
    qApp->installEventFilter(new FieldUndoKeys(undoAction_, redoAction_, this));

    // Every change of the design passes through a redraw, but the step and the centring check.
    connect(this, &MainWindow::chartRedrawn, this, &MainWindow::ScheduleUndoStep);
    connect(crosshair_->StepSlider(), &QSlider::valueChanged, this, &MainWindow::ScheduleUndoStep);
    connect(centreCheck_, &QCheckBox::toggled, this, &MainWindow::ScheduleUndoStep);
    for (auto signal : {&ProjectDocument::pointsChanged, &ProjectDocument::processesChanged, &ProjectDocument::reset})
        connect(document_, signal, this, &MainWindow::ScheduleUndoStep);

    // What a comparison of designs cannot tell: how the state or the view was changed.
    const auto name = [this](const QString& action) {
        return [this, action] {
            undoHint_ = action;
            ScheduleUndoStep();
        };
    };
    connect(chart_, &ChartView::pointerPressed, this, name(QStringLiteral("Pick state")));
    const CrosshairBox& c = *crosshair_;
    connect(c.UpButton(), &QPushButton::clicked, this, name(kStepUp));
    connect(c.DownButton(), &QPushButton::clicked, this, name(kStepDown));
    connect(c.LeftButton(), &QPushButton::clicked, this, name(kStepLeft));
    connect(c.RightButton(), &QPushButton::clicked, this, name(kStepRight));
    connect(c.ResetButton(), &QPushButton::clicked, this, name(QStringLiteral("Reset zoom and centre")));
    for (const PanelProperty& property : PanelProperties()) {
        if (!property.entry) continue;
        connect(panel_->Field(property.field), &QLineEdit::textEdited, this,
                [this, &property] { enteredField_ = QString::fromLatin1(property.name); });
    }

    connect(files_, &FileActions::projectReplaced, this, &MainWindow::StartUndoHistory);
    StartUndoHistory();
}

DesignSnapshot MainWindow::TakeDesign()
{
    if (!takenPoints_ || document_->Revision() != takenRevision_) {
        takenPoints_ = std::make_shared<const std::vector<ProjectPoint>>(document_->Points());
        takenProcesses_ = std::make_shared<const std::vector<ProjectProcess>>(document_->Processes());
        takenRevision_ = document_->Revision();
    }
    return DesignSnapshot{.settings = CurrentSettings(),
                          .shownUnits = scene_.units,
                          .points = takenPoints_,
                          .processes = takenProcesses_,
                          .dataSets = dataSets_,
                          .zones = zones_};
}

void MainWindow::ScheduleUndoStep()
{
    if (applyingDesign_ || undoStepPending_ || draggingPoint_) return;
    undoStepPending_ = true;
    // Once the action is over: one action may change the design in several places.
    QTimer::singleShot(0, this, [this] {
        if (undoStepPending_) RecordUndoStep();
    });
}

void MainWindow::RecordUndoStep()
{
    undoStepPending_ = false;
    const QString hint = std::exchange(undoHint_, QString());
    if (applyingDesign_) return;
    DesignSnapshot now = TakeDesign();
    if (SameDesign(history_.Current(), now)) return;
    const QString entry = enteredField_.isEmpty() ? QString() : QStringLiteral("Enter ") + enteredField_;
    const QString name = hint.isEmpty() ? ChangeName(history_.Current(), now, entry) : hint;
    enteredField_.clear();
    history_.Push(std::move(now), name, IsCrosshairStep(hint));
    ShowUndoActions();
}

bool MainWindow::ApplyDesign(const DesignSnapshot& design)
{
    const QScopedValueRollback<bool> applying(applyingDesign_, true);
    const Calculation before = calculation_;
    const bool applied = Guard([&] {
        Project project = design.settings;
        project.points = *design.points;
        project.processes = *design.processes;
        project.zones = design.zones; // the data sets come back as they were read, below
        LoadProject(project);
        if (design.shownUnits != scene_.units) SetUnits(design.shownUnits);
        projectUnits_ = design.settings.units;
        dataSets_ = design.dataSets;
        ShowData();
    });
    // The relations in force are kept for the next run, as a choice from the menu is.
    if (calculation_ != before) StoreCalculation(calculation_);
    if (applied) {
        // The document now holds these very lists: the next design taken shares them.
        takenPoints_ = design.points;
        takenProcesses_ = design.processes;
        takenRevision_ = document_->Revision();
    }
    return applied;
}

void MainWindow::Undo()
{
    if (undoStepPending_) RecordUndoStep();
    if (history_.CanUndo() && ApplyDesign(history_.Previous())) {
        history_.StepBack();
        history_.ReplaceCurrent(TakeDesign());
    }
    ShowUndoActions();
}

void MainWindow::Redo()
{
    if (undoStepPending_) RecordUndoStep();
    if (history_.CanRedo() && ApplyDesign(history_.Next())) {
        history_.StepForward();
        history_.ReplaceCurrent(TakeDesign());
    }
    ShowUndoActions();
}

void MainWindow::StartUndoHistory()
{
    undoStepPending_ = false;
    undoHint_.clear();
    enteredField_.clear();
    history_.Reset(TakeDesign());
    ShowUndoActions();
}

void MainWindow::ShowUndoActions()
{
    undoAction_->setText(ActionText(QStringLiteral("&Undo"), history_.UndoName()));
    undoAction_->setEnabled(history_.CanUndo());
    redoAction_->setText(ActionText(QStringLiteral("&Redo"), history_.RedoName()));
    redoAction_->setEnabled(history_.CanRedo());
}

} // namespace dewvane
