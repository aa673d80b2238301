/*
 * Builds the main chart window by hand and routes every user action through one current air state.
 * The constructor creates the widgets, menu, tab order and event wiring, then sets the start-up
 * state, builds the pressure tables and paints the first chart. Field exits, chart clicks,
 * crosshair steps and pressure changes compute a new state or new tables on copies inside Guard
 * and commit only on success, then RefreshPanel rewrites the fields and redraws. The event filter
 * tracks the focused control, so leaving an entry field takes its entry and entering a field shows
 * its hint.
 */
#include "psy.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>

#include "about.h"
#include "chart_view.h"
#include "errors.h"
#include "glyphs.h"
#include "look.h"
#include "placement.h"
#include "number_text.h"
#include "pointer_state.h"
#include "qt_image_canvas.h"
#include "status.h"
#include "status_bar.h"
#include "typed_key.h"

namespace dewvane {

namespace {

constexpr int kClientWidth = 792;
// The height of 523 is the status bar's top at 503 plus its height of 20.
constexpr int kClientHeight = 523;
// Passed to the status bar as the width of its first panel.
constexpr int kStatusPanel0Width = 150;
constexpr int kMoveLabelRight = 87; // right edge of the step label in the crosshair group
constexpr int kMoveLabelTop = 128;

// Shown on Message3 when EditKeyPress refuses a character.
const char* const kRefusedKeyText = "Please input a value.";
// Third hint line for the fields whose range is computed from the current state.
const char* const kBasedOnTdbText = "Base on current Tdb.";

// Text from the computing code arrives as std::string and is read as UTF-8.
QString Q(const std::string& text) { return QString::fromStdString(text); }

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so captions and computed messages are shown literally and never read as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

// A label that sizes itself to its text and keeps its right edge in place.
void SetRightAlignedText(QLabel* label, const QString& text, int right, int top, int height)
{
    label->setText(text);
    // Example: a text 12 pixels wide with a right edge of 87 gives a label that spans from x 75 to
    // 87.
    const int width = label->fontMetrics().horizontalAdvance(text);
    label->setGeometry(right - width, top, width, height);
}

// A check box that toggles wherever it is clicked, not only on its box and caption.
class WholeCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, QRect geometry,
                     bool checked)
{
    auto* check = new WholeCheckBox(text, parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setGeometry(geometry);
    check->setChecked(checked);
    return check;
}

QPushButton* MakeGlyphButton(QWidget* parent, const char* name, const QImage& glyph,
                             QRect geometry, const QString& accessibleName)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    button->setIconSize(glyph.size());
    button->setAccessibleName(accessibleName);
    // Not auto-default; Enter on a focused button is handled instead by eventFilter, which clicks
    // it.
    button->setAutoDefault(false);
    return button;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, QRect geometry)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    return group;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Digital Psychrometric Chart"));
    setWindowIcon(QIcon(QPixmap::fromImage(AppIconImage(32))));
    setFont(look::Font(look::kWindowPixels));

    // The order is required: SetTabOrder and WireEvents use widgets that BuildLayout and BuildMenu
    // create, and WireEvents installs its filter only on the widgets that exist at that moment.
    BuildLayout();
    BuildMenu();
    SetTabOrder();
    WireEvents();
    // Matches the activeControl_ that WireEvents starts with, so this focus does not count as a
    // change of control.
    Check_T->setFocus(Qt::OtherFocusReason);

    // Construction: the start-up state, the pressure tables, then the panel and the first chart.
    state_ = StartupState();
    // Set before the first redraw, which draws with window_.
    window_.ZoomHalfWidth = 10;
    // Built before RefreshPanel, because Redraw draws from a copy of tables_.
    BuildPressureTables(tables_, state_.Patm);
    RefreshPanel();
}

