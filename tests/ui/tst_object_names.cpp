// Every control keeps the object name, the kind of Qt control, the caption, the place and
// the tab order it has always had: scripts, accessibility tools and checks outside these tests
// find the controls by these names.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

#include "menu_keys.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// The nearest class of Qt itself: the program's own widget classes may be renamed.
QString QtClassOf(const QObject* object)
{
    // Walks the meta-object chain from the object's own class toward QObject and stops at the
    // first class whose name starts with 'Q'. A program class derived from QMainWindow therefore
    // reports "QMainWindow", and a plain QObject reports "QObject". If no class in the chain
    // starts with 'Q', the loop runs past the top and the result is an empty string. A program
    // class whose own name began with 'Q' would be reported as itself, so the rows expect the
    // program's own class names not to start that way.
    const QMetaObject* meta = object->metaObject();
    while (meta && !QByteArray(meta->className()).startsWith('Q')) meta = meta->superClass();
    return meta ? QString::fromLatin1(meta->className()) : QString();
}

// The casts are tried in a fixed order and the first match wins. Buttons and labels give their
// text and group boxes their raw title. Menus and actions give their text without the mnemonic
// marker, and a widget that is a window gives its window title. Any other object, such as a line
// edit, a slider or a plain frame, gets a null string. The data rows match that with an empty
// literal, because QString equality treats null and empty alike.
QString CaptionOf(const QObject* object)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(object)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(object)) return label->text();
    // The title is returned as stored, so a caption written with a doubled ampersand, as in "Line
    // && Curves", is expected with both ampersands.
    if (auto* group = qobject_cast<const QGroupBox*>(object)) return group->title();
    // Menus and their items as the user reads them, without the mnemonic marker.
    if (auto* menu = qobject_cast<const QMenu*>(object)) return WithoutMnemonic(menu->title());
    if (auto* action = qobject_cast<const QAction*>(object)) return WithoutMnemonic(action->text());
    // Checked last, so a top-level button or label would still report its text rather than its
    // window title; here this branch serves the main window and the two dialogs.
    if (auto* widget = qobject_cast<const QWidget*>(object); widget && widget->isWindow())
        return widget->windowTitle();
    return QString();
}

// The named controls that take the focus by Tab, in the order Tab reaches them.
QStringList TabChain(QWidget* window)
{
    // Starts after the window and follows nextInFocusChain until the chain comes back round to the
    // window or ends in null. Only widgets whose focus policy contains the TabFocus bit count, so
    // widgets without it, such as labels, drop out. Read-only line edits stay. Unnamed widgets are
    // skipped, and so are names with the qt_ prefix, which Qt gives to its own internal children.
    // For the about box this leaves Memo1 then OKButton.
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(QLatin1String("qt_")))
            names << w->objectName();
    }
    return names;
}

} // namespace

// Built with StartWith::HiddenWindows; the checks here only read object names, classes, captions,
// geometry and the focus chain.
class ObjectNamesTest : public WindowTest {
    Q_OBJECT

public:
    ObjectNamesTest() : WindowTest({.start = StartWith::HiddenWindows}) {}

private:
    // Maps the window column of a data row to its top widget: "main" and "about" by name, and
    // every other key to the pressure dialog, which the rows call "pressure".
    QWidget* WindowNamed(const QString& window)
    {
        if (window == QLatin1String("main")) return w_->form.get();
        if (window == QLatin1String("about")) return w_->about.get();
        return w_->pressureDialog.get();
    }

private slots:
    // One row per object, keyed by window and object name. The same name may appear in different
    // windows, as Panel1 and Label1 do, because each lookup stays inside its own window. Geometry
    // is in the coordinates of the object's parent and is only compared for widgets that are not
    // windows. The rectangles given for the menus (a QMenu is a popup window) and the actions (not
    // widgets at all) are therefore never checked.
    void every_control_keeps_its_name_kind_caption_and_place_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("qtClass");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry"); // empty for the windows themselves

