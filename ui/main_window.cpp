#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QAbstractButton>

#include "about.h"
#include "calculation_setting.h"
#include "chart_view.h"
#include "controls.h"
#include "crosshair_box.h"
#include "errors.h"
#include "family_box.h"
#include "file_actions.h"
#include "glyphs.h"
#include "look.h"
#include "menu_keys.h"
#include "message_lines.h"
#include "placement.h"
#include "points_window.h"
#include "pointer_state.h"
#include "pressure_dialog.h"
#include "project_document.h"
#include "project_io.h"
#include "property_panel.h"
#include "qt_image_canvas.h"
#include "status_bar.h"
#include "units.h"
#include "humidity_ratio_menu.h"
#include "units_menu.h"
#include "wheel_zoom.h"
#include "room_lines.h"

namespace dewvane {

namespace {

constexpr int kClientWidth = 792;
constexpr int kStatusPanel0Width = 150;

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint),
      document_(new ProjectDocument(this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Digital Psychrometric Chart"));
    setWindowIcon(QIcon(QPixmap::fromImage(AppIconImage(32))));
    setFont(look::Font(look::kWindowPixels));

    BuildLayout();
    BuildMenu();
    SetTabOrder();
    WireEvents();
    families_->T()->setFocus(Qt::OtherFocusReason);

    // Construction: the start-up state by the calculation kept from the last run, the pressure
    // tables, then the panel and the first chart.
    scene_.state = StartupState();
    calculation_ = StoredCalculation();
    if (calculation_ != Calculation::Fitted) DerivePressureChain(scene_.state, calculation_);
    ShowCalculation();
    scene_.window.ZoomHalfWidth = 10;
    BuildPressureTables(scene_.tables, scene_.state.Patm, calculation_);
    scene_.families = families_->Checked();
    scene_.centralize = centreCheck_->isChecked();
    SetLayer(scene_, PointsLayerOf(document_->Points(), document_->Processes()));
    scene_.units = StoredUnits();
    projectUnits_ = scene_.units;
    unitsMenu_->Select(scene_.units);
    humidityRatio_ = StoredHumidityRatio();
    humidityRatioMenu_->Select(humidityRatio_);
    humidityRatioMenu_->Select(scene_.units);
    panel_->SetUnits(scene_.units);
    RefreshPanel();
    files_ = new FileActions(this);
    BuildEditMenu();
    BuildDocks();
    GiveMenuKeys(*this);
    ZoomByWheel(*this);
    WatchPointsOnChart();
}

MainWindow::~MainWindow()
{
    // Widgets lose the focus as they are destroyed; nothing may reach the handlers then.
    for (QWidget* w : client_->findChildren<QWidget*>()) w->removeEventFilter(this);
    client_->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    // The Points window shows the document: it goes before the document does.
    delete pointsWindow_;
}

void MainWindow::BuildLayout()
{
    client_ = new ClientPane(this);
    client_->setObjectName(QStringLiteral("Client"));
    setCentralWidget(client_);

    chartFrame_ = new QFrame(client_);
    chartFrame_->setObjectName(QStringLiteral("Psy_Bevel"));
    chartFrame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    chartFrame_->setGeometry(0, 0, kImageWidth, kImageHeight);

    chart_ = new ChartView(client_);
    chart_->setObjectName(QStringLiteral("psychart"));
    chart_->setGeometry(0, 0, kImageWidth, kImageHeight);
    chart_->setAccessibleName(QStringLiteral("Psychrometric chart"));
    chart_->SetImage(&image_);

    families_ = new FamilyBox(client_);
    panel_ = new PropertyPanel(client_);
    crosshair_ = new CrosshairBox(client_);
    messages_ = new MessageLines(client_);
    panel_->SetMessageLines(messages_);

    statusBar_ = new StatusBar(kStatusPanel0Width, client_);
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar_->setGeometry(0, 503, kClientWidth, 20);
    statusBar_->PlacePanels();

    centringGroup_ = new QGroupBox(client_);
    PlaceGroup(centringGroup_, "GroupBox5", QStringLiteral("Misc."), QRect(696, 440, 89, 57));
    centreCheck_ = MakeCheck(centringGroup_, "Check_auto", QStringLiteral("Centralize"),
                             {8, 24, 73, 17}, true);

    client_->Arrange(chartFrame_, chart_, {families_, panel_, crosshair_, messages_, centringGroup_},
                     statusBar_);
    connect(client_, &ClientPane::scaleChanged, this, &MainWindow::ScaleChart);
    resize(sizeHint());
    RestoreWindowSize();
}

void MainWindow::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setNativeMenuBar(false);

    settingsMenu_ = bar->addMenu(QStringLiteral("Set"));
    settingsMenu_->setObjectName(QStringLiteral("N2"));
    pressureAction_ = settingsMenu_->addAction(QStringLiteral("Set Patm."));
    pressureAction_->setObjectName(QStringLiteral("N3"));
    BuildCalculationMenu();
    unitsMenu_ = new UnitsMenu(settingsMenu_);
    settingsMenu_->addMenu(unitsMenu_);
    humidityRatioMenu_ = new HumidityRatioMenu(settingsMenu_);
    settingsMenu_->addMenu(humidityRatioMenu_);
    BuildFurnitureCommands();

    BuildPointsMenu(bar);
    BuildDataMenu(bar);

    aboutMenu_ = bar->addMenu(QStringLiteral("About"));
    aboutMenu_->setObjectName(QStringLiteral("N1"));
    aboutAction_ = aboutMenu_->addAction(QStringLiteral("About"));
    aboutAction_->setObjectName(QStringLiteral("M_about"));

    exitMenu_ = bar->addMenu(QStringLiteral("Exit"));
    exitMenu_->setObjectName(QStringLiteral("N5"));
    exitMenuAction_ = exitMenu_->addAction(QStringLiteral("Exit"));
    exitMenuAction_->setObjectName(QStringLiteral("M_exit"));

    for (QMenu* menu : {settingsMenu_, calculationMenu_, static_cast<QMenu*>(unitsMenu_),
                        static_cast<QMenu*>(humidityRatioMenu_), pointsMenu_,
                        aboutMenu_, exitMenu_})
        menu->setFont(font());

    // The action list. The menu item keeps its own caption and takes only the hint it lacks;
    // no status bar shows action hints, so the hint is never displayed.
    drawAction_ = new QAction(QStringLiteral("DrawPsy"), this);
    drawAction_->setObjectName(QStringLiteral("DrawPsy"));
    exitAction_ = new QAction(QStringLiteral(u"離開"), this);
    exitAction_->setObjectName(QStringLiteral("Exit"));
    exitAction_->setStatusTip(QStringLiteral(u"結束程式"));
    if (exitMenuAction_->statusTip().isEmpty()) exitMenuAction_->setStatusTip(exitAction_->statusTip());
}

void MainWindow::SetTabOrder()
{
    const CrosshairBox& c = *crosshair_;
    QList<QWidget*> order = families_->TabOrder();
    for (QLineEdit* field : panel_->FieldsInTabOrder()) order << field;
    order << c.LeftButton() << c.RightButton() << c.ResetButton() << c.ZoomOutButton()
          << c.ZoomInButton() << c.UpButton() << c.DownButton() << c.StepSlider() << centreCheck_;
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainWindow::WireEvents()
{
    // Every control that takes the focus reports it, so that the window knows which control is
    // left when another one is entered.
    for (QWidget* w : client_->findChildren<QWidget*>()) {
        if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(this);
    }
    activeControl_ = families_->T();
    for (QWidget* w : {static_cast<QWidget*>(client_), static_cast<QWidget*>(families_), static_cast<QWidget*>(panel_),
                       static_cast<QWidget*>(crosshair_), static_cast<QWidget*>(centringGroup_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    connect(chart_, &ChartView::pointerMoved, this, [this](QPoint p) { ShowReadoutAt(p.x(), p.y()); });
    connect(chart_, &ChartView::pointerPressed, this, [this](QPoint p) { PickAt(p.x(), p.y()); });

    // The checks are the scene's families and centring. A click redraws the chart; a check set
    // in code shows in the next redraw.
    const FamilyBox& f = *families_;
    for (QCheckBox* check : {f.T(), f.RH(), f.AH(), f.H(), f.SV(), f.Pw()}) {
        connect(check, &QCheckBox::toggled, this,
                [this] { scene_.families = families_->Checked(); });
    }
    connect(centreCheck_, &QCheckBox::toggled, this, [this](bool on) { scene_.centralize = on; });
    connect(families_, &FamilyBox::clicked, this, &MainWindow::DrawChart);
    connect(drawAction_, &QAction::triggered, this, &MainWindow::DrawChart);

    const CrosshairBox& c = *crosshair_;
    connect(c.UpButton(), &QPushButton::clicked, this, &MainWindow::StepUp);
    connect(c.DownButton(), &QPushButton::clicked, this, &MainWindow::StepDown);
    connect(c.LeftButton(), &QPushButton::clicked, this, &MainWindow::StepLeft);
    connect(c.RightButton(), &QPushButton::clicked, this, &MainWindow::StepRight);
    connect(c.ResetButton(), &QPushButton::clicked, this, &MainWindow::ResetZoomAndCentre);
    connect(c.ZoomOutButton(), &QPushButton::clicked, this, &MainWindow::ZoomOut);
    connect(c.ZoomInButton(), &QPushButton::clicked, this, &MainWindow::ZoomIn);

    // The points' tables show the units and the relations in force.
    for (auto signal : {&MainWindow::unitsChanged, &MainWindow::calculationChanged}) {
        connect(this, signal, this, [this] {
            if (pointsWindow_) pointsWindow_->Refresh();
        });
    }

    // Points and processes are drawn over the chart: any change to them redraws it.
    connect(document_, &ProjectDocument::pointsChanged, this, &MainWindow::DocumentChanged);
    connect(document_, &ProjectDocument::processesChanged, this, &MainWindow::DocumentChanged);
    connect(document_, &ProjectDocument::reset, this, &MainWindow::DocumentChanged);

    connect(pressureAction_, &QAction::triggered, this, &MainWindow::OpenPressureDialog);
    connect(unitsMenu_, &UnitsMenu::unitsChosen, this, &MainWindow::SetUnits);
    connect(humidityRatioMenu_, &HumidityRatioMenu::humidityRatioChosen, this,
            &MainWindow::SetHumidityRatio);
    connect(this, &MainWindow::unitsChanged, this, &MainWindow::ShowHumidityRatio);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::OpenAboutBox);
    connect(exitMenuAction_, &QAction::triggered, exitAction_, &QAction::trigger);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::Quit);
}

void MainWindow::SetDialogs(AboutBox* aboutBox, PressureDialog* pressureDialog)
{
    if (pressureDialog_) pressureDialog_->disconnect(this);
    aboutBox_ = aboutBox;
    pressureDialog_ = pressureDialog;
    if (pressureDialog_) {
        pressureDialog_->SetUnits(scene_.units, scene_.state.Patm);
        connect(pressureDialog_, &PressureDialog::pressureAccepted, this,
                &MainWindow::ApplyPressure);
    }
}

void MainWindow::SetErrorDisplay(ErrorDisplay display)
{
    showError_ = std::move(display);
    files_->SetErrorDisplay(showError_);
    if (pointsWindow_) pointsWindow_->SetErrorDisplay(showError_);
}

bool MainWindow::Guard(const std::function<void()>& action)
{
    if (Guarded(showError_, action)) return true;
    // An error box opened during a mouse press takes the release: the pressed control would
    // stay drawn down (and its click never come). Once the press has been delivered, nothing
    // is left pressed or holding the mouse.
    QTimer::singleShot(0, this, &MainWindow::ReleasePressedControls);
    return false;
}

void MainWindow::ReleasePressedControls()
{
    for (QAbstractButton* button : client_->findChildren<QAbstractButton*>())
        if (button->isDown()) button->setDown(false);
    for (QAbstractSlider* slider : client_->findChildren<QAbstractSlider*>())
        if (slider->isSliderDown()) slider->setSliderDown(false);
    if (QWidget* grabber = QWidget::mouseGrabber(); grabber && isAncestorOf(grabber))
        grabber->releaseMouse();
}

Families MainWindow::CheckedFamilies() const
{
    return scene_.families;
}

// ---- Panel and chart ----

void MainWindow::SetUnits(UnitSystem units)
{
    unitsMenu_->Select(units);
    if (units == scene_.units) return;
    scene_.units = units;
    projectUnits_ = units;
    StoreUnits(units);
    panel_->SetUnits(units);
    if (pressureDialog_) pressureDialog_->SetUnits(units, scene_.state.Patm);
    panel_->Show(scene_.state);
    DrawChart();
    // The hint of the field being edited, in the new units.
    if (const std::optional<PanelField> field = panel_->FieldOf(activeControl_)) {
        Guard([&] { panel_->ShowHint(*field, scene_.state, calculation_); });
    }
    emit unitsChanged();
}

void MainWindow::RefreshPanel()
{
    panel_->Show(scene_.state);
    Redraw(scene_);
}

void MainWindow::DocumentChanged()
{
    SetLayer(scene_, PointsLayerOf(document_->Points(), document_->Processes()));
    PlaceRoomLayer(scene_, RoomLayerOf(document_->Points(), calculation_));
    if (!ownEdit_) DrawChart();
}

void MainWindow::TakeEntry(EntryField field)
{
    Guard([&] {
        AirState next = scene_.state;
        const QLineEdit* edit = panel_->Field(PropertyOf(field).field);
        // A field left as the panel wrote it holds no entry: its text may lie outside the
        // field's own range (a dew point at the least RH), and it is neither refused nor
        // taken again.
        const bool typed = !panel_->Untouched(PropertyOf(field).field);
        // A refusal shown earlier stands until the user's next entry: this one.
        if (typed) messages_->ReleaseRefusal();
        const EntryOutcome outcome =
            typed ? ApplyEntryIn(scene_.units, field, next, edit->text().toStdString(), calculation_)
                  : EntryOutcome{};
        scene_.state = next;
        panel_->ShowEntryOutcome(outcome);
        RefreshPanel();
    });
}

void MainWindow::ApplyPressure(const QString& text)
{
    Guard([&] {
        const std::string typed = text.toStdString();
        CommitRederived(WithPressureTextIn(scene_.units, scene_.state, typed, calculation_), calculation_);
    });
}

// ---- Hover hints ----

void MainWindow::ShowHoverHint(QWidget* surface)
{
    QString hint;
    if (surface == families_) {
        hint = QStringLiteral("Plot family curves of selected Properties.");
    } else if (surface == panel_) {
        hint = QStringLiteral("Enter Tdb and one of the active parameters to derive others.");
    } else if (surface == crosshair_) {
        hint = QStringLiteral("Move the pivot point, change pixel no. per step and zoom in or out.");
    } else if (surface == centringGroup_) {
        hint = QStringLiteral("Centralize the pivot point whenever the absolute change of tdb is "
                              "greater than 1 degree.");
    } else if (surface != client_) {
        return;
    }
    statusBar_->SetPanelText(1, hint);
}

// ---- Menu ----

void MainWindow::OpenPressureDialog()
{
    if (pressureDialog_) pressureDialog_->exec();
}

void MainWindow::OpenAboutBox()
{
    if (aboutBox_) aboutBox_->exec();
}

void MainWindow::Quit()
{
    close();
}

// ---- Events ----

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // Also when the window regains the focus: a click into a field of the inactive window
        // gives that field the focus only as the window becomes active.
        if (auto* control = qobject_cast<QWidget*>(watched); control && control != activeControl_) {
            ActiveControlChanged(control);
        }
        break;
    case QEvent::MouseMove: {
        // Only moves over a surface itself count, not moves passed up from a control on it.
        auto* surface = qobject_cast<QWidget*>(watched);
        if (!surface) break;
        QWidget* parent = surface->parentWidget();
        if (parent == families_ || parent == panel_ || parent == crosshair_ ||
            parent == centringGroup_) {
            break; // a control inside a group: no hint of its own
        }
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (surface->childAt(pos)) break;
        ShowHoverHint(surface);
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The control that has the focus within the window changed (the window's own focus coming and
// going, to a dialog, a menu or another program, changes nothing here). The field left takes
// its entry first; then the field reached shows its hint.
void MainWindow::ActiveControlChanged(QWidget* now)
{
    const QPointer<QWidget> left = activeControl_;
    activeControl_ = now;
    if (const std::optional<PanelField> field = panel_->FieldOf(left)) {
        if (const std::optional<EntryField> entry = PropertyOf(*field).entry) TakeEntry(*entry);
    }
    // The entry may have moved the focus on (a control it disabled); that change entered then.
    if (activeControl_ != now) return;
    if (const std::optional<PanelField> field = panel_->FieldOf(now)) {
        Guard([&] { panel_->ShowHint(*field, scene_.state, calculation_); });
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Unsaved changes are saved, discarded or the closing is cancelled.
    if (files_ && !files_->MayDiscardChanges()) {
        event->ignore();
        return;
    }
    StoreWindowSize();
    QMainWindow::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    CentreOnFirstShow(this, firstShow_);
    QMainWindow::showEvent(event);
}

} // namespace dewvane
