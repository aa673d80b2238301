// The pressure dialog's elevation: the standard-atmosphere pressure for an elevation in m (ft
// in IP), written into the pressure field and applied; elevations refused with their message;
// and the dialog as first opened left exactly as it was.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include "pressure_dialog.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

// Registers UnitSystem as a metatype so that QTest::addColumn<UnitSystem> and QFETCH can carry the
// unit system through the data rows below.
Q_DECLARE_METATYPE(dewvane::UnitSystem)

class PressureElevationTest : public WindowTest {
    Q_OBJECT

public:
    // Each test starts with the main window already active, and noErrors is passed on to
    // WindowTest.
    PressureElevationTest() : WindowTest({.start = StartWith::ActiveWindow, .noErrors = true}) {}

private:
    // The dialog is owned by the window under test, so checks made after WithPressureDialog
    // returns (its result, the pressure field's text) read the same object that the modal loop
    // showed.
    PressureDialog& Config() { return *w_->pressureDialog; }

    // Opens the pressure dialog from the menu and runs `inside` in its modal loop; `inside` must
    // close it.
    void WithPressureDialog(const std::function<void(PressureDialog&)>& inside)
    {
        // The driver is armed before the action is triggered because trigger() blocks in the
        // dialog's modal loop; the armed callback is what runs while that loop is open.
        ModalDriver driver;
        driver.Arm([&](QWidget*) { inside(Config()); });
        Form().PressureAction()->trigger();
        // Ran proves that `inside` was reached. A fired guard means `inside` left the dialog open
        // and something else had to end the loop.
        QVERIFY(driver.Ran());
        QVERIFY2(!driver.GuardFired(), "the pressure dialog stayed open");
    }

    // Replaces the whole text the way a user would: focus, select all, Backspace, then one key per
    // character, so the field's key handling reacts to each keystroke. ElevationEdit stays null
    // until the elevation part has been opened, so callers open it first.
    static void TypeElevation(PressureDialog& c, const QString& text)
    {
        c.ElevationEdit()->setFocus(Qt::OtherFocusReason);
        c.ElevationEdit()->selectAll();
        QTest::keyClick(c.ElevationEdit(), Qt::Key_Backspace);
        QTest::keyClicks(c.ElevationEdit(), text);
    }

private slots:
    // Test mode is switched on before the base fixture creates the window, so any settings read at
    // start already come from the test location. The check on the file name stops the run before
    // any test could write the units elsewhere.
    void initTestCase()
    {
        // The units chosen are kept between runs: in Qt's test location, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        WindowTest::initTestCase();
        QVERIFY2(QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")).fileName().contains(QStringLiteral("qttest")),
                 "settings would reach the user's own file");
    }

    void init()
    {
        // Cleared before WindowTest::init so that each test's window starts without units saved by
        // an earlier test's SetUnits.
        QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")).clear();
        WindowTest::init();
    }

    // Leaves nothing saved in the test location once the run ends.
    void cleanupTestCase() { QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")).clear(); }

    void elevation_sets_the_standard_pressure_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<QString>("elevation");
        QTest::addColumn<QString>("pressure"); // the field's text, from the handbook's table
        QTest::addColumn<float>("patm");       // kPa applied
        // The handbook's standard-atmosphere table: 0 m 101.325 kPa, 1500 m 84.556 kPa,
        // -500 m 107.478 kPa; 101.325 (1 − 2.25577e-5 Z)^5.2559 gives 84.5559 and 107.4775.
        QTest::newRow("sea level") << UnitSystem::SI << "0" << "101.325" << 101.325f;
        QTest::newRow("1500 m") << UnitSystem::SI << "1500" << "84.556" << 84.556f;
        QTest::newRow("-500 m") << UnitSystem::SI << "-500" << "107.478" << 107.478f;
        // 4921.26 ft is 1500 m: 84.556 kPa is 12.264 psia (÷ 6.894757), applied as the psia
        // typed: 12.264 × 6.894757 = 84.5573 kPa.
        QTest::newRow("4921.26 ft") << UnitSystem::IP << "4921.26" << "12.264" << 84.5573f;
    }
    void elevation_sets_the_standard_pressure()
    {
        QFETCH(UnitSystem, units);
        QFETCH(QString, elevation);
        QFETCH(QString, pressure);
        QFETCH(float, patm);
        // The units are set before the dialog opens, because the field text, the standard-pressure
        // label and the unit label all follow them.
        Form().SetUnits(units);
        QString shown, unit;
        WithPressureDialog([&](PressureDialog& c) {
            // The elevation field exists only after this click opens the elevation part.
            QTest::mouseClick(c.ElevationButton(), Qt::LeftButton);
            QVERIFY(c.ElevationEdit() && c.ElevationEdit()->isVisible());
            TypeElevation(c, elevation);
            // Both labels are read before Return, because Return applies the pressure and closes
            // the dialog.
            shown = c.StandardPressureLabel()->text();
            unit = c.ElevationUnitLabel()->text();
            QTest::keyClick(c.ElevationEdit(), Qt::Key_Return); // sets the pressure and applies it
        });
        // Accepted shows that Return on the elevation field closed the dialog through accept, not
        // only that it filled the field.
        QCOMPARE(Config().result(), int(QDialog::Accepted));
        QCOMPARE(shown, QStringLiteral("Standard atmosphere: %1 %2")
                            .arg(pressure, units == UnitSystem::IP ? QStringLiteral("psia")
                                                                   : QStringLiteral("kPa")));
        QCOMPARE(unit, units == UnitSystem::IP ? QStringLiteral("ft") : QStringLiteral("m"));
        QCOMPARE(Config().PressureEdit()->text(), pressure);
        // The relative tolerance of 1e-6 on 84.5573 kPa allows about 0.00008 kPa. The IP row
        // therefore passes only if the typed 12.264 psia is what gets applied: the metric 84.556
        // differs by 0.0013 kPa.
        QVERIFY2(qAbs(Form().State().Patm - patm) <= 1e-6f * patm,
                 qPrintable(QString::number(Form().State().Patm, 'g', 9)));
    }

