// The chart's read-out and pick, the crosshair steps, the step bar, the zoom buttons and the
// line-family check boxes, driven through the window as a user drives them.
#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "chart_view.h"
#include "status_bar.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

// Each slot drives the main window's chart, crosshair box and check boxes with simulated mouse and
// key input, then checks the status panels, the entry fields, the air state and the chart window.
// Most slots start from the start-up state, with Tdb at 20 and WinLeft at 50.
class InteractionTest : public WindowTest {
    Q_OBJECT

public:
    InteractionTest() : WindowTest({.noErrors = true}) {}

private:
    // Panel 0 holds the summary a pick or step writes ("Graphic: ..."). Panel 1 holds the live
    // read-out under the pointer ("Current: ...").
    QString Panel(int i) { return Form().Status()->PanelText(i); }

    // Chart coordinates are mapped into the form's coordinates because the mouse helpers below
    // send events to the form's window handle, not to the chart widget.
    QPoint OnChart(int x, int y) { return Form().Chart()->mapTo(&Form(), QPoint(x, y)); }

    // A press and release on the chart through the window system, as a real click arrives.
    void ClickChart(int x, int y, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = {})
    {
        // Sending to the window handle rather than the widget makes Qt route the press and release
        // through its normal window-system path, so hit-testing and grabs happen as for a real
        // click.
        QTest::mouseClick(Form().windowHandle(), button, modifiers, OnChart(x, y));
    }
    void MoveOnChart(int x, int y) { QTest::mouseMove(Form().windowHandle(), OnChart(x, y)); }

