/*
 * A fixed-size dialog that takes the atmospheric pressure as text and reports it through
 * pressureAccepted when OK is pressed. One event filter serves the text fields and the push
 * buttons: each key press in a field is checked by PressureKeyPress, and Enter held with Shift,
 * Ctrl or Alt is kept from the buttons. SetUnits switches the field between kPa and psia, saving
 * the SI text so it can be restored, and converts any elevation typed. The elevation part is built
 * the first time ShowElevation shows it. From then on its field drives ShowStandardPressure and
 * UseElevation, and UseElevation writes its result into the pressure field.
 */
#include "pressure_dialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "look.h"
#include "placement.h"
#include "typed_key.h"
#include "errors.h"
#include "fp.h"
#include "elevation_units.h"
#include "standard_atmosphere.h"
#include "number_text.h"
#include "units.h"

namespace dewvane {
namespace {

// The dialog as first opened, and with the elevation part below the pressure.
constexpr QSize kCompactSize(379, 109);
constexpr QSize kElevationSize(379, 201);
// A standard-atmosphere pressure as the field takes it: kPa with the field's three decimals.
constexpr const char* kKPaPattern = "###0.###";

} // namespace

// Lays out each control at a fixed pixel position inside kCompactSize; the elevation controls are
// left to BuildElevation.
PressureDialog::PressureDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("config"));
    setWindowTitle(QStringLiteral("Set Patm."));
    setFont(look::Font(look::kWindowPixels));
    // Only ShowElevation changes this fixed size, and only between the two sizes above.
    setFixedSize(kCompactSize);
    setSizeGripEnabled(false);

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Bevel1"));
    frame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame_->setGeometry(8, 8, 273, 89);

    // Narrowed a little: "Pressure of Atmosphere" must fit its 153 pixels.
    const QFont labelFont = look::Font(look::kDialogLabelPixels, 96);
    caption_ = new QLabel(QStringLiteral("Pressure of Atmosphere"), this);
    caption_->setObjectName(QStringLiteral("Label1"));
    caption_->setFont(labelFont);
    caption_->setGeometry(72, 24, 153, 16);
    unitLabel_ = new QLabel(QStringLiteral("kPa"), this);
    unitLabel_->setObjectName(QStringLiteral("Label2"));
    unitLabel_->setFont(labelFont);
    unitLabel_->setGeometry(200, 48, 24, 16);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKBtn"));
    okButton_->setGeometry(300, 8, 75, 25);
    okButton_->setAutoDefault(true);
    // OK is the default button, so a plain Enter that a field passes on presses it.
    okButton_->setDefault(true);

    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    cancelButton_->setGeometry(300, 38, 75, 25);
    // Cancel keeps autoDefault, so it takes plain Enter while it has the focus.
    cancelButton_->setAutoDefault(true);

    pressureEdit_ = new QLineEdit(QStringLiteral("101.325"), this);
    pressureEdit_->setObjectName(QStringLiteral("edit_patm"));
    pressureEdit_->setGeometry(104, 48, 89, 21);
    pressureEdit_->setAccessibleName(QStringLiteral("Atmospheric pressure"));
    // Input-method composition and drops are turned off, two ways text could arrive without a key
    // press for the filter to check.
    pressureEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    pressureEdit_->setAcceptDrops(false);
    // Each key press in the field goes through eventFilter to PressureKeyPress first.
    pressureEdit_->installEventFilter(this);

    // The inHg equivalent of the psia typed, shown in IP only.
    inHgLabel_ = new QLabel(this);
    inHgLabel_->setObjectName(QStringLiteral("Label_inhg"));
    inHgLabel_->setFont(labelFont);
    inHgLabel_->setGeometry(104, 74, 120, 16);
    inHgLabel_->hide();
    // textChanged fires for typing and for setText alike, so a change of units or a Use also
    // updates the inHg line.
    connect(pressureEdit_, &QLineEdit::textChanged, this, &PressureDialog::ShowInHgEquivalent);

    // Reached by a click or Alt+E: the Tab order of the three controls stays as it is.
    elevationButton_ = new QPushButton(QStringLiteral(u"&Elevation…"), this);
    elevationButton_->setObjectName(QStringLiteral("ElevationBtn"));
    elevationButton_->setGeometry(300, 72, 75, 25);
    elevationButton_->setCheckable(true);
    elevationButton_->setFocusPolicy(Qt::ClickFocus);
    // Not autoDefault, so a plain Enter never toggles it.
    elevationButton_->setAutoDefault(false);
    connect(elevationButton_, &QPushButton::toggled, this, &PressureDialog::ShowElevation);

    // The buttons are filtered only for the Enter-with-modifier rule in eventFilter.
    okButton_->installEventFilter(this);
    cancelButton_->installEventFilter(this);

    // Tab runs OK, Cancel, field; BuildElevation extends the chain after the field.
    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, pressureEdit_);
    // The dialog opens with OK focused, so Enter at once accepts the text shown.
    okButton_->setFocus(Qt::OtherFocusReason);

    connect(okButton_, &QPushButton::clicked, this, &PressureDialog::Accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Does nothing when these units are already shown; otherwise a second switch to IP would overwrite
// siText_ with a psia text.
void PressureDialog::SetUnits(UnitSystem units, float patm)
{
    if (units == units_) return;
    units_ = units;
    unitLabel_->setText(QString::fromLatin1(UnitsOf(units, Quantity::Pressure).unit));
    if (units == UnitSystem::IP) {
        siText_ = pressureEdit_->text();
        // IP shows the pressure given in patm, not a conversion of the text typed in SI.
        pressureEdit_->setText(QString::fromStdString(PsiaText(patm)));
    } else {
        // Back in SI the field gets the text saved at the last switch to IP, even if a psia value
        // was typed since.
        pressureEdit_->setText(siText_);
    }
    inHgLabel_->setVisible(units == UnitSystem::IP);
    // Called here as well because textChanged comes only when the text differs, and it comes
    // before the label's visibility is set.
    ShowInHgEquivalent();
    if (elevationEdit_) {
        // The elevation typed keeps its height in the other unit.
        elevationUnit_->setText(QString::fromLatin1(ElevationUnit(units)));
        try {
            const long double typed = ParseNumber(elevationEdit_->text().toStdString());
            // Switching to IP divides a height in metres by the metres per foot, and switching to
            // SI multiplies. The result is written with at most one decimal, so a round trip can
            // move the last decimal.
            const long double converted =
                units == UnitSystem::IP ? typed / kMetresPerFoot : typed * kMetresPerFoot;
            elevationEdit_->setText(QString::fromStdString(FormatPattern(converted, "###0.#")));
        } catch (const DewvaneError&) {
            // A text that is no number stays as it is.
        }
        // Needed besides textChanged for a text left unchanged, so that the message and the Use
        // button follow the new units.
        ShowStandardPressure();
    }
}

// Adds the elevation controls below the pressure frame, in the extra height of kElevationSize,
// with the caption's narrowed font. Children made after the dialog is shown start hidden;
// ShowElevation makes them visible.
void PressureDialog::BuildElevation()
{
    const QFont labelFont = caption_->font();
    elevationFrame_ = new QFrame(this);
    elevationFrame_->setObjectName(QStringLiteral("Bevel_elevation"));
    elevationFrame_->setFrameStyle(QFrame::Box | QFrame::Sunken);
    elevationFrame_->setGeometry(8, 104, 273, 89);

    elevationCaption_ = new QLabel(QStringLiteral("Elevation"), this);
    elevationCaption_->setObjectName(QStringLiteral("Label_elevation"));
    elevationCaption_->setFont(labelFont);
    elevationCaption_->setGeometry(72, 112, 153, 16);

    // Starts at 0, so the part opens with a number already in it.
    elevationEdit_ = new QLineEdit(QStringLiteral("0"), this);
    elevationEdit_->setObjectName(QStringLiteral("edit_elevation"));
    elevationEdit_->setGeometry(104, 132, 89, 21);
    elevationEdit_->setAccessibleName(QStringLiteral("Elevation"));
    elevationEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    elevationEdit_->setAcceptDrops(false);
    // Its key presses go through PressureKeyPress too, where a plain Enter uses the elevation and
    // accepts.
    elevationEdit_->installEventFilter(this);

    elevationUnit_ = new QLabel(QString::fromLatin1(ElevationUnit(units_)), this);
    elevationUnit_->setObjectName(QStringLiteral("Label_elevation_unit"));
    elevationUnit_->setFont(labelFont);
    elevationUnit_->setGeometry(200, 134, 24, 16);

    // The pressure, or why the elevation has none, on up to two lines.
    standardPressure_ = new QLabel(this);
    standardPressure_->setObjectName(QStringLiteral("Label_standard_pressure"));
    standardPressure_->setFont(labelFont);
    standardPressure_->setWordWrap(true);
    standardPressure_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    standardPressure_->setGeometry(16, 158, 257, 32);

    useElevation_ = new QPushButton(QStringLiteral("Use"), this);
    useElevation_->setObjectName(QStringLiteral("UseElevationBtn"));
    useElevation_->setGeometry(300, 130, 75, 25);
    // Not autoDefault: Enter in the elevation field is handled by the filter, not by this button.
    useElevation_->setAutoDefault(false);
    useElevation_->installEventFilter(this);
    connect(useElevation_, &QPushButton::clicked, this, &PressureDialog::UseElevation);
    connect(elevationEdit_, &QLineEdit::textChanged, this, &PressureDialog::ShowStandardPressure);

    // The Tab chain continues from the pressure field to the elevation field and then Use.
    setTabOrder(pressureEdit_, elevationEdit_);
    setTabOrder(elevationEdit_, useElevation_);
    // Fills the label at once for the starting text.
    ShowStandardPressure();
}

void PressureDialog::ShowElevation(bool shown)
{
    // Builds the part on the first show only; later calls reuse it.
    if (shown && !elevationEdit_) BuildElevation();
    // Keeps the button in step when the method is called directly; the toggled signal this may
    // emit calls back with the same value and repeats the same steps.
    elevationButton_->setChecked(shown);
    // Hiding before the part exists only restores the compact size.
    if (elevationEdit_) {
        for (QWidget* part : std::initializer_list<QWidget*>{
                 elevationFrame_, elevationCaption_, elevationEdit_, elevationUnit_,
                 standardPressure_, useElevation_})
            part->setVisible(shown);
    }
    setFixedSize(shown ? kElevationSize : kCompactSize);
    if (shown) {
        // Focus and select-all let the user type a new elevation over the old one.
        elevationEdit_->setFocus(Qt::OtherFocusReason);
        elevationEdit_->selectAll();
    }
}

// Reads elevationEdit_, so it runs only once the part exists: from BuildElevation, from SetUnits
// under its null check, from UseElevation and from the field's textChanged.
void PressureDialog::ShowStandardPressure()
{
    try {
        const float patm = StandardAtmospherePressureIn(
            units_, ParseNumber(elevationEdit_->text().toStdString()));
        const std::string text = units_ == UnitSystem::IP ? PsiaText(patm)
                                                          : FormatPattern(patm, kKPaPattern);
        standardPressure_->setText(QStringLiteral("Standard atmosphere: %1 %2")
                                       .arg(QString::fromStdString(text),
                                            QString::fromLatin1(UnitsOf(units_, Quantity::Pressure).unit)));
        useElevation_->setEnabled(true);
    } catch (const ConvertError&) {
        standardPressure_->setText(QString::fromLatin1(units_ == UnitSystem::IP ? kElevationFeetText
                                                                                : kElevationText));
        useElevation_->setEnabled(false);
    } catch (const DewvaneError& e) {
        standardPressure_->setText(QString::fromUtf8(e.what()));
        useElevation_->setEnabled(false);
    }
}

// Returns false before the part exists. Recomputes from the text rather than reading the label, in
// the label's format, so the field gets exactly the figure shown.
bool PressureDialog::UseElevation()
{
    if (!elevationEdit_) return false;
    try {
        const float patm = StandardAtmospherePressureIn(
            units_, ParseNumber(elevationEdit_->text().toStdString()));
        pressureEdit_->setText(QString::fromStdString(
            units_ == UnitSystem::IP ? PsiaText(patm) : FormatPattern(patm, kKPaPattern)));
        return true;
    } catch (const DewvaneError&) {
        // Refreshes the label so that the refusal's reason is what stays shown.
        ShowStandardPressure();
        return false;
    }
}

// In IP the psia text is converted to kPa, rounded to a float by fp::Single and written as its
// inHg equivalent after "= ". In SI, or on any refusal, the label is cleared.
void PressureDialog::ShowInHgEquivalent()
{
    QString text;
    if (units_ == UnitSystem::IP) {
        try {
            const long double psia = ParseNumber(pressureEdit_->text().toStdString());
            text = QString::fromStdString("= " + InHgEquivalentText(fp::Single(KPaFromPsia(psia))));
        } catch (const DewvaneError&) {
            // Nothing beside a text that is not a pressure.
        }
    }
    inHgLabel_->setText(text);
}

void PressureDialog::Accept()
{
    // The signal goes out before the dialog closes, so listeners get the text while the dialog is
    // still open.
    emit pressureAccepted(pressureEdit_->text());
    accept();
}

// Returns true to swallow the key, false to let the field or the dialog handle it. A key that
// types no character is swallowed only when IsAltText holds.
bool PressureDialog::PressureKeyPress(QLineEdit* field, QKeyEvent* event)
{
    const std::optional<char16_t> typed = TypedCharacter(*event);
    if (!typed) return IsAltText(*event);
    // The keypad flag is dropped so that keypad Enter counts as plain Enter.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Plain Enter and plain Esc belong to the dialog: they press OK and Cancel.
    if (field == elevationEdit_ && *typed == kCarriageReturn && mods == Qt::NoModifier) {
        // Enter in the elevation sets its pressure and applies it, as OK does.
        if (UseElevation()) Accept();
        // When the elevation is refused the key is still used up, and the dialog stays open with
        // the reason shown.
        return true;
    }
    if ((*typed == kCarriageReturn || *typed == kEscapeChar) && mods == Qt::NoModifier) {
        // Passed on so that the dialog's default button and its Esc handling get them.
        return false;
    }
    if (!IsNumberFieldCharacter(*typed)) return true; // discarded without a word
    if (*typed == kCarriageReturn) {
        // Shift+Enter (or Ctrl+M): the focus goes to the next control in creation order, which
        // from the field, the last one, is OK.
        okButton_->setFocus(Qt::TabFocusReason);
        return true;
    }
    // A backspace character typed without the Backspace key is carried out on the field directly.
    if (IsBackspaceWithoutTheKey(*event, *typed)) {
        field->backspace();
        return true;
    }
    // Everything else reaches the field as usual.
    return false;
}

// Only key presses are handled here; every other event goes on to QDialog::eventFilter.
bool PressureDialog::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == pressureEdit_ || (elevationEdit_ && watched == elevationEdit_)) &&
        event->type() == QEvent::KeyPress) {
        // The casts hold because watched is one of the two line edits and the event is a KeyPress.
        return PressureKeyPress(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    }
    // Enter presses the focused button only when neither Shift nor Ctrl nor Alt is held; a
    // button would otherwise take Enter with any modifier.
    if ((watched == okButton_ || watched == cancelButton_ ||
         (useElevation_ && watched == useElevation_)) &&
        event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Centres the dialog only on its first show, with firstShow_ as the flag handed to
// CentreOnFirstShow.
void PressureDialog::showEvent(QShowEvent* event)
{
    CentreOnFirstShow(this, firstShow_);
    QDialog::showEvent(event);
}

} // namespace dewvane
