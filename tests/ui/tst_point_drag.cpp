// Points on the chart: a marker dragged with the mouse moves its point (re-derived as a pick
// derives) with the mixes and forward points made from it, as one undo step; Escape puts it
// back; presses off the markers still pick; the menu on a marker and each of its items.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QtTest>

#include "chart_scale.h"
#include "chart_window.h"
#include "client_pane.h"
#include "menu_keys.h"
#include "point_drag.h"
#include "pointer_state.h"
#include "points_window.h"
#include "process.h"
#include "project_document.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Where the test puts its points (chart pixels at the start-up view), and where P1 is dragged.
constexpr QPoint kP1{200, 300};
// P2's pixel; with kP1 these are where MakeDesign puts the two plain points.
constexpr QPoint kP2{400, 250};
// Every drag test moves P1 here and then expects exactly the state StateAt gives for this pixel.
constexpr QPoint kDragTo{150, 380};

// Removes the saved window group so a test starts without whatever size an earlier run left
// stored.
void ForgetWindowSize()
{
    QSettings settings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane"));
    settings.remove(QStringLiteral("window"));
}

// The text keeps its '&' mnemonic, which is why every expected undo text starts with "&Undo ".
QString UndoText(MainWindow& w) { return w.UndoAction()->text(); }

// qobject_cast yields null both when no popup is open and when the open popup is no QMenu, so null
// here means no menu is showing.
QMenu* OpenPopup()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

class TestPointDrag : public WindowTest {
    Q_OBJECT

public:
    TestPointDrag() : WindowTest({.noErrors = true}) {}

private:
    ProjectDocument& Doc() { return *Form().Document(); }

    // Returns true once the resize has fully taken effect and false when kPatienceMs passes first;
    // callers wrap it in QVERIFY.
    bool ResizeTo(QSize size)
    {
        Form().resize(size);
        // Resize, relayout and redraw arrive asynchronously, so three things are waited for: the
        // client area equals the new size less the menu bar, the chart's scale equals the one
        // fitting its area, and the image has that scale's size at the device pixel ratio; mouse
        // positions computed earlier would go through a stale scale.
        return QTest::qWaitFor([&] {
            const ChartScale scale = ChartScale::Fitting(static_cast<ClientPane*>(Form().ClientArea())->ChartArea());
            return Form().ClientArea()->size() == size - QSize(0, Form().menuBar()->height()) &&
                   Form().Chart()->Scale() == scale &&
                   Form().ChartImage().size() == scale.ImageSize(Form().Chart()->devicePixelRatioF());
        }, kPatienceMs);
    }

    // Derives the air state a pick at a chart pixel gives, from the current state, view window and
    // calculation mode; the expected states after drags are taken from here.
    AirState StateAt(QPoint pixel)
    {
        const std::optional<AirState> s =
            PointerState(Form().State(), Form().Window(), pixel.x(), pixel.y(), Form().CalculationMode());
        // An empty result ends the whole run, since every later comparison depends on the test's
        // pixels mapping to a state.
        if (!s) qFatal("no state at the test's pixel");
        return *s;
    }

    // Converts the stored Tdb and AH of point index back to a chart pixel, so presses land on its
    // marker even after it has moved.
    QPoint MarkerOf(int index)
    {
        const AirState& s = Doc().Points()[static_cast<std::size_t>(index)].state;
        const Pixel p = ChartToPixel(Form().Window(), s.Tdb, s.AH);
        return {p.x, p.y};
    }

    // A chart pixel as a position in the main window, where the window system delivers it.
    QPoint WindowPointOf(QPoint chartPixel)
    {
        // Chart pixel to view pixel through the chart's current scale, then into main-window
        // coordinates, which is what QTest mouse events on the window take.
        return Form().Chart()->mapTo(&Form(), Form().Chart()->Scale().ViewPixelOf(chartPixel));
    }

    // P1 and P2 plain, P3 their mix, a process P1 → P2; the history starts from there.
    void MakeDesign()
    {
        // P1 and P2 become indices 0 and 1; the mix is index 2 with weights 1 and 1, the same
        // weights the drag test passes to MixStates.
        Doc().AddPoint(StateAt(kP1));
        Doc().AddPoint(StateAt(kP2));
        Doc().AddMix(0, 1, 1, 1, Form().CalculationMode());
        Doc().AddProcess(0, 1, 1);
        // Waits until no undo step is pending, so the undo text and points a test reads next
        // already include the whole design.
        QVERIFY(QTest::qWaitFor([&] { return !Form().UndoStepPending(); }, kPatienceMs));
    }

