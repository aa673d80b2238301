// The pressure dialog and the About box, driven from inside their modal loops.
#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>

#include "chart_tables.h"
#include "property_entry.h"
#include "status_bar.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

// Each test drives a modal dialog by arming a ModalDriver and then triggering a menu action. The
// armed callback runs while the dialog is open, and the checks after trigger() see the state once
// it has closed.
class DialogsTest : public WindowTest {
    Q_OBJECT

private:
    // The dialog object outlives each opening, so tests read its result, field text and position
    // after the modal loop returns.
    PressureDialog& Config() { return *w_->pressureDialog; }

    // Opens the pressure dialog from the menu and runs `inside` in its modal loop; `inside` must
    // close it.
    void WithPressureDialog(const std::function<void(PressureDialog&)>& inside)
    {
        ModalDriver driver;
        bool wasConfig = false;
        // The callback records whether the modal that opened was the pressure dialog, so a
        // different modal fails the test instead of being driven.
        driver.Arm([&](QWidget* modal) {
            wasConfig = modal == w_->pressureDialog.get();
            inside(*w_->pressureDialog);
        });
        // The checks below rely on the dialog having closed by the time trigger() returns.
        Form().PressureAction()->trigger();
        QVERIFY(driver.Ran());
        QVERIFY2(!driver.GuardFired(), "the pressure dialog stayed open");
        QVERIFY(wasConfig);
        QVERIFY(!Config().isVisible());
    }

    // From OK, Tab twice reaches the field, which selects its text.
    static void FocusField(PressureDialog& c)
    {
        // Focus is put on OK explicitly, so the two Tabs land on the field whatever had focus
        // before. The second key goes to Cancel because the first Tab moved focus there.
        c.OkButton()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(c.OkButton(), Qt::Key_Tab);
        QTest::keyClick(c.CancelButton(), Qt::Key_Tab);
    }

    static void TypeIntoField(PressureDialog& c, const QString& text)
    {
        FocusField(c);
        // The field's text is selected on arrival, so one Backspace clears all of it before
        // typing.
        QTest::keyClick(c.PressureEdit(), Qt::Key_Backspace);
        QTest::keyClicks(c.PressureEdit(), text);
    }

