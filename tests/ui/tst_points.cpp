// The Points window and the Points menu: adding points by the shortcut, names in place, using a
// point, deleting with confirmation, refused processes and mixes, the classic mixed-air cooling
// example read from the processes table, the pressure change and the chart without points.
#include <cstring>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include "error_display.h"
#include "panel_properties.h"
#include "points_model.h"
#include "points_window.h"
#include "process.h"
#include "processes_model.h"
#include "project_document.h"
#include "menu_keys.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Compares the raw bytes of two states with memcmp, so it is stricter than operator==: every byte
// counts, padding included. Use it where a state must come back unchanged to the bit, as after Use
// or a pressure change.
bool SameBits(const AirState& a, const AirState& b)
{
    return std::memcmp(&a, &b, sizeof(AirState)) == 0;
}

} // namespace

// Each test drives the main form and its Points window through the fixture's w_. The window's
// delete confirmation is replaced in init, so no dialog ever blocks a test.
class PointsTest : public WindowTest {
    Q_OBJECT

private:
    // Each question the Points window asked through the confirmation hook, in order. An empty list
    // proves a delete went ahead without asking.
    QStringList questions_;
    // The reply the hook gives. init sets it back to true, so a "No" row of a data-driven test
    // cannot carry over to the next run.
    bool answer_ = true;

    ProjectDocument& Doc() { return *w_->form->Document(); }
    PointsWindow& Points() { return *w_->form->Points(); }

    // The display text of a points-model cell; column 0 holds the point's name throughout these
    // tests.
    QString PointCell(int row, int column)
    {
        return Points().Points()->index(row, column).data().toString();
    }
    // The unrounded number under kValueRole. It stays the same when units switch, so it is the
    // figure to compare with engine results.
    QVariant ProcessValue(int row, ProcessesModel::Column column)
    {
        return Points().Processes()->index(row, column).data(ProcessesModel::kValueRole);
    }
    // The display text: rounded, and in the units currently chosen.
    QString ProcessText(int row, ProcessesModel::Column column)
    {
        return Points().Processes()->index(row, column).data().toString();
    }

    // Types a value into a panel field and takes it with Enter, as a user does.
    void Enter(PanelField field, const QString& text)
    {
        QLineEdit* edit = Form().Panel()->Field(field);
        edit->setFocus(Qt::TabFocusReason);
        // Keys are only typed once the field really holds focus, since activation can arrive later
        // than setFocus returns.
        DEWVANE_TRY_VERIFY(edit->hasFocus());
        // Selecting everything first makes the typed text replace the old value instead of being
        // appended to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // The field is expected to give up focus after Return. Waiting for that ensures the entry
        // was handled before the caller goes on.
        DEWVANE_TRY_VERIFY(!edit->hasFocus());
    }

    // Stores the state typed as dry bulb and relative humidity as the next point.
    void AddTypedPoint(const QString& tdb, const QString& rh)
    {
        // Dry bulb is entered before humidity, and the point stored is the form's state after both
        // entries.
        Enter(PanelField::Tdb, tdb);
        Enter(PanelField::RH, rh);
        Form().AddPointAction()->trigger();
    }

    // Column 1 is a property column, not the name column, so this only moves the current row and
    // opens no name editor.
    void SelectPoint(int row) { Points().PointsTable()->setCurrentIndex(Points().Points()->index(row, 1)); }

    // Indexes are combo-box rows, which these tests treat as point rows. The airflow goes in as
    // text, so invalid spellings reach the window's own parsing and refusal.
    void ChooseProcess(int from, int to, const QString& airflow)
    {
        Points().FromBox()->setCurrentIndex(from);
        Points().ToBox()->setCurrentIndex(to);
        Points().AirflowField()->setText(airflow);
        Points().findChild<QPushButton*>(QStringLiteral("AddProcessButton"))->click();
    }

