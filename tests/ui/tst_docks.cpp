// The Points and data windows docked beside the chart or floating: the menu commands and the
// dock's float button move the same window with its content and object names, docking takes
// its room from the chart, a floating window opens wholly on the screen, and where each window
// was is kept for the next run.
#include <QAction>
#include <QDockWidget>
#include <QScreen>
#include <QSettings>
#include <QTableView>

#include "chart_view.h"
#include "client_pane.h"
#include "data_window.h"
#include "points_model.h"
#include "points_window.h"
#include "tool_dock.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Removes the kept window places from the Dewvane settings. init calls it before the base setup,
// so the form starts with no place kept from any earlier run. cleanup calls it after the base
// teardown, because closing the form writes places again.
void ForgetPlaces()
{
    // The organization and application names must match those that
    // floating_window_opens_on_the_screen writes with; otherwise the remove calls would miss its
    // key.
    QSettings settings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane"));
    settings.remove(QStringLiteral("docks"));
    settings.remove(QStringLiteral("window"));
}

// The object names within a window, itself included, in order.
QStringList NamesWithin(const QWidget* window)
{
    // The window's own name comes first, then every named descendant that findChildren finds at
    // any depth. Unnamed objects are skipped. Duplicates stay in the list, so a child lost or
    // doubled by reparenting changes it.
    QStringList names{window->objectName()};
    for (const QObject* child : window->findChildren<QObject*>()) {
        if (!child->objectName().isEmpty()) names << child->objectName();
    }
    // Sorting makes the comparison independent of child order, which reparenting can change. For
    // example, {"B", "A"} and {"A", "B"} compare equal.
    names.sort();
    return names;
}

// Empty when the window lies wholly on its screen's available area, else what lies off it.
QString OffScreen(const QWidget* window)
{
    // The available geometry leaves out panels and task bars, and the frame includes the title
    // bar, so a title bar above the top counts as off the screen. For example, a frame of 5000,100
    // 400x300 on 0,0 1920x1040 is not contained, and the message reads "5000,100 400x300 on a
    // screen of 0,0 1920x1040".
    const QRect room = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (room.contains(frame)) return {};
    return QStringLiteral("%1,%2 %3x%4 on a screen of %5,%6 %7x%8")
        .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
        .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height());
}

} // namespace

class TestDocks : public WindowTest {
    Q_OBJECT

public:
    TestDocks() : WindowTest({.noErrors = true}) {}

private:
    // The window a row is about, in `form`.
    static ToolDock* Place(MainWindow& form, const QString& which)
    {
        // Any text other than "points" selects the data window.
        return which == QLatin1String("points") ? form.PointsDock() : form.DataDock();
    }
    static QAction* DockCommand(MainWindow& form, const QString& which)
    {
        return which == QLatin1String("points") ? form.DockPointsAction() : form.DockDataAction();
    }
    static QAction* OpenCommand(MainWindow& form, const QString& which)
    {
        return which == QLatin1String("points") ? form.PointsWindowAction()
                                                : form.findChild<QAction*>(QStringLiteral("DataWindowAction"));
    }

    // The shared rows for the tests that run once per window, called from their _data slots.
    static void WindowRows()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("Points window") << QStringLiteral("points");
        QTest::newRow("data window") << QStringLiteral("data");
    }

    // The Points window shows the one point added at the start of the test.
    void VerifyContent(const QString& which)
    {
        // The data window has no rows checked here, so it passes with no checks.
        if (which != QLatin1String("points")) return;
        QCOMPARE(Form().Points()->Points()->rowCount(), 1);
        QCOMPARE(Form().Points()->Points()->index(0, PointsModel::kNameColumn).data().toString(),
                 QStringLiteral("P1"));
    }

    // Floating here means the content itself is a visible top-level Tool window that is still
    // parented to the main form, not the QDockWidget in its own floating mode.
    bool IsFloatingToolWindow(const QWidget* content)
    {
        return content->isWindow() && content->windowFlags().testFlag(Qt::Tool) && content->isVisible() &&
               content->parentWidget() == &Form();
    }