    // Replaces a field's whole text as a user tabbing in would.
    void Type(QLineEdit* edit, const QString& text)
    {
        // With a tab focus reason QLineEdit selects all its text, so the single Backspace on the
        // next line clears the old entry before the new text is typed.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // Collects the texts in tab order so two snapshots can be compared as plain lists.
    QStringList FieldTexts()
    {
        QStringList texts;
        for (QLineEdit* edit : Form().Panel()->FieldsInTabOrder()) texts << edit->text();
        return texts;
    }

    // The state's pixel row under the current chart window, found by mapping Tdb and AH through
    // ChartToPixel.
    int StatePixelY() { return ChartToPixel(Form().Window(), Form().State().Tdb, Form().State().AH).y; }

private slots:
    // The x column is consistent with the plot spanning 550 px from Tdb 10 to 30, so 275 px is 20.
    // Each row lists fragments the read-out must contain.
    void readout_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("left edge") << 0 << 300 << QStringList{"Current:Tdb:10.00,"};
        QTest::newRow("middle") << 275 << 300 << QStringList{"Current:Tdb:20.00,"};
        QTest::newRow("right edge") << 550 << 300 << QStringList{"Current:Tdb:30.00,"};
        // Ten pixels right of the plot still reads 30: the read-out clamps to the plot's edge
        // instead of extrapolating.
        QTest::newRow("right of the plot") << 560 << 300 << QStringList{"Current:Tdb:30.00,"};
        // Row 480 is the zero line; row 496, lower down the image, is clamped to the same zero
        // humidity.
        QTest::newRow("zero line") << 100 << 480 << QStringList{",RH:0.00,", ",Pw:0.00"};
        QTest::newRow("image bottom") << 400 << 496 << QStringList{",RH:0.00,", ",Pw:0.00"};
        // Above the saturation curve the read-out shows the saturated point, so RH is 100 and Twb
        // and Tdp equal Tdb.
        QTest::newRow("above saturation") << 275 << 5 << QStringList{"Tdb:20.00,RH:100.00,Twb:20.00,Tdp:20.00,"};
    }
    void readout()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QStringList, parts);
        // Taken before the move so the check below can prove hovering leaves every field
        // untouched.
        const QStringList fields = FieldTexts();
        MoveOnChart(x, y);
        const QString text = Panel(1);
        QVERIFY(text.startsWith(QStringLiteral("Current:Tdb:")));
        for (const QString& part : parts) QVERIFY2(text.contains(part), qPrintable(text));
        // The read-out has a DOS part but never shows Pws.
        QVERIFY(text.contains(QStringLiteral(",DOS:")) && !text.contains(QStringLiteral("Pws")));
        // Moving changes nothing else.
        QCOMPARE(FieldTexts(), fields);
        QCOMPARE(Form().State(), StartupState());
        QVERIFY(Panel(0).isEmpty());
        QVERIFY(Form().Messages()->StatusLine()->text().isEmpty());
    }

    // A held button must not freeze the read-out; only the press itself may pick.
    void readout_continues_while_a_button_is_held()
    {
        // This press picks the zero-line point at Tdb 20, and the state it leaves is the one
        // expected after release.
        QTest::mousePress(Form().windowHandle(), Qt::LeftButton, {}, OnChart(275, 480));
        const AirState picked = Form().State();
        QTest::mouseMove(Form().windowHandle(), OnChart(0, 300));
        QVERIFY(Panel(1).startsWith(QStringLiteral("Current:Tdb:10.00,")));
        // Held and dragged left of the image: the read-out stays at the window's left edge.
        QTest::mouseMove(Form().windowHandle(), OnChart(-30, 300));
        QVERIFY(Panel(1).startsWith(QStringLiteral("Current:Tdb:10.00,")));
        // Releasing outside the chart must not pick a second time.
        QTest::mouseRelease(Form().windowHandle(), Qt::LeftButton, {}, OnChart(-30, 300));
        QCOMPARE(Form().State(), picked); // only the press picked
    }

    // A pick on the zero line stores floor values, RH 0.001 and Pw 0.0001, rather than zero, while
    // the fields and summary show 0. Patm stays as it was at start-up.
    void pick_on_the_zero_line()
    {
        ClickChart(275, 480);
        QCOMPARE(Panel(0), QStringLiteral("Graphic: Tdb:20.00 ,RH:0.00"));
        QCOMPARE(Form().State().RH, 0.001f);
        QCOMPARE(Form().State().Pw, 0.0001f);
        QCOMPARE(Form().State().Tdb, 20.0f);
        QCOMPARE(Form().State().Patm, StartupState().Patm);
        QCOMPARE(Form().Panel()->Field(PanelField::RH)->text(), QStringLiteral("0"));
        QCOMPARE(Form().Panel()->Field(PanelField::Pw)->text(), QStringLiteral("0"));
    }

    // Clicking above the curve clamps to saturation, so Pw equals Pws and both Tdp and Twb equal
    // Tdb.
    void pick_above_saturation_takes_the_saturated_state()
    {
        ClickChart(275, 5);
        const AirState& s = Form().State();
        QCOMPARE(Panel(0), QStringLiteral("Graphic: Tdb:20.00 ,RH:100.00"));
        QCOMPARE(s.RH, 100.0f);
        QCOMPARE(s.Pw, s.Pws);
        QCOMPARE(s.Tdp, s.Tdb);
        QCOMPARE(s.Twb, s.Tdb);
        QCOMPARE(Sig7(s.AH), Sig7(0.01469585));
        QCOMPARE(Form().Panel()->Field(PanelField::RH)->text(), QStringLiteral("100"));
    }

    // Five rows pair other buttons with no modifier, or the left button with Shift, Ctrl or Alt.
    void every_button_and_modifier_picks_alike_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("right button") << Qt::RightButton << Qt::KeyboardModifiers();
        QTest::newRow("middle button") << Qt::MiddleButton << Qt::KeyboardModifiers();
        QTest::newRow("shift") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("ctrl") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("alt") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::AltModifier);
    }
    void every_button_and_modifier_picks_alike()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // A second, independent window picked with a plain left click at the same chart point
        // serves as the reference.
        Windows reference;
        reference.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(reference.form.get(), kPatienceMs));
        QTest::mouseClick(reference.form->windowHandle(), Qt::LeftButton, {},
                          reference.form->Chart()->mapTo(reference.form.get(), QPoint(300, 250)));
        ClickChart(300, 250, button, modifiers);
        QCOMPARE(Form().State(), reference.form->State());
        QCOMPARE(Panel(0), reference.form->Status()->PanelText(0));
        // The field texts of both windows are joined and compared as one string so a mismatch
        // prints whole.
        QCOMPARE(FieldTexts().join(' '), [&] {
            QStringList t;
            for (QLineEdit* e : reference.form->Panel()->FieldsInTabOrder()) t << e->text();
            return t.join(' ');
        }());
        // Guards against both windows simply staying at start-up, which would make the comparisons
        // above pass trivially.
        QVERIFY(Form().State() != StartupState());
    }

    // Typed but uncommitted text loses to a pick. Focus stays in the field, and the status line's
    // own note survives the pick.
    void pick_leaves_the_focus_and_replaces_typed_text()
    {
        Type(Form().Panel()->Field(PanelField::Tdb), QStringLiteral("25"));
        Form().Messages()->StatusLine()->setText(QStringLiteral("note"));
        ClickChart(275, 480);
        QCOMPARE(QApplication::focusWidget(), Form().Panel()->Field(PanelField::Tdb));
        QCOMPARE(Form().Panel()->Field(PanelField::Tdb)->text(), QStringLiteral("20")); // the picked state, not 25
        QCOMPARE(Form().State().Tdb, 20.0f);
        QCOMPARE(Form().Messages()->StatusLine()->text(), QStringLiteral("note"));
    }

    // With Centralize on by default, picking at x 560 (clamped to Tdb 30) shifts the window by the
    // same 10 the state moved: WinLeft 50 to 60, with WinRight ending at 80.
    void pick_moves_the_window_with_centralize()
    {
        ClickChart(560, 300);
        QCOMPARE(Form().State().Tdb, 30.0f);
        QCOMPARE(Form().Window().WinLeft, 60);
        QCOMPARE(Form().Window().WinRight, 80);
    }

    // Clicking the check box turns Centralize off, so the same pick leaves WinLeft at 50.
    void pick_keeps_the_window_without_centralize()
    {
        QTest::mouseClick(Form().CentreCheck(), Qt::LeftButton);
        QVERIFY(!Form().CentreCheck()->isChecked());
        ClickChart(560, 300);
        QCOMPARE(Form().State().Tdb, 30.0f);
        // WinLeft 60 after the reset below shows the reset button centres on the current state,
        // Tdb 30, not on start-up.
        QCOMPARE(Form().Window().WinLeft, 50);
        // The centre button centres the window whatever "Centralize" says.
        QTest::mouseClick(Form().Crosshair()->ResetButton(), Qt::LeftButton);
        QCOMPARE(Form().Window().WinLeft, 60);
    }

    // Each row names a crosshair button by object name, the summary it must produce, and one state
    // property with its expected value after one step. Vertical steps keep Tdb; horizontal steps
    // keep Pw, so RH changes instead.
    void arrow_steps_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("value");
        QTest::newRow("up") << "Btn_up" << "Graphic: Tdb:20.00 ,RH:51.10" << "AH" << 0.007424437;
        QTest::newRow("up vapour pressure") << "Btn_up" << "Graphic: Tdb:20.00 ,RH:51.10" << "Pw" << 1.195227;
        QTest::newRow("up dew point") << "Btn_up" << "Graphic: Tdb:20.00 ,RH:51.10" << "Tdp" << 9.467202;
        QTest::newRow("up wet bulb") << "Btn_up" << "Graphic: Tdb:20.00 ,RH:51.10" << "Twb" << 13.93976;
        QTest::newRow("down") << "Btn_down" << "Graphic: Tdb:20.00 ,RH:49.56" << "RH" << 49.56171;
        QTest::newRow("right") << "Btn_right" << "Graphic: Tdb:20.07 ,RH:49.78" << "Tdb" << 20.07273;
        QTest::newRow("right keeps vapour") << "Btn_right" << "Graphic: Tdb:20.07 ,RH:49.78" << "Pw" << 1.1694;
        QTest::newRow("right humidity") << "Btn_right" << "Graphic: Tdb:20.07 ,RH:49.78" << "RH" << 49.77535;
        QTest::newRow("left") << "Btn_left" << "Graphic: Tdb:19.93 ,RH:50.23" << "Tdb" << 19.92727;
        QTest::newRow("left humidity") << "Btn_left" << "Graphic: Tdb:19.93 ,RH:50.23" << "RH" << 50.22581;
    }
    void arrow_steps()
    {
        QFETCH(QString, button);
        QFETCH(QString, summary);
        QFETCH(QString, property);
        QFETCH(double, value);
        QTest::mouseClick(Form().findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(Panel(0), summary);
        const AirState& s = Form().State();
        // Picks the property named in the row; any name not matched falls through to Tdb.
        const float v = property == "AH" ? s.AH : property == "Pw" ? s.Pw : property == "Tdp" ? s.Tdp
                      : property == "Twb" ? s.Twb : property == "RH" ? s.RH : s.Tdb;
        QCOMPARE(Sig7(v), Sig7(value));
        // The fields must show exactly what PanelText formats from the new state.
        QCOMPARE(Form().Panel()->Field(PanelField::RH)->text(), QString::fromStdString(PanelText(s, PanelField::RH)));
        QCOMPARE(Form().Panel()->Field(PanelField::Tdb)->text(), QString::fromStdString(PanelText(s, PanelField::Tdb)));
    }

    // Return and Space on a focused push button must both act as a click.
    void keys_press_the_focused_button_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void keys_press_the_focused_button()
    {
        QFETCH(int, key);
        Form().Crosshair()->UpButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form().Crosshair()->UpButton(), Qt::Key(key));
        QCOMPARE(Panel(0), QStringLiteral("Graphic: Tdb:20.00 ,RH:51.10"));
    }

    // Clicking the arrow commits the typed 25 first and then steps from it. Focus moves to the
    // button as a normal click gives it.
    void arrow_click_takes_the_typed_entry_first()
    {
        Type(Form().Panel()->Field(PanelField::Tdb), QStringLiteral("25"));
        QTest::mouseClick(Form().Crosshair()->UpButton(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), Form().Crosshair()->UpButton());
        QCOMPARE(Form().State().Tdb, 25.0f);
        QVERIFY(Panel(0).startsWith(QStringLiteral("Graphic: Tdb:25.00 ,RH:")));
        QVERIFY(Form().State().AH > 0.009881577f); // 25 degrees, then one step up
    }

    // End sets the slider to its maximum, 10, and the label next to it reads the value with its
    // right edge at 87 px. PageDown then moves by 2 (to 8) and Left by 1 (to 7).
    void step_bar_sets_the_pixels_per_step()
    {
        Form().Crosshair()->StepSlider()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form().Crosshair()->StepSlider(), Qt::Key_End);
        QCOMPARE(Form().Crosshair()->StepSlider()->value(), 10);
        QCOMPARE(Form().Crosshair()->StepLabel()->text(), QStringLiteral("10"));
        QCOMPARE(Form().Crosshair()->StepLabel()->geometry().right() + 1, 87);
        QTest::keyClick(Form().Crosshair()->StepSlider(), Qt::Key_PageDown);
        QCOMPARE(Form().Crosshair()->StepLabel()->text(), QStringLiteral("8"));
        QTest::keyClick(Form().Crosshair()->StepSlider(), Qt::Key_Left);
        QCOMPARE(Form().Crosshair()->StepLabel()->text(), QStringLiteral("7"));
        // Back to 10 before stepping, so one Down click should move the state about 10 pixels.
        QTest::keyClick(Form().Crosshair()->StepSlider(), Qt::Key_End);

        const int before = StatePixelY(); // 351 at start-up, 0.86 px below the state
        QTest::mouseClick(Form().Crosshair()->DownButton(), Qt::LeftButton);
        QCOMPARE(before, 351);
        const int after = StatePixelY();
        // One step of 10 px from row 351 lands on 360 or 361 depending on rounding of the state's
        // sub-pixel position. Tdb must not change on a vertical step.
        QVERIFY2(after == 361 || after == 360, qPrintable(QString::number(after)));
        QCOMPARE(Form().State().Tdb, 20.0f);
    }

    // Twenty steps of 10 px from row 351 overshoot the zero line near row 480, so the state clamps
    // to the RH and Pw floors.
    void down_to_the_zero_line_and_back()
    {
        Form().Crosshair()->StepSlider()->setValue(10);
        for (int i = 0; i < 20; ++i) QTest::mouseClick(Form().Crosshair()->DownButton(), Qt::LeftButton);
        QCOMPARE(Form().State().RH, 0.001f);
        QCOMPARE(Form().State().Pw, 0.0001f);
        QCOMPARE(Panel(0), QStringLiteral("Graphic: Tdb:20.00 ,RH:0.00"));
        QCOMPARE(Sig7(Form().State().AH), Sig7(6.138471e-07));
        const AirState bottom = Form().State();
        // A further Down at the floor is refused and leaves the state exactly as it was.
        QTest::mouseClick(Form().Crosshair()->DownButton(), Qt::LeftButton);
        QCOMPARE(Form().State(), bottom);
        // Step size 2 for the climb back shows an Up from the floor gives a small, finite RH.
        Form().Crosshair()->StepSlider()->setValue(2);
        QTest::mouseClick(Form().Crosshair()->UpButton(), Qt::LeftButton);
        QCOMPARE(Sig7(Form().State().RH), Sig7(1.183974));
    }

    // With RH typed as 100, Up is committed first and then stays on the saturation curve instead
    // of leaving it.
    void up_at_saturation_stays_on_the_curve()
    {
        Type(Form().Panel()->Field(PanelField::RH), QStringLiteral("100"));
        QTest::mouseClick(Form().Crosshair()->UpButton(), Qt::LeftButton);
        const AirState& s = Form().State();
        QCOMPARE(Panel(0), QStringLiteral("Graphic: Tdb:20.00 ,RH:100.00"));
        QCOMPARE(Sig7(s.AH), Sig7(0.01469585));
        QCOMPARE(s.Tdp, 20.0f);
        QCOMPARE(s.Twb, 20.0f);
    }

    // Centralize is turned off here. Forty steps of 10 px would pass the plot, but Tdb stops at
    // the right edge, 30, and WinRight stays 70.
    void right_steps_stop_at_the_window_edge_without_centralize()
    {
        QTest::mouseClick(Form().CentreCheck(), Qt::LeftButton);
        Form().Crosshair()->StepSlider()->setValue(10);
        for (int i = 0; i < 40; ++i) QTest::mouseClick(Form().Crosshair()->RightButton(), Qt::LeftButton);
        QCOMPARE(Form().State().Tdb, 30.0f);
        QCOMPARE(Form().Window().WinRight, 70);
    }

    // Ten zoom-outs take ZoomHalfWidth from 10 to the widest, 60. With Centralize on, the window
    // follows the state until Tdb stops at 70.
    void right_steps_follow_the_window_up_to_70_with_centralize()
    {
        for (int i = 0; i < 10; ++i) QTest::mouseClick(Form().Crosshair()->ZoomOutButton(), Qt::LeftButton);
        QCOMPARE(Form().Window().ZoomHalfWidth, 60);
        Form().Crosshair()->StepSlider()->setValue(10);
        for (int i = 0; i < 40; ++i) QTest::mouseClick(Form().Crosshair()->RightButton(), Qt::LeftButton);
        QCOMPARE(Form().State().Tdb, 70.0f);
        QCOMPARE(Panel(0).left(19), QStringLiteral("Graphic: Tdb:70.00 "));
    }

    // At the widest zoom, 200 left steps of 10 px run well past the chart's left edge. Every state
    // must stay finite.
    void left_steps_beyond_the_chart_stay_finite()
    {
        for (int i = 0; i < 10; ++i) QTest::mouseClick(Form().Crosshair()->ZoomOutButton(), Qt::LeftButton);
        Form().Crosshair()->StepSlider()->setValue(10);
        QString lastSummary;
        int refused = 0;
        for (int i = 0; i < 200; ++i) {
            const AirState before = Form().State();
            const QString summary = Panel(0);
            QTest::mouseClick(Form().Crosshair()->LeftButton(), Qt::LeftButton);
            const AirState& s = Form().State();
            QVERIFY(AllFinite(s));
            // An unchanged state counts as a refused step, and its summary panel must not change
            // either.
            if (s == before) {
                // A refused step shows nothing.
                ++refused;
                QCOMPARE(Panel(0), summary);
            }
        }
        QVERIFY(Form().State().Tdb < -40.0f); // left steps have no bound at the chart's edge
        QVERIFY2(refused > 0, "the steps never reached the end of the humidity range");
    }

    // Half-width steps of 5 between 5 and 60 are consistent with XScale equal to 550 px over the
    // window width: 550/10 gives 55 at half width 5, and 550/110 gives 5 at the widest, whose
    // window is 0 to 110.
    void zoom_buttons()
    {
        MainWindow& f = Form();
        QTest::mouseClick(f.Crosshair()->ZoomInButton(), Qt::LeftButton);
        QCOMPARE(f.Window().ZoomHalfWidth, 5);
        QCOMPARE(f.Window().XScale, 55.0f);
        QVERIFY(!f.Crosshair()->ZoomInButton()->isEnabled());
        QVERIFY(f.Crosshair()->ZoomOutButton()->isEnabled());
        // A click on a disabled button is ignored by Qt, so the half width stays 5.
        QTest::mouseClick(f.Crosshair()->ZoomInButton(), Qt::LeftButton); // disabled: nothing happens
        QCOMPARE(f.Window().ZoomHalfWidth, 5);
        QTest::mouseClick(f.Crosshair()->ZoomOutButton(), Qt::LeftButton);
        QCOMPARE(f.Window().ZoomHalfWidth, 10);
        QVERIFY(f.Crosshair()->ZoomInButton()->isEnabled());
        // From 10, nine clicks reach 55; the tenth below reaches the limit 60 and disables the
        // zoom-out button.
        for (int i = 0; i < 9; ++i) QTest::mouseClick(f.Crosshair()->ZoomOutButton(), Qt::LeftButton);
        QCOMPARE(f.Window().ZoomHalfWidth, 55);
        QVERIFY(f.Crosshair()->ZoomOutButton()->isEnabled());
        QTest::mouseClick(f.Crosshair()->ZoomOutButton(), Qt::LeftButton);
        QCOMPARE(f.Window().ZoomHalfWidth, 60);
        QCOMPARE(f.Window().WinLeft, 0);
        QCOMPARE(f.Window().WinRight, 110);
        QCOMPARE(f.Window().XScale, 5.0f);
        QVERIFY(!f.Crosshair()->ZoomOutButton()->isEnabled());
        // Reset returns to half width 10 and WinLeft 50 and re-enables both zoom buttons without
        // changing the state.
        QTest::mouseClick(f.Crosshair()->ResetButton(), Qt::LeftButton);
        QCOMPARE(f.Window().ZoomHalfWidth, 10);
        QCOMPARE(f.Window().WinLeft, 50);
        QVERIFY(f.Crosshair()->ZoomInButton()->isEnabled());
        QVERIFY(f.Crosshair()->ZoomOutButton()->isEnabled());
        QCOMPARE(f.State(), StartupState());
    }

    // Each row is the object name of one line-family check box.
    void family_check_boxes_redraw_data()
    {
        QTest::addColumn<QString>("check");
        QTest::newRow("temperature") << "Check_T";
        QTest::newRow("relative humidity") << "Check_RH";
        QTest::newRow("humidity ratio") << "Check_AH";
        QTest::newRow("vapour pressure") << "Check_Pw";
        QTest::newRow("enthalpy") << "Check_H";
        QTest::newRow("specific volume") << "Check_SV";
    }
    void family_check_boxes_redraw()
    {
        QFETCH(QString, check);
        auto* box = Form().findChild<QCheckBox*>(check);
        // A separate copy of the image is kept so the comparisons below test real redraws.
        const QImage original = Form().ChartImage().copy();
        // Anywhere on the control, also right of its short caption.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        QVERIFY(Form().ChartImage() != original);
        // Space toggles the box back, and the image must match the original pixel for pixel.
        QTest::keyClick(box, Qt::Key_Space); // the keyboard toggles it back
        QCOMPARE(Form().ChartImage(), original);
        // An explicit redraw through the draw action must reproduce the same image, and the state
        // must stay at start-up.
        Form().DrawAction()->trigger();
        QCOMPARE(Form().ChartImage(), original);
        QCOMPARE(Form().State(), StartupState());
    }
};

// Builds a main() that creates the application object and runs every private slot, once per data
// row where a _data slot exists.
QTEST_MAIN(InteractionTest)
#include "tst_interaction.moc"