    void CheckStartupStateShown()
    {
        // Tests that cancel or fail use this to prove nothing was applied to the state or the
        // panel.
        QCOMPARE(Form().State(), StartupState());
        QCOMPARE(Form().Panel()->Field(PanelField::AH)->text(), QStringLiteral("0.0073"));
        QCOMPARE(Form().Panel()->Field(PanelField::SV)->text(), QStringLiteral("0.8402"));
    }

private slots:
    void pressure_dialog_layout_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        // Positions and sizes are fixed in pixels, and each label uses a 13-pixel font.
        QTest::newRow("Bevel1") << "Bevel1" << QRect(8, 8, 273, 89);
        QTest::newRow("Label1") << "Label1" << QRect(72, 24, 153, 16);
        QTest::newRow("Label2") << "Label2" << QRect(200, 48, 24, 16);
        QTest::newRow("OKBtn") << "OKBtn" << QRect(300, 8, 75, 25);
        QTest::newRow("CancelBtn") << "CancelBtn" << QRect(300, 38, 75, 25);
        QTest::newRow("edit_patm") << "edit_patm" << QRect(104, 48, 89, 21);
    }
    void pressure_dialog_layout()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        auto* widget = Config().findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->font().pixelSize(), 13);
            // The label's text must fit its own width at that font, so no caption is clipped.
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        }
    }

    void first_opening_shows_the_default_and_ok_reapplies_it()
    {
        QString title, text;
        QWidget* focus = nullptr;
        QSize size;
        QPoint centreOffset;
        // Title, text, focus and placement are read while the dialog is open. Return on the
        // focused OK then accepts it.
        WithPressureDialog([&](PressureDialog& c) {
            title = c.windowTitle();
            text = c.PressureEdit()->text();
            focus = QApplication::focusWidget();
            size = c.size();
            centreOffset = c.geometry().center() - c.screen()->availableGeometry().center();
            QTest::keyClick(focus, Qt::Key_Return);
        });
        QCOMPARE(title, QStringLiteral("Set Patm."));
        QCOMPARE(text, QStringLiteral("101.325"));
        QCOMPARE(focus, Config().OkButton());
        QCOMPARE(size, QSize(379, 109));
        // The dialog opens centred on the screen's available area, to within 4 pixels.
        QVERIFY(centreOffset.manhattanLength() <= 4); // the frame's margins aside
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(Config().minimumSize(), Config().maximumSize());
        QCOMPARE(Config().result(), int(QDialog::Accepted));
        // Accepting the unchanged pressure must leave every value as at startup and report no
        // error.
        CheckStartupStateShown();
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void pressure_80_applied_with_enter_in_the_field()
    {
        // Kept for the values that the new pressure must not move.
        const AirState before = Form().State();
        WithPressureDialog([](PressureDialog& c) {
            TypeIntoField(c, QStringLiteral("80"));
            QTest::keyClick(c.PressureEdit(), Qt::Key_Return);
        });
        const AirState& s = Form().State();
        // At 80 the pressure-dependent values AH, SV, DOS and H are recomputed. The five compared
        // with before must stay as they were.
        QCOMPARE(s.Patm, 80.0f);
        QCOMPARE(Sig7(s.AH), Sig7(0.00922666));
        QCOMPARE(Sig7(s.SV), Sig7(1.067482));
        QCOMPARE(Sig7(s.DOS), Sig7(0.4925828));
        QCOMPARE(Sig7(s.H), Sig7(43.52896));
        QCOMPARE(s.Pws, before.Pws);
        QCOMPARE(s.Pw, before.Pw);
        QCOMPARE(s.Tdp, before.Tdp);
        QCOMPARE(s.Twb, before.Twb);
        QCOMPARE(s.Hfg, before.Hfg);
        // The AH panel text must match PanelText for the new state, and H shows three decimals:
        // 43.52896 becomes 43.529.
        QCOMPARE(Form().Panel()->Field(PanelField::AH)->text(), QString::fromStdString(PanelText(s, PanelField::AH)));
        QCOMPARE(Form().Panel()->Field(PanelField::H)->text(), QStringLiteral("43.529"));
        // The chart's pressure tables follow the new pressure.
        ChartTables at80;
        // A table built fresh at 80 with the same calculation is the reference, and two sampled
        // entries must match what the form now uses.
        BuildPressureTables(at80, 80.0f, Calculation::Fitted);
        QCOMPARE(Form().Tables().RhCurveW[10][70], at80.RhCurveW[10][70]);
        QCOMPARE(Form().Tables().TempLineW[60], at80.TempLineW[60]);
        // The field keeps what was typed, ready for the next opening.
        QCOMPARE(Config().PressureEdit()->text(), QStringLiteral("80"));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void escape_changes_nothing_but_the_field_keeps_its_text()
    {
        WithPressureDialog([](PressureDialog& c) {
            TypeIntoField(c, QStringLiteral("90"));
            // Escape in the field rejects the dialog even after typing.
            QTest::keyClick(c.PressureEdit(), Qt::Key_Escape);
        });
        QCOMPARE(Config().result(), int(QDialog::Rejected));
        CheckStartupStateShown();
        QString text;
        QWidget* focus = nullptr;
        // Reopening shows that rejecting did not reset the field to the applied pressure.
        WithPressureDialog([&](PressureDialog& c) {
            text = c.PressureEdit()->text();
            focus = QApplication::focusWidget();
            QTest::mouseClick(c.CancelButton(), Qt::LeftButton);
        });
        QCOMPARE(text, QStringLiteral("90"));
        QCOMPARE(focus, Config().PressureEdit()); // the control that had the focus when it closed
        CheckStartupStateShown();
    }

    void later_openings_keep_the_dialog_where_it_was()
    {
        WithPressureDialog([](PressureDialog& c) {
            // The dialog is moved by (-40, 30) and rejected. The next opening must reuse that
            // position rather than place the dialog afresh.
            c.move(c.pos() + QPoint(-40, 30));
            c.reject();
        });
        const QPoint moved = Config().pos();
        QPoint reopened;
        WithPressureDialog([&](PressureDialog& c) {
            reopened = c.pos();
            c.reject();
        });
        QCOMPARE(reopened, moved);
    }

    void shift_enter_moves_the_focus_to_ok()
    {
        QWidget* focus = nullptr;
        bool open = false;
        QString text;
        WithPressureDialog([&](PressureDialog& c) {
            TypeIntoField(c, QStringLiteral("95"));
            // Shift+Return in the field does not accept. It moves the focus to OK and leaves the
            // dialog open with the typed text.
            QTest::keyClick(c.PressureEdit(), Qt::Key_Return, Qt::ShiftModifier);
            focus = QApplication::focusWidget();
            open = c.isVisible();
            text = c.PressureEdit()->text();
            QTest::keyClick(focus, Qt::Key_Return); // OK, now focused
        });
        QCOMPARE(focus, Config().OkButton());
        QVERIFY(open);
        QCOMPARE(text, QStringLiteral("95"));
        // Only the later Return on OK applies 95.
        QCOMPARE(Form().State().Patm, 95.0f);
        QCOMPARE(Config().PressureEdit()->text(), QStringLiteral("95")); // kept as typed
    }

    void enter_on_cancel_presses_cancel()
    {
        WithPressureDialog([](PressureDialog& c) {
            TypeIntoField(c, QStringLiteral("70"));
            // With focus on Cancel, Return presses Cancel instead of OK, so 70 is never applied.
            c.CancelButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(c.CancelButton(), Qt::Key_Return);
        });
        QCOMPARE(Config().result(), int(QDialog::Rejected));
        CheckStartupStateShown();
    }

    void enter_with_a_modifier_presses_no_button_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // Six rows: each of the two buttons with Shift, Ctrl and Alt.
        for (const char* button : {"OKBtn", "CancelBtn"}) {
            for (const auto& [name, mods] :
                 {std::pair{"Shift", Qt::ShiftModifier}, std::pair{"Ctrl", Qt::ControlModifier},
                  std::pair{"Alt", Qt::AltModifier}}) {
                QTest::addRow("%s+Enter on %s", name, button)
                    << QString::fromLatin1(button) << Qt::KeyboardModifiers(mods);
            }
        }
    }
    void enter_with_a_modifier_presses_no_button()
    {
        QFETCH(QString, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        bool open = false;
        WithPressureDialog([&](PressureDialog& c) {
            TypeIntoField(c, QStringLiteral("80"));
            auto* target = c.findChild<QPushButton*>(button);
            target->setFocus(Qt::TabFocusReason);
            // Both the main Return and the keypad Enter (with KeypadModifier, as the keypad sends
            // it) are tried. Neither may press the focused button.
            QTest::keyClick(target, Qt::Key_Return, modifiers);
            QTest::keyClick(target, Qt::Key_Enter, modifiers | Qt::KeypadModifier);
            open = c.isVisible();
            // Rejecting closes the dialog so WithPressureDialog's own checks pass. The 80 typed
            // earlier must not have been applied.
            c.reject();
        });
        QVERIFY(open);
        CheckStartupStateShown();
    }

    void field_filter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("after"); // the field's text after the key; it starts selected
        const Qt::KeyboardModifiers none;
        QTest::newRow("digit") << int(Qt::Key_7) << none << "7";
        QTest::newRow("point") << int(Qt::Key_Period) << none << ".";
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "";
        // Ctrl+H acts as Backspace, so the selected text is deleted.
        QTest::newRow("Ctrl+H types backspace") << int(Qt::Key_H) << Qt::KeyboardModifiers(Qt::ControlModifier) << "";
        QTest::newRow("letter") << int(Qt::Key_K) << none << "101.325";
        QTest::newRow("comma") << int(Qt::Key_Comma) << none << "101.325";
        QTest::newRow("space") << int(Qt::Key_Space) << none << "101.325";
        // Ctrl+V and Ctrl+X are blocked. The field keeps its text, and the clipboard check below
        // still finds "55".
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << "101.325";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ControlModifier) << "101.325";
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << "101.325";
        QTest::newRow("Shift+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "101.325";
        QTest::newRow("Alt+letter") << int(Qt::Key_K) << Qt::KeyboardModifiers(Qt::AltModifier) << "101.325";
    }
    void field_filter()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, after);
        // With a known clipboard, a paste would show up as "55" in the field, and a cut would
        // replace the clipboard with "101.325".
        QApplication::clipboard()->setText(QStringLiteral("55"));
        QString text;
        bool open = false;
        QWidget* focus = nullptr;
        WithPressureDialog([&](PressureDialog& c) {
            FocusField(c);
            // The field's text starts selected, so an accepted character replaces all of it,
            // giving "7" rather than "101.3257".
            QTest::keyClick(c.PressureEdit(), Qt::Key(key), modifiers);
            text = c.PressureEdit()->text();
            open = c.isVisible();
            focus = QApplication::focusWidget();
            c.reject();
        });
        QCOMPARE(text, after);
        QVERIFY(open);
        QCOMPARE(focus, Config().PressureEdit());
        // Rejected keys are dropped without any status-line message.
        QCOMPARE(Form().Messages()->StatusLine()->text(), QString()); // silently, no message
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("55"));
        CheckStartupStateShown();
    }

    void pressure_errors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // Texts that do not parse as a number get a message quoting the text, and never reach the
        // range check.
        QTest::newRow("empty") << "" << "'' is not a valid floating point value.";
        QTest::newRow("lone minus") << "-" << "'-' is not a valid floating point value.";
        QTest::newRow("minus inside") << "1-2" << "'1-2' is not a valid floating point value.";
        QTest::newRow("two points") << "9..5" << "'9..5' is not a valid floating point value.";
        const QString range = QStringLiteral("The atmospheric pressure must be above 31.19782 kPa and at most 10000 kPa.");
        // A lone "." reads as zero, so it fails the range check rather than the parse.
        QTest::newRow("lone point is zero") << "." << range;
        QTest::newRow("below the range") << "20" << range;
        QTest::newRow("negative") << "-101.325" << range;
        // 10000 itself is allowed, as highest_accepted_pressure shows, but 10000.5 is over the
        // limit.
        QTest::newRow("above the range") << "10000.5" << range;
        // 45 nines is far beyond single precision's largest value of about 3.4e38, so the
        // conversion overflows.
        QTest::newRow("beyond single precision") << QString(45, QLatin1Char('9')) << "Floating point overflow.";
    }
    void pressure_errors()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        WithPressureDialog([&](PressureDialog& c) {
            TypeIntoField(c, text);
            // Clicking OK with a bad value still closes the dialog, since WithPressureDialog
            // checks that it closed, and reports exactly one error.
            QTest::mouseClick(c.OkButton(), Qt::LeftButton);
        });
        QCOMPARE(w_->errors.texts, QStringList{error});
        CheckStartupStateShown();
        // The chart tables must still be those of the startup pressure, built here for comparison.
        QCOMPARE(Form().Tables().RhCurveW[10][70], [] {
            ChartTables t;
            BuildPressureTables(t, StartupState().Patm, Calculation::Fitted);
            return t.RhCurveW[10][70];
        }());
        QCOMPARE(Config().PressureEdit()->text(), text); // waits in the field for the next opening
    }

    void highest_accepted_pressure()
    {
        WithPressureDialog([](PressureDialog& c) {
            TypeIntoField(c, QStringLiteral("10000"));
            QTest::mouseClick(c.OkButton(), Qt::LeftButton);
        });
        QVERIFY(w_->errors.texts.isEmpty());
        // The upper end is inclusive: exactly 10000 is applied.
        QCOMPARE(Form().State().Patm, 10000.0f);
    }

    void about_box()
    {
        AboutBox& a = *w_->about;
        QCOMPARE(a.windowTitle(), QStringLiteral("About"));
        QCOMPARE(a.objectName(), QStringLiteral("AboutBox"));
        // The box, its panel and each control have fixed pixel geometry.
        QCOMPARE(a.size(), QSize(329, 231));
        QCOMPARE(a.panel->geometry(), QRect(8, 8, 313, 217));
        QCOMPARE(a.programIcon->geometry(), QRect(8, 8, 80, 80));
        QCOMPARE(a.productName->text(), QStringLiteral("Dewvane"));
        QCOMPARE(a.productName->pos(), QPoint(184, 16));
        QCOMPARE(a.version->text(), QStringLiteral("Version : 0.93"));
        QCOMPARE(a.version->pos(), QPoint(176, 40));
        QCOMPARE(a.licence->pos(), QPoint(160, 64));
        QVERIFY(a.licence->text().contains(QStringLiteral("MIT License")));
        QCOMPARE(a.authorsCaption->text(), QStringLiteral("Authors:"));
        QCOMPARE(a.authorsCaption->pos(), QPoint(8, 96));
        QCOMPARE(a.authorsText->geometry(), QRect(56, 104, 249, 105));
        QCOMPARE(a.okButton->geometry(), QRect(248, 176, 58, 25));
        for (QLabel* label : {a.productName, a.version, a.licence, a.authorsCaption}) {
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
            // Each label's right edge must stay inside the panel with 2 pixels to spare.
            QVERIFY2(label->geometry().right() < a.panel->width() - 2, qPrintable(label->text()));
        }
        // Disabled, so the authors text takes no input or focus. It holds seven paragraphs.
        QVERIFY(!a.authorsText->isEnabled());
        QCOMPARE(a.authorsText->document()->blockCount(), 7);
        const QString memo = a.authorsText->toPlainText();
        // No '@' means no mail address appears in the text.
        QVERIFY(!memo.contains(QLatin1Char('@')));
        QVERIFY(memo.contains(QStringLiteral("MIT License")));
        // Lines that reach the OK button's rows stop short of it.
        const QFontMetrics fm(a.authorsText->font());
        for (QTextBlock block = a.authorsText->document()->begin(); block.isValid(); block = block.next()) {
            // Each block is taken as one line: its top is the widget's y, plus 2 pixels of frame,
            // plus one line spacing for each block before it.
            const int top = a.authorsText->y() + 2 + block.blockNumber() * fm.lineSpacing();
            // Only lines whose bottom passes the OK button's top can run into it, and those must
            // end left of its x.
            if (top + fm.height() > a.okButton->y()) {
                QVERIFY2(a.authorsText->x() + 2 + fm.horizontalAdvance(block.text()) < a.okButton->x(),
                         qPrintable(block.text()));
            }
        }
        const QImage icon = a.programIcon->pixmap().toImage();
        QCOMPARE(icon.size(), QSize(80, 80));
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
        // The icon must have more than 8 and at most 256 distinct colours: a picture rather than a
        // flat fill, yet within a 256-colour palette.
        QVERIFY2(colours.size() > 8 && colours.size() <= 256, qPrintable(QString::number(colours.size())));
    }

    void about_box_opens_from_the_menu_and_closes()
    {
        ModalDriver driver;
        QWidget* focus = nullptr;
        bool openAfterEscape = false;
        driver.Arm([&](QWidget* modal) {
            focus = QApplication::focusWidget();
            QTest::keyClick(modal, Qt::Key_Escape); // no cancel button: nothing happens
            openAfterEscape = modal->isVisible();
            // Return goes to the focused OK, which closes the box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        Form().AboutAction()->trigger();
        QVERIFY(driver.Ran());
        QVERIFY(!driver.GuardFired());
        QCOMPARE(focus, w_->about->okButton);
        QVERIFY(openAfterEscape);
        QVERIFY(!w_->about->isVisible());

        // A second opening, closed by a mouse click on OK, must also end Accepted.
        ModalDriver again;
        again.Arm([&](QWidget*) { QTest::mouseClick(w_->about->okButton, Qt::LeftButton); });
        Form().AboutAction()->trigger();
        QVERIFY(again.Ran());
        QVERIFY(!again.GuardFired());
        QCOMPARE(w_->about->result(), int(QDialog::Accepted));
        CheckStartupStateShown();
    }

    void main_window_takes_no_input_while_a_dialog_is_open()
    {
        bool formBlocked = false;
        // Blocked means the dialog is the active modal widget and the main window is not active.
        // The click then goes through the main window's handle at 12,12 inside the up button,
        // mapped into the window's coordinates, so it travels the same route as a user's click.
        WithPressureDialog([&](PressureDialog& c) {
            formBlocked = QApplication::activeModalWidget() == &c &&
                          !Form().isActiveWindow();
            // A real click on the main window's up arrow, through the window system.
            QTest::mouseClick(Form().windowHandle(), Qt::LeftButton, {},
                              Form().Crosshair()->UpButton()->mapTo(&Form(), QPoint(12, 12)));
            c.reject();
        });
        QVERIFY(formBlocked);
        // An empty first status panel and the unchanged state show that the click reached nothing.
        QVERIFY(Form().Status()->PanelText(0).isEmpty());
        CheckStartupStateShown();
    }
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
