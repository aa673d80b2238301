// Error boxes: the box quotes what was pasted whole and visibly (NULs, invisible and direction
// characters as escapes, right-to-left text isolated, a long text shortened in the middle), no
// control is left pressed after one, and a field left as the panel wrote it is never refused.
#include <cstring>

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include "property_entry.h"

#include "ui_test_support.h"
#include "visible_text.h"

using namespace dewvane;
using namespace dewvane::test;

class ErrorTextTest : public WindowTest {
    Q_OBJECT
public:
    ErrorTextTest() : WindowTest({.start = StartWith::NoWindows}) {}
private slots:
    void pasted_text_in_the_box_data();
    void pasted_text_in_the_box();
    void quoted_text_data();
    void quoted_text();
    void no_control_left_pressed_after_an_error_box_data();
    void no_control_left_pressed_after_an_error_box();
    void untouched_field_is_never_refused_data();
    void untouched_field_is_never_refused();
};

namespace {
const QString kTail = QStringLiteral("' is not a valid floating point value.");

QString S(const char16_t* text) { return QString::fromUtf16(text); }

QString Ones(int n) { return QString(n, QLatin1Char('1')); }
} // namespace

void ErrorTextTest::pasted_text_in_the_box_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("box");
    const QChar nul(u'\0');
    QTest::newRow("nul_inside") << S(u"5") + nul + S(u"0") << S(u"'5\\00") + kTail;
    QTest::newRow("nul_first") << nul + S(u"5") << S(u"'\\05") + kTail;
    QTest::newRow("rtl_override") << S(u"\u202E25") << S(u"'\\u202E25") + kTail;
    QTest::newRow("zero_width_space") << S(u"5\u200B") << S(u"'5\\u200B") + kTail;
    QTest::newRow("rtl_mark") << S(u"\u200F5") << S(u"'\\u200F5") + kTail;
    QTest::newRow("no_break_space") << S(u"5\u00A0") << S(u"'5\\u00A0") + kTail;
    QTest::newRow("hebrew_letters") << S(u"5\u05D0\u05D1")
                                    << S(u"'\u20685\u05D0\u05D1\u2069") + kTail;
    // The field holds at most 32,767 characters; both ends of the text stay readable.
    QTest::newRow("32767_chars") << Ones(32766) + S(u"x")
                                 << S(u"'") + Ones(30) + S(u"\u2026") + Ones(29) + S(u"x") + kTail;
    QTest::newRow("10_MB") << QString(10 * 1024 * 1024, QLatin1Char('a')) + S(u"9")
                           << S(u"'") + QString(30, QLatin1Char('a')) + S(u"\u2026") +
                                  QString(30, QLatin1Char('a')) + kTail;
}

// Pasted from the field's context menu (the route the key filter does not see), then Tab.
void ErrorTextTest::pasted_text_in_the_box()
{
    QFETCH(QString, pasted);
    QFETCH(QString, box);
    Windows w;
    QVERIFY(w.ShowActive());
    auto* edit = w.form->findChild<QLineEdit*>(QStringLiteral("Edit_tdb"));
    QVERIFY(edit);
    edit->setFocus();
    DEWVANE_TRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    edit->paste();
    QTest::keyClick(edit, Qt::Key_Tab);
    DEWVANE_TRY_COMPARE(w.errors.texts.size(), 1);
    QCOMPARE(w.errors.texts.front(), box);
    QCOMPARE(w.form->State().Tdb, 20.0f);
}

void ErrorTextTest::quoted_text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("abc") << QStringLiteral("abc");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("tab_and_newline") << QStringLiteral("1\t2\n") << QStringLiteral("1\\u00092\\u000A");
    QTest::newRow("line_separator") << S(u"1\u2028") << QStringLiteral("1\\u2028");
    QTest::newRow("astral_tag") << QString::fromUcs4(U"7\U000E0001") << QStringLiteral("7\\U000E0001");
    QTest::newRow("astral_letter_kept") << QString::fromUcs4(U"\U0001D400") << QString::fromUcs4(U"\U0001D400");
    QTest::newRow("lone_surrogate") << QString(QChar(0xD800)) << QStringLiteral("\\uD800");
    QTest::newRow("exactly_60") << Ones(60) << Ones(60);
    QTest::newRow("61_elided") << Ones(61) << Ones(30) + S(u"\u2026") + Ones(30);
    // An escape is never cut in two at the ellipsis.
    QTest::newRow("escape_at_the_cut") << Ones(28) + S(u"\u200B") + Ones(40)
                                       << Ones(28) + S(u"\u2026") + Ones(30);
    QTest::newRow("arabic_digits") << S(u"\u0661\u0662 \u0663")
                                   << S(u"\u2068\u0661\u0662 \u0663\u2069");
}