        QTest::addRow("main Form1") << "main" << "Form1" << "QMainWindow" << QStringLiteral(u"Digital Psychrometric Chart") << QRect(0, 0, 0, 0);
        QTest::addRow("main Client") << "main" << "Client" << "QWidget" << QStringLiteral(u"") << QRect(0, 0, 792, 523);
        QTest::addRow("main Psy_Bevel") << "main" << "Psy_Bevel" << "QFrame" << QStringLiteral(u"") << QRect(0, 0, 577, 497);
        QTest::addRow("main psychart") << "main" << "psychart" << "QWidget" << QStringLiteral(u"") << QRect(0, 0, 577, 497);
        QTest::addRow("main GroupBox1") << "main" << "GroupBox1" << "QGroupBox" << QStringLiteral(u"Line && Curves") << QRect(696, 312, 89, 121);
        // The check boxes sit inside GroupBox1, so (8, 16) is measured from the group box's
        // corner, not the window's.
        QTest::addRow("main Check_T") << "main" << "Check_T" << "QCheckBox" << QStringLiteral(u"Temp.") << QRect(8, 16, 73, 17);
        QTest::addRow("main Check_RH") << "main" << "Check_RH" << "QCheckBox" << QStringLiteral(u"RH") << QRect(8, 32, 73, 17);
        QTest::addRow("main Check_AH") << "main" << "Check_AH" << "QCheckBox" << QStringLiteral(u"AH") << QRect(8, 48, 73, 17);
        QTest::addRow("main Check_H") << "main" << "Check_H" << "QCheckBox" << QStringLiteral(u"H") << QRect(8, 80, 73, 17);
        QTest::addRow("main Check_SV") << "main" << "Check_SV" << "QCheckBox" << QStringLiteral(u"SV") << QRect(8, 96, 73, 17);
        QTest::addRow("main Check_Pw") << "main" << "Check_Pw" << "QCheckBox" << QStringLiteral(u"Pw") << QRect(8, 64, 73, 17);
        QTest::addRow("main GroupBox2") << "main" << "GroupBox2" << "QGroupBox" << QStringLiteral(u"Edit") << QRect(584, 0, 201, 225);
        QTest::addRow("main Label1") << "main" << "Label1" << "QLabel" << QStringLiteral(u"Tdb") << QRect(34, 16, 30, 17);
        QTest::addRow("main Label2") << "main" << "Label2" << "QLabel" << QStringLiteral(u"RH") << QRect(34, 56, 30, 17);
        QTest::addRow("main Label3") << "main" << "Label3" << "QLabel" << QStringLiteral(u"Twb") << QRect(34, 72, 30, 17);
        QTest::addRow("main Label4") << "main" << "Label4" << "QLabel" << QStringLiteral(u"Tdp") << QRect(34, 88, 30, 17);
        QTest::addRow("main Label5") << "main" << "Label5" << "QLabel" << QStringLiteral(u"AH") << QRect(34, 104, 30, 17);
        QTest::addRow("main Label6") << "main" << "Label6" << "QLabel" << QStringLiteral(u"H") << QRect(34, 120, 30, 17);
        QTest::addRow("main Label7") << "main" << "Label7" << "QLabel" << QStringLiteral(u"SV") << QRect(34, 136, 30, 17);
        QTest::addRow("main Label8") << "main" << "Label8" << "QLabel" << QStringLiteral(u"Hfg") << QRect(34, 152, 30, 17);
        QTest::addRow("main Label9") << "main" << "Label9" << "QLabel" << QStringLiteral(u"DOS") << QRect(34, 168, 30, 17);
        QTest::addRow("main Label10") << "main" << "Label10" << "QLabel" << QStringLiteral(u"Pws") << QRect(34, 184, 30, 17);
        QTest::addRow("main Label11") << "main" << "Label11" << "QLabel" << QStringLiteral(u"Pw") << QRect(34, 200, 30, 17);
        QTest::addRow("main Label13") << "main" << "Label13" << "QLabel" << QStringLiteral(u"degree C") << QRect(128, 16, 60, 17);
        QTest::addRow("main Label14") << "main" << "Label14" << "QLabel" << QStringLiteral(u"degree C") << QRect(128, 72, 60, 17);
        QTest::addRow("main Label15") << "main" << "Label15" << "QLabel" << QStringLiteral(u"degree C") << QRect(128, 88, 60, 17);
        QTest::addRow("main Label16") << "main" << "Label16" << "QLabel" << QStringLiteral(u"%") << QRect(128, 56, 60, 17);
        QTest::addRow("main Label17") << "main" << "Label17" << "QLabel" << QStringLiteral(u"kg/kg DA") << QRect(128, 104, 60, 17);
        QTest::addRow("main Label18") << "main" << "Label18" << "QLabel" << QStringLiteral(u"m3/kg DA") << QRect(128, 136, 60, 17);
        QTest::addRow("main Label19") << "main" << "Label19" << "QLabel" << QStringLiteral(u"kPa") << QRect(128, 184, 60, 17);
        QTest::addRow("main Label20") << "main" << "Label20" << "QLabel" << QStringLiteral(u"kPa") << QRect(128, 200, 60, 17);
        QTest::addRow("main Label21") << "main" << "Label21" << "QLabel" << QStringLiteral(u"kJ/kg DA") << QRect(128, 120, 60, 17);
        QTest::addRow("main Label22") << "main" << "Label22" << "QLabel" << QStringLiteral(u"%") << QRect(128, 168, 60, 17);
        QTest::addRow("main Label23") << "main" << "Label23" << "QLabel" << QStringLiteral(u"kJ/kg") << QRect(128, 152, 27, 13);
        QTest::addRow("main Edit_tdb") << "main" << "Edit_tdb" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 16, 55, 17);
        QTest::addRow("main Edit_rh") << "main" << "Edit_rh" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 56, 55, 17);
        QTest::addRow("main Edit_twb") << "main" << "Edit_twb" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 72, 55, 17);
        QTest::addRow("main Edit_tdp") << "main" << "Edit_tdp" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 88, 55, 17);
        QTest::addRow("main Edit_ah") << "main" << "Edit_ah" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 104, 55, 17);
        QTest::addRow("main Edit_h") << "main" << "Edit_h" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 120, 55, 17);
        QTest::addRow("main Edit_sv") << "main" << "Edit_sv" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 136, 55, 17);
        QTest::addRow("main Edit_dos") << "main" << "Edit_dos" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 168, 55, 17);
        QTest::addRow("main Edit_pws") << "main" << "Edit_pws" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 184, 55, 17);
        QTest::addRow("main Edit_pw") << "main" << "Edit_pw" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 200, 55, 17);
        QTest::addRow("main Edit_hfg") << "main" << "Edit_hfg" << "QLineEdit" << QStringLiteral(u"") << QRect(64, 152, 55, 17);
        QTest::addRow("main GroupBox3") << "main" << "GroupBox3" << "QGroupBox" << QStringLiteral(u"Crosshair") << QRect(584, 312, 105, 185);
        QTest::addRow("main Label12") << "main" << "Label12" << "QLabel" << QStringLiteral(u"Step (pixels)") << QRect(16, 96, 81, 13);
        QTest::addRow("main Move_Label") << "main" << "Move_Label" << "QLabel" << QStringLiteral(u"2") << QRect(80, 128, 7, 13);
        QTest::addRow("main Btn_left") << "main" << "Btn_left" << "QPushButton" << QStringLiteral(u"") << QRect(16, 40, 25, 25);
        QTest::addRow("main Btn_right") << "main" << "Btn_right" << "QPushButton" << QStringLiteral(u"") << QRect(64, 40, 25, 25);
        QTest::addRow("main BitBtn5") << "main" << "BitBtn5" << "QPushButton" << QStringLiteral(u"") << QRect(40, 40, 25, 25);
        QTest::addRow("main ZoomOut") << "main" << "ZoomOut" << "QPushButton" << QStringLiteral(u"") << QRect(16, 144, 33, 33);
        QTest::addRow("main ZoomIn") << "main" << "ZoomIn" << "QPushButton" << QStringLiteral(u"") << QRect(56, 144, 33, 33);
        QTest::addRow("main Btn_up") << "main" << "Btn_up" << "QPushButton" << QStringLiteral(u"") << QRect(40, 16, 25, 25);
        QTest::addRow("main Btn_down") << "main" << "Btn_down" << "QPushButton" << QStringLiteral(u"") << QRect(40, 64, 25, 25);
        QTest::addRow("main MoveBar") << "main" << "MoveBar" << "QSlider" << QStringLiteral(u"") << QRect(8, 112, 89, 17);
        QTest::addRow("main GroupBox4") << "main" << "GroupBox4" << "QGroupBox" << QStringLiteral(u"Message") << QRect(584, 232, 201, 73);
        QTest::addRow("main Message1") << "main" << "Message1" << "QLabel" << QStringLiteral(u"") << QRect(8, 16, 185, 17);
        QTest::addRow("main Message2") << "main" << "Message2" << "QLabel" << QStringLiteral(u"") << QRect(8, 32, 185, 17);
        QTest::addRow("main Message3") << "main" << "Message3" << "QLabel" << QStringLiteral(u"") << QRect(8, 48, 185, 17);
        QTest::addRow("main StatusBar1") << "main" << "StatusBar1" << "QFrame" << QStringLiteral(u"") << QRect(0, 503, 792, 20);
        QTest::addRow("main Panel0") << "main" << "Panel0" << "QLabel" << QStringLiteral(u"") << QRect(0, 2, 148, 18);
        QTest::addRow("main Panel1") << "main" << "Panel1" << "QLabel" << QStringLiteral(u"") << QRect(150, 2, 642, 18);
        QTest::addRow("main GroupBox5") << "main" << "GroupBox5" << "QGroupBox" << QStringLiteral(u"Misc.") << QRect(696, 440, 89, 57);
        QTest::addRow("main Check_auto") << "main" << "Check_auto" << "QCheckBox" << QStringLiteral(u"Centralize") << QRect(8, 24, 73, 17);
        QTest::addRow("main MainMenu1") << "main" << "MainMenu1" << "QMenuBar" << QStringLiteral(u"") << QRect(0, 0, 100, 30);
        QTest::addRow("main N2") << "main" << "N2" << "QMenu" << QStringLiteral(u"Set") << QRect(0, 0, 100, 30);
        QTest::addRow("main N3") << "main" << "N3" << "QAction" << QStringLiteral(u"Set Patm.") << QRect(0, 0, 0, 0);
        QTest::addRow("main N1") << "main" << "N1" << "QMenu" << QStringLiteral(u"About") << QRect(0, 0, 100, 30);
        QTest::addRow("main M_about") << "main" << "M_about" << "QAction" << QStringLiteral(u"About") << QRect(0, 0, 0, 0);
        QTest::addRow("main N5") << "main" << "N5" << "QMenu" << QStringLiteral(u"Exit") << QRect(0, 0, 100, 30);
        QTest::addRow("main M_exit") << "main" << "M_exit" << "QAction" << QStringLiteral(u"Exit") << QRect(0, 0, 0, 0);
        QTest::addRow("main DrawPsy") << "main" << "DrawPsy" << "QAction" << QStringLiteral(u"DrawPsy") << QRect(0, 0, 0, 0);
        QTest::addRow("main Exit") << "main" << "Exit" << "QAction" << QStringLiteral(u"離開") << QRect(0, 0, 0, 0);
        QTest::addRow("about AboutBox") << "about" << "AboutBox" << "QDialog" << QStringLiteral(u"About") << QRect(0, 0, 0, 0);
        QTest::addRow("about Panel1") << "about" << "Panel1" << "QFrame" << QStringLiteral(u"") << QRect(8, 8, 313, 217);
        QTest::addRow("about ProgramIcon") << "about" << "ProgramIcon" << "QLabel" << QStringLiteral(u"") << QRect(8, 8, 80, 80);
        QTest::addRow("about ProductName") << "about" << "ProductName" << "QLabel" << QStringLiteral(u"Dewvane") << QRect(184, 16, 52, 13);
        QTest::addRow("about Version") << "about" << "Version" << "QLabel" << QStringLiteral(u"Version : 0.93") << QRect(176, 40, 76, 13);
        QTest::addRow("about Licence") << "about" << "Licence" << "QLabel" << QStringLiteral(u"Free software, MIT License") << QRect(160, 64, 146, 13);
        QTest::addRow("about Label1") << "about" << "Label1" << "QLabel" << QStringLiteral(u"Authors:") << QRect(8, 96, 47, 13);
        QTest::addRow("about Memo1") << "about" << "Memo1" << "QPlainTextEdit" << QStringLiteral(u"") << QRect(56, 104, 249, 105);
        QTest::addRow("about OKButton") << "about" << "OKButton" << "QPushButton" << QStringLiteral(u"OK") << QRect(248, 176, 58, 25);
        QTest::addRow("pressure config") << "pressure" << "config" << "QDialog" << QStringLiteral(u"Set Patm.") << QRect(0, 0, 0, 0);
        QTest::addRow("pressure Bevel1") << "pressure" << "Bevel1" << "QFrame" << QStringLiteral(u"") << QRect(8, 8, 273, 89);
        QTest::addRow("pressure Label1") << "pressure" << "Label1" << "QLabel" << QStringLiteral(u"Pressure of Atmosphere") << QRect(72, 24, 153, 16);
        QTest::addRow("pressure Label2") << "pressure" << "Label2" << "QLabel" << QStringLiteral(u"kPa") << QRect(200, 48, 24, 16);
        QTest::addRow("pressure OKBtn") << "pressure" << "OKBtn" << "QPushButton" << QStringLiteral(u"OK") << QRect(300, 8, 75, 25);
        QTest::addRow("pressure CancelBtn") << "pressure" << "CancelBtn" << "QPushButton" << QStringLiteral(u"Cancel") << QRect(300, 38, 75, 25);
        QTest::addRow("pressure edit_patm") << "pressure" << "edit_patm" << "QLineEdit" << QStringLiteral(u"") << QRect(104, 48, 89, 21);
    }
    void every_control_keeps_its_name_kind_caption_and_place()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, qtClass);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        QWidget* top = WindowNamed(window);
        // A row may name the window itself, as Form1 or AboutBox do; otherwise findChild searches
        // all descendants recursively and returns null when nothing carries the name.
        QObject* object = top->objectName() == name ? top : top->findChild<QObject*>(name);
        QVERIFY2(object, qPrintable(name));
        // findChild returns only one match, so uniqueness is checked separately. The count of
        // descendants with the name, plus one if the window itself matched, must be exactly one.
        // For Form1 that is 0 + 1; a second Check_T anywhere in the main window would make it 2
        // and fail.
        QCOMPARE(top->findChildren<QObject*>(name).size() + (object == top ? 1 : 0), 1);
        QCOMPARE(QtClassOf(object), qtClass);
        QCOMPARE(CaptionOf(object), caption);
        // Only child widgets are compared, since for a window geometry() is its place on the
        // screen, which the rows do not fix.
        if (auto* widget = qobject_cast<QWidget*>(object); widget && !widget->isWindow()) {
            QCOMPARE(widget->geometry(), geometry);
        }
    }

    // Lists only the named controls that take Tab focus, in Tab order. Tab goes from Edit_sv to
    // Edit_hfg and on to Edit_dos, while the panel's Enter walk goes from Edit_sv straight to
    // Edit_dos, so the two orders are kept apart. In the pressure dialog the edit field comes
    // after both buttons.
    void every_window_keeps_its_tab_order_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");

        QTest::newRow("main") << "main" << QStringList{"Check_T", "Check_RH", "Check_AH", "Check_H", "Check_SV", "Check_Pw", "Edit_tdb", "Edit_rh", "Edit_twb", "Edit_tdp", "Edit_ah", "Edit_h", "Edit_sv", "Edit_hfg", "Edit_dos", "Edit_pws", "Edit_pw", "Btn_left", "Btn_right", "BitBtn5", "ZoomOut", "ZoomIn", "Btn_up", "Btn_down", "MoveBar", "Check_auto"};
        QTest::newRow("about") << "about" << QStringList{"Memo1", "OKButton"};
        QTest::newRow("pressure") << "pressure" << QStringList{"OKBtn", "CancelBtn", "edit_patm"};
    }
    void every_window_keeps_its_tab_order()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        // The whole list is compared, so a control added to or dropped from the chain fails as
        // surely as a swapped pair.
        QCOMPARE(TabChain(WindowNamed(window)), order);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so the moc output included below is what
// registers its private slots as test functions.
QTEST_MAIN(ObjectNamesTest)
#include "tst_object_names.moc"
