// The main window's controls as outside tools meet them: the menu, what the fields say to
// assistive tools, and the glyphs of the crosshair buttons.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "glyphs.h"
#include "menu_keys.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

// Checks the main window's controls from outside, without showing it: the menu bar's order, the
// captions and object names of the Set, About and Exit menus and their items, the accessible names
// of the property fields, and the crosshair and zoom buttons' icons. Each test looks widgets up by
// object name through Find, so a renamed control fails its test. Data-driven tests pair a _data
// function, which lists one row per control, with a test that fetches the row's columns by name.
class ControlsTest : public WindowTest {
    Q_OBJECT

public:
    // The base fixture builds the windows hidden, so nothing here is shown or activated.
    ControlsTest() : WindowTest({.start = StartWith::HiddenWindows}) {}

private:
    // Searches the main window's descendants for a widget of type T with this object name; a name
    // held by a widget of another type also gives null. Each miss is logged by name, so the
    // QVERIFY that follows shows which control was not found.
    template <typename T> T* Find(const QString& name)
    {
        T* widget = w_->form->findChild<T*>(name);
        if (!widget) qWarning("no control named %s", qPrintable(name));
        return widget;
    }

private slots:
    void menu_keeps_the_calculator_items_and_captions()
    {
        MainWindow& f = *w_->form;
        QList<QAction*> top = f.menuBar()->actions();
        // "File" and "Edit" come first, "Points" and "Data" after "Set"; the three menus of the
        // calculator keep their captions, items and order relative to each other.
        QCOMPARE(top.size(), 7);
        QCOMPARE(top[0]->menu()->objectName(), QStringLiteral("FileMenu"));
        QCOMPARE(top[1]->menu(), f.EditMenu());
        QCOMPARE(top[3]->menu(), f.PointsMenu());
        QCOMPARE(top[4]->menu(), f.DataMenu());
        // Indices are removed from the highest down so the ones still to remove stay valid:
        // dropping 4, 3, 1 and 0 leaves Set (was 2), About (was 5) and Exit (was 6) at 0, 1 and 2.
        top.removeAt(4);
        top.removeAt(3);
        top.removeAt(1);
        top.removeAt(0);
        // Five parallel lists, indexed together by i below, for Set, About and Exit in that order.
        const QStringList topCaptions = {"Set", "About", "Exit"};
        const QList<QMenu*> menus = {f.SettingsMenu(), f.AboutMenu(), f.ExitMenu()};
        const QList<QAction*> items = {f.PressureAction(), f.AboutAction(), f.ExitMenuAction()};
        const QStringList itemCaptions = {"Set Patm.", "About", "Exit"};
        const QStringList itemNames = {"N3", "M_about", "M_exit"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(WithoutMnemonic(top[i]->text()), topCaptions[i]);
            QCOMPARE(top[i]->menu(), menus[i]);
            // "Set" holds the pressure item first, then its submenus (Calculation, Units).
            const QList<QAction*> actions = menus[i]->actions();
            QVERIFY(!actions.isEmpty());
            QCOMPARE(actions.first(), items[i]);
            // Only Set may hold more than its first item; About and Exit must hold exactly one.
            if (menus[i] != f.SettingsMenu()) QCOMPARE(actions.size(), 1);
            // Every item after the first must open a submenu, so no plain action can follow the
            // pressure item.
            for (QAction* more : actions.mid(1)) QVERIFY(more->menu());
            QCOMPARE(WithoutMnemonic(items[i]->text()), itemCaptions[i]);
            QCOMPARE(items[i]->objectName(), itemNames[i]);
        }
        // The three menus' object names are compared as one list, in the same Set, About, Exit
        // order.
        QCOMPARE(QStringList({f.SettingsMenu()->objectName(), f.AboutMenu()->objectName(), f.ExitMenu()->objectName()}),
                 QStringList({"N2", "N1", "N5"}));
        // The Exit action keeps its own caption and hint; the menu item shows "Exit".
        QCOMPARE(f.ExitAction()->text(), QStringLiteral(u"離開"));
        // The menu's Exit item and the Exit action must share the same status tip, while their
        // captions differ.
        QCOMPARE(f.ExitAction()->statusTip(), QStringLiteral(u"結束程式"));
        QCOMPARE(f.ExitMenuAction()->statusTip(), QStringLiteral(u"結束程式"));
        QVERIFY(f.ExitAction()->shortcut().isEmpty());
        QCOMPARE(f.DrawAction()->text(), QStringLiteral("DrawPsy"));
    }

