// Undo and redo: every kind of change taken back and done again, the names the Edit menu gives
// them, a new history with New and Open, the modified mark, the fields' own undo, and the bounds
// of the history.
#include <functional>

#include <QAbstractButton>
#include <QPushButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QSlider>
#include <QTemporaryDir>

#include "file_actions.h"
#include "project_document.h"
#include "undo_history.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

using Action = std::function<void(MainWindow&)>;

// Undo and redo in a `MainWindow` are driven through a `WindowTest` fixture. Each data row's
// actions are stored as `std::function` values: an optional setup, then the action under test.
// `Seen` takes a snapshot that can be compared, holding the field texts, the project, the units
// and the addresses of the data sets' records. This lets the tests compare the window before,
// after, undone and redone, and an undo that rebuilt the records would compare unequal. The
// history limits test uses `UndoHistory` alone, filled with made-up snapshots, so its step and
// point limits can be traced without a window.
const QString kWeatherFile = QStringLiteral(DEWVANE_TEST_DATA "/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw");

// A real mouse click goes through the widget's event handling the way a user's click would, unlike
// `click()`.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Clicks the chart at the fixed widget position (300, 200); the undo entry this makes is named
// "Pick state".
void Pick(MainWindow& w) { QTest::mouseClick(w.Chart(), Qt::LeftButton, {}, QPoint(300, 200)); }

// Adds the current state, then a copy changed to Tdb 13 under the window's own calculation mode;
// each addition is a separate undo step.
void AddTwoPoints(MainWindow& w)
{
    ProjectDocument& doc = *w.Document();
    doc.AddPoint(w.State());
    AirState cooler = w.State();
    ApplyEntry(EntryField::Tdb, cooler, "13", w.CalculationMode());
    doc.AddPoint(cooler);
}

// Adds a process from point 0 to point 1 with an airflow of 1.5 on top of the two points.
void AddTwoPointsAndProcess(MainWindow& w)
{
    AddTwoPoints(w);
    w.Document()->AddProcess(0, 1, 1.5f);
}

// Finds an action by object name; if there is none it returns null, and callers trigger it without
// checking.
QAction* MenuAction(MainWindow& w, const char* name)
{
    return w.findChild<QAction*>(QLatin1String(name));
}

// What the window shows and keeps: the panel's texts, the project, the units shown and the data
// sets' records (the same records, not read again).
struct Seen {
    QStringList panel;
    Project project;
    UnitSystem units;
    // Addresses only, so an undo that rebuilds the records compares unequal even if their contents
    // match.
    std::vector<const void*> records;

    // The panel texts are taken in tab order, so a field shown in a different place also counts as
    // a difference.
    static Seen Of(MainWindow& w)
    {
        Seen seen{.panel = {}, .project = w.CurrentProject(), .units = w.Units(), .records = {}};
        for (QLineEdit* field : w.Panel()->FieldsInTabOrder()) seen.panel << field->text();
        for (const LoadedDataSet& set : w.DataSets()) seen.records.push_back(set.records.get());
        return seen;
    }
    // The defaulted comparison compares all four members, so each must compare equal for two
    // snapshots to match.
    bool operator==(const Seen&) const = default;
};

QString UndoText(MainWindow& w) { return w.UndoAction()->text(); }

} // namespace

// Lets the `Action` columns of the data tables hold `std::function` values.
Q_DECLARE_METATYPE(Action)