    // Fills both mixing boxes and airflows, then presses the mix button the way a user would;
    // nothing is checked here.
    void ChooseMix(int a, const QString& airflowA, int b, const QString& airflowB)
    {
        Points().MixBoxA()->setCurrentIndex(a);
        Points().MixAirflowFieldA()->setText(airflowA);
        Points().MixBoxB()->setCurrentIndex(b);
        Points().MixAirflowFieldB()->setText(airflowB);
        Points().findChild<QPushButton*>(QStringLiteral("MixButton"))->click();
    }

private slots:
    // QtTest runs this before every test function and every data row. The hook records each
    // question and answers with answer_, which the test may change before the button is pressed.
    void init()
    {
        WindowTest::init();
        questions_.clear();
        answer_ = true;
        Points().SetConfirmation([this](const QString& q) {
            questions_ << q;
            return answer_;
        });
    }

    // The bar holds seven menus. The Points menu must be the fourth, right after the menu whose
    // object name is "N2".
    void points_menu_follows_set_menu()
    {
        const QList<QAction*> menus = Form().menuBar()->actions();
        QCOMPARE(menus.size(), 7);
        QCOMPARE(menus[2]->menu()->objectName(), QStringLiteral("N2"));
        QCOMPARE(menus[3]->menu(), Form().PointsMenu());
        QCOMPARE(Form().PointsMenu()->objectName(), QStringLiteral("PointsMenu"));
        QCOMPARE(WithoutMnemonic(Form().PointsMenu()->title()), QStringLiteral("Points"));
        QCOMPARE(Form().AddPointAction()->objectName(), QStringLiteral("AddPointAction"));
        QCOMPARE(Form().PointsWindowAction()->objectName(), QStringLiteral("PointsWindowAction"));
    }

