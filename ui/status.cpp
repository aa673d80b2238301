#include "status.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "look.h"
#include "placement.h"
#include "psy.h"
#include "typed_key.h"

namespace dewvane {

Tconfig::Tconfig(TForm1* form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      form_(form)
{
    setObjectName(QStringLiteral("config"));
    setWindowTitle(QStringLiteral("Set Patm."));
    setFont(look::Font(look::kWindowPixels));
    setFixedSize(379, 109);
    setSizeGripEnabled(false);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 273, 89);

    // Narrowed a little: "Pressure of Atmosphere" must fit its 153 pixels.
    const QFont labelFont = look::Font(look::kDialogLabelPixels, 96);
    Label1 = new QLabel(QStringLiteral("Pressure of Atmosphere"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(labelFont);
    Label1->setGeometry(72, 24, 153, 16);
    Label2 = new QLabel(QStringLiteral("kPa"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(labelFont);
    Label2->setGeometry(200, 48, 24, 16);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(300, 8, 75, 25);
    OKBtn->setAutoDefault(true);
    OKBtn->setDefault(true);

    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(300, 38, 75, 25);
    CancelBtn->setAutoDefault(true);

    edit_patm = new QLineEdit(QStringLiteral("101.325"), this);
    edit_patm->setObjectName(QStringLiteral("edit_patm"));
    edit_patm->setGeometry(104, 48, 89, 21);
    edit_patm->setAccessibleName(QStringLiteral("Atmospheric pressure"));
    edit_patm->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit_patm->setAcceptDrops(false);
    edit_patm->installEventFilter(this);

    OKBtn->installEventFilter(this);
    CancelBtn->installEventFilter(this);

    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, edit_patm);
    OKBtn->setFocus(Qt::OtherFocusReason);

    connect(OKBtn, &QPushButton::clicked, this, &Tconfig::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog closes after the pressure was applied, and also when applying it failed.
void Tconfig::OKBtnClick()
{
    if (form_) form_->Set_Patm();
    accept();
}

bool Tconfig::edit_patmEnter(QKeyEvent* event)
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
        OKBtn->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (IsBackspaceWithoutTheKey(*event, *typed)) {
        edit_patm->backspace();
        return true;
    }
    return false;
}

bool Tconfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_patm && event->type() == QEvent::KeyPress) {
        return edit_patmEnter(static_cast<QKeyEvent*>(event));
    }
    // Enter presses the focused button only when neither Shift nor Ctrl nor Alt is held; a
    // button would otherwise take Enter with any modifier.
    if ((watched == OKBtn || watched == CancelBtn) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tconfig::showEvent(QShowEvent* event)
{
    CentreOnFirstShow(this, firstShow_);
    QDialog::showEvent(event);
}

} // namespace dewvane