TForm1::~TForm1()
{
    // Widgets lose the focus as they are destroyed; nothing may reach the handlers then.
    for (QWidget* w : Client->findChildren<QWidget*>()) w->removeEventFilter(this);
    Client->removeEventFilter(this);
    // disconnect(this) on each child drops every connection from that child to this window, so no
    // slot runs while the children are destroyed.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TForm1::BuildLayout()
{
    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    Client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(Client);
    // The window keeps exactly the size of its client area and menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Psy_Bevel = new QFrame(Client);
    Psy_Bevel->setObjectName(QStringLiteral("Psy_Bevel"));
    Psy_Bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Created before the chart with the same geometry, so the chart, a later sibling, stacks above
    // this sunken frame.
    Psy_Bevel->setGeometry(0, 0, kImageWidth, kImageHeight);

    psychart = new ChartView(Client);
    psychart->setObjectName(QStringLiteral("psychart"));
    psychart->setGeometry(0, 0, kImageWidth, kImageHeight);
    psychart->setAccessibleName(QStringLiteral("Psychrometric chart"));
    // The view paints from image_, which Redraw replaces by swapping in each new picture.
    psychart->SetImage(&image_);

    // The doubled ampersand shows one literal & instead of marking a mnemonic.
    GroupBox1 = MakeGroup(Client, "GroupBox1", QStringLiteral("Line && Curves"),
                          QRect(696, 312, 89, 121));
    GroupBox2 = MakeGroup(Client, "GroupBox2", QStringLiteral("Edit"), QRect(584, 0, 201, 225));
    GroupBox3 = MakeGroup(Client, "GroupBox3", QStringLiteral("Crosshair"),
                          QRect(584, 312, 105, 185));
    GroupBox4 = MakeGroup(Client, "GroupBox4", QStringLiteral("Message"),
                          QRect(584, 232, 201, 73));
    StatusBar1 = new TStatusBar(kStatusPanel0Width, Client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, 503, kClientWidth, 20);
    StatusBar1->PlacePanels();
    GroupBox5 = MakeGroup(Client, "GroupBox5", QStringLiteral("Misc."), QRect(696, 440, 89, 57));

    // Line families: created in this order, standing T, RH, AH, Pw, H, SV from the top.
    Check_T = MakeCheck(GroupBox1, "Check_T", QStringLiteral("Temp."), {8, 16, 73, 17}, true);
    Check_RH = MakeCheck(GroupBox1, "Check_RH", QStringLiteral("RH"), {8, 32, 73, 17}, true);
    Check_AH = MakeCheck(GroupBox1, "Check_AH", QStringLiteral("AH"), {8, 48, 73, 17}, false);
    Check_H = MakeCheck(GroupBox1, "Check_H", QStringLiteral("H"), {8, 80, 73, 17}, false);
    Check_SV = MakeCheck(GroupBox1, "Check_SV", QStringLiteral("SV"), {8, 96, 73, 17}, false);
    Check_Pw = MakeCheck(GroupBox1, "Check_Pw", QStringLiteral("Pw"), {8, 64, 73, 17}, false);

    BuildPanel();
    BuildCrosshair();

    // Three message lines; Message3 also serves as the status line for refused keys and for entry
    // outcomes.
    Message1 = MakeLabel(GroupBox4, "Message1", QString(), {8, 16, 185, 17});
    Message2 = MakeLabel(GroupBox4, "Message2", QString(), {8, 32, 185, 17});
    Message3 = MakeLabel(GroupBox4, "Message3", QString(), {8, 48, 185, 17});
    for (QLabel* message : {Message1, Message2, Message3}) {
        message->setAlignment(Qt::AlignCenter);
        message->setFont(look::MessageFont());
        message->setAutoFillBackground(true);
        QPalette palette = message->palette();
        palette.setColor(QPalette::Window, look::kMessageBackground);
        message->setPalette(palette);
    }

    // Its checked state is passed to PsyChart on each redraw.
    Check_auto = MakeCheck(GroupBox5, "Check_auto", QStringLiteral("Centralize"),
                           {8, 24, 73, 17}, true);
}

void TForm1::BuildPanel()
{
    // One row per panel field. entry is empty for a read-only field, and otherwise names the
    // EntryField taken when the field is left.
    struct RowSpec {
        PanelField field;
        std::optional<EntryField> entry;
        const char* editName;
        const char* nameLabel;
        const char* caption;
        const char* unitLabel;
        const char* unit;
        int top;
        const char* accessibleName;
    };
    // Visual order, top to bottom.
    const RowSpec specs[11] = {
        {PanelField::Tdb, EntryField::Tdb, "Edit_tdb", "Label1", "Tdb", "Label13", "degree C", 16,
         "Dry bulb temperature"},
        {PanelField::RH, EntryField::RH, "Edit_rh", "Label2", "RH", "Label16", "%", 56,
         "Relative humidity"},
        {PanelField::Twb, EntryField::Twb, "Edit_twb", "Label3", "Twb", "Label14", "degree C", 72,
         "Wet bulb temperature"},
        {PanelField::Tdp, EntryField::Tdp, "Edit_tdp", "Label4", "Tdp", "Label15", "degree C", 88,
         "Dew point temperature"},
        {PanelField::AH, EntryField::AH, "Edit_ah", "Label5", "AH", "Label17", "kg/kg DA", 104,
         "Humidity ratio"},
        {PanelField::H, std::nullopt, "Edit_h", "Label6", "H", "Label21", "kJ/kg DA", 120,
         "Enthalpy"},
        {PanelField::SV, std::nullopt, "Edit_sv", "Label7", "SV", "Label18", "m3/kg DA", 136,
         "Specific volume"},
        {PanelField::Hfg, std::nullopt, "Edit_hfg", "Label8", "Hfg", "Label23", "kJ/kg", 152,
         "Heat of vaporization"},
        {PanelField::DOS, EntryField::DOS, "Edit_dos", "Label9", "DOS", "Label22", "%", 168,
         "Degree of saturation"},
        {PanelField::Pws, std::nullopt, "Edit_pws", "Label10", "Pws", "Label19", "kPa", 184,
         "Saturation vapour pressure"},
        {PanelField::Pw, EntryField::Pw, "Edit_pw", "Label11", "Pw", "Label20", "kPa", 200,
         "Vapour pressure"},
    };

    // The name labels, then the unit labels (Label13 to Label23), then the fields.
    QLabel* names[11];
    // specs is later indexed by the PanelField value, so its rows must stand in the enumeration's
    // order; the name labels take Label1 to Label11 in that same order.
    for (int i = 0; i < 11; ++i) {
        names[i] = MakeLabel(GroupBox2, specs[i].nameLabel, QString::fromLatin1(specs[i].caption),
                             {34, specs[i].top, 30, 17});
    }
    // Unit labels are created in name order, Label13 to Label23, by searching specs for each name.
    // Label23 belongs to Hfg and is the only one sized to its text, 13 pixels high.
    const char* unitOrder[11] = {"Label13", "Label14", "Label15", "Label16", "Label17", "Label18",
                                 "Label19", "Label20", "Label21", "Label22", "Label23"};
    for (const char* unitName : unitOrder) {
        for (const RowSpec& rowSpec : specs) {
            if (qstrcmp(rowSpec.unitLabel, unitName) != 0) continue;
            QLabel* unit = MakeLabel(GroupBox2, unitName, QString::fromLatin1(rowSpec.unit),
                                     {128, rowSpec.top, 60, 17});
            if (qstrcmp(unitName, "Label23") == 0) {
                // This one sizes itself to its text.
                unit->resize(unit->fontMetrics().horizontalAdvance(unit->text()), 13);
            }
        }
    }

    // Fields in their creation order, which Enter follows.
    const PanelField creationOrder[11] = {PanelField::Tdb, PanelField::RH,  PanelField::Twb,
                                          PanelField::Tdp, PanelField::AH,  PanelField::H,
                                          PanelField::SV,  PanelField::DOS, PanelField::Pws,
                                          PanelField::Pw,  PanelField::Hfg};
    // Hfg is created last although it stands eighth from the top, which matches
    // FieldsInEnterOrder.
    for (PanelField field : creationOrder) {
        const int i = static_cast<int>(field);
        // Looked up by the enumeration value: for example, PanelField::Hfg reads specs[7], which
        // must be the Hfg row.
        const RowSpec& rowSpec = specs[i];
        auto* edit = new QLineEdit(GroupBox2);
        edit->setObjectName(QString::fromLatin1(rowSpec.editName));
        edit->setGeometry(64, rowSpec.top, 55, 17);
        edit->setAccessibleName(QString::fromLatin1(rowSpec.accessibleName));
        // Every character must pass the key filter: no input method composing text, no drops.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->setAcceptDrops(false);
        edit->setTextMargins(0, 0, 0, 0);
        // Read-only when the row has no EntryField. Such fields get no Exit handler, and
        // ActiveControlChanged takes no entry from them.
        if (!rowSpec.entry) {
            edit->setReadOnly(true);
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, look::kReadOnlyField);
            edit->setPalette(palette);
        }
        names[i]->setBuddy(edit);
        // rows_ is indexed the same way; RowOf searches it to map an edit back to its row.
        rows_[i] = FieldRow{field, edit, rowSpec.entry};
    }
    // These fixed indexes assume the same enumeration order, with Tdb at 0 through Pw at 10.
    Edit_tdb = rows_[0].edit;
    Edit_rh = rows_[1].edit;
    Edit_twb = rows_[2].edit;
    Edit_tdp = rows_[3].edit;
    Edit_ah = rows_[4].edit;
    Edit_h = rows_[5].edit;
    Edit_sv = rows_[6].edit;
    Edit_hfg = rows_[7].edit;
    Edit_dos = rows_[8].edit;
    Edit_pws = rows_[9].edit;
    Edit_pw = rows_[10].edit;
}