void ErrorTextTest::quoted_text()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(VisibleUserText(text), shown);
}

void ErrorTextTest::no_control_left_pressed_after_an_error_box_data()
{
    QTest::addColumn<QString>("button");
    for (const char* name : {"Btn_up", "Btn_down", "Btn_left", "Btn_right", "BitBtn5", "ZoomIn", "ZoomOut"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// "-" in the dry-bulb field, then a press on a crosshair or zoom button: the press moves the
// focus, the entry fails and a real modal error box opens before the button sees the press;
// the user closes it (the release went to the box). The step does not happen, and nothing
// stays pressed or holds the mouse.
void ErrorTextTest::no_control_left_pressed_after_an_error_box()
{
    QFETCH(QString, button);
    Windows w;
    ModalDriver driver;
    QStringList shown;
    w.form->SetErrorDisplay([&](const QString& text) {
        shown << text;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Dewvane"), text, QMessageBox::Ok);
        box.exec();
    });
    QVERIFY(w.ShowActive());
    auto* edit = w.form->findChild<QLineEdit*>(QStringLiteral("Edit_tdb"));
    auto* target = w.form->findChild<QAbstractButton*>(button);
    QVERIFY(edit && target);
    edit->setFocus();
    DEWVANE_TRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("-"));
    const AirState before = w.form->State();

    driver.Arm([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    QTest::mousePress(target, Qt::LeftButton);
    QVERIFY(driver.Ran());
    QVERIFY(!driver.GuardFired());
    QCOMPARE(shown.size(), 1);
    DEWVANE_TRY_VERIFY(!target->isDown());
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    for (QAbstractButton* b : w.form->findChildren<QAbstractButton*>()) QVERIFY2(!b->isDown(), qPrintable(b->objectName()));
    QVERIFY(std::memcmp(&before, &w.form->State(), sizeof before) == 0);
}

void ErrorTextTest::untouched_field_is_never_refused_data()
{
    QTest::addColumn<QString>("tdb");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("leave");
    // States at the ends of the computed ranges: the least RH (its dew point and wet bulb lie
    // below their fields' own lower limits), saturation, and the coldest and hottest air.
    struct Row { const char* tdb; const char* field; const char* value; };
    const Row rows[] = {{"-40", "Edit_rh", "0"},   {"-40", "Edit_rh", "100"}, {"70", "Edit_rh", "0"},
                        {"70", "Edit_rh", "100"},  {"0.5", "Edit_rh", "0"},   {"-39.9", "Edit_dos", "100"},
                        {"25", "Edit_pw", "0"},    {"25", "Edit_ah", "0"},    {"-40", "Edit_dos", "0"}};
    for (const Row& r : rows) {
        for (const char* leave : {"Edit_tdb", "Edit_rh", "Edit_twb", "Edit_tdp", "Edit_ah", "Edit_dos", "Edit_pw"}) {
            QTest::addRow("%s_%s_%s_leave_%s", r.tdb, r.field + 5, r.value, leave + 5)
                << QString::fromLatin1(r.tdb) << QString::fromLatin1(r.field) << QString::fromLatin1(r.value)
                << QString::fromLatin1(leave);
        }
    }
}

// Entering a field and leaving it by a click on a check box, without typing: no message and
// not a bit of the state changes.
void ErrorTextTest::untouched_field_is_never_refused()
{
    QFETCH(QString, tdb);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, leave);
    Windows w;
    QVERIFY(w.ShowActive());
    auto type = [&](const QString& name, const QString& text) {
        auto* edit = w.form->findChild<QLineEdit*>(name);
        edit->setFocus();
        DEWVANE_TRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    };
    type(QStringLiteral("Edit_tdb"), tdb);
    type(field, value);
    QVERIFY2(w.errors.texts.isEmpty(), qPrintable(w.errors.texts.join(u'|')));
    auto* status = w.form->findChild<QLabel*>(QStringLiteral("Message3"));
    const AirState before = w.form->State();

    auto* edit = w.form->findChild<QLineEdit*>(leave);
    edit->setFocus();
    DEWVANE_TRY_VERIFY(edit->hasFocus());
    const QString hint = status->text(); // the field's hint, as entering it shows
    QTest::mouseClick(w.form->findChild<QCheckBox*>(QStringLiteral("Check_RH")), Qt::LeftButton);
    DEWVANE_TRY_VERIFY(!edit->hasFocus());
    QCOMPARE(status->text(), hint);
    QVERIFY(w.errors.texts.isEmpty());
    QVERIFY(std::memcmp(&before, &w.form->State(), sizeof before) == 0);
}

QTEST_MAIN(ErrorTextTest)
#include "tst_error_text.moc"
