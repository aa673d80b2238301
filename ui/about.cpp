/*
 * Builds the fixed-size About dialog, with every child at a fixed pixel position inside a bevelled
 * panel. The panel holds the program icon, the name, version and licence labels, a disabled text
 * box of plain lines, and an OK button that accepts the dialog. Auto-sized labels take their width
 * from their text. Escape is swallowed, so only OK or the title bar's close button shuts the box.
 * Each show passes the firstShow_ flag to CentreOnFirstShow before the normal show handling.
 */
#include "about.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <qdrawutil.h>

#include "glyphs.h"
#include "look.h"
#include "placement.h"

namespace dewvane {

namespace {

// A panel with a lowered outer and a raised inner bevel.
class BevelPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // Two 1-pixel shaded rectangles give the bevel: the outer one sunken, and a raised one inset
    // by a pixel inside it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        const QRect outer = rect();
        qDrawShadeRect(&p, outer, pal, true, 1);
        qDrawShadeRect(&p, outer.adjusted(1, 1, -1, -1), pal, false, 1);
    }
};

// The label is placed at its top-left corner and sized to its text; plain-text format keeps the
// text from being read as rich text.
QLabel* AutoSizedLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(look::Font(look::kWindowPixels));
    setFixedSize(329, 231);
    setSizeGripEnabled(false);

    panel = new BevelPanel(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // An 8-pixel margin on the left and right: 8 + 313 + 8 = 329.
    panel->setGeometry(8, 8, 313, 217);

    programIcon = new QLabel(panel);
    programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    programIcon->setGeometry(8, 8, 80, 80);
    programIcon->setScaledContents(true);
    // The program's icon as a 256-colour picture.
    programIcon->setPixmap(QPixmap::fromImage(
        AppIconImage(80).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)));

    productName = AutoSizedLabel(panel, "ProductName", QStringLiteral("Dewvane"), 184, 16);
    version = AutoSizedLabel(panel, "Version", QStringLiteral("Version : " DEWVANE_VERSION), 176, 40);
    licence = AutoSizedLabel(panel, "Licence", QStringLiteral("Free software, MIT License"),
                             160, 64);
    authorsCaption = AutoSizedLabel(panel, "Label1", QStringLiteral("Authors:"), 8, 96);

    authorsText = new QPlainTextEdit(panel);
    authorsText->setObjectName(QStringLiteral("Memo1"));
    authorsText->setGeometry(56, 104, 249, 105);
    // No frame, no scroll bars and no wrapping: the seven lines are shown as they are, within the
    // fixed 249 x 105 box.
    authorsText->setFrameShape(QFrame::NoFrame);
    authorsText->setFont(look::MemoFont());
    authorsText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    authorsText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    authorsText->setLineWrapMode(QPlainTextEdit::NoWrap);
    authorsText->document()->setDocumentMargin(2);
    {
        // Disabled, yet written in the window-frame colour on the dialog's colour.
        QPalette pal = authorsText->palette();
        const QColor face = palette().color(QPalette::Window);
        // All three groups are set, the disabled one included, so disabling the box below does not
        // grey its text or change its background.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(group, QPalette::Base, face);
            pal.setColor(group, QPalette::Text, Qt::black);
        }
        authorsText->setPalette(pal);
    }
    // Emptied before the lines are appended, so the box holds only them.
    authorsText->clear();
    for (const char* line : {"Dewvane developers", "Psychrometric calculator and chart",
                             "Moist-air properties at any", "atmospheric pressure",
                             "Free software under the", "MIT License", "No warranty"}) {
        authorsText->appendPlainText(QString::fromLatin1(line));
    }
    // Disabled, so the text can be neither focused nor edited.
    authorsText->setEnabled(false);

    okButton = new QPushButton(QStringLiteral("OK"), panel);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setGeometry(248, 176, 58, 25);
    // Being the default button, Enter anywhere in the dialog presses OK, and the button starts
    // with the focus.
    okButton->setAutoDefault(true);
    okButton->setDefault(true);
    okButton->setFocus(Qt::OtherFocusReason);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Esc does nothing: the box has no cancel button.
void AboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The event is accepted and QDialog's handler is skipped, because that handler rejects the
        // dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutBox::showEvent(QShowEvent* event)
{
    CentreOnFirstShow(this, firstShow_);
    QDialog::showEvent(event);
}

} // namespace dewvane
