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
#include "number_text.h"
#include "units.h"

namespace dewvane {

PressureDialog::PressureDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("config"));
    setWindowTitle(QStringLiteral("Set Patm."));
    setFont(look::Font(look::kWindowPixels));
    setFixedSize(379, 109);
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
    okButton_->setDefault(true);

    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    cancelButton_->setGeometry(300, 38, 75, 25);
    cancelButton_->setAutoDefault(true);

    pressureEdit_ = new QLineEdit(QStringLiteral("101.325"), this);
    pressureEdit_->setObjectName(QStringLiteral("edit_patm"));
    pressureEdit_->setGeometry(104, 48, 89, 21);
    pressureEdit_->setAccessibleName(QStringLiteral("Atmospheric pressure"));
    pressureEdit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    pressureEdit_->setAcceptDrops(false);
    pressureEdit_->installEventFilter(this);

    // The inHg equivalent of the psia typed, shown in IP only.
    inHgLabel_ = new QLabel(this);
    inHgLabel_->setObjectName(QStringLiteral("Label_inhg"));
    inHgLabel_->setFont(labelFont);
    inHgLabel_->setGeometry(104, 74, 120, 16);
    inHgLabel_->hide();
    connect(pressureEdit_, &QLineEdit::textChanged, this, &PressureDialog::ShowInHgEquivalent);

    okButton_->installEventFilter(this);
    cancelButton_->installEventFilter(this);

    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, pressureEdit_);
    okButton_->setFocus(Qt::OtherFocusReason);

    connect(okButton_, &QPushButton::clicked, this, &PressureDialog::Accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void PressureDialog::SetUnits(UnitSystem units, float patm)
{
    if (units == units_) return;
    units_ = units;
    unitLabel_->setText(QString::fromLatin1(UnitsOf(units, Quantity::Pressure).unit));
    if (units == UnitSystem::IP) {
        siText_ = pressureEdit_->text();
        pressureEdit_->setText(QString::fromStdString(PsiaText(patm)));
    } else {
        pressureEdit_->setText(siText_);
    }
    inHgLabel_->setVisible(units == UnitSystem::IP);
    ShowInHgEquivalent();
}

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
    emit pressureAccepted(pressureEdit_->text());
    accept();
}

bool PressureDialog::PressureKeyPress(QKeyEvent* event)
{
    const std::optional<char16_t> typed = TypedCharacter(*event);
    if (!typed) return IsAltText(*event);
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Plain Enter and plain Esc belong to the dialog: they press OK and Cancel.
    if ((*typed == kCarriageReturn || *typed == kEscapeChar) && mods == Qt::NoModifier) {
        return false;
    }
    if (!IsNumberFieldCharacter(*typed)) return true; // discarded without a word
    if (*typed == kCarriageReturn) {
        // Shift+Enter (or Ctrl+M): the focus goes to the next control in creation order, which
        // from the field, the last one, is OK.
        okButton_->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (IsBackspaceWithoutTheKey(*event, *typed)) {
        pressureEdit_->backspace();
        return true;
    }
    return false;
}

bool PressureDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pressureEdit_ && event->type() == QEvent::KeyPress) {
        return PressureKeyPress(static_cast<QKeyEvent*>(event));
    }
    // Enter presses the focused button only when neither Shift nor Ctrl nor Alt is held; a
    // button would otherwise take Enter with any modifier.
    if ((watched == okButton_ || watched == cancelButton_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PressureDialog::showEvent(QShowEvent* event)
{
    CentreOnFirstShow(this, firstShow_);
    QDialog::showEvent(event);
}

} // namespace dewvane
