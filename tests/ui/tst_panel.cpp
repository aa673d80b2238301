// The property panel in the window: the key filter, Enter walking the fields, the enter and
// hover hints, the order of leaving and entering fields, and entries taken when a field is left.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "chart_view.h"
#include "status_bar.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Maps a property name from a data row to the matching AirState member and returns it as float. An
// unknown name stops the whole run through qFatal, so a misspelled property column cannot pass
// quietly.
float StateValue(const AirState& s, const QString& name)
{
    if (name == "Patm") return s.Patm;
    if (name == "RH") return s.RH;
    if (name == "Tdb") return s.Tdb;
    if (name == "Pws") return s.Pws;
    if (name == "Pw") return s.Pw;
    if (name == "AH") return s.AH;
    if (name == "Tdp") return s.Tdp;
    if (name == "SV") return s.SV;
    if (name == "Twb") return s.Twb;
    if (name == "Hfg") return s.Hfg;
    if (name == "DOS") return s.DOS;
    if (name == "H") return s.H;
    qFatal("no state value %s", qPrintable(name));
}

// Records the order in which fields lose and gain the focus, and what the left field showed
// when the next one was entered.
class FocusOrderRecorder : public QObject {
public:
    // One entry per focus event on a watched object, "out <name>" or "in <name>", in the order the
    // events arrive; callers clear it to drop events from earlier steps.
    QStringList events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
            events << QStringLiteral("%1 %2").arg(event->type() == QEvent::FocusOut ? "out" : "in",
                                                  watched->objectName());
        }
        // Returning false lets every event, focus or not, go on to the field, so the recorder
        // observes without changing the panel's own handling.
        return false;
    }
};

} // namespace

class PanelTest : public WindowTest {
    Q_OBJECT

private:
    // Looks the field up by object name anywhere in the main window and returns null if none
    // matches; only key_filter checks for that before use.
    QLineEdit* Field(const QString& name) { return Form().findChild<QLineEdit*>(name); }

