// The main window at any size: the design size looks exactly as the fixed window did.
#include <QDir>
#include <QImage>
#include <QtTest>

#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// The whole window (menu bar, chart, panel, status bar) as the fixed 792 x 541 window drew it
// with its start-up state, saved from that window.
const char* const kDesignGrab = DEWVANE_TEST_DATA "/window/main_window_792x541.png";

QImage Grab(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

class TestWindowSize : public WindowTest {
    Q_OBJECT

public:
    TestWindowSize() : WindowTest({.noErrors = true}) {}

private slots:
    void design_size_draws_every_pixel_as_the_fixed_window()
    {
        QCOMPARE(Form().size(), QSize(792, 541));
        const QImage shown = Grab(Form());
        const QImage expected(QString::fromLatin1(kDesignGrab));
        if (expected.isNull() || shown != expected.convertToFormat(QImage::Format_RGB32)) {
            const QString actual = QDir::current().absoluteFilePath(QStringLiteral("main_window_792x541.actual.png"));
            shown.save(actual);
            QFAIL(qPrintable(QStringLiteral("the window differs from %1; it is saved as %2")
                                 .arg(QString::fromLatin1(kDesignGrab), actual)));
        }
    }
};

QTEST_MAIN(TestWindowSize)
#include "tst_window_size.moc"