void TForm1::BuildCrosshair()
{
    Label12 = MakeLabel(GroupBox3, "Label12", QStringLiteral("Step (pixels)"), {16, 96, 81, 13});
    // Starts zero wide; SetRightAlignedText below sizes it to the slider's value.
    Move_Label = MakeLabel(GroupBox3, "Move_Label", QString(), {0, kMoveLabelTop, 0, 13});
    Move_Label->setAlignment(Qt::AlignRight | Qt::AlignTop);

    Btn_left = MakeGlyphButton(GroupBox3, "Btn_left", ArrowGlyph(ArrowDirection::Left),
                               {16, 40, 25, 25}, QStringLiteral("Step left"));
    Btn_right = MakeGlyphButton(GroupBox3, "Btn_right", ArrowGlyph(ArrowDirection::Right),
                                {64, 40, 25, 25}, QStringLiteral("Step right"));
    BitBtn5 = MakeGlyphButton(GroupBox3, "BitBtn5", CentreGlyph(), {40, 40, 25, 25},
                              QStringLiteral("Reset zoom and centre"));
    ZoomOut = MakeGlyphButton(GroupBox3, "ZoomOut", ZoomGlyph(false), {16, 144, 33, 33},
                              QStringLiteral("Zoom out"));
    ZoomIn = MakeGlyphButton(GroupBox3, "ZoomIn", ZoomGlyph(true), {56, 144, 33, 33},
                             QStringLiteral("Zoom in"));
    Btn_up = MakeGlyphButton(GroupBox3, "Btn_up", ArrowGlyph(ArrowDirection::Up),
                             {40, 16, 25, 25}, QStringLiteral("Step up"));
    Btn_down = MakeGlyphButton(GroupBox3, "Btn_down", ArrowGlyph(ArrowDirection::Down),
                               {40, 64, 25, 25}, QStringLiteral("Step down"));

    MoveBar = new QSlider(Qt::Horizontal, GroupBox3);
    MoveBar->setObjectName(QStringLiteral("MoveBar"));
    MoveBar->setGeometry(8, 112, 89, 17);
    // The step size in pixels handed to the crosshair steps, from 1 to 10, starting at 2.
    MoveBar->setRange(1, 10);
    MoveBar->setValue(2);
    MoveBar->setSingleStep(1);
    MoveBar->setPageStep(2);
    MoveBar->setTickPosition(QSlider::TicksBelow);
    MoveBar->setTickInterval(1);
    // Must take the focus, because WireEvents filters only widgets whose focus policy is not
    // NoFocus.
    MoveBar->setFocusPolicy(Qt::StrongFocus);
    MoveBar->setAccessibleName(QStringLiteral("Step in pixels"));

    SetRightAlignedText(Move_Label, QString::number(MoveBar->value()), kMoveLabelRight,
                        kMoveLabelTop, 13);
}