    // Gives a field the focus the way Tab does, which selects its text.
    void Enter(QLineEdit* edit)
    {
        // The panel sees the same focus reason as a real Tab. A failed comparison below returns
        // only from this helper, so the calling test keeps running.
        edit->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // Replaces a field's text by typing, as the user would.
    void Type(QLineEdit* edit, const QString& text)
    {
        Enter(edit);
        edit->selectAll();
        // Clearing with a real Backspace rather than setText sends the clearing through the
        // panel's key filter, like the characters typed after it.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        // Holds only if the key filter let every character through, so Type suits only text made
        // of digits, the point and the minus sign, such as "-40" or "20.0".
        QCOMPARE(edit->text(), text);
    }

    // Maps a point given in the widget's own coordinates to main-window coordinates; the widget
    // must lie inside the main window.
    QPoint InWindow(QWidget* widget, QPoint local) { return widget->mapTo(&Form(), local); }

    void MoveOver(QWidget* widget, QPoint local)
    {
        // The move is sent to the window handle and pending events are processed before returning,
        // so the status bar already shows the hover hint when the caller reads it.
        QTest::mouseMove(Form().windowHandle(), InWindow(widget, local));
        QCoreApplication::processEvents();
    }

private slots:
    // Each row enters the field first, so its whole text starts selected. An accepted character
    // replaces it ("7" in Edit_tdb leaves "7"), and Backspace and Delete clear it. A refused key
    // leaves the startup text, "20" for Tdb, and puts the refusal on the status line. Read-only
    // fields take a digit without changing their text and still refuse a letter. Keys that type
    // nothing (arrows, Home, a function key, Alt with a letter of no menu) pass without a message.
    void key_filter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("after");   // the field's text after the key; it starts selected
        QTest::addColumn<bool>("refused");    // "Please input a value." shown
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        QTest::newRow("digit replaces the selection") << "Edit_tdb" << int(Qt::Key_7) << none << "7" << false;
        QTest::newRow("point") << "Edit_tdb" << int(Qt::Key_Period) << none << "." << false;
        QTest::newRow("minus") << "Edit_tdb" << int(Qt::Key_Minus) << none << "-" << false;
        QTest::newRow("keypad digit") << "Edit_rh" << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "5" << false;
        QTest::newRow("backspace") << "Edit_tdb" << int(Qt::Key_Backspace) << none << "" << false;
        QTest::newRow("letter") << "Edit_tdb" << int(Qt::Key_A) << none << "20" << true;
        QTest::newRow("capital letter") << "Edit_pw" << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "1.17" << true;
        QTest::newRow("comma") << "Edit_tdb" << int(Qt::Key_Comma) << none << "20" << true;
        QTest::newRow("space") << "Edit_tdb" << int(Qt::Key_Space) << none << "20" << true;
        QTest::newRow("plus") << "Edit_ah" << int(Qt::Key_Plus) << none << "0.0073" << true;
        QTest::newRow("escape types 27") << "Edit_tdb" << int(Qt::Key_Escape) << none << "20" << true;
        // Among the Ctrl chords only Ctrl+A and Ctrl+H go through unrefused. The first keeps the
        // selection and the second clears it like Backspace, except in the read-only Edit_hfg,
        // where the text stays. Every other Ctrl row is refused, the copy, cut and paste chords
        // included.
        QTest::newRow("Ctrl+A selects, types nothing") << "Edit_tdb" << int(Qt::Key_A) << ctrl << "20" << false;
        QTest::newRow("Ctrl+C types 3") << "Edit_tdb" << int(Qt::Key_C) << ctrl << "20" << true;
        QTest::newRow("Ctrl+V types 22") << "Edit_tdb" << int(Qt::Key_V) << ctrl << "20" << true;
        QTest::newRow("Ctrl+X types 24") << "Edit_tdb" << int(Qt::Key_X) << ctrl << "20" << true;
        QTest::newRow("Ctrl+Z types 26") << "Edit_tdb" << int(Qt::Key_Z) << ctrl << "20" << true;
        QTest::newRow("Ctrl+Shift+Z") << "Edit_tdb" << int(Qt::Key_Z) << (ctrl | Qt::ShiftModifier) << "20" << true;
        QTest::newRow("Ctrl+Enter types 10") << "Edit_tdb" << int(Qt::Key_Return) << ctrl << "20" << true;
        QTest::newRow("Ctrl+Backspace types 127") << "Edit_tdb" << int(Qt::Key_Backspace) << ctrl << "20" << true;
        QTest::newRow("Ctrl+H types backspace") << "Edit_tdb" << int(Qt::Key_H) << ctrl << "" << false;
        QTest::newRow("Ctrl+I types 9") << "Edit_tdb" << int(Qt::Key_I) << ctrl << "20" << true;
        QTest::newRow("Ctrl+[ types 27") << "Edit_tdb" << int(Qt::Key_BracketLeft) << ctrl << "20" << true;
        QTest::newRow("read-only Ctrl+H") << "Edit_hfg" << int(Qt::Key_H) << ctrl << "2452.6" << false;
        QTest::newRow("Alt+letter of no menu goes to no field") << "Edit_tdb" << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::AltModifier) << "20" << false;
        QTest::newRow("arrow passes") << "Edit_tdb" << int(Qt::Key_Left) << none << "20" << false;
        QTest::newRow("Home passes") << "Edit_tdb" << int(Qt::Key_Home) << none << "20" << false;
        QTest::newRow("Delete passes") << "Edit_tdb" << int(Qt::Key_Delete) << none << "" << false;
        QTest::newRow("function key passes") << "Edit_tdb" << int(Qt::Key_F2) << none << "20" << false;
        QTest::newRow("read-only digit") << "Edit_h" << int(Qt::Key_7) << none << "38.545" << false;
        QTest::newRow("read-only letter") << "Edit_h" << int(Qt::Key_Q) << none << "38.545" << true;
        QTest::newRow("read-only Ctrl+C") << "Edit_pws" << int(Qt::Key_C) << ctrl << "2.3388" << true;
        QTest::newRow("read-only Ctrl+X") << "Edit_sv" << int(Qt::Key_X) << ctrl << "0.8402" << true;
    }
    void key_filter()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        QLineEdit* edit = Field(field);
        QVERIFY(edit);
        Enter(edit);
        QVERIFY(edit->hasSelectedText());
        // The three message lines are saved first, so each row can show that the key left the name
        // and range lines alone and changed the status line only when refused.
        const QString hint1 = Form().Messages()->NameLine()->text();
        const QString hint2 = Form().Messages()->RangeLine()->text();
        const QString hint3 = Form().Messages()->StatusLine()->text();
        // A known clipboard text lets the Ctrl+C, Ctrl+X and Ctrl+V rows show that nothing was
        // copied or cut over it and nothing was pasted: the clipboard must still hold "999".
        QApplication::clipboard()->setText(QStringLiteral("999"));

        QTest::keyClick(edit, Qt::Key(key), modifiers);

        QCOMPARE(edit->text(), after);
        QCOMPARE(Form().Messages()->StatusLine()->text(), refused ? QStringLiteral("Please input a value.") : hint3);
        QCOMPARE(Form().Messages()->NameLine()->text(), hint1);
        QCOMPARE(Form().Messages()->RangeLine()->text(), hint2);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("999"));
        QCOMPARE(QApplication::focusWidget(), edit);
        // A key alone must not raise any error text.
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void refusal_stays_until_the_next_write()
    {
        // X is refused in the RH field and the 5 that follows is accepted, yet the refusal stays.
        // Only Return, which moves on to Twb, replaces it with the third line of the Twb hint.
        Enter(Form().Panel()->Field(PanelField::RH));
        QTest::keyClick(Form().Panel()->Field(PanelField::RH), Qt::Key_X);
        QTest::keyClick(Form().Panel()->Field(PanelField::RH), Qt::Key_5);
        QCOMPARE(Form().Messages()->StatusLine()->text(), QStringLiteral("Please input a value."));
        QTest::keyClick(Form().Panel()->Field(PanelField::RH), Qt::Key_Return);
        QCOMPARE(Form().Messages()->StatusLine()->text(), QStringLiteral("Base on current Tdb.")); // the twb hint
    }

    void pasted_text_is_not_filtered()
    {
        Enter(Form().Panel()->Field(PanelField::Tdb));
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        // paste() inserts the text without any key event, so the key filter never sees the
        // letters.
        Form().Panel()->Field(PanelField::Tdb)->paste(); // what the field's context menu does
        QCOMPARE(Form().Panel()->Field(PanelField::Tdb)->text(), QStringLiteral("abc"));
        // Leaving for the AH check box takes the entry, which cannot convert: one error text is
        // recorded, the field keeps "abc" and the state stays at startup.
        QTest::mouseClick(Form().FamilyChecks()->AH(), Qt::LeftButton);
        QCOMPARE(w_->errors.texts, QStringList{"'abc' is not a valid floating point value."});
        QCOMPARE(Form().Panel()->Field(PanelField::Tdb)->text(), QStringLiteral("abc"));
        QCOMPARE(Form().State(), StartupState());
    }

    // Enter walks its own sequence, which differs from Tab order. Edit_sv goes straight to
    // Edit_dos, Edit_pw goes to Edit_hfg, and Edit_hfg wraps back to Edit_tdb. Read-only fields
    // take part like the others. The modifiers column also picks which key is sent.
    void enter_walks_the_field_sequence_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("tdb to rh") << "Edit_tdb" << "Edit_rh" << Qt::KeyboardModifiers();
        QTest::newRow("rh to twb") << "Edit_rh" << "Edit_twb" << Qt::KeyboardModifiers();
        QTest::newRow("twb to tdp") << "Edit_twb" << "Edit_tdp" << Qt::KeyboardModifiers();
        QTest::newRow("tdp to ah") << "Edit_tdp" << "Edit_ah" << Qt::KeyboardModifiers();
        QTest::newRow("ah to h") << "Edit_ah" << "Edit_h" << Qt::KeyboardModifiers();
        QTest::newRow("read-only h to sv") << "Edit_h" << "Edit_sv" << Qt::KeyboardModifiers();
        QTest::newRow("sv skips hfg to dos") << "Edit_sv" << "Edit_dos" << Qt::KeyboardModifiers();
        QTest::newRow("dos to pws") << "Edit_dos" << "Edit_pws" << Qt::KeyboardModifiers();
        QTest::newRow("pws to pw") << "Edit_pws" << "Edit_pw" << Qt::KeyboardModifiers();
        QTest::newRow("pw to hfg") << "Edit_pw" << "Edit_hfg" << Qt::KeyboardModifiers();
        QTest::newRow("hfg back to tdb") << "Edit_hfg" << "Edit_tdb" << Qt::KeyboardModifiers();
        QTest::newRow("keypad enter") << "Edit_twb" << "Edit_tdp" << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("shift+enter is enter") << "Edit_sv" << "Edit_dos" << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+M types enter") << "Edit_pw" << "Edit_hfg" << Qt::KeyboardModifiers(Qt::ControlModifier);
    }
    void enter_walks_the_field_sequence()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QLineEdit* edit = Field(from);
        Enter(edit);
        const QString text = edit->text();
        // Keypad rows send Key_Enter, Ctrl rows send M so that Ctrl+M acts as Enter, and every
        // other row sends Key_Return; the Shift row therefore sends Shift+Return.
        const Qt::Key key = modifiers & Qt::KeypadModifier ? Qt::Key_Enter
                            : modifiers & Qt::ControlModifier ? Qt::Key_M
                                                              : Qt::Key_Return;
        QTest::keyClick(edit, key, modifiers);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // Nothing was typed into the field, so leaving it takes no entry: its text, the state and
        // the error list stay as they were.
        QCOMPARE(edit->text(), text);
        QCOMPARE(Form().State(), StartupState());
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // The ranges of Twb, Tdp, AH and Pw follow the startup state, which has Tdb 20. Twb and Tdp
    // top out at 20.00 C, and Pw at 2.3388 kPa, the startup Pws shown in Edit_pws. H, SV, Hfg and
    // Pws show a fixed second line instead of a range.
    void enter_hints_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<QString>("line3");
        const QString tdbBased = QStringLiteral("Base on current Tdb.");
        QTest::newRow("Tdb") << "Edit_tdb" << "Dry bulb temperature" << "Range:-40 C - 70 C" << "";
        QTest::newRow("RH") << "Edit_rh" << "Relative Humidity" << "Range:0 % - 100 %" << "";
        QTest::newRow("Twb") << "Edit_twb" << "Wet bulb temperature" << "Range: 5.95 C - 20.00 C" << tdbBased;
        QTest::newRow("Tdp") << "Edit_tdp" << "Dew Point Temperature" << "Range: -30.77 C - 20.00 C" << tdbBased;
        QTest::newRow("AH") << "Edit_ah" << "Absolute Humidity (Humidity Ratio)" << "Range: 0 kg/kg - 0.0147 kg/kg" << tdbBased;
        QTest::newRow("H") << "Edit_h" << "Enthalpy" << "No input yet." << "";
        QTest::newRow("SV") << "Edit_sv" << "Specific volume" << "No input yet." << "";
        QTest::newRow("Hfg") << "Edit_hfg" << "Heat of vaporization" << "No input allowed." << "";
        QTest::newRow("DOS") << "Edit_dos" << "Degree of Saturation" << "Range: 0 % - 100 %" << "";
        QTest::newRow("Pws") << "Edit_pws" << "Saturation Vapor Pressure" << "No input allowed." << "";
        QTest::newRow("Pw") << "Edit_pw" << "Pressure of water vapor" << "Range: 0 kPa - 2.3388 kPa" << tdbBased;
    }
    void enter_hints()
    {
        QFETCH(QString, field);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(QString, line3);
        // Seeding the status line shows that entering a field whose hint has no third line empties
        // it instead of keeping old text.
        Form().Messages()->StatusLine()->setText(QStringLiteral("left over"));
        // A mouse click at (10, 8) inside the field gives it the focus the way a user would, not
        // through the Enter helper.
        QTest::mouseClick(Field(field), Qt::LeftButton, {}, QPoint(10, 8));
        QCOMPARE(QApplication::focusWidget(), Field(field));
        QCOMPARE(Form().Messages()->NameLine()->text(), line1);
        QCOMPARE(Form().Messages()->RangeLine()->text(), line2);
        QCOMPARE(Form().Messages()->StatusLine()->text(), line3);
        QCOMPARE(Form().State(), StartupState());
    }

    void hints_follow_the_state()
    {
        // Tdb 30 is taken when Tab leaves the field. The AH range then ends at 0.02-something
        // kg/kg and the Tdp range at 30.00 C, against 0.0147 kg/kg and 20.00 C at the startup Tdb
        // of 20.
        Type(Form().Panel()->Field(PanelField::Tdb), QStringLiteral("30"));
        QTest::keyClick(Form().Panel()->Field(PanelField::Tdb), Qt::Key_Tab);
        Enter(Form().Panel()->Field(PanelField::AH));
        QVERIFY(Form().Messages()->RangeLine()->text().startsWith(QStringLiteral("Range: 0 kg/kg - 0.02")));
        Enter(Form().Panel()->Field(PanelField::Tdp));
        QVERIFY(Form().Messages()->RangeLine()->text().endsWith(QStringLiteral(" - 30.00 C")));
    }

    void focus_leaves_before_it_enters()
    {
        FocusOrderRecorder recorder;
        Form().Panel()->Field(PanelField::Tdb)->installEventFilter(&recorder);
        Form().Panel()->Field(PanelField::RH)->installEventFilter(&recorder);
        // 80 lies above the Tdb range of -40 to 70, so the entry is refused.
        Type(Form().Panel()->Field(PanelField::Tdb), QStringLiteral("80"));
        // Clearing drops the focus events caused by Type, so only the Return's events are
        // compared. The old field's focus-out must come before the new field's focus-in.
        recorder.events.clear();
        QTest::keyClick(Form().Panel()->Field(PanelField::Tdb), Qt::Key_Return);
        QCOMPARE(recorder.events, (QStringList{"out Edit_tdb", "in Edit_rh"}));
        // The entry was refused and the field restored; the next field's hint shows with the
        // refusal still on the message line.
        QCOMPARE(Form().Panel()->Field(PanelField::Tdb)->text(), QStringLiteral("20"));
        QCOMPARE(Form().Messages()->NameLine()->text(), QStringLiteral("Relative Humidity"));
        QCOMPARE(Form().Messages()->StatusLine()->text(), QStringLiteral("Tdb is too high. Please reinput!!"));
        QCOMPARE(Form().State(), StartupState());
    }

    // In the RH row the refusal sits where the Twb hint would otherwise write "Base on current
    // Tdb.", and in the Tdp row the field is left by clicking Edit_pw.
    void refusal_stays_under_the_next_hints_until_the_next_entry_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("leave"); // "tab", "enter", or the field clicked
        QTest::addColumn<QString>("reached");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Tdb 99 by enter") << "Edit_tdb" << "99" << "enter" << "Edit_rh" << "Tdb is too high. Please reinput!!";
        QTest::newRow("Tdb 99 by tab") << "Edit_tdb" << "99" << "tab" << "Edit_rh" << "Tdb is too high. Please reinput!!";
        QTest::newRow("RH 150 by enter, over a based-on-Tdb hint") << "Edit_rh" << "150" << "enter" << "Edit_twb" << "RH is too high. Please reinput!!";
        QTest::newRow("Tdp 25 by a click") << "Edit_tdp" << "25" << "Edit_pw" << "Edit_pw" << "Tdp is too high. Please reinput!!";
    }
    void refusal_stays_under_the_next_hints_until_the_next_entry()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, leave);
        QFETCH(QString, reached);
        QFETCH(QString, refusal);
        MessageLines& lines = *Form().Messages();
        Type(Field(field), text);
        if (leave == QStringLiteral("tab")) {
            QTest::keyClick(Field(field), Qt::Key_Tab);
        } else if (leave == QStringLiteral("enter")) {
            QTest::keyClick(Field(field), Qt::Key_Return);
        } else {
            QTest::mouseClick(Field(leave), Qt::LeftButton, {}, QPoint(10, 8));
        }
        DEWVANE_TRY_COMPARE(QApplication::focusWidget(), Field(reached));
        // The refused entry leaves the state unchanged; it is saved so that the Returns below can
        // be shown to change nothing.
        const AirState refused = Form().State();
        // The expected name and range lines come from HintOf for the reached field and the current
        // state, so the rows need not carry range texts.
        const PropertyHint hint = HintOf(*Form().Panel()->FieldOf(Field(reached)), refused, Calculation::Fitted);
        QCOMPARE(lines.NameLine()->text(), QString::fromStdString(hint.name));
        QCOMPARE(lines.RangeLine()->text(), QString::fromStdString(hint.range));
        QCOMPARE(lines.StatusLine()->text(), refusal);

        // Walking on through fields without typing is no entry.
        for (int i = 0; i < 3; ++i) {
            // Each Return moves to the next field in the Enter sequence, and the refusal survives
            // every new hint, even those that would write a third line.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(lines.StatusLine()->text(), refusal);
        }
        QCOMPARE(Form().State(), refused);

        // The next entry ends it: the hint after it writes its own third line.
        Type(Form().Panel()->Field(PanelField::Tdb), QStringLiteral("25"));
        // Tdb 25 is within range, so this entry is taken. The RH hint, which has no third line,
        // empties the status line, and the Twb hint after the next Return writes its own line
        // again.
        QTest::keyClick(Form().Panel()->Field(PanelField::Tdb), Qt::Key_Return);
        DEWVANE_TRY_COMPARE(QApplication::focusWidget(), Form().Panel()->Field(PanelField::RH));
        QCOMPARE(lines.NameLine()->text(), QStringLiteral("Relative Humidity"));
        QCOMPARE(lines.StatusLine()->text(), QString());
        QTest::keyClick(Form().Panel()->Field(PanelField::RH), Qt::Key_Return);
        QCOMPARE(lines.StatusLine()->text(), QStringLiteral("Base on current Tdb."));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void message_of_an_entry_stays_when_leaving_the_panel()
    {
        // Leaving the panel altogether, here for the AH check box, still takes the entry. 80 is
        // refused, Tdb is restored to "20", and the refusal stays while the check box has the
        // focus.
        Type(Form().Panel()->Field(PanelField::Tdb), QStringLiteral("80"));
        QTest::mouseClick(Form().FamilyChecks()->AH(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Form().FamilyChecks()->AH());
        QCOMPARE(Form().Messages()->StatusLine()->text(), QStringLiteral("Tdb is too high. Please reinput!!"));
        QCOMPARE(Form().Panel()->Field(PanelField::Tdb)->text(), QStringLiteral("20"));
    }

    void window_losing_the_focus_takes_no_entry()
    {
        // Tdb 25 is typed but not yet taken; the status line is then seeded, so any message
        // written by the switch of windows would show.
        Type(Form().Panel()->Field(PanelField::Tdb), QStringLiteral("25"));
        const QString line1 = Form().Messages()->NameLine()->text();
        Form().Messages()->StatusLine()->setText(QStringLiteral("note"));
        // A second top-level window takes the activation. The main window loses it without the
        // focus moving to another field inside the main window.
        QWidget other;
        other.setObjectName(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other, kPatienceMs));
        other.close();
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form(), kPatienceMs));
        DEWVANE_TRY_COMPARE(QApplication::focusWidget(), Form().Panel()->Field(PanelField::Tdb));
        QCOMPARE(Form().Panel()->Field(PanelField::Tdb)->text(), QStringLiteral("25"));
        QCOMPARE(Form().State(), StartupState());
        QCOMPARE(Form().Messages()->NameLine()->text(), line1);
        QCOMPARE(Form().Messages()->StatusLine()->text(), QStringLiteral("note"));
        // Leaving the field for real takes the entry.
        QTest::keyClick(Form().Panel()->Field(PanelField::Tdb), Qt::Key_Tab);
        QCOMPARE(Form().State().Tdb, 25.0f);
    }

    // The window is inactive when the user clicks into another field: the field gets the focus
    // as the window becomes active, and that is a change of field like any other.
    void clicking_a_field_of_the_inactive_window_leaves_the_active_field()
    {
        Type(Form().Panel()->Field(PanelField::Tdb), QStringLiteral("25"));
        QWidget other;
        other.setObjectName(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other, kPatienceMs));
        // The click reaches the RH field while the other window is still active.
        QTest::mouseClick(Form().Panel()->Field(PanelField::RH), Qt::LeftButton, {}, QPoint(10, 8));
        QCOMPARE(Form().State().Tdb, 20.0f); // the window is not active yet
        other.close();
        Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Form(), kPatienceMs));
        DEWVANE_TRY_COMPARE(QApplication::focusWidget(), Form().Panel()->Field(PanelField::RH));
        // Once the main window is active again, the focus moves from Tdb to RH, and that change of
        // field takes the pending 25.
        QCOMPARE(Form().State().Tdb, 25.0f);
        QCOMPARE(Form().Messages()->NameLine()->text(), QStringLiteral("Relative Humidity"));
    }

    // Each row types into one field, leaves for the AH check box and reads one stored property.
    // The bounds show which ends are inclusive. Tdb 70 and -40 are taken and 70.01 and -40.01
    // refused, while AH at 0.0147 and Pw at 2.3388, the tops of their hint ranges, are refused. A
    // refused entry restores the field to the startup value at its shown precision, as Twb "13.79"
    // for 13.78683.
    void entries_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");   // Message3 once the focus is outside the panel
        QTest::addColumn<QString>("shown");     // the field's text afterwards
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("value");
        QTest::newRow("Tdb 70 accepted") << "Edit_tdb" << "70" << "" << "70" << "Tdb" << 70.0;
        QTest::newRow("Tdb -40 accepted") << "Edit_tdb" << "-40" << "" << "-40" << "Tdb" << -40.0;
        QTest::newRow("Tdb 70.01 too high") << "Edit_tdb" << "70.01" << "Tdb is too high. Please reinput!!" << "20" << "Tdb" << 20.0;
        QTest::newRow("Tdb -40.01 too low") << "Edit_tdb" << "-40.01" << "Tdb is too low. Please reinput!!" << "20" << "Tdb" << 20.0;
        QTest::newRow("Tdb 25") << "Edit_tdb" << "25" << "" << "25" << "H" << 50.30973;
        QTest::newRow("Tdb 25 dew point") << "Edit_tdb" << "25" << "" << "25" << "Tdp" << 13.70364;
        // RH 0 is shown as typed but stored as 0.001.
        QTest::newRow("RH 0 stored as 0.001") << "Edit_rh" << "0" << "" << "0" << "RH" << 0.001;
        QTest::newRow("RH 0 dew point") << "Edit_rh" << "0" << "" << "0" << "Tdp" << -12.4382;
        QTest::newRow("RH 100 saturated") << "Edit_rh" << "100" << "" << "100" << "Twb" << 20.0;
        QTest::newRow("Twb 15") << "Edit_twb" << "15" << "" << "15" << "RH" << 58.18841;
        QTest::newRow("Twb 5.9 too low") << "Edit_twb" << "5.9" << "Twb is too low. Please reinput!!" << "13.79" << "Twb" << 13.78683;
        QTest::newRow("Tdp 10") << "Edit_tdp" << "10" << "" << "10" << "Pw" << 1.227993;
        QTest::newRow("Tdp 20.01 too high") << "Edit_tdp" << "20.01" << "Tdp is too high. Please reinput!!" << "9.15" << "Tdp" << 9.146773;
        QTest::newRow("AH 0.01") << "Edit_ah" << "0.01" << "" << "0.01" << "RH" << 68.55203;
        QTest::newRow("AH 0.0147 too high") << "Edit_ah" << "0.0147" << "AH is too high. Please reinput!!" << "0.0073" << "AH" << 0.007262132;
        QTest::newRow("DOS 50") << "Edit_dos" << "50" << "" << "50" << "AH" << 0.007347925;
        // DOS is shown in percent but held as a fraction: the restored field reads "49.42" for a
        // stored 0.4941621.
        QTest::newRow("DOS 100.01 too high") << "Edit_dos" << "100.01" << "dos is too high. Please reinput!!" << "49.42" << "DOS" << 0.4941621;
        QTest::newRow("Pw 1.5") << "Edit_pw" << "1.5" << "" << "1.5" << "RH" << 64.13548;
        QTest::newRow("Pw 2.3388 too high") << "Edit_pw" << "2.3388" << "Pw is too high. Please reinput!!" << "1.17" << "Pw" << 1.1694;
        QTest::newRow("Pw -0.1 too low") << "Edit_pw" << "-0.1" << "Pw is too low. Please reinput!!" << "1.17" << "Pw" << 1.1694;
    }
    void entries()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, property);
        QFETCH(double, value);
        Type(Field(field), text);
        QTest::mouseClick(Form().FamilyChecks()->AH(), Qt::LeftButton);
        QCOMPARE(Form().Messages()->StatusLine()->text(), message);
        QCOMPARE(Field(field)->text(), shown);
        // StateValue returns float and the column is double; both sides pass through Sig7 before
        // they are compared.
        QCOMPARE(Sig7(StateValue(Form().State(), property)), Sig7(value));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // "20" at 20 degrees is no change: nothing is recomputed and the message line keeps its
    // text. "20.0" differs from the field's own text, so it recomputes, to the same state.
    void unchanged_text_recomputes_nothing()
    {
        Enter(Form().Panel()->Field(PanelField::Tdb));
        Form().Messages()->StatusLine()->setText(QStringLiteral("note"));
        QTest::mouseClick(Form().FamilyChecks()->AH(), Qt::LeftButton);
        QCOMPARE(Form().Messages()->StatusLine()->text(), QStringLiteral("note"));
        QCOMPARE(Form().State(), StartupState());

        Type(Form().Panel()->Field(PanelField::Tdb), QStringLiteral("20.0"));
        Form().Messages()->StatusLine()->setText(QStringLiteral("note"));
        QTest::mouseClick(Form().FamilyChecks()->AH(), Qt::LeftButton);
        // Taking "20.0" recomputes, which empties the status line. The field is rewritten from the
        // state, so it reads "20" again.
        QCOMPARE(Form().Messages()->StatusLine()->text(), QString());
        QCOMPARE(Form().Panel()->Field(PanelField::Tdb)->text(), QStringLiteral("20"));
        QCOMPARE(Form().State(), StartupState());
    }

    // Each text gets past the key filter, being made only of digits, points and minus signs, and
    // then fails when the entry is converted. Unlike a range refusal, the field is not restored.
    void entry_text_that_does_not_convert_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << "Edit_tdb" << "" << "'' is not a valid floating point value.";
        QTest::newRow("lone minus") << "Edit_rh" << "-" << "'-' is not a valid floating point value.";
        QTest::newRow("two points") << "Edit_tdp" << "1.2.3" << "'1.2.3' is not a valid floating point value.";
        QTest::newRow("two minus signs") << "Edit_ah" << "--5" << "'--5' is not a valid floating point value.";
        QTest::newRow("sign after a digit") << "Edit_pw" << "5-" << "'5-' is not a valid floating point value.";
        // Forty-five nines come to about 1e45, beyond the largest float of about 3.4e38, so this
        // row reports overflow instead of a bad value.
        QTest::newRow("beyond single precision") << "Edit_dos" << QString(45, QLatin1Char('9')) << "Floating point overflow.";
    }
    void entry_text_that_does_not_convert()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QLineEdit* edit = Field(field);
        Enter(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        // Seeded after typing, so the check below shows that a failed conversion writes nothing to
        // the status line.
        Form().Messages()->StatusLine()->setText(QStringLiteral("note"));
        QTest::mouseClick(Form().FamilyChecks()->AH(), Qt::LeftButton);
        QCOMPARE(w_->errors.texts, QStringList{error});
        QCOMPARE(edit->text(), text);                                   // no refresh
        QCOMPARE(Form().Messages()->StatusLine()->text(), QStringLiteral("note"));      // untouched
        QCOMPARE(Form().State(), StartupState());
    }

    // Status panel 1 shows the hint of the widget under the mouse. A control without its own hint
    // shows its group's, as the AH check box shows the family-curves hint. Moving over the message
    // group, its range line and the status bar leaves panel 1 as it was, so the centring hint
    // stays across those three moves.
    void hover_hints()
    {
        MainWindow& f = Form();
        const QString crosshairHint = QStringLiteral("Move the pivot point, change pixel no. per step and zoom in or out.");
        // Over the chart, panel 1 shows a reading that begins with the startup Tdb of 20.00.
        MoveOver(f.Chart(), QPoint(275, 200));
        QVERIFY(f.Status()->PanelText(1).startsWith(QStringLiteral("Current:Tdb:20.00,")));
        MoveOver(f.Crosshair(), QPoint(100, 90));
        QCOMPARE(f.Status()->PanelText(1), crosshairHint);
        // (580, 300) lands in the gap between the chart frame, 577 wide, and the groups that start
        // at x 584.
        MoveOver(f.ClientArea(), QPoint(580, 300)); // the bare window between chart and groups
        QCOMPARE(f.Status()->PanelText(1), QString());
        MoveOver(f.FamilyChecks(), QPoint(85, 110));
        QCOMPARE(f.Status()->PanelText(1), QStringLiteral("Plot family curves of selected Properties."));
        MoveOver(f.FamilyChecks()->AH(), QPoint(20, 8)); // a control inside the group
        QCOMPARE(f.Status()->PanelText(1), QStringLiteral("Plot family curves of selected Properties."));
        MoveOver(f.Panel(), QPoint(15, 100));
        QCOMPARE(f.Status()->PanelText(1), QStringLiteral("Enter Tdb and one of the active parameters to derive others."));
        // The SV field and Label7 lie inside the panel and have no hint of their own, so the
        // panel's hint stays.
        MoveOver(f.Panel()->Field(PanelField::SV), QPoint(10, 8));
        MoveOver(f.findChild<QLabel*>(QStringLiteral("Label7")), QPoint(5, 5));
        QCOMPARE(f.Status()->PanelText(1), QStringLiteral("Enter Tdb and one of the active parameters to derive others."));
        MoveOver(f.CentringGroup(), QPoint(4, 45));
        QCOMPARE(f.Status()->PanelText(1), QStringLiteral("Centralize the pivot point whenever the absolute change of tdb is greater than 1 degree."));
        MoveOver(f.Messages(), QPoint(4, 40)); // the message group has no hint
        MoveOver(f.Messages()->RangeLine(), QPoint(50, 5));
        MoveOver(f.Status(), QPoint(400, 10));
        QCOMPARE(f.Status()->PanelText(1), QStringLiteral("Centralize the pivot point whenever the absolute change of tdb is greater than 1 degree."));
        MoveOver(f.Crosshair(), QPoint(100, 90));
        // Over a crosshair button the group's hint shows again, the same text as over the group
        // itself.
        MoveOver(f.Crosshair()->UpButton(), QPoint(5, 5));
        QCOMPARE(f.Status()->PanelText(1), crosshairHint);
        // Hovering writes nothing to panel 0 and changes no state.
        QVERIFY(f.Status()->PanelText(0).isEmpty());
        QCOMPARE(f.State(), StartupState());
    }
};

// The Q_OBJECT test class is declared in this .cpp, so the moc output included below registers its
// slots as test functions.
QTEST_MAIN(PanelTest)
#include "tst_panel.moc"