private slots:
    void init()
    {
        ForgetPlaces();
        WindowTest::init();
    }

    void cleanup()
    {
        WindowTest::cleanup();
        ForgetPlaces();
    }

    void dock_and_float_again_keep_the_window_data() { WindowRows(); }
    void dock_and_float_again_keep_the_window()
    {
        QFETCH(QString, which);
        // Adds the one point, named P1, that VerifyContent expects after every move.
        Form().AddPointAction()->trigger();
        ToolDock* place = Place(Form(), which);
        QWidget* content = place->Content();
        // With no kept place, the open command shows the window floating, as the checks below
        // show.
        OpenCommand(Form(), which)->trigger();
        DEWVANE_TRY_VERIFY(IsFloatingToolWindow(content));
        QVERIFY(!place->IsDocked());
        QVERIFY(!DockCommand(Form(), which)->isChecked());
        const QStringList names = NamesWithin(content);
        // While nothing is docked, the client area spans the form's full width; this is the
        // baseline for the shrink checked later.
        QCOMPARE(Form().ClientArea()->width(), Form().width());

        // The dock command toggles the window: this first trigger docks it, by default at the
        // right.
        DockCommand(Form(), which)->trigger();
        QVERIFY(place->IsDocked());
        QVERIFY(DockCommand(Form(), which)->isChecked());
        QCOMPARE(content->parentWidget(), place->Dock());
        QVERIFY(!content->isWindow());
        QCOMPARE(Form().dockWidgetArea(place->Dock()), Qt::RightDockWidgetArea);
        DEWVANE_TRY_VERIFY(place->Dock()->isVisible() && content->isVisible());
        QCOMPARE(NamesWithin(content), names);
        VerifyContent(which);
        // The dock takes its room from the chart, which is drawn smaller; the panel keeps its size.
        auto* client = static_cast<ClientPane*>(Form().ClientArea());
        // The +1 lets the widths be equal, so the client must be at most form width minus dock
        // width. With a form of 1200 and a dock of 300, the client is at most 900.
        DEWVANE_TRY_VERIFY(client->width() < Form().width() - place->Dock()->width() + 1);
        QVERIFY(client->width() >= ClientPane::LeastSize().width());
        // A scale factor below 1 shows the chart was drawn smaller to fit the narrower client,
        // rather than overflowing it.
        DEWVANE_TRY_VERIFY(Form().Chart()->Scale().factor < 1);

        // The second trigger takes the window out of the dock again.
        DockCommand(Form(), which)->trigger();
        QVERIFY(!place->IsDocked());
        QVERIFY(!DockCommand(Form(), which)->isChecked());
        DEWVANE_TRY_VERIFY(IsFloatingToolWindow(content));
        // The empty dock is hidden, since its content has become its own window.
        QVERIFY(place->Dock()->isHidden());
        QVERIFY2(OffScreen(content).isEmpty(), qPrintable(OffScreen(content)));
        QCOMPARE(NamesWithin(content), names);
        VerifyContent(which);
        // The retry waits for the layout to give the width back to the client.
        DEWVANE_TRY_COMPARE(Form().ClientArea()->width(), Form().width());
        content->close();
    }

    void float_button_floats_the_window_data() { WindowRows(); }
    void float_button_floats_the_window()
    {
        QFETCH(QString, which);
        ToolDock* place = Place(Form(), which);
        DockCommand(Form(), which)->trigger();
        DEWVANE_TRY_VERIFY(place->Dock()->isVisible());
        const QStringList names = NamesWithin(place->Content());

        // The dock must answer this by moving its content out into a tool window.
        place->Dock()->setFloating(true); // as its float button does
        DEWVANE_TRY_VERIFY(!place->IsDocked());
        QVERIFY(!DockCommand(Form(), which)->isChecked());
        DEWVANE_TRY_VERIFY(IsFloatingToolWindow(place->Content()));
        QVERIFY(place->Dock()->isHidden());
        // The QDockWidget does not stay in its own floating mode; the content is what floats,
        // which is why the names still match.
        QVERIFY(!place->Dock()->isFloating());
        QVERIFY2(OffScreen(place->Content()).isEmpty(), qPrintable(OffScreen(place->Content())));
        QCOMPARE(NamesWithin(place->Content()), names);
        place->Content()->close();
    }

    // Closing the dock closes the window; opening it shows the dock again, still docked.
    void closed_dock_opens_again_docked_data() { WindowRows(); }
    void closed_dock_opens_again_docked()
    {
        QFETCH(QString, which);
        ToolDock* place = Place(Form(), which);
        DockCommand(Form(), which)->trigger();
        DEWVANE_TRY_VERIFY(place->Dock()->isVisible());
        QVERIFY(place->Dock()->close());
        // Closing the dock counts as closing the window.
        QVERIFY(!place->IsOpen());
        // Because the last place was docked, the open command shows the dock again instead of a
        // floating window.
        OpenCommand(Form(), which)->trigger();
        DEWVANE_TRY_VERIFY(place->Dock()->isVisible() && place->Content()->isVisible());
        QVERIFY(place->IsDocked());
        QCOMPARE(place->Content()->parentWidget(), place->Dock());
    }

    // The Points window of 980 x 560 on a smaller screen, or a floating place kept from a run
    // on another screen, still opens wholly on the screen.
    void floating_window_opens_on_the_screen_data()
    {
        QTest::addColumn<QString>("which");
        // An invalid QRect, as in the never-placed rows, writes no setting.
        QTest::addColumn<QRect>("kept"); // the floating frame from the last run
        QTest::newRow("Points window, never placed") << QStringLiteral("points") << QRect();
        QTest::newRow("data window, never placed") << QStringLiteral("data") << QRect();
        QTest::newRow("kept off the screen's right") << QStringLiteral("points") << QRect(5000, 100, 400, 300);
        QTest::newRow("kept above and left of it") << QStringLiteral("data") << QRect(-900, -700, 400, 300);
        QTest::newRow("kept larger than the screen") << QStringLiteral("points") << QRect(0, 0, 6000, 4000);
    }
    void floating_window_opens_on_the_screen()
    {
        QFETCH(QString, which);
        QFETCH(QRect, kept);
        // QRect() has zero size, so it is invalid and skips the write.
        if (kept.isValid()) {
            // This key lies under the "docks" group that ForgetPlaces clears. It is written before
            // the open command so that opening reads it: for example, docks/points/floating =
            // 5000,100 400x300.
            QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane"))
                .setValue(QStringLiteral("docks/%1/floating").arg(which), kept);
        }
        QWidget* content = Place(Form(), which)->Content();
        OpenCommand(Form(), which)->trigger();
        DEWVANE_TRY_VERIFY(content->isVisible());
        QVERIFY2(OffScreen(content).isEmpty(), qPrintable(OffScreen(content)));
        content->close();
    }

    void place_is_kept_for_the_next_run_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("docked");
        QTest::addColumn<bool>("bottom");
        QTest::addColumn<bool>("open");
        QTest::newRow("Points docked at the right") << QStringLiteral("points") << true << false << true;
        QTest::newRow("Points docked at the bottom") << QStringLiteral("points") << true << true << true;
        QTest::newRow("Points docked and closed") << QStringLiteral("points") << true << false << false;
        QTest::newRow("Points floating again") << QStringLiteral("points") << false << false << true;
        QTest::newRow("data docked at the bottom") << QStringLiteral("data") << true << true << true;
        QTest::newRow("data floating again") << QStringLiteral("data") << false << false << true;
    }
    void place_is_kept_for_the_next_run()
    {
        QFETCH(QString, which);
        QFETCH(bool, docked);
        QFETCH(bool, bottom);
        QFETCH(bool, open);
        ToolDock* place = Place(Form(), which);
        const QStringList names = NamesWithin(place->Content());
        DockCommand(Form(), which)->trigger();
        DEWVANE_TRY_VERIFY(place->Dock()->isVisible());
        // Every row first docks the window at the right; bottom rows then move it there.
        if (bottom) Form().addDockWidget(Qt::BottomDockWidgetArea, place->Dock()); // as a drag there does
        // Floating rows dock first and then float again, so the kept state follows a docked one.
        if (!docked) DockCommand(Form(), which)->trigger();
        if (!open) place->Dock()->close();
        // Closing the form is what stores the places, and close returns true only when the form
        // accepts it.
        QVERIFY(Form().close());

        // A fresh set of windows reads the stored settings as the next run would.
        Windows next;
        // This is checked before showing, so the command's state must already be restored when the
        // form is built.
        QCOMPARE(DockCommand(*next.form, which)->isChecked(), docked);
        QVERIFY(next.ShowActive());
        ToolDock* again = Place(*next.form, which);
        QCOMPARE(again->IsDocked(), docked);
        QCOMPARE(NamesWithin(again->Content()), names);
        if (!docked) {
            QVERIFY(!again->Content()->isVisible()); // a floating window opens when asked for
            return;
        }
        QCOMPARE(again->Content()->parentWidget(), again->Dock());
        // The dock must come back under the same object name for each window.
        QCOMPARE(again->Dock()->objectName(), which == QLatin1String("points") ? QStringLiteral("PointsDock")
                                                                             : QStringLiteral("DataDock"));
        QCOMPARE(next.form->dockWidgetArea(again->Dock()),
                 bottom ? Qt::BottomDockWidgetArea : Qt::RightDockWidgetArea);
        // Closed rows restore the dock in its area but keep it hidden.
        DEWVANE_TRY_COMPARE(again->Dock()->isVisible(), open);
        QVERIFY(next.form->close());
    }
};

// QTEST_MAIN supplies main, which creates the application and runs every slot and its data rows.
QTEST_MAIN(TestDocks)
#include "tst_docks.moc"
