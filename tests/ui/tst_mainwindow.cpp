// The main window at start-up: texts, states, layout, tab order, the chart and the error box.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>

#include "chart_view.h"
#include "errors.h"
#include "glyphs.h"
#include "status_bar.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

// Each test uses w_, set up by WindowTest with hidden windows. Tests that need focus or an exposed
// window call ShowActive or show() themselves.
class MainWindowTest : public WindowTest {
    Q_OBJECT

public:
    MainWindowTest() : WindowTest({.start = StartWith::HiddenWindows}) {}

private:
    // Looks a control up by objectName anywhere under the form. On a miss it logs the name and
    // returns null, so the caller's QVERIFY fails with the reason already printed.
    template <typename T> T* Find(const QString& name)
    {
        T* widget = w_->form->findChild<T*>(name);
        if (!widget) qWarning("no control named %s", qPrintable(name));
        return widget;
    }

private slots:
    void startup_fields_show_the_startup_state_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // Texts are compared exactly, so the number of decimals each field uses is part of the
        // expectation (Twb 2, AH 4, H 3, Pws 4).
        QTest::newRow("Tdb") << "Edit_tdb" << "20";
        QTest::newRow("RH") << "Edit_rh" << "50";
        QTest::newRow("Twb") << "Edit_twb" << "13.79";
        QTest::newRow("Tdp") << "Edit_tdp" << "9.15";
        QTest::newRow("AH") << "Edit_ah" << "0.0073";
        QTest::newRow("H") << "Edit_h" << "38.545";
        QTest::newRow("SV") << "Edit_sv" << "0.8402";
        QTest::newRow("Hfg") << "Edit_hfg" << "2452.6";
        QTest::newRow("DOS") << "Edit_dos" << "49.42";
        QTest::newRow("Pws") << "Edit_pws" << "2.3388";
        QTest::newRow("Pw") << "Edit_pw" << "1.17";
    }
    void startup_fields_show_the_startup_state()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QLineEdit* edit = Find<QLineEdit>(field);
        QVERIFY(edit);
        QCOMPARE(edit->text(), text);
    }

    void startup_controls_stand_as_designed()
    {
        MainWindow& f = *w_->form;
        QVERIFY(f.FamilyChecks()->T()->isChecked());
        QVERIFY(f.FamilyChecks()->RH()->isChecked());
        QVERIFY(!f.FamilyChecks()->AH()->isChecked());
        QVERIFY(!f.FamilyChecks()->Pw()->isChecked());
        QVERIFY(!f.FamilyChecks()->H()->isChecked());
        QVERIFY(!f.FamilyChecks()->SV()->isChecked());
        QVERIFY(f.CentreCheck()->isChecked());
        // The step slider runs from 1 to 10 and starts at 2, and its label mirrors the value as
        // text.
        QCOMPARE(f.Crosshair()->StepSlider()->value(), 2);
        QCOMPARE(f.Crosshair()->StepSlider()->minimum(), 1);
        QCOMPARE(f.Crosshair()->StepSlider()->maximum(), 10);
        QCOMPARE(f.Crosshair()->StepSlider()->pageStep(), 2);
        QCOMPARE(f.Crosshair()->StepSlider()->singleStep(), 1);
        QCOMPARE(f.Crosshair()->StepSlider()->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(f.Crosshair()->StepSlider()->orientation(), Qt::Horizontal);
        QCOMPARE(f.Crosshair()->StepLabel()->text(), QStringLiteral("2"));
        QVERIFY(f.Crosshair()->ZoomInButton()->isEnabled());
        QVERIFY(f.Crosshair()->ZoomOutButton()->isEnabled());
        for (QLabel* message : {f.Messages()->NameLine(), f.Messages()->RangeLine(), f.Messages()->StatusLine()}) QVERIFY(message->text().isEmpty());
        QVERIFY(f.Status()->PanelText(0).isEmpty());
        QVERIFY(f.Status()->PanelText(1).isEmpty());
        // The window spans 50..70, which is 60 ± ZoomHalfWidth 10 (70 - 50 = 2 × 10).
        QCOMPARE(f.Window().ZoomHalfWidth, 10);
        QCOMPARE(f.Window().WinLeft, 50);
        QCOMPARE(f.Window().WinRight, 70);
        QCOMPARE(f.State(), StartupState());
        // H, SV, Hfg and Pws are outputs only, while the other seven fields accept input. The Base
        // colour check below requires the two kinds to look different.
        for (QLineEdit* edit : {f.Panel()->Field(PanelField::H), f.Panel()->Field(PanelField::SV), f.Panel()->Field(PanelField::Hfg), f.Panel()->Field(PanelField::Pws)}) QVERIFY(edit->isReadOnly());
        for (QLineEdit* edit : {f.Panel()->Field(PanelField::Tdb), f.Panel()->Field(PanelField::RH), f.Panel()->Field(PanelField::Twb), f.Panel()->Field(PanelField::Tdp), f.Panel()->Field(PanelField::AH), f.Panel()->Field(PanelField::DOS), f.Panel()->Field(PanelField::Pw)})
            QVERIFY(!edit->isReadOnly());
        QVERIFY(f.Panel()->Field(PanelField::H)->palette().color(QPalette::Base) != f.Panel()->Field(PanelField::Tdb)->palette().color(QPalette::Base));
    }

    // The user's locale may write numbers with a comma; the program never does.
    void numbers_use_a_point_whatever_the_locale()
    {
        // The default locale is set before Windows is constructed, so the form is built under
        // German, where 2452.6 would normally print as "2452,6". It is reset to C right away so
        // that no later test inherits it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Windows german;
        QLocale::setDefault(QLocale::c());
        QVERIFY(german.ShowActive());
        MainWindow& f = *german.form;
        QCOMPARE(f.Panel()->Field(PanelField::Hfg)->text(), QStringLiteral("2452.6"));
        QCOMPARE(f.Panel()->Field(PanelField::Pws)->text(), QStringLiteral("2.3388"));
        // Focusing Twb shows its range line, which must also use points: 5.95 and 20.00, not 5,95.
        f.Panel()->Field(PanelField::Twb)->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.Messages()->RangeLine()->text(), QStringLiteral("Range: 5.95 C - 20.00 C"));
        f.Panel()->Field(PanelField::Tdb)->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.Panel()->Field(PanelField::Tdb), QStringLiteral("25.5"));
        // Return commits the typed text. The value must parse with a point despite the German
        // default, and no error box may be recorded.
        QTest::keyClick(f.Panel()->Field(PanelField::Tdb), Qt::Key_Return);
        QCOMPARE(f.State().Tdb, 25.5f);
        QCOMPARE(f.Panel()->Field(PanelField::Tdb)->text(), QStringLiteral("25.5"));
        QVERIFY(german.errors.texts.isEmpty());
    }

    void captions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        // In a Qt caption "&&" displays a single "&"; a lone "&" would instead mark a mnemonic and
        // vanish.
        QTest::newRow("GroupBox1 shows one ampersand") << "GroupBox1" << "Line && Curves";
        QTest::newRow("GroupBox2") << "GroupBox2" << "Edit";
        QTest::newRow("GroupBox3") << "GroupBox3" << "Crosshair";
        QTest::newRow("GroupBox4") << "GroupBox4" << "Message";
        QTest::newRow("GroupBox5") << "GroupBox5" << "Misc.";
        QTest::newRow("Check_T") << "Check_T" << "Temp.";
        QTest::newRow("Check_RH") << "Check_RH" << "RH";
        QTest::newRow("Check_AH") << "Check_AH" << "AH";
        QTest::newRow("Check_Pw") << "Check_Pw" << "Pw";
        QTest::newRow("Check_H") << "Check_H" << "H";
        QTest::newRow("Check_SV") << "Check_SV" << "SV";
        QTest::newRow("Check_auto") << "Check_auto" << "Centralize";
        QTest::newRow("Label1") << "Label1" << "Tdb";
        QTest::newRow("Label11") << "Label11" << "Pw";
        QTest::newRow("Label13") << "Label13" << "degree C";
        QTest::newRow("Label16") << "Label16" << "%";
        QTest::newRow("Label18") << "Label18" << "m3/kg DA";
        QTest::newRow("Label21") << "Label21" << "kJ/kg DA";
        QTest::newRow("Label23") << "Label23" << "kJ/kg";
        QTest::newRow("Label12") << "Label12" << "Step (pixels)";
    }
    void captions()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        QWidget* widget = Find<QWidget>(control);
        QVERIFY(widget);
        // Each control's caption lives in a different property: a group's title, a button's or
        // check box's text, or otherwise a label's text.
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            QCOMPARE(group->title(), caption);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QCOMPARE(button->text(), caption);
        } else {
            QCOMPARE(qobject_cast<QLabel*>(widget)->text(), caption);
        }
    }

    void window_frame()
    {
        MainWindow& f = *w_->form;
        QCOMPARE(f.objectName(), QStringLiteral("Form1"));
        QCOMPARE(f.windowTitle(), QStringLiteral("Digital Psychrometric Chart"));
        QVERIFY(!f.windowIcon().isNull());
        QVERIFY(f.ClientArea());
        f.show();
        // Sizes and positions only settle once the window is shown and exposed, so the checks
        // below wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&f, kPatienceMs));
        QCOMPARE(f.ClientArea()->size(), QSize(792, 523));
        // The client area starts exactly below the menu bar, with no gap or overlap.
        QCOMPARE(f.ClientArea()->mapTo(&f, QPoint(0, 0)).y(), f.menuBar()->height());
        // Opened at the design size; the user can make it larger and, down to the panel, smaller.
        QVERIFY(f.maximumSize().width() > 792 && f.maximumSize().height() > 541);
        QVERIFY(f.minimumSize().width() < 792);
        // Centred on the screen at the first showing.
        const QPoint screenCentre = f.screen()->availableGeometry().center();
        // A tolerance of 4 pixels in Manhattan distance allows for rounding by the window manager.
        // The centres are printed on failure.
        QVERIFY2((f.geometry().center() - screenCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("window centre %1,%2").arg(f.geometry().center().x()).arg(f.geometry().center().y())));
        QCOMPARE(f.font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(f.font().pixelSize(), 11);
    }

    void layout_data()
    {
        // Rects are QWidget::geometry, in the parent's coordinates. Check_T at (8,16), for
        // example, is inside GroupBox1, not the window.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Psy_Bevel") << "Psy_Bevel" << QRect(0, 0, 577, 497);
        QTest::newRow("psychart") << "psychart" << QRect(0, 0, 577, 497);
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(696, 312, 89, 121);
        QTest::newRow("GroupBox2") << "GroupBox2" << QRect(584, 0, 201, 225);
        QTest::newRow("GroupBox3") << "GroupBox3" << QRect(584, 312, 105, 185);
        QTest::newRow("GroupBox4") << "GroupBox4" << QRect(584, 232, 201, 73);
        // StatusBar1 runs from y 503 to 503 + 20 = 523, the client area's full height checked in
        // window_frame.
        QTest::newRow("StatusBar1") << "StatusBar1" << QRect(0, 503, 792, 20);
        QTest::newRow("GroupBox5") << "GroupBox5" << QRect(696, 440, 89, 57);
        QTest::newRow("Check_T") << "Check_T" << QRect(8, 16, 73, 17);
        QTest::newRow("Check_RH") << "Check_RH" << QRect(8, 32, 73, 17);
        QTest::newRow("Check_AH") << "Check_AH" << QRect(8, 48, 73, 17);
        QTest::newRow("Check_Pw") << "Check_Pw" << QRect(8, 64, 73, 17);
        QTest::newRow("Check_H") << "Check_H" << QRect(8, 80, 73, 17);
        QTest::newRow("Check_SV") << "Check_SV" << QRect(8, 96, 73, 17);
        QTest::newRow("Label1") << "Label1" << QRect(34, 16, 30, 17);
        QTest::newRow("Edit_tdb") << "Edit_tdb" << QRect(64, 16, 55, 17);
        QTest::newRow("Label13") << "Label13" << QRect(128, 16, 60, 17);
        QTest::newRow("Edit_rh") << "Edit_rh" << QRect(64, 56, 55, 17);
        QTest::newRow("Edit_hfg") << "Edit_hfg" << QRect(64, 152, 55, 17);
        QTest::newRow("Edit_pw") << "Edit_pw" << QRect(64, 200, 55, 17);
        QTest::newRow("Label11") << "Label11" << QRect(34, 200, 30, 17);
        QTest::newRow("Label20") << "Label20" << QRect(128, 200, 60, 17);
        QTest::newRow("Label12") << "Label12" << QRect(16, 96, 81, 13);
        QTest::newRow("Btn_left") << "Btn_left" << QRect(16, 40, 25, 25);
        QTest::newRow("Btn_right") << "Btn_right" << QRect(64, 40, 25, 25);
        QTest::newRow("BitBtn5") << "BitBtn5" << QRect(40, 40, 25, 25);
        QTest::newRow("ZoomOut") << "ZoomOut" << QRect(16, 144, 33, 33);
        QTest::newRow("ZoomIn") << "ZoomIn" << QRect(56, 144, 33, 33);
        QTest::newRow("Btn_up") << "Btn_up" << QRect(40, 16, 25, 25);
        QTest::newRow("Btn_down") << "Btn_down" << QRect(40, 64, 25, 25);
        QTest::newRow("MoveBar") << "MoveBar" << QRect(8, 112, 89, 17);
        QTest::newRow("Message1") << "Message1" << QRect(8, 16, 185, 17);
        QTest::newRow("Message2") << "Message2" << QRect(8, 32, 185, 17);
        QTest::newRow("Message3") << "Message3" << QRect(8, 48, 185, 17);
        QTest::newRow("Check_auto") << "Check_auto" << QRect(8, 24, 73, 17);
    }
    void layout()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        QWidget* widget = Find<QWidget>(control);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
    }

    void label23_sizes_itself_to_its_text()
    {
        auto* label = Find<QLabel>(QStringLiteral("Label23"));
        QCOMPARE(label->pos(), QPoint(128, 152));
        QCOMPARE(label->height(), 13);
        // The label's width must equal its text's advance exactly, so it is sized to its text
        // rather than to a fixed rectangle.
        QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }

    void status_bar_panels()
    {
        StatusBar* bar = w_->form->Status();
        QCOMPARE(bar->Panel(0)->geometry().left(), 0);
        QVERIFY(bar->Panel(0)->geometry().right() < 150);
        QCOMPARE(bar->Panel(1)->geometry().left(), 150);
        // QRect::right() is left + width - 1, so the second panel reaching width() - 1 means it
        // fills the bar to its last pixel.
        QCOMPARE(bar->Panel(1)->geometry().right(), bar->width() - 1);
    }

    void move_label_keeps_its_right_edge_data()
    {
        QTest::addColumn<int>("position");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("10") << 10;
    }
    // For one- and two-digit values alike, the label's right edge stays at x + width = 87, so it
    // grows to the left as its text widens.
    void move_label_keeps_its_right_edge()
    {
        QFETCH(int, position);
        MainWindow& f = *w_->form;
        f.Crosshair()->StepSlider()->setValue(position);
        QCOMPARE(f.Crosshair()->StepLabel()->text(), QString::number(position));
        QCOMPARE(f.Crosshair()->StepLabel()->x() + f.Crosshair()->StepLabel()->width(), 87);
        QCOMPARE(f.Crosshair()->StepLabel()->y(), 128);
        QVERIFY(f.Crosshair()->StepLabel()->width() >= f.Crosshair()->StepLabel()->fontMetrics().horizontalAdvance(f.Crosshair()->StepLabel()->text()));
    }

    // Every caption, and the longest texts the program writes, fit their controls.
    void texts_fit_their_controls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("Message1 longest name") << "Message1" << "Absolute Humidity (Humidity Ratio)";
        QTest::newRow("Message2 humidity range") << "Message2" << "Range: 0 kg/kg - 0.0147 kg/kg";
        QTest::newRow("Message2 wet-bulb range cold") << "Message2" << "Range: -40.00 C - -37.52 C";
        QTest::newRow("Message3 too high") << "Message3" << "Tdb is too high. Please reinput!!";
        QTest::newRow("Message3 wet bulb in frost") << "Message3" << "Twb input needs Tdb above 0 C.";
        QTest::newRow("Message3 dos too high") << "Message3" << "dos is too high. Please reinput!!";
        QTest::newRow("panel 0 widest pick") << "Panel0" << "Graphic: Tdb:-40.07 ,RH:100.00";
        QTest::newRow("panel 1 widest read-out")
            << "Panel1"
            << "Current:Tdb:-40.00,RH:100.00,Twb:-40.00,Tdp:-40.00,AH:0.0001,H:-39.968,SV:0.6597,Hfg:2547.14,DOS:100.00,Pw:0.01";
        QTest::newRow("panel 1 widest hint")
            << "Panel1" << "Centralize the pivot point whenever the absolute change of tdb is greater than 1 degree.";
        QTest::newRow("Edit_hfg at -40 C") << "Edit_hfg" << "2547.14";
        QTest::newRow("Edit_h negative") << "Edit_h" << "-40.123";
        QTest::newRow("Edit_pws high") << "Edit_pws" << "31.1986";
        QTest::newRow("Label12") << "Label12" << "Step (pixels)";
        QTest::newRow("Label18") << "Label18" << "m3/kg DA";
        QTest::newRow("Label13") << "Label13" << "degree C";
        QTest::newRow("Label10") << "Label10" << "Pws";
    }
    void texts_fit_their_controls()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QWidget* widget = Find<QWidget>(control);
        QVERIFY(widget);
        // For labels, the room is the contents width less any positive indent.
        int room = widget->contentsRect().width();
        if (auto* label = qobject_cast<QLabel*>(widget)) room -= label->indent() > 0 ? label->indent() : 0;
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.rect = edit->rect();
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            // For line edits, the room is the style's contents rectangle less 4 pixels, which
            // allows for the edit's inner text margin.
            room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - 4;
        }
        // The texts are the longest the program writes, such as the -40 C read-out, so passing
        // here means every shorter text fits as well.
        const int needed = widget->fontMetrics().horizontalAdvance(text);
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1 needs %2 px, has %3").arg(text).arg(needed).arg(room)));
    }

    void check_box_and_group_captions_fit()
    {
        MainWindow& f = *w_->form;
        for (QCheckBox* check : {f.FamilyChecks()->T(), f.FamilyChecks()->RH(), f.FamilyChecks()->AH(), f.FamilyChecks()->Pw(), f.FamilyChecks()->H(), f.FamilyChecks()->SV(), f.CentreCheck()}) {
            QStyleOptionButton option;
            option.initFrom(check);
            option.rect = check->rect();
            option.text = check->text();
            const QRect contents = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
            const int needed = check->fontMetrics().horizontalAdvance(check->text());
            // The caption starts at the left of the style's contents area, after the indicator,
            // and must end within the check box's width.
            QVERIFY2(contents.left() + needed <= check->width(), qPrintable(check->text()));
        }
        for (QGroupBox* group : std::initializer_list<QGroupBox*>{f.FamilyChecks(), f.Panel(), f.Crosshair(), f.Messages(), f.CentringGroup()}) {
            // TextShowMnemonic measures "&&" as one "&", as it is drawn. The 12 pixels are an
            // allowance on top of the title's width.
            const int needed = group->fontMetrics().size(Qt::TextShowMnemonic, group->title()).width();
            QVERIFY2(needed + 12 <= group->width(), qPrintable(group->title()));
        }
    }

    void tab_walks_the_controls_in_tab_order()
    {
        // Focus only moves between controls once the window is shown and active. Focus starts on
        // Check_T.
        QVERIFY(w_->ShowActive());
        MainWindow& f = *w_->form;
        QCOMPARE(QApplication::focusWidget(), f.FamilyChecks()->T());
        const QStringList expected = {
            "Check_RH", "Check_AH", "Check_H",   "Check_SV", "Check_Pw", "Edit_tdb", "Edit_rh",
            "Edit_twb", "Edit_tdp", "Edit_ah",   "Edit_h",   "Edit_sv",  "Edit_hfg", "Edit_dos",
            "Edit_pws", "Edit_pw",  "Btn_left",  "Btn_right", "BitBtn5", "ZoomOut",  "ZoomIn",
            "Btn_up",   "Btn_down", "MoveBar",   "Check_auto", "Check_T"};
        QStringList walked;
        // 26 Tab presses visit every control once and wrap back to Check_T, so the expected list
        // ends where it started. One Backtab then goes back to Check_auto.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), f.CentreCheck());
    }

    void chart_never_takes_the_focus()
    {
        QVERIFY(w_->ShowActive());
        MainWindow& f = *w_->form;
        QCOMPARE(f.Chart()->focusPolicy(), Qt::NoFocus);
        // Clicking the chart must leave the focus where it was. With Qt::NoFocus the click cannot
        // take it either.
        QTest::mouseClick(f.Chart(), Qt::LeftButton, {}, QPoint(200, 200));
        QCOMPARE(QApplication::focusWidget(), f.FamilyChecks()->T());
    }

    void first_chart_is_drawn_at_startup()
    {
        const QImage& image = w_->form->ChartImage();
        // The image has the same size as the "psychart" control in layout_data.
        QCOMPARE(image.size(), QSize(577, 497));
        // The state's marker and guide lines are the only blue on the chart.
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) blue += image.pixel(x, y) == qRgb(0, 0, 255);
        QVERIFY2(blue > 500, qPrintable(QString::number(blue)));
    }

    void application_title_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // The title is the file name up to its first dot, with the first letter upper case and the
        // rest lower case. For example, "DEWVANE.EXE" gives "Dewvane" and "psy.chart.bin" gives
        // "Psy".
        QTest::newRow("installed") << "/usr/bin/dewvane" << "Dewvane";
        QTest::newRow("with extension") << "C:/Apps/DEWVANE.EXE" << "Dewvane";
        QTest::newRow("cut at first dot") << "/opt/psy.chart.bin" << "Psy";
        QTest::newRow("test program") << "/build/tests/ui/tst_panel" << "Tst_panel";
    }
    void application_title()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFromPath(path), title);
    }

    void error_box_text_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // These rows fit a rule in character-code order: a full stop is added when the last
        // character sorts after '.' (46). That covers letters, digits 48-57 and ']' 93. '!' 33,
        // ''' 39 and ')' 41 stay as they are, as does '.' itself.
        QTest::newRow("conversion gets a full stop")
            << "'abc' is not a valid floating point value" << "'abc' is not a valid floating point value.";
        QTest::newRow("fault gets a full stop") << "Floating point overflow" << "Floating point overflow.";
        QTest::newRow("digit sorts after the point") << "pressure 5" << "pressure 5.";
        QTest::newRow("square bracket gets a full stop") << "accepted range (31.19782, 10000]" << "accepted range (31.19782, 10000].";
        QTest::newRow("parenthesis stays") << "out of range (kPa)" << "out of range (kPa)";
        QTest::newRow("exclamation stays") << "Tdb is too high. Please reinput!!" << "Tdb is too high. Please reinput!!";
        QTest::newRow("full stop stays") << "Done." << "Done.";
        QTest::newRow("minus stays") << "'-'" << "'-'";
        QTest::newRow("empty stays empty") << "" << "";
    }
    void error_box_text()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(message), shown);
    }

    void error_box_is_a_stop_box_titled_with_the_program()
    {
        ModalDriver driver;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // The callback skips any modal that is not a message box. It records what the box shows,
        // then presses Return so that Guarded can return.
        driver.Arm([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            QTest::keyClick(box, Qt::Key_Return);
        });
        Guarded(nullptr, [] { throw ConvertError("abc"); });
        QVERIFY(driver.Ran());
        QVERIFY(!driver.GuardFired());
        // The title follows the application_title rule applied to this test program's own path.
        // The text is ConvertError's message with the full stop added.
        QCOMPARE(title, QStringLiteral("Tst_mainwindow"));
        QCOMPARE(text, QStringLiteral("'abc' is not a valid floating point value."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // Last: once the event loop has ended, the application counts as closing.
    void exit_ends_the_program_without_a_prompt()
    {
        QVERIFY(w_->ShowActive());
        // The Exit action is triggered only once exec below has started the loop. The guard timer
        // ends the loop with 2 instead, so a hang fails the comparison rather than blocking the
        // run.
        QTimer::singleShot(0, w_->form.get(), [this] { w_->form->ExitMenuAction()->trigger(); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        guard.start(kPatienceMs);
        const int rc = QCoreApplication::exec();
        // A return code of 0 means Exit quit the loop normally, with no prompt keeping it open.
        QCOMPARE(rc, 0);
        QVERIFY(!w_->form->isVisible());
        QVERIFY(w_->errors.texts.isEmpty());
    }
};

// As in the other test, QTEST_MAIN runs the slots in declaration order, which is why the test that
// ends the event loop is placed last.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
