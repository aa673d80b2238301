// The menus from the keyboard (mnemonics, F10, the commands' shortcuts), Ctrl+A in the text
// fields, and the mouse wheel over the chart.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QWheelEvent>

#include "menu_keys.h"
#include "points_window.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// The mnemonic of a caption in lower case; a null character when it has none.
QChar Mnemonic(const QString& caption)
{
    const QString shown = WithoutMnemonic(caption);
    for (qsizetype i = 0, at = 0; i < caption.size(); ++i, ++at) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (i + 1 < caption.size() && caption[i + 1] != QLatin1Char('&')) return shown[at].toLower();
        ++i;
    }
    return {};
}

// Every menu of the bar and every submenu, depth first.
QList<QMenu*> AllMenus(QMenuBar* bar)
{
    QList<QMenu*> menus;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        menus << menu;
        for (QAction* action : menu->actions())
            if (action->menu()) walk(action->menu());
    };
    for (QAction* action : bar->actions())
        if (action->menu()) walk(action->menu());
    return menus;
}

void CloseMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

} // namespace

class KeyboardTest : public WindowTest {
    Q_OBJECT

private:
    void SendWheel(int eighths)
    {
        QWidget* chart = Form().Chart();
        const QPointF at(chart->width() / 2.0, chart->height() / 2.0);
        QWheelEvent wheel(at, chart->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &wheel);
    }

private slots:
    void cleanup()
    {
        CloseMenus();
        WindowTest::cleanup();
    }