    void fields_say_what_they_hold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        // Each row gives a field's object name and the accessible name it must carry.
        QTest::newRow("Tdb") << "Edit_tdb" << "Dry bulb temperature";
        QTest::newRow("RH") << "Edit_rh" << "Relative humidity";
        QTest::newRow("Twb") << "Edit_twb" << "Wet bulb temperature";
        QTest::newRow("Tdp") << "Edit_tdp" << "Dew point temperature";
        QTest::newRow("AH") << "Edit_ah" << "Humidity ratio";
        QTest::newRow("H") << "Edit_h" << "Enthalpy";
        QTest::newRow("SV") << "Edit_sv" << "Specific volume";
        QTest::newRow("Hfg") << "Edit_hfg" << "Heat of vaporization";
        QTest::newRow("DOS") << "Edit_dos" << "Degree of saturation";
        QTest::newRow("Pws") << "Edit_pws" << "Saturation vapour pressure";
        QTest::newRow("Pw") << "Edit_pw" << "Vapour pressure";
    }
    void fields_say_what_they_hold()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        QLineEdit* edit = Find<QLineEdit>(field);
        QVERIFY(edit);
        QCOMPARE(edit->accessibleName(), name);
    }

    void glyphs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QSize>("size");
        // The centre button's icon is 22 by 25; the other arrows are 22 square and the zoom
        // buttons 30 square.
        QTest::newRow("up") << "Btn_up" << QSize(22, 22);
        QTest::newRow("down") << "Btn_down" << QSize(22, 22);
        QTest::newRow("left") << "Btn_left" << QSize(22, 22);
        QTest::newRow("right") << "Btn_right" << QSize(22, 22);
        QTest::newRow("centre") << "BitBtn5" << QSize(22, 25);
        QTest::newRow("zoom out") << "ZoomOut" << QSize(30, 30);
        QTest::newRow("zoom in") << "ZoomIn" << QSize(30, 30);
    }
    void glyphs()
    {
        QFETCH(QString, button);
        QFETCH(QSize, size);
        auto* b = Find<QPushButton>(button);
        QVERIFY(b);
        // The buttons carry no text, so the accessible name is what identifies them to assistive
        // tools.
        QVERIFY(b->text().isEmpty());
        QVERIFY(!b->accessibleName().isEmpty());
        QCOMPARE(b->iconSize(), size);
        // The icon is rendered at the expected size, and the result must have that size too, so an
        // icon that yields a smaller pixmap fails.
        const QImage glyph = b->icon().pixmap(size).toImage();
        QCOMPARE(glyph.size(), size);
        // The bottom-left pixel must be transparent, so a glyph filling its whole square fails.
        QCOMPARE(qAlpha(glyph.pixel(0, size.height() - 1)), 0);
        int drawn = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x) drawn += qAlpha(glyph.pixel(x, y)) > 0;
        // More than half the pixels must have some alpha: for 22 by 22, 484 / 2 is 242, so at
        // least 243 must be drawn.
        QVERIFY2(drawn > glyph.width() * glyph.height() / 2, "the glyph is mostly empty");
    }

    void glyphs_of_a_pair_differ()
    {
        // Each pair of glyphs must render to different images.
        QVERIFY(ZoomGlyph(true) != ZoomGlyph(false));
        QVERIFY(ArrowGlyph(ArrowDirection::Up) != ArrowGlyph(ArrowDirection::Down));
        QVERIFY(ArrowGlyph(ArrowDirection::Left) != ArrowGlyph(ArrowDirection::Right));
    }
};

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
