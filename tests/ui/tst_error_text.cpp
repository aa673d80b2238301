// The error box quotes what was pasted whole and visibly: NULs, invisible and direction
// characters as escapes, right-to-left text isolated, a long text shortened in the middle.
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include "ui_test_support.h"
#include "visible_text.h"

using namespace dewvane;
using namespace dewvane::test;

class ErrorTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { PinLocaleAndLook(); }
    void pasted_text_in_the_box_data();
    void pasted_text_in_the_box();
    void quoted_text_data();
    void quoted_text();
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
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QGuiApplication::clipboard()->setText(pasted);
    edit->paste();
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_COMPARE(w.errors.texts.size(), 1);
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

QTEST_MAIN(ErrorTextTest)
#include "tst_error_text.moc"