void TForm1::BuildMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the menu bar inside the window, even on platforms that would otherwise move it to a
    // global menu bar.
    MainMenu1->setNativeMenuBar(false);

    N2 = MainMenu1->addMenu(QStringLiteral("Set"));
    N2->setObjectName(QStringLiteral("N2"));
    N3 = N2->addAction(QStringLiteral("Set Patm."));
    N3->setObjectName(QStringLiteral("N3"));

    N1 = MainMenu1->addMenu(QStringLiteral("About"));
    N1->setObjectName(QStringLiteral("N1"));
    M_about = N1->addAction(QStringLiteral("About"));
    M_about->setObjectName(QStringLiteral("M_about"));

    N5 = MainMenu1->addMenu(QStringLiteral("Exit"));
    N5->setObjectName(QStringLiteral("N5"));
    M_exit = N5->addAction(QStringLiteral("Exit"));
    M_exit->setObjectName(QStringLiteral("M_exit"));

    for (QMenu* menu : {N2, N1, N5}) menu->setFont(font());

    // The action list. The menu item keeps its own caption and takes only the hint it lacks;
    // no status bar shows action hints, so the hint is never displayed.
    DrawPsy = new QAction(QStringLiteral("DrawPsy"), this);
    DrawPsy->setObjectName(QStringLiteral("DrawPsy"));
    Exit = new QAction(QStringLiteral(u"離開"), this);
    Exit->setObjectName(QStringLiteral("Exit"));
    Exit->setStatusTip(QStringLiteral(u"結束程式"));
    if (M_exit->statusTip().isEmpty()) M_exit->setStatusTip(Exit->statusTip());
}