    void Drag(QPoint fromPixel, QPoint toPixel)
    {
        QWindow* window = Form().windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, WindowPointOf(fromPixel));
        // One move halfway before the target; from (200, 300) to (150, 380) it is (175, 340).
        QTest::mouseMove(window, WindowPointOf((fromPixel + toPixel) / 2));
        QTest::mouseMove(window, WindowPointOf(toPixel));
        QTest::mouseRelease(window, Qt::LeftButton, {}, WindowPointOf(toPixel));
    }

    static void ScaleRows()
    {
        QTest::addColumn<QSize>("size");
        // Two window sizes, so the dragging tests that use these rows run at two chart scales.
        QTest::newRow("design size") << QSize(792, 541);
        QTest::newRow("twice 1007x1035") << QSize(1007, 1035);
    }

private slots:
    void init()
    {
        // Runs before WindowTest::init, so the saved window group is already gone when that sets
        // up the test.
        ForgetWindowSize();
        WindowTest::init();
    }

    void drag_moves_point_with_its_mix_as_one_undo_step_data()
    {
        ScaleRows();
    }
    void drag_moves_point_with_its_mix_as_one_undo_step()
    {
        QFETCH(QSize, size);
        QVERIFY(ResizeTo(size));
        MakeDesign();
        const std::vector<ProjectPoint> before = Doc().Points();
        const AirState stateBefore = Form().State();
        const QString undoBefore = UndoText(Form());

        // Starts from P1's marker as drawn rather than kP1, so the press is on the point as
        // stored.
        Drag(MarkerOf(0), kDragTo);

        const AirState expected = StateAt(kDragTo);
        QCOMPARE(Doc().Points()[0].state, expected);
        // Only P1 and what is made from it change: P2 keeps its state and the mix is recomputed
        // from the moved P1 and P2 with weights 1 and 1.
        QCOMPARE(Doc().Points()[1].state, before[1].state);
        QCOMPARE(Doc().Points()[2].state, MixStates(expected, 1, before[1].state, 1, Form().CalculationMode()));
        QCOMPARE(Form().State(), stateBefore); // a drag is no pick
        DEWVANE_TRY_COMPARE(UndoText(Form()), QStringLiteral("&Undo Move point P1"));

        // Undo must restore every point, mix included, and leave the undo text as it was before
        // the drag, so the moves in between made no steps of their own; Redo then reapplies the
        // final state.
        Form().Undo();
        QCOMPARE(Doc().Points(), before);
        QCOMPARE(UndoText(Form()), undoBefore); // the whole drag was one step
        Form().Redo();
        QCOMPARE(Doc().Points()[0].state, expected);
    }

    void drag_steps_draw_what_a_whole_redraw_draws_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("zone"); // a zone drawn over the points
        QTest::addColumn<bool>("wetBulb");
        QTest::newRow("design size") << QSize(792, 541) << false << false;
        QTest::newRow("design size, zone over the points") << QSize(792, 541) << true << false;
        // Larger, the furniture (names, legend) is laid out around the moved points each step.
        QTest::newRow("twice") << QSize(1007, 1035) << false << false;
        QTest::newRow("twice, zone over the points") << QSize(1007, 1035) << true << false;
        QTest::newRow("twice, zone and wet-bulb lines") << QSize(1007, 1035) << true << true;
    }
    void drag_steps_draw_what_a_whole_redraw_draws()
    {
        QFETCH(QSize, size);
        QFETCH(bool, zone);
        QFETCH(bool, wetBulb);
        QVERIFY(ResizeTo(size));
        // The options are switched on before the design is made, so every drawing in this test
        // includes them.
        if (wetBulb) Form().WetBulbLinesAction()->trigger();
        if (zone) {
            auto* comfort = Form().findChild<QAction*>(QStringLiteral("Zone_comfort"));
            QVERIFY(comfort);
            comfort->trigger();
        }
        MakeDesign();
        QWindow* window = Form().windowHandle();
        // A press and a single move leave the drag open, so the image copied next is one drawn by
        // a drag step, not after release.
        QTest::mousePress(window, Qt::LeftButton, {}, WindowPointOf(MarkerOf(0)));
        QTest::mouseMove(window, WindowPointOf(kDragTo));
        // copy() takes a deep copy, so the snapshot stays as it was whatever is drawn afterwards.
        const QImage dragging = Form().ChartImage().copy();
        QTest::mouseRelease(window, Qt::LeftButton, {}, WindowPointOf(kDragTo));
        // Release must draw nothing different, and a full DrawChart must give the identical image;
        // anything a drag step leaves stale or draws otherwise, names, legend, zone or wet-bulb
        // lines, fails here.
        QCOMPARE(Form().ChartImage(), dragging);
        Form().DrawChart();
        QCOMPARE(Form().ChartImage(), dragging);
    }

    void press_near_a_marker_takes_its_point_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("drags");
        QTest::newRow("on the centre") << QPoint(0, 0) << true;
        // The rows fix both ends of the grip: (kMarkerGrip, −kMarkerGrip) still takes the point,
        // while one pixel further along x does not.
        QTest::newRow("at the grip's corner") << QPoint(kMarkerGrip, -kMarkerGrip) << true;
        QTest::newRow("just beyond the grip") << QPoint(kMarkerGrip + 1, 0) << false;
    }
    void press_near_a_marker_takes_its_point()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, drags);
        MakeDesign();
        const AirState p1 = Doc().Points()[0].state;
        const QPoint from = MarkerOf(0) + offset;
        const AirState picked = StateAt(from); // before a pick may move the view
        Drag(from, kDragTo);
        // A press outside the grip is an ordinary pick, and the drag after it moves no point.
        if (drags) {
            QCOMPARE(Doc().Points()[0].state, StateAt(kDragTo));
        } else {
            // The press picked; the point stayed.
            QCOMPARE(Doc().Points()[0].state, p1);
            QCOMPARE(Form().State(), picked);
        }
    }

    void drag_beyond_the_plot_keeps_the_point_on_its_edge_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("lands");
        // A pointer past the plot's right or bottom lands on that edge: the rows expect the state
        // at kPlotWidth or kPlotHeight, not at the pointer.
        QTest::newRow("right of the plot") << QPoint(kImageWidth - 2, 200) << QPoint(kPlotWidth, 200);
        QTest::newRow("below the zero line") << QPoint(300, kImageHeight - 2) << QPoint(300, kPlotHeight);
        QTest::newRow("left of the chart") << QPoint(-40, 300) << QPoint(0, 300);
    }
    void drag_beyond_the_plot_keeps_the_point_on_its_edge()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, lands);
        MakeDesign();
        QWindow* window = Form().windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, WindowPointOf(MarkerOf(0)));
        // Left of the chart is outside the view: the held button still reports there.
        const QPoint at = pointer.x() < 0 ? WindowPointOf({0, pointer.y()}) + QPoint(pointer.x(), 0)
                                          : WindowPointOf(pointer);
        // For (−40, 300) the pixel (0, 300) is mapped and then moved 40 window pixels left, a
        // position no chart pixel maps to.
        QTest::mouseMove(window, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        // Compared with StateAt at the edge pixel, so the point is held on the plot instead of
        // following the pointer out.
        QCOMPARE(Doc().Points()[0].state, StateAt(lands));
    }

    void escape_puts_the_point_back()
    {
        MakeDesign();
        const std::vector<ProjectPoint> before = Doc().Points();
        const QString undo = UndoText(Form());
        QWindow* window = Form().windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, WindowPointOf(MarkerOf(0)));
        QTest::mouseMove(window, WindowPointOf(kDragTo));
        QVERIFY(Doc().Points()[0].state == StateAt(kDragTo)); // it follows while dragging
        QVERIFY(Form().DraggingPoint());
        // Escape goes to the widget with focus; it must end the drag at once and restore every
        // point before any release.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!Form().DraggingPoint());
        QCOMPARE(Doc().Points(), before);
        // The release after Escape must neither move the point again nor record a step: the undo
        // text stays as it was before the press.
        QTest::mouseRelease(window, Qt::LeftButton, {}, WindowPointOf(kDragTo));
        QVERIFY(QTest::qWaitFor([&] { return !Form().UndoStepPending(); }, kPatienceMs));
        QCOMPARE(Doc().Points(), before);
        QCOMPARE(UndoText(Form()), undo);
    }

    void keys_wait_while_dragging()
    {
        MakeDesign();
        QWindow* window = Form().windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, WindowPointOf(MarkerOf(0)));
        QTest::mouseMove(window, WindowPointOf(kDragTo));
        // Ctrl+Z in the middle of a drag takes nothing back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QTest::mouseRelease(window, Qt::LeftButton, {}, WindowPointOf(kDragTo));
        // All three points remain, so the Ctrl+Z took nothing back, and the drag still ends as its
        // own step.
        QCOMPARE(Doc().Points().size(), std::size_t{3});
        QCOMPARE(Doc().Points()[0].state, StateAt(kDragTo));
        DEWVANE_TRY_COMPARE(UndoText(Form()), QStringLiteral("&Undo Move point P1"));
    }

    void computed_points_follow_and_are_not_dragged()
    {
        MakeDesign();
        // A sensible process from P1 to a Tdb of 35.
        ForwardRecipe heat{.kind = ForwardKind::Sensible, .from = "P1", .tdb = 35};
        // AddForward returns the new point's index, used below to find it among the points.
        const int forward = Doc().AddForward(heat, Form().CalculationMode());
        const AirState mix = Doc().Points()[2].state;

        // A press on the mix's marker is a pick: the mix stays computed from its sources.
        const AirState picked = StateAt(MarkerOf(2));
        // The mix keeps its state and the current state becomes the one picked at the mix's
        // marker.
        Drag(MarkerOf(2), kDragTo);
        QCOMPARE(Doc().Points()[2].state, mix);
        QCOMPARE(Form().State(), picked);

        // The point built forward from P1 follows it.
        Drag(MarkerOf(0), kP1 + QPoint(0, 40));
        // Following means taking the moved P1's AH while keeping the recipe's Tdb of 35.
        const AirState p1 = Doc().Points()[0].state;
        const AirState built = Doc().Points()[static_cast<std::size_t>(forward)].state;
        QCOMPARE(built.AH, p1.AH);
        QCOMPARE(built.Tdb, 35.0f);
    }

    void presses_off_the_markers_pick_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    // Pixel (320, 420) lies off every marker; any button there picks, changes no point, opens no
    // menu and records a Pick state step.
    void presses_off_the_markers_pick()
    {
        QFETCH(Qt::MouseButton, button);
        MakeDesign();
        const std::vector<ProjectPoint> before = Doc().Points();
        const QPoint pixel(320, 420);
        const AirState picked = StateAt(pixel);
        QTest::mouseClick(Form().windowHandle(), button, {}, WindowPointOf(pixel));
        QCOMPARE(Form().State(), picked);
        QCOMPARE(Doc().Points(), before);
        QVERIFY(!OpenPopup());
        DEWVANE_TRY_COMPARE(UndoText(Form()), QStringLiteral("&Undo Pick state"));
    }

    void point_menu_items_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("undoName"); // empty: the item changes nothing in the design
        QTest::newRow("use") << "PointUseAction" << "Use point P1";
        QTest::newRow("rename") << "PointRenameAction" << "Rename point P1 to MA";
        QTest::newRow("delete") << "PointDeleteAction" << "Delete point P1";
        // These two rows record no step; the test instead checks that they open the Points window
        // on P1.
        QTest::newRow("process from it") << "PointProcessAction" << "";
        QTest::newRow("forward process from it") << "PointForwardAction" << "";
    }
    void point_menu_items()
    {
        QFETCH(QString, item);
        QFETCH(QString, undoName);
        MakeDesign();
        const QString undoBefore = UndoText(Form());
        const AirState p1 = Doc().Points()[0].state;

        // Offset (2, 1) from the centre, so the menu must open for a press near the marker, not
        // only exactly on it.
        QTest::mouseClick(Form().windowHandle(), Qt::RightButton, {}, WindowPointOf(MarkerOf(0) + QPoint(2, 1)));
        DEWVANE_TRY_VERIFY(OpenPopup() && OpenPopup()->objectName() == QStringLiteral("PointMenu"));
        QMenu* menu = OpenPopup();
        QStringList texts;
        // Separators are skipped and mnemonics stripped, so the comparison fixes only the items'
        // order and wording.
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << WithoutMnemonic(a->text());
        QCOMPARE(texts, (QStringList{QStringLiteral("Use as current state"), QStringLiteral(u"Rename…"),
                                     QStringLiteral("Delete"), QStringLiteral(u"Process from it…"),
                                     QStringLiteral(u"Forward process from it…")}));
        auto* action = menu->findChild<QAction*>(item);
        QVERIFY(action);

        // Arm is given the handling for the modal widget an item opens: rename to MA, confirm the
        // delete, or cancel the forward dialog; use and process arm nothing.
        ModalDriver driver;
        if (item == QStringLiteral("PointRenameAction")) {
            driver.Arm([](QWidget* modal) {
                auto* dialog = qobject_cast<QInputDialog*>(modal);
                QVERIFY(dialog);
                QCOMPARE(dialog->textValue(), QStringLiteral("P1"));
                dialog->setTextValue(QStringLiteral("MA"));
                dialog->accept();
            });
        } else if (item == QStringLiteral("PointDeleteAction")) {
            driver.Arm([](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                // The question names the process because MakeDesign's process P1 → P2 uses P1, and
                // deleting P1 removes it too.
                QCOMPARE(box->text(), QStringLiteral("Delete point P1 and the process that uses it?"));
                box->button(QMessageBox::Yes)->click();
            });
        } else if (item == QStringLiteral("PointForwardAction")) {
            // The forward process dialog opens on the point; cancelled, it changes nothing.
            driver.Arm([](QWidget* modal) {
                auto* dialog = qobject_cast<QDialog*>(modal);
                QVERIFY(dialog);
                QCOMPARE(dialog->objectName(), QStringLiteral("ForwardDialog"));
                dialog->reject();
            });
        }
        // Clicks the item at the centre of its own geometry in the open menu.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());

        // For the items without an undo name the Points window must show P1's row as current; the
        // process item also sets the From box to index 0, and waiting until no step is pending
        // ensures none is recorded late.
        if (undoName.isEmpty()) {
            PointsWindow* points = Form().Points();
            DEWVANE_TRY_VERIFY(points->isVisible());
            QCOMPARE(points->PointsTable()->currentIndex().row(), 0);
            if (item == QStringLiteral("PointProcessAction")) QCOMPARE(points->FromBox()->currentIndex(), 0);
            QVERIFY(QTest::qWaitFor([&] { return !Form().UndoStepPending(); }, kPatienceMs));
            QCOMPARE(UndoText(Form()), undoBefore);
            points->close();
            return;
        }
        DEWVANE_TRY_COMPARE(UndoText(Form()), QStringLiteral("&Undo ") + undoName);
        QVERIFY(!driver.GuardFired());
        if (item == QStringLiteral("PointUseAction")) QCOMPARE(Form().State(), p1);
        if (item == QStringLiteral("PointRenameAction")) QCOMPARE(Doc().Points()[0].name, std::string("MA"));
        // Deleting P1 leaves two points and removes the process that used it.
        if (item == QStringLiteral("PointDeleteAction")) {
            QCOMPARE(Doc().Points().size(), std::size_t{2});
            QVERIFY(Doc().Processes().empty());
        }
        // Each item is one step.
        Form().Undo();
        // One Undo returns the undo text to what it was before the item and brings back P1 with
        // its name and all three points, so each item made exactly one step.
        QCOMPARE(UndoText(Form()), undoBefore);
        QCOMPARE(Doc().Points()[0].name, std::string("P1"));
        QCOMPARE(Doc().Points().size(), std::size_t{3});
    }

    void forward_item_calls_the_hook_with_the_point()
    {
        MakeDesign();
        int built = -1;
        // The hook is replaced so the index it is given can be read; built starts at −1, so a hook
        // never called fails.
        Form().SetForwardFrom([&](int index) { built = index; });
        // The press is on P2's marker, so the hook must be given 1, not P1's 0.
        QTest::mouseClick(Form().windowHandle(), Qt::RightButton, {}, WindowPointOf(MarkerOf(1)));
        DEWVANE_TRY_VERIFY(OpenPopup());
        QMenu* menu = OpenPopup();
        auto* action = menu->findChild<QAction*>(QStringLiteral("PointForwardAction"));
        QVERIFY(action);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        DEWVANE_TRY_COMPARE(built, 1);
    }
};

QTEST_MAIN(TestPointDrag)
#include "tst_point_drag.moc"