    void refused_elevations_name_the_range_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<QString>("elevation");
        QTest::addColumn<QString>("message");
        const QString metres = QStringLiteral("The elevation must be a number of metres from -500 to 11000.");
        const QString feet = QStringLiteral("The elevation must be a number of feet from -1640 to 36089.");
        QTest::newRow("above 11000 m") << UnitSystem::SI << "11000.5" << metres;
        QTest::newRow("below -500 m") << UnitSystem::SI << "-501" << metres;
        // A lone minus sign is no number, and it gets the same metric range message as an
        // out-of-range value.
        QTest::newRow("no number") << UnitSystem::SI << "-" << metres;
        QTest::newRow("above 36089 ft") << UnitSystem::IP << "36090" << feet;
        QTest::newRow("below -1640 ft") << UnitSystem::IP << "-1641" << feet;
    }
    void refused_elevations_name_the_range()
    {
        QFETCH(UnitSystem, units);
        QFETCH(QString, elevation);
        QFETCH(QString, message);
        Form().SetUnits(units);
        // Taken before the dialog opens so that the last compare proves the refused Return stored
        // nothing.
        const AirState before = Form().State();
        QString shown, pressureText, pressureBefore;
        // The flags start at the values the checks reject, so the test passes only if the lambda
        // really read them.
        bool useEnabled = true, open = false;
        WithPressureDialog([&](PressureDialog& c) {
            // Opens the elevation part directly rather than through the button.
            c.ShowElevation(true);
            pressureBefore = c.PressureEdit()->text();
            TypeElevation(c, elevation);
            shown = c.StandardPressureLabel()->text();
            useEnabled = c.UseElevationButton()->isEnabled();
            QTest::keyClick(c.ElevationEdit(), Qt::Key_Return); // refused: the dialog stays
            open = c.isVisible();
            pressureText = c.PressureEdit()->text();
            // The refused Return leaves the dialog open, so it has to be closed here or
            // WithPressureDialog's guard would fire.
            c.reject();
        });
        QCOMPARE(shown, message);
        QVERIFY(!useEnabled);
        QVERIFY(open);
        QCOMPARE(pressureText, pressureBefore);
        QCOMPARE(Form().State(), before);
    }

    void use_writes_the_pressure_without_closing_and_cancel_keeps_the_old()
    {
        WithPressureDialog([&](PressureDialog& c) {
            c.ShowElevation(true);
            TypeElevation(c, QStringLiteral("1500"));
            // Use writes 84.556 into the pressure field while the dialog stays open. Cancel then
            // discards it, so Patm is still the startup value afterwards.
            QTest::mouseClick(c.UseElevationButton(), Qt::LeftButton);
            QVERIFY(c.isVisible());
            QCOMPARE(c.PressureEdit()->text(), QStringLiteral("84.556"));
            QTest::mouseClick(c.CancelButton(), Qt::LeftButton);
        });
        QCOMPARE(Form().State().Patm, StartupState().Patm);
    }

    void compact_dialog_is_as_before_and_the_part_below_grows_it()
    {
        QSize compact, grown, again;
        QStringList chain;
        bool partHidden = false;
        WithPressureDialog([&](PressureDialog& c) {
            // The compact size is read before the elevation part has ever been opened.
            compact = c.size();
            // Tab from OK reaches Cancel, then the field: the Elevation button is no stop.
            QVERIFY(!(c.ElevationButton()->focusPolicy() & Qt::TabFocus));
            // No elevation field exists before the first click, so the part is built only when it
            // is first opened.
            QVERIFY(c.ElevationEdit() == nullptr);
            QTest::mouseClick(c.ElevationButton(), Qt::LeftButton);
            grown = c.size();
            // Walks the focus chain from OK and keeps only widgets that take Tab focus, stopping
            // at five names. The Elevation button has no Tab focus, so it can never appear in the
            // list.
            for (QWidget* w = c.OkButton(); chain.size() < 5; w = w->nextInFocusChain())
                if (w->focusPolicy() & Qt::TabFocus) chain << w->objectName();
            // A second click closes the part. The dialog goes back to its compact size, and the
            // field is hidden rather than removed.
            QTest::mouseClick(c.ElevationButton(), Qt::LeftButton);
            again = c.size();
            partHidden = !c.ElevationEdit()->isVisible();
            c.reject();
        });
        QCOMPARE(compact, QSize(379, 109));
        QCOMPARE(grown, QSize(379, 201));
        QCOMPARE(again, compact);
        QVERIFY(partHidden);
        QCOMPARE(chain, QStringList({"OKBtn", "CancelBtn", "edit_patm", "edit_elevation", "UseElevationBtn"}));
    }

    void alt_e_opens_the_elevation_part()
    {
        bool shown = false;
        WithPressureDialog([&](PressureDialog& c) {
            // Alt+E is the Elevation button's mnemonic.
            QTest::keyClick(&c, Qt::Key_E, Qt::AltModifier);
            // The mnemonic clicks the button as a short animation does: wait for its toggle.
            shown = QTest::qWaitFor([&] {
                return c.ElevationEdit() && c.ElevationEdit()->isVisible() &&
                       c.ElevationEdit()->hasFocus();
            }, kPatienceMs);
            c.reject();
        });
        QVERIFY(shown);
    }
};

QTEST_MAIN(PressureElevationTest)
#include "tst_pressure_elevation.moc"