void TForm1::SetTabOrder()
{
    // Fields follow their visual order here, with Hfg between SV and DOS, unlike the Enter order,
    // where Hfg comes last. The check boxes follow their creation order, so Check_Pw, which stands
    // fourth, is reached last.
    const QList<QWidget*> order = {
        Check_T,  Check_RH, Check_AH, Check_H,  Check_SV,  Check_Pw, Edit_tdb,  Edit_rh,
        Edit_twb, Edit_tdp, Edit_ah,  Edit_h,   Edit_sv,   Edit_hfg, Edit_dos,  Edit_pws,
        Edit_pw,  Btn_left, Btn_right, BitBtn5, ZoomOut,   ZoomIn,   Btn_up,    Btn_down,
        MoveBar,  Check_auto};
    // Links each pair in turn, so the last call links MoveBar to Check_auto.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::WireEvents()
{
    // Every control that takes the focus reports it, so that the window knows which control is
    // left when another one is entered.
    for (QWidget* w : Client->findChildren<QWidget*>()) {
        // findChildren sees only the widgets that exist now, so a control created later gets no
        // focus reports.
        if (w->focusPolicy() != Qt::NoFocus) w->installEventFilter(this);
    }
    // Must match the control the constructor focuses, so that its first FocusIn does not count as
    // a change.
    activeControl_ = Check_T;
    // Mouse tracking lets these surfaces receive moves with no button pressed, which drive the
    // hover hints; GroupBox4 is left out and shows no hint.
    for (QWidget* w : {Client, static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox2),
                       static_cast<QWidget*>(GroupBox3), static_cast<QWidget*>(GroupBox5)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    connect(psychart, &ChartView::pointerMoved, this,
            [this](QPoint p) { psychartMouseMove(p.x(), p.y()); });
    connect(psychart, &ChartView::pointerPressed, this,
            [this](QPoint p) { psychartMouseDown(p.x(), p.y()); });

    // clicked fires only when the user activates the box, not on setChecked, and each click
    // repaints with the new choice of families.
    for (QCheckBox* check : {Check_T, Check_RH, Check_AH, Check_Pw, Check_H, Check_SV}) {
        connect(check, &QCheckBox::clicked, this, &TForm1::DrawPsyExecute);
    }
    connect(DrawPsy, &QAction::triggered, this, &TForm1::DrawPsyExecute);

    connect(Btn_up, &QPushButton::clicked, this, &TForm1::Btn_upClick);
    connect(Btn_down, &QPushButton::clicked, this, &TForm1::Btn_downClick);
    connect(Btn_left, &QPushButton::clicked, this, &TForm1::Btn_leftClick);
    connect(Btn_right, &QPushButton::clicked, this, &TForm1::Btn_rightClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(ZoomOut, &QPushButton::clicked, this, &TForm1::ZoomOutClick);
    connect(ZoomIn, &QPushButton::clicked, this, &TForm1::ZoomInClick);
    connect(MoveBar, &QSlider::valueChanged, this, &TForm1::MoveBarChange);

    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(M_about, &QAction::triggered, this, &TForm1::M_aboutClick);
    // The menu item forwards to the Exit action, whose handler closes the window.
    connect(M_exit, &QAction::triggered, Exit, &QAction::trigger);
    connect(Exit, &QAction::triggered, this, &TForm1::ExitExecute);
}

void TForm1::SetDialogs(TAboutBox* aboutBox, Tconfig* config)
{
    // Either dialog may be null; N3Click, M_aboutClick and Set_Patm check before using them.
    aboutBox_ = aboutBox;
    config_ = config;
}

void TForm1::SetErrorDisplay(ErrorDisplay display)
{
    showError_ = std::move(display);
}

bool TForm1::Guard(const std::function<void()>& action)
{
    // Each handler that changes state or draws runs its work through here, with the display set by
    // SetErrorDisplay.
    return Guarded(showError_, action);
}

std::array<QLineEdit*, 11> TForm1::FieldsInTabOrder() const
{
    return {Edit_tdb, Edit_rh, Edit_twb, Edit_tdp, Edit_ah, Edit_h,
            Edit_sv,  Edit_hfg, Edit_dos, Edit_pws, Edit_pw};
}

std::array<QLineEdit*, 11> TForm1::FieldsInEnterOrder() const
{
    // The same fields as FieldsInTabOrder, but with Hfg moved to the end; FocusNextField walks
    // this list.
    return {Edit_tdb, Edit_rh, Edit_twb, Edit_tdp, Edit_ah, Edit_h,
            Edit_sv,  Edit_dos, Edit_pws, Edit_pw, Edit_hfg};
}

const TForm1::FieldRow* TForm1::RowOf(const QObject* edit) const
{
    // A linear search over the eleven rows; a null object or one that is not a field yields
    // nullptr.
    for (const FieldRow& row : rows_) {
        if (row.edit == edit) return &row;
    }
    return nullptr;
}

Families TForm1::CheckedFamilies() const
{
    Families families;
    families.T = Check_T->isChecked();
    families.RH = Check_RH->isChecked();
    families.AH = Check_AH->isChecked();
    families.Pw = Check_Pw->isChecked();
    families.H = Check_H->isChecked();
    families.SV = Check_SV->isChecked();
    return families;
}

// ---- Panel ----

void TForm1::RefreshPanel()
{
    // Rewrites all eleven fields, read-only ones included, so a field just left is reformatted
    // from the committed state.
    for (const FieldRow& row : rows_) row.edit->setText(Q(PanelText(state_, row.field)));
    Redraw(window_, zoom_);
}

void TForm1::Redraw(ChartWindow window, ZoomState zoom)
{
    // Drawing works on a copy. tables_, window_, zoom_ and the shown image change only after
    // PsyChart returns, so an exception leaves the previous chart in place.
    ChartTables tables = tables_;
    // Painted at the screen's resolution: on a high-density screen the image has more device
    // pixels while every drawing call stays in chart pixels.
    const qreal ratio = psychart->devicePixelRatioF();
    // Reallocated only when it is missing or the ratio has changed; at a ratio of 2 it holds twice
    // kImageWidth by twice kImageHeight device pixels.
    if (backImage_.isNull() || backImage_.devicePixelRatio() != ratio) {
        backImage_ = QImage(QSize(kImageWidth, kImageHeight) * ratio, QImage::Format_RGB32);
        backImage_.setDevicePixelRatio(ratio);
    }
    {
        // The canvas's scope ends before the swap below.
        QtImageCanvas canvas(backImage_);
        PsyChart(canvas, tables, window, zoom, state_, Check_auto->isChecked(),
                 CheckedFamilies());
    }
    tables_ = tables;
    window_ = window;
    zoom_ = zoom;
    // After the swap, backImage_ holds the previous picture, which is painted over on the next
    // redraw if the ratio is unchanged.
    image_.swap(backImage_);
    psychart->update();
    // The zoom buttons follow the limits the drawing reported in zoom_.
    ZoomIn->setEnabled(zoom_.canZoomIn);
    ZoomOut->setEnabled(zoom_.canZoomOut);
}

// The key filter of the eleven fields; true when the key is used up here.
bool TForm1::EditKeyPress(QLineEdit* field, QKeyEvent* event)
{
    // A key with no typed character is eaten only for Alt text. A refused character writes
    // Message3 and is eaten, a carriage return moves the focus, and backspace deletes one
    // character unless the field is read-only.
    const std::optional<char16_t> typed = TypedCharacter(*event);
    if (!typed) return IsAltText(*event);
    if (!IsNumberFieldCharacter(*typed)) {
        Message3->setText(QString::fromLatin1(kRefusedKeyText));
        return true;
    }
    if (*typed == kCarriageReturn) {
        FocusNextField();
        return true;
    }
    if (IsBackspaceWithoutTheKey(*event, *typed)) {
        if (!field->isReadOnly()) field->backspace();
        return true;
    }
    return false;
}

void TForm1::FocusNextField()
{
    // From Edit_hfg, the last in the list, the focus wraps to Edit_tdb. The focus change reaches
    // eventFilter as FocusIn, so the field left takes its entry.
    const auto sequence = FieldsInEnterOrder();
    QWidget* focused = QApplication::focusWidget();
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i] == focused) {
            sequence[(i + 1) % sequence.size()]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm1::EnterHint(PanelField field)
{
    // The lines are set only after the switch, so if a limit computation throws inside Guard, none
    // of the three messages changes.
    Guard([&] {
        QString line1, line2, line3;
        const AirState& s = state_;
        const auto range = [](const char* format, std::initializer_list<FormatArg> args) {
            return Q(FormatPrintf(format, args));
        };
        switch (field) {
        case PanelField::Tdb:
            line1 = QStringLiteral("Dry bulb temperature");
            line2 = QStringLiteral("Range:-40 C - 70 C");
            break;
        case PanelField::RH:
            line1 = QStringLiteral("Relative Humidity");
            line2 = QStringLiteral("Range:0 % - 100 %");
            break;
        case PanelField::Twb:
            line1 = QStringLiteral("Wet bulb temperature");
            // The range runs from WetBulbLowerLimit of the current state up to its Tdb.
            line2 = range("Range: %2.2f C - %2.2f C",
                          {static_cast<long double>(WetBulbLowerLimit(s)),
                           static_cast<long double>(s.Tdb)});
            line3 = QString::fromLatin1(kBasedOnTdbText);
            break;
        case PanelField::Tdp:
            line1 = QStringLiteral("Dew Point Temperature");
            line2 = range("Range: %2.2f C - %2.2f C",
                          {static_cast<long double>(DewPointLowerLimit(s)),
                           static_cast<long double>(s.Tdb)});
            line3 = QString::fromLatin1(kBasedOnTdbText);
            break;
        case PanelField::AH:
            line1 = QStringLiteral("Absolute Humidity (Humidity Ratio)");
            line2 = range("Range: %1d kg/kg - %1.4f kg/kg",
                          {0, static_cast<long double>(SaturationHumidityRatio(s))});
            line3 = QString::fromLatin1(kBasedOnTdbText);
            break;
        case PanelField::H:
            line1 = QStringLiteral("Enthalpy");
            line2 = QStringLiteral("No input yet.");
            break;
        case PanelField::SV:
            line1 = QStringLiteral("Specific volume");
            line2 = QStringLiteral("No input yet.");
            break;
        case PanelField::Hfg:
            line1 = QStringLiteral("Heat of vaporization");
            line2 = QStringLiteral("No input allowed.");
            break;
        case PanelField::DOS:
            line1 = QStringLiteral("Degree of Saturation");
            line2 = QStringLiteral("Range: 0 % - 100 %");
            break;
        case PanelField::Pws:
            line1 = QStringLiteral("Saturation Vapor Pressure");
            line2 = QStringLiteral("No input allowed.");
            break;
        case PanelField::Pw:
            line1 = QStringLiteral("Pressure of water vapor");
            line2 = range("Range: %1d kPa - %1.4f kPa", {0, static_cast<long double>(s.Pws)});
            line3 = QString::fromLatin1(kBasedOnTdbText);
            break;
        }
        // line3 stays empty for fields without a state-based range, which clears any earlier
        // refusal text.
        Message1->setText(line1);
        Message2->setText(line2);
        Message3->setText(line3);
    });
}

// One hint handler per field, each forwarding to EnterHint.
void TForm1::Edit_tdbEnter() { EnterHint(PanelField::Tdb); }
void TForm1::Edit_rhEnter() { EnterHint(PanelField::RH); }
void TForm1::Edit_twbEnter() { EnterHint(PanelField::Twb); }
void TForm1::Edit_tdpEnter() { EnterHint(PanelField::Tdp); }
void TForm1::Edit_ahEnter() { EnterHint(PanelField::AH); }
void TForm1::Edit_hEnter() { EnterHint(PanelField::H); }
void TForm1::Edit_svEnter() { EnterHint(PanelField::SV); }
void TForm1::Edit_hfgEnter() { EnterHint(PanelField::Hfg); }
void TForm1::Edit_dosEnter() { EnterHint(PanelField::DOS); }
void TForm1::Edit_pwsEnter() { EnterHint(PanelField::Pws); }
void TForm1::Edit_pwEnter() { EnterHint(PanelField::Pw); }

// ---- Property entry ----

void TForm1::TakeEntry(EntryField field, QLineEdit* edit)
{
    Guard([&] {
        // ApplyEntry works on a copy, so a throw leaves state_ unchanged and the panel is not
        // refreshed.
        AirState next = state_;
        const EntryOutcome outcome = ApplyEntry(field, next, edit->text().toStdString());
        state_ = next;
        // Keep leaves Message3 as it is, Clear empties it, and Set shows the outcome text.
        switch (outcome.message) {
        case EntryOutcome::Message::Keep: break;
        case EntryOutcome::Message::Clear: Message3->clear(); break;
        case EntryOutcome::Message::Set: Message3->setText(Q(outcome.text)); break;
        }
        RefreshPanel();
    });
}

// Only the seven fields that have an EntryField get exit handlers.
void TForm1::Edit_tdbExit() { TakeEntry(EntryField::Tdb, Edit_tdb); }
void TForm1::Edit_rhExit() { TakeEntry(EntryField::RH, Edit_rh); }
void TForm1::Edit_twbExit() { TakeEntry(EntryField::Twb, Edit_twb); }
void TForm1::Edit_tdpExit() { TakeEntry(EntryField::Tdp, Edit_tdp); }
void TForm1::Edit_ahExit() { TakeEntry(EntryField::AH, Edit_ah); }
void TForm1::Edit_dosExit() { TakeEntry(EntryField::DOS, Edit_dos); }
void TForm1::Edit_pwExit() { TakeEntry(EntryField::Pw, Edit_pw); }

void TForm1::Set_Patm()
{
    Guard([&] {
        // Reads the pressure typed into the config dialog; with no dialog set, the text is empty.
        const QString text = config_ ? config_->edit_patm->text() : QString();
        const AirState next = WithPressureText(state_, text.toStdString());
        ChartTables tables = tables_;
        // The state and tables are built on copies and committed together, so a throw from either
        // step keeps the old pressure and tables.
        BuildPressureTables(tables, next.Patm);
        state_ = next;
        tables_ = tables;
        RefreshPanel();
    });
}

// ---- Hover hints ----

void TForm1::FormMouseMove() { StatusBar1->SetPanelText(1, QString()); }

void TForm1::GroupBox1MouseMove()
{
    // Status panel 1 carries the hover hints and chart read-outs; panel 0 carries the pick and
    // step summaries.
    StatusBar1->SetPanelText(1, QStringLiteral("Plot family curves of selected Properties."));
}

void TForm1::GroupBox2MouseMove()
{
    StatusBar1->SetPanelText(
        1, QStringLiteral("Enter Tdb and one of the active parameters to derive others."));
}

void TForm1::GroupBox3MouseMove()
{
    StatusBar1->SetPanelText(
        1, QStringLiteral("Move the pivot point, change pixel no. per step and zoom in or out."));
}

void TForm1::GroupBox5MouseMove()
{
    StatusBar1->SetPanelText(1, QStringLiteral("Centralize the pivot point whenever the absolute "
                                               "change of tdb is greater than 1 degree."));
}

// ---- Chart pointer ----

void TForm1::psychartMouseMove(int X, int Y)
{
    // The read-out reports nothing: a position whose state cannot be computed shows nothing.
    try {
        // When no state is found, panel 1 keeps what it showed before; only DewvaneError is
        // swallowed here.
        if (const std::optional<AirState> pointer = PointerState(state_, window_, X, Y)) {
            StatusBar1->SetPanelText(1, Q(ReadoutText(*pointer)));
        }
    } catch (const DewvaneError&) {
    }
}

void TForm1::psychartMouseDown(int X, int Y)
{
    Guard([&] {
        const std::optional<AirState> pointer = PointerState(state_, window_, X, Y);
        // A click where no state can be computed changes nothing.
        if (!pointer) return;
        StatusBar1->SetPanelText(0, Q(PickSummary(pointer->Tdb, pointer->RH)));
        state_ = *pointer;
        RefreshPanel();
    });
}

// ---- Crosshair, zoom, families ----

void TForm1::CrosshairStep(const std::function<std::optional<StepResult>()>& step)
{
    Guard([&] {
        // step computes from the current state; an empty result leaves the state and the status
        // untouched.
        const std::optional<StepResult> result = step();
        if (!result) return;
        StatusBar1->SetPanelText(0, Q(result->summary));
        state_ = result->state;
        RefreshPanel();
    });
}

void TForm1::Btn_upClick()
{
    // Up passes -1 and down passes +1, along with the slider's pixel count, which is 2 at the
    // start.
    CrosshairStep([this] { return VerticalStep(state_, window_, -1, MoveBar->value()); });
}

void TForm1::Btn_downClick()
{
    CrosshairStep([this] { return VerticalStep(state_, window_, +1, MoveBar->value()); });
}

void TForm1::Btn_leftClick()
{
    // Left passes -1 and right passes +1, with the same pixel count.
    CrosshairStep([this] { return HorizontalStep(state_, window_, -1, MoveBar->value()); });
}

void TForm1::Btn_rightClick()
{
    CrosshairStep([this] { return HorizontalStep(state_, window_, +1, MoveBar->value()); });
}

void TForm1::MoveBarChange()
{
    // Keeps the step label's right edge at kMoveLabelRight as the number's width changes, for
    // example from 9 to 10.
    SetRightAlignedText(Move_Label, QString::number(MoveBar->value()), kMoveLabelRight,
                        kMoveLabelTop, 13);
}

void TForm1::ZoomOutClick()
{
    Guard([&] {
        ChartWindow window = window_;
        ZoomState zoom = zoom_;
        // Qualified because the member button named ZoomOut hides the free function; the zoom is
        // computed on copies, which Redraw commits.
        dewvane::ZoomOut(window, zoom);
        Redraw(window, zoom);
    });
}

void TForm1::ZoomInClick()
{
    Guard([&] {
        ChartWindow window = window_;
        ZoomState zoom = zoom_;
        // Qualified for the same reason, since the member button ZoomIn hides the free function.
        dewvane::ZoomIn(window, zoom);
        Redraw(window, zoom);
    });
}

void TForm1::BitBtn5Click()
{
    Guard([&] {
        ChartWindow window = window_;
        ZoomState zoom = zoom_;
        // Resets around the current Tdb, on copies that Redraw commits.
        dewvane::ResetZoomAndCentre(window, zoom, state_.Tdb);
        Redraw(window, zoom);
    });
}

void TForm1::DrawPsyExecute()
{
    Guard([&] { Redraw(window_, zoom_); });
}

// ---- Menu ----

void TForm1::N3Click()
{
    // Opens the pressure dialog modally, if one was set.
    if (config_) config_->exec();
}

void TForm1::M_aboutClick()
{
    if (aboutBox_) aboutBox_->exec();
}

void TForm1::ExitExecute()
{
    close();
}

// ---- Events ----

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys on any of the eleven fields go to EditKeyPress, whose result decides whether the
        // key is eaten.
        if (const FieldRow* row = RowOf(watched)) {
            return EditKeyPress(row->edit, static_cast<QKeyEvent*>(event));
        }
        // Enter presses the focused button, as Space does.
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Keypad Enter carries KeypadModifier, which is masked off, so it counts as plain
            // Enter; Enter with Shift or Control does not click.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                button->click();
                return true;
            }
        }
        break;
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
        if (!surface || surface->parentWidget() == GroupBox1 || surface->parentWidget() == GroupBox2 ||
            surface->parentWidget() == GroupBox3 || surface->parentWidget() == GroupBox5) {
            break; // a control inside a group: no hint of its own
        }
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Over a child such as a check box, the surface shows no hint; the hint changes only over
        // its bare area.
        if (surface->childAt(pos)) break;
        if (surface == Client) {
            FormMouseMove();
        } else if (surface == GroupBox1) {
            GroupBox1MouseMove();
        } else if (surface == GroupBox2) {
            GroupBox2MouseMove();
        } else if (surface == GroupBox3) {
            GroupBox3MouseMove();
        } else if (surface == GroupBox5) {
            GroupBox5MouseMove();
        }
        break;
    }
    default:
        break;
    }
    // Events not eaten above go on to the base filter.
    return QMainWindow::eventFilter(watched, event);
}

// The control that has the focus within the window changed (the window's own focus coming and
// going, to a dialog, a menu or another program, changes nothing here). The field left takes
// its entry first; then the field reached shows its hint.
void TForm1::ActiveControlChanged(QWidget* now)
{
    const QPointer<QWidget> left = activeControl_;
    // Updated before the entry runs, so a focus change triggered inside TakeEntry is compared
    // against the new control and can be detected below.
    activeControl_ = now;
    // Only fields that have an EntryField take an entry when left; read-only fields and other
    // controls go straight to the hint.
    if (const FieldRow* row = RowOf(left); row && row->entry) TakeEntry(*row->entry, row->edit);
    // The entry may have moved the focus on (a control it disabled); that change entered then.
    if (activeControl_ != now) return;
    // Hints are shown for every field, read-only ones included.
    if (const FieldRow* row = RowOf(now)) EnterHint(row->field);
}

void TForm1::showEvent(QShowEvent* event)
{
    CentreOnFirstShow(this, firstShow_);
    QMainWindow::showEvent(event);
}

} // namespace dewvane
