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
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        const QRect outer = rect();
        qDrawShadeRect(&p, outer, pal, true, 1);
        qDrawShadeRect(&p, outer.adjusted(1, 1, -1, -1), pal, false, 1);
    }
};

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

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(look::Font(look::kWindowPixels));
    setFixedSize(329, 231);
    setSizeGripEnabled(false);

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 313, 217);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 80, 80);
    ProgramIcon->setScaledContents(true);
    // The program's icon as a 256-colour picture.
    ProgramIcon->setPixmap(QPixmap::fromImage(
        AppIconImage(80).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)));

    ProductName = AutoSizedLabel(Panel1, "ProductName", QStringLiteral("Dewvane"), 184, 16);
    Version = AutoSizedLabel(Panel1, "Version", QStringLiteral("Version : " DEWVANE_VERSION), 176, 40);
    Licence = AutoSizedLabel(Panel1, "Licence", QStringLiteral("Free software, MIT License"),
                             160, 64);
    Label1 = AutoSizedLabel(Panel1, "Label1", QStringLiteral("Authors:"), 8, 96);

    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(56, 104, 249, 105);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFont(look::MemoFont());
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->document()->setDocumentMargin(2);
    {
        // Disabled, yet written in the window-frame colour on the dialog's colour.
        QPalette pal = Memo1->palette();
        const QColor face = palette().color(QPalette::Window);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(group, QPalette::Base, face);
            pal.setColor(group, QPalette::Text, Qt::black);
        }
        Memo1->setPalette(pal);
    }
    Memo1->clear();
    for (const char* line : {"Dewvane developers", "Psychrometric calculator and chart",
                             "Moist-air properties at any", "atmospheric pressure",
                             "Free software under the", "MIT License", "No warranty"}) {
        Memo1->appendPlainText(QString::fromLatin1(line));
    }
    Memo1->setEnabled(false);

    OKButton = new QPushButton(QStringLiteral("OK"), Panel1);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(248, 176, 58, 25);
    OKButton->setAutoDefault(true);
    OKButton->setDefault(true);
    OKButton->setFocus(Qt::OtherFocusReason);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Esc does nothing: the box has no cancel button.
void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    CentreOnFirstShow(this, firstShow_);
    QDialog::showEvent(event);
}

} // namespace dewvane