    // The letters are the first of each title, and x of Exit; a key typed in an open menu
    // opens the submenu whose mnemonic it is.
    void alt_letter_opens_the_menu_data()
    {
        QTest::addColumn<QString>("keys"); // Alt with the first, then the others in the menu
        QTest::addColumn<QString>("menu");
        QTest::newRow("File") << "f" << "FileMenu";
        QTest::newRow("Edit") << "e" << "EditMenu";
        QTest::newRow("Set") << "s" << "N2";
        QTest::newRow("Points") << "p" << "PointsMenu";
        QTest::newRow("Data") << "d" << "DataMenu";
        QTest::newRow("About") << "a" << "N1";
        QTest::newRow("Exit") << "x" << "N5";
        QTest::newRow("File, Export") << "fe" << "ExportMenu";
        QTest::newRow("File, Export, Chart as PNG") << "fec" << "ExportPngMenu";
        QTest::newRow("Set, Calculation") << "sc" << "CalculationMenu";
        QTest::newRow("Set, Units") << "su" << "UnitsMenu";
        QTest::newRow("Set, Humidity ratio") << "sh" << "HumidityRatioMenu";
        QTest::newRow("Data, Zones") << "dz" << "ZonesMenu";
    }
    void alt_letter_opens_the_menu()
    {
        QFETCH(QString, keys);
        QFETCH(QString, menu);
        QLineEdit* field = Form().Panel()->Field(PanelField::Tdb);
        field->setFocus(Qt::TabFocusReason);
        DEWVANE_TRY_VERIFY(field->hasFocus());
        const QString text = field->text();

        QTest::keyClick(field, keys[0].toLatin1(), Qt::AltModifier);
        for (qsizetype i = 1; i < keys.size(); ++i) {
            DEWVANE_TRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), keys[i].toLatin1());
        }
        DEWVANE_TRY_VERIFY(QApplication::activePopupWidget() &&
                           QApplication::activePopupWidget()->objectName() == menu);
        QCOMPARE(field->text(), text);
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void mnemonics_are_unique_within_each_menu()
    {
        QMenuBar* bar = Form().menuBar();
        // Each menu is checked as it opens: items made when it opens have theirs then.
        QList<QList<QAction*>> lists{bar->actions()};
        for (QMenu* menu : AllMenus(bar)) {
            emit menu->aboutToShow();
            lists << menu->actions();
        }
        for (const QList<QAction*>& actions : lists) {
            QMap<QChar, QString> taken;
            for (const QAction* action : actions) {
                const QChar m = Mnemonic(action->text());
                if (m.isNull()) continue;
                QVERIFY2(!taken.contains(m), qPrintable(QStringLiteral("%1 and %2 share %3")
                                                            .arg(taken.value(m), action->text(), m)));
                taken.insert(m, action->text());
            }
        }
        for (QAction* action : bar->actions())
            QVERIFY2(!Mnemonic(action->text()).isNull(), qPrintable(action->text()));
    }

    void f10_opens_the_first_menu_and_the_arrows_the_others()
    {
        QLineEdit* field = Form().Panel()->Field(PanelField::RH);
        field->setFocus(Qt::TabFocusReason);
        DEWVANE_TRY_VERIFY(field->hasFocus());
        const QString text = field->text();

        QTest::keyClick(field, Qt::Key_F10);
        DEWVANE_TRY_VERIFY(QApplication::activePopupWidget() &&
                           QApplication::activePopupWidget()->objectName() == QLatin1String("FileMenu"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
        DEWVANE_TRY_VERIFY(QApplication::activePopupWidget() &&
                           QApplication::activePopupWidget()->objectName() == QLatin1String("EditMenu"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        DEWVANE_TRY_VERIFY(!QApplication::activePopupWidget());
        // Back in the field, which the visit to the menus left as it was.
        if (Form().menuBar()->hasFocus()) QTest::keyClick(Form().menuBar(), Qt::Key_Escape);
        DEWVANE_TRY_VERIFY(field->hasFocus());
        QCOMPARE(field->text(), text);
    }

    // The underlines show only while Alt is held: at rest the menu bar looks as it did
    // without mnemonics.
    void menu_bar_underlines_only_while_alt_is_held()
    {
        QMenuBar* bar = Form().menuBar();
        const QImage marked = bar->grab().toImage();
        QStringList titles;
        for (QAction* action : bar->actions()) {
            titles << action->text();
            action->setText(WithoutMnemonic(action->text()));
        }
        const QImage plain = bar->grab().toImage();
        for (qsizetype i = 0; i < titles.size(); ++i) bar->actions()[i]->setText(titles[i]);
        QCOMPARE(marked, plain);

        QTest::keyPress(Form().windowHandle(), Qt::Key_Alt, Qt::AltModifier);
        const QImage held = bar->grab().toImage();
        QTest::keyRelease(Form().windowHandle(), Qt::Key_Alt, Qt::NoModifier);
        QVERIFY(held != plain);
        // Alt pressed alone leaves the bar in keyboard use, its first menu marked; Esc ends it.
        if (bar->hasFocus()) QTest::keyClick(bar, Qt::Key_Escape);
        DEWVANE_TRY_VERIFY(!bar->hasFocus());
        QCOMPARE(bar->grab().toImage(), plain);
    }

    void ctrl_a_then_typing_replaces_the_text_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::newRow("dry bulb") << "main" << "Edit_tdb";
        QTest::newRow("relative humidity") << "main" << "Edit_rh";
        QTest::newRow("wet bulb") << "main" << "Edit_twb";
        QTest::newRow("humidity ratio") << "main" << "Edit_ah";
        QTest::newRow("pressure") << "pressure" << "edit_patm";
        QTest::newRow("process airflow") << "points" << "ProcessAirflow";
        QTest::newRow("mix airflow") << "points" << "MixAirflowA";
    }
    void ctrl_a_then_typing_replaces_the_text()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QWidget* top = Form().window();
        if (window == QLatin1String("pressure")) top = w_->pressureDialog.get();
        if (window == QLatin1String("points")) top = Form().Points();
        if (top != Form().window()) {
            top->show();
            top->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(top, kPatienceMs));
        }
        auto* edit = top->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setFocus(Qt::TabFocusReason);
        DEWVANE_TRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_End);
        QVERIFY(!edit->hasSelectedText());

        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), edit->text());
        QTest::keyClicks(edit, QStringLiteral("26"));
        QCOMPARE(edit->text(), QStringLiteral("26"));
        QVERIFY(Form().Messages()->StatusLine()->text() != QLatin1String("Please input a value."));
        if (top != Form().window()) top->close();
    }

    // Each command of the menus shows its keys, and no keys start two actions. (The recent
    // files are reached by their numbers, the two unit systems by the arrow keys.)
    void every_menu_command_has_keys_of_its_own()
    {
        Form().Points(); // its actions too
        QMap<QString, QString> owner;
        for (const QAction* action : Form().findChildren<QAction*>()) {
            for (const QKeySequence& keys : action->shortcuts()) {
                const QString text = keys.toString(QKeySequence::PortableText);
                QVERIFY2(!owner.contains(text), qPrintable(QStringLiteral("%1 belongs to %2 and %3")
                                                              .arg(text, owner.value(text), action->objectName())));
                owner.insert(text, action->objectName());
            }
        }
        for (QMenu* menu : AllMenus(Form().menuBar())) {
            if (menu->objectName() == QLatin1String("RecentFilesMenu") ||
                menu->objectName() == QLatin1String("UnitsMenu"))
                continue;
            for (const QAction* action : menu->actions()) {
                if (action->isSeparator() || action->menu()) continue;
                QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->objectName()));
            }
        }
    }

    // A field that edits with a key keeps it: no command's keys are among them.
    void commands_leave_the_fields_their_keys()
    {
        QLineEdit* fields[] = {Form().Panel()->Field(PanelField::Tdb), Form().Points()->AirflowField()};
        for (const QAction* action : Form().findChildren<QAction*>()) {
            for (const QKeySequence& keys : action->shortcuts()) {
                for (QLineEdit* field : fields) {
                    QKeyEvent override(QEvent::ShortcutOverride, keys[0].key(), keys[0].keyboardModifiers());
                    override.ignore();
                    QApplication::sendEvent(field, &override);
                    QVERIFY2(!override.isAccepted(), qPrintable(QStringLiteral("%1 (%2) in %3").arg(
                        keys.toString(), action->objectName(), field->objectName())));
                }
            }
        }
    }

    // The wheel zooms as the magnifier buttons do: the same window and picture as the clicks.
    void wheel_zooms_as_the_buttons_do_data()
    {
        QTest::addColumn<QList<int>>("turns"); // each turn in 1/8 degree, away from the user > 0
        QTest::addColumn<int>("zoomIns");      // the clicks that give the same view
        QTest::addColumn<int>("zoomOuts");
        QTest::newRow("one notch away zooms in") << QList<int>{120} << 1 << 0;
        QTest::newRow("one notch towards zooms out") << QList<int>{-120} << 0 << 1;
        QTest::newRow("two notches in one turn") << QList<int>{-240} << 0 << 2;
        QTest::newRow("half notches add up") << QList<int>{-60, -60} << 0 << 1;
        QTest::newRow("a half notch does nothing") << QList<int>{60} << 0 << 0;
        QTest::newRow("past the narrowest stops there") << QList<int>{120, 120, 120} << 1 << 0;
        QTest::newRow("past the widest stops there") << QList<int>{-120 * 20} << 0 << 10;
    }
    void wheel_zooms_as_the_buttons_do()
    {
        QFETCH(QList<int>, turns);
        QFETCH(int, zoomIns);
        QFETCH(int, zoomOuts);
        const CrosshairBox& crosshair = *Form().Crosshair();
        // The clicks first, each only while its button is enabled, as a user can click.
        for (int i = 0; i < zoomIns && crosshair.ZoomInButton()->isEnabled(); ++i)
            QTest::mouseClick(crosshair.ZoomInButton(), Qt::LeftButton);
        for (int i = 0; i < zoomOuts && crosshair.ZoomOutButton()->isEnabled(); ++i)
            QTest::mouseClick(crosshair.ZoomOutButton(), Qt::LeftButton);
        const ChartWindow clicked = Form().Window();
        const QImage clickedImage = Form().ChartImage().copy();
        const bool canIn = crosshair.ZoomInButton()->isEnabled();
        const bool canOut = crosshair.ZoomOutButton()->isEnabled();
        QTest::mouseClick(crosshair.ResetButton(), Qt::LeftButton);
        const ChartWindow start = Form().Window();

        for (int eighths : turns) SendWheel(eighths);

        QCOMPARE(Form().Window().ZoomHalfWidth, clicked.ZoomHalfWidth);
        QCOMPARE(Form().Window().WinLeft, clicked.WinLeft);
        QCOMPARE(Form().Window().WinRight, clicked.WinRight);
        QCOMPARE(Form().ChartImage(), clickedImage);
        QCOMPARE(crosshair.ZoomInButton()->isEnabled(), canIn);
        QCOMPARE(crosshair.ZoomOutButton()->isEnabled(), canOut);
        if (zoomIns + zoomOuts == 0) QCOMPARE(Form().Window().ZoomHalfWidth, start.ZoomHalfWidth);
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // At a limit the turn does nothing at all: no step, not even a redraw.
    void wheel_at_a_limit_does_nothing_data()
    {
        QTest::addColumn<int>("eighths");
        QTest::newRow("away at the narrowest") << 120;
        QTest::newRow("towards at the widest") << -120;
    }
    void wheel_at_a_limit_does_nothing()
    {
        QFETCH(int, eighths);
        QPushButton* button = eighths > 0 ? Form().Crosshair()->ZoomInButton() : Form().Crosshair()->ZoomOutButton();
        while (button->isEnabled()) QTest::mouseClick(button, Qt::LeftButton);
        const ChartWindow before = Form().Window();
        QSignalSpy redrawn(&Form(), &MainWindow::chartRedrawn);

        SendWheel(eighths);

        QCOMPARE(redrawn.count(), 0);
        QCOMPARE(Form().Window().ZoomHalfWidth, before.ZoomHalfWidth);
        QCOMPARE(Form().Window().WinLeft, before.WinLeft);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