    // Two editable fields and one read-only field: the shortcut must add a point from any of them.
    void shortcut_adds_point_while_a_field_has_focus_data()
    {
        QTest::addColumn<int>("field");
        QTest::addRow("Edit_tdb") << int(PanelField::Tdb);
        QTest::addRow("Edit_rh") << int(PanelField::RH);
        QTest::addRow("read-only Edit_h") << int(PanelField::H);
    }
    void shortcut_adds_point_while_a_field_has_focus()
    {
        QFETCH(int, field);
        QLineEdit* edit = Form().Panel()->Field(static_cast<PanelField>(field));
        edit->setFocus(Qt::TabFocusReason);
        DEWVANE_TRY_VERIFY(edit->hasFocus());
        // A half-typed entry stays as typed: the shortcut neither edits nor takes it.
        QTest::keyClick(edit, Qt::Key_End);
        // Only an editable field gets an extra "1", which leaves an entry typed but not yet taken
        // with Enter.
        if (!edit->isReadOnly()) QTest::keyClicks(edit, QStringLiteral("1"));
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        // Text, cursor and form state are captured before the shortcut, so anything the shortcut
        // changed would show in the comparisons below.
        const AirState state = Form().State();

        // Ctrl+Shift+A goes to the focused field. Had the field claimed it through
        // ShortcutOverride, no point would appear.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Doc().Points().size(), std::size_t(1));
        // The stored point must equal, bit for bit, the form state read just before the shortcut.
        QVERIFY(SameBits(Doc().Points()[0].state, state));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Doc().Points().size(), std::size_t(2));
        // Names follow the order of adding: the first point is P1, the second P2.
        QCOMPARE(Doc().Points()[0].name, std::string("P1"));
        QCOMPARE(Doc().Points()[1].name, std::string("P2"));
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->cursorPosition(), cursor);
        QVERIFY(edit->hasFocus());
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // What a field claims for editing is what no shortcut may take from it. (Ctrl+D, which
    // deletes a character under the Linux desktops' key bindings, depends on the platform theme.)
    void field_claims_editing_keys_but_not_the_shortcut_data()
    {
        // Of these three keys, only the add-point shortcut is left unclaimed by the field.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("claimed");
        QTest::addRow("Ctrl+Shift+A") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::addRow("Ctrl+A select all") << int(Qt::Key_A) << int(Qt::ControlModifier) << true;
        QTest::addRow("Shift+A types") << int(Qt::Key_A) << int(Qt::ShiftModifier) << true;
    }
    void field_claims_editing_keys_but_not_the_shortcut()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, claimed);
        QLineEdit* edit = Form().Panel()->Field(PanelField::Tdb);
        // A ShortcutOverride event that the widget accepts keeps the key for the widget. It starts
        // ignored, so acceptance can only come from the field itself.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
        override.ignore();
        QApplication::sendEvent(edit, &override);
        QCOMPARE(override.isAccepted(), claimed);
    }

    void window_is_a_tool_window_and_main_window_keeps_its_size()
    {
        const QSize before = Form().size();
        // Opening the Points window must not resize the main form.
        Form().PointsWindowAction()->trigger();
        DEWVANE_TRY_VERIFY(Points().isVisible());
        QVERIFY(Points().windowFlags().testFlag(Qt::Tool));
        QVERIFY(!Points().isModal());
        QCOMPARE(Form().size(), before);
        QCOMPARE(Points().PointsTable()->model(), static_cast<QAbstractItemModel*>(Points().Points()));
        // Column 1's header gives the property and its unit on two lines.
        QCOMPARE(Points().Points()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Tdb\n(degree C)"));
    }

    void name_edited_in_place_and_duplicate_refused()
    {
        // Two points exist before the window opens, so the table already has rows to edit when it
        // first shows.
        Form().AddPointAction()->trigger();
        Form().AddPointAction()->trigger();
        Form().OpenPointsWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Points(), kPatienceMs));
        QTableView* table = Points().PointsTable();
        const QModelIndex name = Points().Points()->index(0, PointsModel::kNameColumn);
        table->setCurrentIndex(name);
        table->edit(name);
        QLineEdit* editor = nullptr;
        // The delegate's editor is created inside the viewport after edit() returns. The
        // assignment inside the wait keeps the pointer once it appears.
        DEWVANE_TRY_VERIFY((editor = table->viewport()->findChild<QLineEdit*>()) != nullptr);
        DEWVANE_TRY_VERIFY(editor->hasFocus());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("OA"));
        QTest::keyClick(editor, Qt::Key_Return);
        DEWVANE_TRY_COMPARE(PointCell(0, 0), QStringLiteral("OA"));
        QCOMPARE(Doc().Points()[0].name, std::string("OA"));

        // A second "OA" is refused by setData itself. The document keeps P2, the message is raised
        // once through the error box, and the same text appears in the window's message line.
        QVERIFY(!Points().Points()->setData(Points().Points()->index(1, 0), QStringLiteral("OA")));
        QCOMPARE(Doc().Points()[1].name, std::string("P2"));
        const QString refusal = ErrorBoxText(QString::fromUtf8(kDuplicateNameText).arg("OA"));
        QCOMPARE(w_->errors.texts, QStringList{refusal});
        QCOMPARE(Points().MessageLine()->text(), refusal);
    }

    void use_loads_the_point_bit_for_bit()
    {
        // After the point at 31.7 / 37.3 is stored, Tdb is changed to 12, so the form state
        // differs from the stored point before Use is pressed.
        AddTypedPoint(QStringLiteral("31.7"), QStringLiteral("37.3"));
        const AirState stored = Doc().Points()[0].state;
        Enter(PanelField::Tdb, QStringLiteral("12"));
        QVERIFY(!SameBits(Form().State(), stored));

        SelectPoint(0);
        Points().findChild<QPushButton*>(QStringLiteral("UsePointButton"))->click();
        QVERIFY(SameBits(Form().State(), stored));
        // Both the bit-wise and the operator== comparisons must hold. Every panel field must then
        // show the stored state's own text.
        QVERIFY(Form().State() == stored);
        for (const PanelProperty& p : PanelProperties())
            QCOMPARE(Form().Panel()->Field(p.field)->text(),
                     QString::fromStdString(PanelText(stored, p.field)));

        // A double-click on a property cell uses the point too.
        Enter(PanelField::Tdb, QStringLiteral("12"));
        Points().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Points(), kPatienceMs));
        QTableView* table = Points().PointsTable();
        // Column 2 is a property cell rather than the name cell, so a double-click there uses the
        // point instead of opening a name editor.
        const QRect cell = table->visualRect(Points().Points()->index(0, 2));
        // As a user's double-click arrives: a press and release, then the double-click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // A retrying check, since the state may be loaded only after the double-click has been
        // handled.
        DEWVANE_TRY_VERIFY(SameBits(Form().State(), stored));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void delete_point_used_by_processes_asks_first_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addRow("Yes deletes point and processes") << true;
        QTest::addRow("No changes nothing") << false;
    }
    // Processes P1→P2, P3→P1 and P2→P3 are built, so P1 is used by exactly two of them. That count
    // is what the question has to state.
    void delete_point_used_by_processes_asks_first()
    {
        QFETCH(bool, yes);
        AddTypedPoint(QStringLiteral("30"), QStringLiteral("40"));
        AddTypedPoint(QStringLiteral("20"), QStringLiteral("50"));
        AddTypedPoint(QStringLiteral("25"), QStringLiteral("60"));
        ChooseProcess(0, 1, QStringLiteral("1"));
        ChooseProcess(2, 0, QStringLiteral("2"));
        ChooseProcess(1, 2, QStringLiteral("3"));
        QCOMPARE(Points().Processes()->rowCount(), 3);
        // Copies taken before the delete, so a "No" can be checked as leaving both lists exactly
        // as they were.
        const auto points = Doc().Points();
        const auto processes = Doc().Processes();

        answer_ = yes;
        SelectPoint(0);
        Points().findChild<QPushButton*>(QStringLiteral("DeletePointButton"))->click();
        QCOMPARE(questions_,
                 QStringList{QStringLiteral("Delete point P1 and the 2 processes that use it?")});
        // With Yes, P1 and its two processes go. Only P2→P3 is left, and the other points keep
        // their names rather than being renumbered.
        if (yes) {
            QCOMPARE(Points().Points()->rowCount(), 2);
            QCOMPARE(PointCell(0, 0), QStringLiteral("P2"));
            QCOMPARE(Points().Processes()->rowCount(), 1);
            QCOMPARE(ProcessText(0, ProcessesModel::From), QStringLiteral("P2"));
            QCOMPARE(ProcessText(0, ProcessesModel::To), QStringLiteral("P3"));
        } else {
            QVERIFY(Doc().Points() == points);
            QVERIFY(Doc().Processes() == processes);
            QCOMPARE(Points().Points()->rowCount(), 3);
        }
    }

    // With its only process deleted first, P1 is no longer used, so deleting it must not ask at
    // all.
    void delete_process_then_point_without_question()
    {
        AddTypedPoint(QStringLiteral("30"), QStringLiteral("40"));
        AddTypedPoint(QStringLiteral("20"), QStringLiteral("50"));
        ChooseProcess(0, 1, QStringLiteral("1"));
        Points().ProcessesTable()->setCurrentIndex(Points().Processes()->index(0, 0));
        Points().findChild<QPushButton*>(QStringLiteral("DeleteProcessButton"))->click();
        QCOMPARE(Points().Processes()->rowCount(), 0);
        SelectPoint(0);
        Points().findChild<QPushButton*>(QStringLiteral("DeletePointButton"))->click();
        QVERIFY(questions_.isEmpty());
        QCOMPARE(Points().Points()->rowCount(), 1);
        QCOMPARE(PointCell(0, 0), QStringLiteral("P2"));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // The first Up moves P2 to the top, and the selection follows it. The second Up, at row 0,
    // must change nothing and report nothing. Down then restores the order.
    void move_up_and_down()
    {
        AddTypedPoint(QStringLiteral("30"), QStringLiteral("40"));
        AddTypedPoint(QStringLiteral("20"), QStringLiteral("50"));
        SelectPoint(1);
        Points().findChild<QPushButton*>(QStringLiteral("PointUpButton"))->click();
        QCOMPARE(PointCell(0, 0), QStringLiteral("P2"));
        QCOMPARE(Points().PointsTable()->currentIndex().row(), 0);
        Points().findChild<QPushButton*>(QStringLiteral("PointUpButton"))->click();
        QCOMPARE(PointCell(0, 0), QStringLiteral("P2"));
        Points().findChild<QPushButton*>(QStringLiteral("PointDownButton"))->click();
        QCOMPARE(PointCell(0, 0), QStringLiteral("P1"));
        QCOMPARE(PointCell(1, 0), QStringLiteral("P2"));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // "second" is the row of the other point; 0 makes a process from a point to itself. 1e39
    // overflows a float, the type the airflow is stored in. The mix rows type the same text into
    // both airflows, so "0" gives a zero total.
    void refused_process_or_mix_changes_nothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("airflow");
        QTest::addColumn<QString>("message");
        QTest::addRow("process same point") << "process" << 0 << "1" << kSamePointText;
        QTest::addRow("process airflow 0") << "process" << 1 << "0" << kAirflowText;
        QTest::addRow("process airflow -1") << "process" << 1 << "-1" << kAirflowText;
        QTest::addRow("process airflow abc") << "process" << 1 << "abc" << kAirflowText;
        QTest::addRow("process airflow 1e39") << "process" << 1 << "1e39" << kAirflowText;
        QTest::addRow("in-place airflow 0") << "edit" << 1 << "0" << kAirflowText;
        QTest::addRow("in-place airflow abc") << "edit" << 1 << "abc" << kAirflowText;
        QTest::addRow("mix total 0") << "mix" << 1 << "0" << kMixTotalText;
        QTest::addRow("mix airflow -1") << "mix" << 1 << "-1" << kMixAirflowText;
        QTest::addRow("mix airflow abc") << "mix" << 1 << "abc" << kMixAirflowText;
    }
    void refused_process_or_mix_changes_nothing()
    {
        QFETCH(QString, action);
        QFETCH(int, second);
        QFETCH(QString, airflow);
        QFETCH(QString, message);
        AddTypedPoint(QStringLiteral("30"), QStringLiteral("40"));
        AddTypedPoint(QStringLiteral("20"), QStringLiteral("50"));
        // The in-place rows need an existing process to edit, so one at 1.5 is added before the
        // snapshots are taken.
        if (action == QLatin1String("edit")) ChooseProcess(0, 1, QStringLiteral("1.5"));
        const auto points = Doc().Points();
        const auto processes = Doc().Processes();
        // Earlier messages are cleared, so only the refusal under test is counted.
        w_->errors.texts.clear();

        if (action == QLatin1String("process")) {
            ChooseProcess(0, second, airflow);
        } else if (action == QLatin1String("edit")) {
            QVERIFY(!Points().Processes()->setData(
                Points().Processes()->index(0, ProcessesModel::Airflow), airflow));
        } else {
            ChooseMix(0, airflow, second, airflow);
        }
        // Each refusal shows exactly one message, in the error box and in the window's message
        // line, and leaves points and processes untouched.
        QCOMPARE(w_->errors.texts, QStringList{ErrorBoxText(message)});
        QCOMPARE(Points().MessageLine()->text(), ErrorBoxText(message));
        QVERIFY(Doc().Points() == points);
        QVERIFY(Doc().Processes() == processes);
    }

    // With no points there is nothing to mix. With two points, box A is cleared, so no pair has
    // been chosen.
    void mix_without_two_points_chosen_says_so_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("message");
        QTest::addRow("no points") << 0 << kMixNoPointsText;
        QTest::addRow("no point chosen") << 2 << kMixChoosePointsText;
    }
    void mix_without_two_points_chosen_says_so()
    {
        QFETCH(int, points);
        QFETCH(QString, message);
        for (int i = 0; i < points; ++i) AddTypedPoint(QString::number(20 + i), QStringLiteral("50"));
        // Index -1 leaves the combo box with no current item.
        Points().MixBoxA()->setCurrentIndex(-1);
        w_->errors.texts.clear();
        Points().findChild<QPushButton*>(QStringLiteral("MixButton"))->click();
        QCOMPARE(w_->errors.texts, QStringList{ErrorBoxText(message)});
        QCOMPARE(Points().MessageLine()->text(), ErrorBoxText(message));
        QCOMPARE(Doc().Points().size(), std::size_t(points));
    }

    // Each row: the texts typed into the process box and the two mixing boxes in SI, and what
    // they read in IP. A number shows the same airflow; other text stays as typed.
    void airflow_boxes_follow_the_units_data()
    {
        QTest::addColumn<QStringList>("si");
        QTest::addColumn<QStringList>("ip");
        QTest::addColumn<QStringList>("back"); // in SI again
        QTest::addRow("classic mix") << QStringList{"2", "0.6", "1.4"} << QStringList{"4238", "1271", "2966"}
                                     << QStringList{"2", "0.6", "1.4"};
        QTest::addRow("not numbers stay") << QStringList{"abc", "", "-"} << QStringList{"abc", "", "-"}
                                          << QStringList{"abc", "", "-"};
        QTest::addRow("zero, negative, exponent") << QStringList{"0", "-1", "1e-1"} << QStringList{"0", "-2119", "212"}
                                                  << QStringList{"0", "-1", "0.1"};
    }
    void airflow_boxes_follow_the_units()
    {
        QFETCH(QStringList, si);
        QFETCH(QStringList, ip);
        QFETCH(QStringList, back);
        const QList<QLineEdit*> boxes = {Points().AirflowField(), Points().MixAirflowFieldA(),
                                         Points().MixAirflowFieldB()};
        auto texts = [&] {
            QStringList shown;
            for (QLineEdit* box : boxes) shown << box->text();
            return shown;
        };
        for (int i = 0; i < boxes.size(); ++i) boxes[i]->setText(si[i]);

        Form().SetUnits(UnitSystem::IP);
        QCOMPARE(texts(), ip);
        // No label in the window may still carry the SI airflow unit after the switch.
        for (QLabel* unit : Points().findChildren<QLabel*>())
            QVERIFY(unit->text() != QStringLiteral(u"m³/s"));
        // Back again: the texts typed, not a rounding of the inch-pound figures.
        Form().SetUnits(UnitSystem::SI);
        QCOMPARE(texts(), back);
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // A number typed in IP is converted to SI; the mix made in IP uses the airflows the boxes
    // held before the switch, to the bit.
    void airflow_boxes_keep_their_airflows_across_the_switch()
    {
        AddTypedPoint(QStringLiteral("35"), QStringLiteral("40"));
        AddTypedPoint(QStringLiteral("24"), QStringLiteral("50"));
        Points().MixAirflowFieldA()->setText(QStringLiteral("0.6"));
        Points().MixAirflowFieldB()->setText(QStringLiteral("1.4"));
        Form().SetUnits(UnitSystem::IP);
        Points().AirflowField()->setText(QStringLiteral("1000"));
        Points().MixBoxA()->setCurrentIndex(0);
        Points().MixBoxB()->setCurrentIndex(1);
        Points().findChild<QPushButton*>(QStringLiteral("MixButton"))->click();
        QVERIFY(w_->errors.texts.isEmpty());
        QCOMPARE(Doc().Points().size(), std::size_t(3));
        // The mix inputs sit with the point that the mix created, the third one here.
        const MixInputs mix = *Doc().Points()[2].mix;
        QCOMPARE(mix.airflowA, 0.6f);
        QCOMPARE(mix.airflowB, 1.4f);
        Form().SetUnits(UnitSystem::SI);
        QCOMPARE(Points().AirflowField()->text(), QStringLiteral("0.472"));
    }

    void airflow_edited_in_place()
    {
        AddTypedPoint(QStringLiteral("30"), QStringLiteral("40"));
        AddTypedPoint(QStringLiteral("20"), QStringLiteral("50"));
        ChooseProcess(0, 1, QStringLiteral("1"));
        const QModelIndex airflow = Points().Processes()->index(0, ProcessesModel::Airflow);
        // An in-place edit is stored as a float in the document and shown back as typed.
        QVERIFY(Points().Processes()->setData(airflow, QStringLiteral("2.5")));
        QCOMPARE(Doc().Processes()[0].airflow, 2.5f);
        QCOMPARE(airflow.data().toString(), QStringLiteral("2.5"));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // Outdoor 35 °C / 40 %, return 24 °C / 50 %, mixed 0.6 + 1.4 m³/s, a coil to 13 °C / 95 %,
    // 2 m³/s of mixed air through it. The expected figures are the engine's for these states.
    void classic_mixed_air_cooling_example()
    {
        // The points are renamed through setData, so the mix description and the process ends show
        // OA, RA, MA and CO.
        Form().OpenPointsWindow();
        AddTypedPoint(QStringLiteral("35"), QStringLiteral("40"));
        AddTypedPoint(QStringLiteral("24"), QStringLiteral("50"));
        PointsModel& points = *Points().Points();
        QVERIFY(points.setData(points.index(0, 0), QStringLiteral("OA")));
        QVERIFY(points.setData(points.index(1, 0), QStringLiteral("RA")));
        ChooseMix(0, QStringLiteral("0.6"), 1, QStringLiteral("1.4"));
        QCOMPARE(points.rowCount(), 3);
        QVERIFY(points.setData(points.index(2, 0), QStringLiteral("MA")));
        // The mix column lists each source point with its airflow in the current units.
        QCOMPARE(PointCell(2, PointsModel::kMixColumn), QStringLiteral(u"OA 0.6 m³/s + RA 1.4 m³/s"));
        AddTypedPoint(QStringLiteral("13"), QStringLiteral("95"));
        QVERIFY(points.setData(points.index(3, 0), QStringLiteral("CO")));
        // A process from the mixed point (row 2) to the coil point (row 3), carrying 2 of airflow.
        ChooseProcess(2, 3, QStringLiteral("2"));
        QVERIFY(w_->errors.texts.isEmpty());
        QCOMPARE(Points().Processes()->rowCount(), 1);

        // Each row gives a process column, the engine figure, compared at seven significant digits
        // through Sig7, and the text the table shows.
        struct Expected {
            ProcessesModel::Column column;
            double value;
            const char* text;
        };
        // The figures agree with each other: Qs + Ql = -33.68475 + -10.76669 = -44.45144 = Q, and
        // SHR = Qs / Q = 0.7578 → "0.758". ADP 11.99674 shows as "12".
        const Expected expected[] = {
            {ProcessesModel::Airflow, 2, "2"},
            {ProcessesModel::MassFlow, 2.310551, "2.311"},
            {ProcessesModel::Q, -44.45144, "-44.45"},
            {ProcessesModel::Qs, -33.68475, "-33.68"},
            {ProcessesModel::Ql, -10.76669, "-10.77"},
            {ProcessesModel::SHR, 0.7577876, "0.758"},
            {ProcessesModel::Moisture, -15.35379, "-15.35"},
            {ProcessesModel::ADP, 11.99674, "12"},
            {ProcessesModel::BF, 0.06590887, "0.066"},
        };
        for (const Expected& e : expected) {
            QCOMPARE(Sig7(ProcessValue(0, e.column).toDouble()), Sig7(e.value));
            QCOMPARE(ProcessText(0, e.column), QString::fromLatin1(e.text));
        }
        QCOMPARE(ProcessText(0, ProcessesModel::From), QStringLiteral("MA"));
        QCOMPARE(ProcessText(0, ProcessesModel::To), QStringLiteral("CO"));
        QCOMPARE(ProcessText(0, ProcessesModel::Kind), QStringLiteral("cooling and dehumidifying"));

        // In inch-pound units: loads in kBtu/h (1 kW = 3.412141633 kBtu/h), the apparatus dew
        // point in degree F; the stored values do not move.
        Form().SetUnits(UnitSystem::IP);
        QCOMPARE(Points().Processes()->headerData(ProcessesModel::Q, Qt::Horizontal).toString(),
                 QStringLiteral("Q\n(kBtu/h)"));
        // -44.45144 × 3.412141633 ≈ -151.67, and 11.99674 × 1.8 + 32 ≈ 53.59.
        QCOMPARE(ProcessText(0, ProcessesModel::Q), QStringLiteral("-151.67"));
        QCOMPARE(ProcessText(0, ProcessesModel::ADP), QStringLiteral("53.59"));
        // The value role stays in SI after the switch; only the text follows the units.
        QCOMPARE(Sig7(ProcessValue(0, ProcessesModel::Q).toDouble()), Sig7(-44.45144));
        Form().SetUnits(UnitSystem::SI);
        QCOMPARE(ProcessText(0, ProcessesModel::Q), QStringLiteral("-44.45"));
    }

    void pressure_change_derives_every_point_again()
    {
        // Two points joined by one process, so both the point cells and the process loads must
        // follow the new pressure.
        AddTypedPoint(QStringLiteral("35"), QStringLiteral("40"));
        AddTypedPoint(QStringLiteral("13"), QStringLiteral("95"));
        ChooseProcess(0, 1, QStringLiteral("2"));
        const auto before = Doc().Points();
        const double massFlowBefore = ProcessValue(0, ProcessesModel::MassFlow).toDouble();

        Form().ApplyPressure(QStringLiteral("80"));
        QVERIFY(w_->errors.texts.isEmpty());
        // Each point is expected to equal its old state with only Patm set to 80, derived again
        // through the Fitted chain, to the bit. Every property cell must show that derived state's
        // text.
        for (std::size_t i = 0; i < before.size(); ++i) {
            AirState expected = before[i].state;
            expected.Patm = 80;
            DerivePressureChain(expected, Calculation::Fitted);
            QVERIFY(SameBits(Doc().Points()[i].state, expected));
            for (const PanelProperty& p : PanelProperties()) {
                QCOMPARE(PointCell(int(i), PointsModel::kFirstPropertyColumn + int(p.field)),
                         QString::fromStdString(PanelText(expected, p.field)));
            }
        }
        // Specific volume must differ from before, which proves the cells were refreshed and not
        // just kept.
        QVERIFY(PointCell(0, PointsModel::kFirstPropertyColumn + int(PanelField::SV)) !=
                QString::fromStdString(PanelText(before[0].state, PanelField::SV)));
        // The process is computed again from the new states, and its mass flow must match
        // ProcessBetween exactly. The test also expects it to fall.
        const ProcessLoads loads = ProcessBetween(Doc().Points()[0].state, Doc().Points()[1].state, 2, Calculation::Fitted);
        QCOMPARE(ProcessValue(0, ProcessesModel::MassFlow).toDouble(), double(loads.massFlow));
        QVERIFY(ProcessValue(0, ProcessesModel::MassFlow).toDouble() < massFlowBefore);
    }

    void chart_without_points_is_unchanged()
    {
        // copy() detaches the snapshot, so later redraws cannot alter the image it is compared
        // against.
        const QImage today = Form().ChartImage().copy();
        Enter(PanelField::Tdb, QStringLiteral("28"));
        Form().AddPointAction()->trigger();
        Enter(PanelField::Tdb, QStringLiteral("20"));
        QVERIFY(Form().ChartImage() != today);
        SelectPoint(0);
        // DeleteSelected is called directly; the point has no processes, so there is nothing to
        // confirm.
        Points().DeleteSelected();
        QCOMPARE(Doc().Points().size(), std::size_t(0));
        // With the list empty again, the chart must come out pixel for pixel as the first image.
        QVERIFY(Form().ChartImage() == today);
    }

    // Not a timing assertion: the figures are printed for the record; the test checks only
    // that all of it happens and ends whole.
    void thousand_points_and_processes_stay_usable()
    {
        Form().OpenPointsWindow();
        QElapsedTimer clock;
        clock.start();
        // Each restart() returns the time since the previous step, so the five figures are
        // separate phases.
        for (int i = 0; i < 1000; ++i) Form().AddPoint();
        const qint64 addPoints = clock.restart();
        // The processes form a ring: each point feeds the next, and 999 feeds 0 through the
        // modulo, all at an airflow of 1.
        for (int i = 0; i < 1000; ++i) Doc().AddProcess(i, (i + 1) % 1000, 1);
        const qint64 addProcesses = clock.restart();
        Form().AddPoint();
        const qint64 addOne = clock.restart();
        Form().ApplyPressure(QStringLiteral("90"));
        const qint64 pressure = clock.restart();
        Form().DrawChart();
        const qint64 redraw = clock.restart();
        qInfo("1000 points: %lld ms; 1000 processes: %lld ms; one more point: %lld ms; "
              "pressure change: %lld ms; redraw: %lld ms",
              addPoints, addProcesses, addOne, pressure, redraw);
        QCOMPARE(Points().Points()->rowCount(), 1001);
        QCOMPARE(Points().Processes()->rowCount(), 1000);
        // The point added last, after the ring, must also carry the new pressure of 90.
        QCOMPARE(Doc().Points()[1000].state.Patm, 90.0f);
        QVERIFY(w_->errors.texts.isEmpty());
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(PointsTest)
#include "tst_points.moc"