class UndoTest : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        // `QSettings` on Unix-like systems follows `XDG_CONFIG_HOME`, so with the organization
        // name below, settings the window stores go into the temporary directory.
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        QCoreApplication::setOrganizationName(QStringLiteral("dewvane-undo-test"));
    }

    void init()
    {
        WindowTest::init();
        // Notices are swallowed, and the pressure question is always answered false, so no dialog
        // blocks a test.
        Form().SetNotice([](const QString&) {});
        Form().SetPressureQuestion([](const QString&) { return false; });
        Form().Files()->SetSaveQuestion([](const QString&) { return QMessageBox::Discard; });
    }

    void edit_menu_sits_between_file_and_set()
    {
        const QList<QAction*> menus = Form().menuBar()->actions();
        const qsizetype edit = menus.indexOf(Form().EditMenu()->menuAction());
        // `value()` returns null out of range, so a missing Edit menu (index -1) fails this check
        // instead of crashing.
        QCOMPARE(menus.value(edit - 1), Form().Files()->Menu()->menuAction());
        QCOMPARE(menus.value(edit + 1), Form().SettingsMenu()->menuAction());
        QCOMPARE(Form().EditMenu()->objectName(), QStringLiteral("EditMenu"));
        QCOMPARE(Form().EditMenu()->title(), QStringLiteral("&Edit"));
        QCOMPARE(Form().UndoAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        // Redo has two shortcuts, and they must be in this order.
        QCOMPARE(Form().RedoAction()->shortcuts(),
                 QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))}));
        // Nothing done yet: nothing to undo or redo.
        QCOMPARE(UndoText(Form()), QStringLiteral("&Undo"));
        QVERIFY(!Form().UndoAction()->isEnabled());
        QCOMPARE(Form().RedoAction()->text(), QStringLiteral("&Redo"));
        QVERIFY(!Form().RedoAction()->isEnabled());
    }

    void each_change_is_undone_and_redone_data()
    {
        QTest::addColumn<Action>("setup");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("name");
        // An empty function; the test checks it is set before calling it as a setup.
        const Action none;

        QTest::newRow("pick") << none << Action(Pick) << QStringLiteral("Pick state");
        QTest::newRow("step_up") << none << Action([](MainWindow& w) { Click(w.Crosshair()->UpButton()); })
                                 << QStringLiteral("Step up");
        QTest::newRow("step_left") << none << Action([](MainWindow& w) { Click(w.Crosshair()->LeftButton()); })
                                   << QStringLiteral("Step left");
        QTest::newRow("entry") << none << Action([](MainWindow& w) {
            QLineEdit* tdb = w.Panel()->Field(PanelField::Tdb);
            tdb->setFocus();
            tdb->selectAll();
            QTest::keyClicks(tdb, QStringLiteral("31"));
            QTest::keyClick(tdb, Qt::Key_Tab);
        }) << QStringLiteral("Enter Tdb");
        QTest::newRow("pressure") << none << Action([](MainWindow& w) { w.ApplyPressure(QStringLiteral("90")); })
                                  << QStringLiteral("Change pressure");
        // With points and a process present, undoing the pressure must also restore the points'
        // stored states.
        QTest::newRow("pressure_with_points")
            << Action(AddTwoPointsAndProcess) << Action([](MainWindow& w) { w.ApplyPressure(QStringLiteral("80")); })
            << QStringLiteral("Change pressure");
        QTest::newRow("calculation") << none << Action([](MainWindow& w) { w.ExactCalculationAction()->trigger(); })
                                     << QStringLiteral("Change calculation");
        QTest::newRow("units") << none << Action([](MainWindow& w) { w.SetUnits(UnitSystem::IP); })
                               << QStringLiteral("Change units");
        QTest::newRow("zoom_in") << none << Action([](MainWindow& w) { Click(w.Crosshair()->ZoomInButton()); })
                                 << QStringLiteral("Zoom in");
        QTest::newRow("zoom_out") << none << Action([](MainWindow& w) { Click(w.Crosshair()->ZoomOutButton()); })
                                  << QStringLiteral("Zoom out");
        // The setup zooms out first, so the reset has something to change.
        QTest::newRow("reset_view")
            << Action([](MainWindow& w) { Click(w.Crosshair()->ZoomOutButton()); })
            << Action([](MainWindow& w) { Click(w.Crosshair()->ResetButton()); })
            << QStringLiteral("Reset zoom and centre");
        QTest::newRow("family") << none << Action([](MainWindow& w) { Click(w.FamilyChecks()->H()); })
                                << QStringLiteral("Show H lines");
        QTest::newRow("centralize") << none << Action([](MainWindow& w) { Click(w.CentreCheck()); })
                                    << QStringLiteral("Uncheck Centralize");
        QTest::newRow("step_size") << none << Action([](MainWindow& w) { w.Crosshair()->StepSlider()->setValue(6); })
                                   << QStringLiteral("Change step");
        QTest::newRow("add_point") << none << Action([](MainWindow& w) { w.AddPointAction()->trigger(); })
                                   << QStringLiteral("Add point P1");
        QTest::newRow("delete_point")
            << Action(AddTwoPointsAndProcess) << Action([](MainWindow& w) { w.Document()->RemovePoint(0); })
            << QStringLiteral("Delete point P1");
        // "&" marks a mnemonic in menu text, so the menu must show it doubled.
        QTest::newRow("rename_point")
            << Action(AddTwoPointsAndProcess)
            << Action([](MainWindow& w) { w.Document()->RenamePoint(1, "Coil & fan"); })
            << QStringLiteral("Rename point P2 to Coil && fan");
        // Moves the second point up one place, so P2 comes before P1.
        QTest::newRow("reorder_points")
            << Action(AddTwoPoints) << Action([](MainWindow& w) { w.Document()->MovePoint(1, -1); })
            << QStringLiteral("Reorder points P1 and P2");
        // The setup picks a state after adding the points, so using P2's state changes what the
        // window shows.
        QTest::newRow("use_point")
            << Action([](MainWindow& w) {
                   AddTwoPoints(w);
                   Pick(w);
               })
            << Action([](MainWindow& w) { w.UseState(w.Document()->Points()[1].state); })
            << QStringLiteral("Use point P2");
        // Mixes points 0 and 1 with the values 1.0 and 2.0; the new point is the third, so it is
        // named P3.
        QTest::newRow("add_mix")
            << Action(AddTwoPoints)
            << Action([](MainWindow& w) { w.Document()->AddMix(0, 1.0f, 1, 2.0f, w.CalculationMode()); })
            << QStringLiteral("Add mix P3");
        QTest::newRow("add_process") << Action(AddTwoPoints)
                                     << Action([](MainWindow& w) { w.Document()->AddProcess(0, 1, 2.0f); })
                                     << QStringLiteral(u"Add process P1 → P2");
        QTest::newRow("process_airflow")
            << Action(AddTwoPointsAndProcess) << Action([](MainWindow& w) { w.Document()->SetProcessAirflow(0, 3.0f); })
            << QStringLiteral(u"Change airflow of P1 → P2");
        QTest::newRow("delete_process")
            << Action(AddTwoPointsAndProcess) << Action([](MainWindow& w) { w.Document()->RemoveProcess(0); })
            << QStringLiteral(u"Delete process P1 → P2");
        // The expected name is built from the built-in zone's own name, so it follows whatever
        // that name is.
        QTest::newRow("zone") << none << Action([](MainWindow& w) { MenuAction(w, "Zone_comfort")->trigger(); })
                              << QStringLiteral("Show zone %1")
                                     .arg(QString::fromStdString(BuiltInProjectZone("comfort")->zone.name));
        // The undo name uses the file's base name, without the `.epw` extension.
        QTest::newRow("import_weather")
            << none << Action([](MainWindow& w) { QVERIFY(w.ImportDataFile(kWeatherFile, std::nullopt)); })
            << QStringLiteral("Import USA_IL_Chicago-OHare.Intl.AP.725300_TMY3");
        QTest::newRow("remove_data_sets")
            << Action([](MainWindow& w) { QVERIFY(w.ImportDataFile(kWeatherFile, std::nullopt)); })
            << Action([](MainWindow& w) { MenuAction(w, "RemoveDataSetsAction")->trigger(); })
            << QStringLiteral("Remove data sets");
        // After the pressure is undone, `Seen` also checks that the imported records are the same
        // objects as before.
        QTest::newRow("pressure_with_data")
            << Action([](MainWindow& w) { QVERIFY(w.ImportDataFile(kWeatherFile, std::nullopt)); })
            << Action([](MainWindow& w) { w.ApplyPressure(QStringLiteral("95")); })
            << QStringLiteral("Change pressure");
    }

    // Undo gives back exactly what the window showed and kept before the action, Redo what it
    // showed after; the menu names the action both ways.
    void each_change_is_undone_and_redone()
    {
        QFETCH(Action, setup);
        QFETCH(Action, action);
        QFETCH(QString, name);
        MainWindow& w = Form();
        if (setup) {
            setup(w);
            // The setup must leave a step of its own; this is checked in the TRY form, like the
            // later checks that follow actions.
            DEWVANE_TRY_VERIFY(w.UndoAction()->isEnabled());
        }
        const Seen before = Seen::Of(w);
        action(w);
        DEWVANE_TRY_COMPARE(UndoText(w), QStringLiteral("&Undo ") + name);
        const Seen after = Seen::Of(w);
        // The action must change something `Seen` records, or the undo check below would pass even
        // if undo did nothing.
        QVERIFY(!(after == before));

        w.UndoAction()->trigger();
        QVERIFY(Seen::Of(w) == before);
        QCOMPARE(w.RedoAction()->text(), QStringLiteral("&Redo ") + name);
        QVERIFY(w.RedoAction()->isEnabled());

        w.RedoAction()->trigger();
        QVERIFY(Seen::Of(w) == after);
        QCOMPARE(UndoText(w), QStringLiteral("&Undo ") + name);
        // After redoing the only undone step, nothing is left to redo.
        QVERIFY(!w.RedoAction()->isEnabled());
        QCOMPARE(w_->errors.texts, QStringList());
    }

    // An arrow clicked again and again is one step; a turn starts another.
    void repeated_steps_are_one_step_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("steps");
        // Three clicks on the same arrow merge into one step.
        QTest::newRow("down_three_times") << QStringList{"Btn_down", "Btn_down", "Btn_down"} << 1;
        // Turning left after two downs adds a second step.
        QTest::newRow("down_then_left") << QStringList{"Btn_down", "Btn_down", "Btn_left"} << 2;
        // Going back down after a left does not join the first downs, so there are three steps.
        QTest::newRow("down_left_down") << QStringList{"Btn_down", "Btn_left", "Btn_down"} << 3;
    }

    void repeated_steps_are_one_step()
    {
        QFETCH(QStringList, buttons);
        QFETCH(int, steps);
        const Seen start = Seen::Of(Form());
        for (const QString& button : buttons) {
            auto* b = Form().findChild<QAbstractButton*>(button);
            QVERIFY2(b, qPrintable(button));
            Click(b);
            // Each click's step must settle before the next click, so the rows test how settled
            // steps merge.
            DEWVANE_TRY_VERIFY(!Form().UndoStepPending());
        }
        const Seen end = Seen::Of(Form());
        for (int i = 0; i < steps; ++i) {
            QVERIFY(Form().UndoAction()->isEnabled());
            Form().Undo();
        }
        // After exactly `steps` undos the history must be empty, which checks that the count is
        // exact and not just enough.
        QVERIFY(!Form().UndoAction()->isEnabled());
        QVERIFY(Seen::Of(Form()) == start);
        for (int i = 0; i < steps; ++i) Form().Redo();
        QVERIFY(Seen::Of(Form()) == end);
    }

    void new_and_open_start_a_new_history_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("new") << false;
        QTest::newRow("open") << true;
    }

    void new_and_open_start_a_new_history()
    {
        QFETCH(bool, open);
        const QString path = dir_.filePath(QStringLiteral("history.dewvane"));
        // Saving first gives the open row a file to open.
        QVERIFY(Form().Files()->SaveTo(path));
        Pick(Form());
        DEWVANE_TRY_VERIFY(Form().UndoAction()->isEnabled());
        // Undoing leaves a redo step too, so the test can check that New and Open clear both
        // directions.
        Form().Undo(); // something to redo as well
        QVERIFY(Form().RedoAction()->isEnabled());
        // Both the undo and redo stacks must be emptied, whichever command runs.
        QVERIFY(open ? Form().Files()->OpenFile(path) : Form().Files()->New());
        QVERIFY(!Form().UndoAction()->isEnabled());
        QVERIFY(!Form().RedoAction()->isEnabled());
        QCOMPARE(UndoText(Form()), QStringLiteral("&Undo"));

        // The opened design is where the new history starts: one change, one step back to it.
        const Seen opened = Seen::Of(Form());
        Click(Form().Crosshair()->ZoomInButton());
        DEWVANE_TRY_COMPARE(UndoText(Form()), QStringLiteral("&Undo Zoom in"));
        Form().Undo();
        QVERIFY(!Form().UndoAction()->isEnabled());
        QVERIFY(Seen::Of(Form()) == opened);
    }

    // The title's mark follows the history: back at the design as saved, it goes.
    void modified_mark_follows_undo_data()
    {
        QTest::addColumn<int>("changesBeforeSave");
        QTest::newRow("saved_then_changed") << 0;
        QTest::newRow("changed_saved_changed") << 1;
    }

    void modified_mark_follows_undo()
    {
        QFETCH(int, changesBeforeSave);
        MainWindow& w = Form();
        // One point added before saving puts a step behind the saved design.
        if (changesBeforeSave > 0) {
            w.AddPointAction()->trigger();
            DEWVANE_TRY_VERIFY(w.UndoAction()->isEnabled());
        }
        QVERIFY(w.Files()->SaveTo(dir_.filePath(QStringLiteral("mark.dewvane"))));
        const QString saved = w.windowTitle();
        // Right after saving, the title must have no modified mark.
        QVERIFY(!saved.contains(QLatin1Char('*')));

        Click(w.FamilyChecks()->AH());
        DEWVANE_TRY_COMPARE(UndoText(w), QStringLiteral("&Undo Show AH lines"));
        QVERIFY(w.windowTitle().contains(QLatin1Char('*')));
        w.Undo();
        QCOMPARE(w.windowTitle(), saved);
        w.Redo();
        QVERIFY(w.windowTitle().contains(QLatin1Char('*')));
        // This undo brings the design back to the saved state.
        w.Undo();
        if (changesBeforeSave > 0) {
            // Undone past the save: a change again.
            w.Undo();
            QVERIFY(w.windowTitle().contains(QLatin1Char('*')));
        }
    }

    // Ctrl+Z in a field with typing of its own undoes the typing, not the design; in a field
    // without any, it undoes the design.
    void ctrl_z_in_a_field_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("typed") << QStringLiteral("5");
        // An empty string types nothing, so the field has no typing of its own to undo.
        QTest::newRow("untouched") << QString();
    }

    void ctrl_z_in_a_field()
    {
        QFETCH(QString, typed);
        MainWindow& w = Form();
        const Seen start = Seen::Of(w);
        Pick(w);
        DEWVANE_TRY_COMPARE(UndoText(w), QStringLiteral("&Undo Pick state"));
        const Seen picked = Seen::Of(w);
        QLineEdit* rh = w.Panel()->Field(PanelField::RH);
        rh->setFocus();
        DEWVANE_TRY_VERIFY(rh->hasFocus());
        const QString shown = rh->text();
        QTest::keyClicks(rh, typed);
        // The field has its own undo only when something was typed, which sets up the two cases
        // below.
        QCOMPARE(rh->isUndoAvailable(), !typed.isEmpty());

        // The same Ctrl+Z goes either to the field's own undo or to the design's, depending on
        // whether the field has typing to undo.
        QTest::keyClick(rh, Qt::Key_Z, Qt::ControlModifier);
        if (!typed.isEmpty()) {
            QCOMPARE(rh->text(), shown);
            QVERIFY(Seen::Of(w) == picked);
            QCOMPARE(UndoText(w), QStringLiteral("&Undo Pick state"));
        } else {
            // With nothing typed, Ctrl+Z undid the pick, the only step, so the history is empty
            // again.
            QVERIFY(Seen::Of(w) == start);
            QVERIFY(!w.UndoAction()->isEnabled());
            // With nothing typed to redo, the redo keys reach the design too.
            QTest::keyClick(rh, Qt::Key_Y, Qt::ControlModifier);
            QVERIFY(Seen::Of(w) == picked);
        }
    }

    // The history keeps at most its number of steps and of points held, oldest going first,
    // and always the last step.
    void history_keeps_its_bounds_data()
    {
        QTest::addColumn<int>("maxSteps");
        QTest::addColumn<int>("maxItems");
        QTest::addColumn<int>("pushes");
        QTest::addColumn<int>("pointsEach");
        QTest::addColumn<int>("kept");
        // Limited to 3 steps: 10 pushes of one point each keep the last 3.
        QTest::newRow("by_steps") << 3 << 1000 << 10 << 1 << 3;
        // The numbers fit a count of points over the kept steps plus the current design: 3 × 30 =
        // 90 fits within 100, 4 × 30 = 120 does not, so 2 steps are kept.
        QTest::newRow("by_points") << 200 << 100 << 10 << 30 << 2;
        // A single snapshot of 50 points already exceeds 10, yet the last step is still kept.
        QTest::newRow("one_step_beyond_the_points") << 200 << 10 << 3 << 50 << 1;
        // Five steps of 10 points are well inside both limits, so every push is kept.
        QTest::newRow("within_both") << 200 << 1000 << 5 << 10 << 5;
    }

    void history_keeps_its_bounds()
    {
        QFETCH(int, maxSteps);
        QFETCH(int, maxItems);
        QFETCH(int, pushes);
        QFETCH(int, pointsEach);
        QFETCH(int, kept);
        // `step` records each snapshot's push index, so the position reached by undoing can be
        // read back; the points are `pointsEach` default-constructed entries.
        const auto design = [&](int index) {
            DesignSnapshot d;
            d.settings.step = index;
            d.points = std::make_shared<const std::vector<ProjectPoint>>(static_cast<std::size_t>(pointsEach));
            d.processes = std::make_shared<const std::vector<ProjectProcess>>();
            return d;
        };
        // The first argument limits the number of steps, the second the number of points held.
        UndoHistory history(static_cast<std::size_t>(maxSteps), static_cast<std::size_t>(maxItems));
        // Snapshot 0 is the base that no undo goes past.
        history.Reset(design(0));
        for (int i = 1; i <= pushes; ++i) history.Push(design(i), QStringLiteral("Step %1").arg(i));
        QCOMPARE(history.UndoSteps(), static_cast<std::size_t>(kept));
        QCOMPARE(history.UndoName(), QStringLiteral("Step %1").arg(pushes));
        for (int i = 0; i < kept; ++i) history.StepBack();
        QVERIFY(!history.CanUndo());
        // Undoing every kept step lands on push number `pushes - kept`: in the by_steps row 10 − 3
        // = 7, so the redo name is "Step 8".
        QCOMPARE(history.Current().settings.step, pushes - kept);
        QCOMPARE(history.RedoName(), QStringLiteral("Step %1").arg(pushes - kept + 1));
    }

private:
    // Used by `initTestCase` for the settings directory and by the tests for the saved files.
    QTemporaryDir dir_;
};

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
