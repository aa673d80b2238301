// The units choice: what IP shows and takes, that switching never changes the stored state, and
// that the choice outlives the window. Settings live in Qt's test location, never the user's.
#include <cstring>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>

#include "number_text.h"
#include "panel_properties.h"
#include "pointer_state.h"
#include "units.h"
#include "units_menu.h"
#include "menu_keys.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Every stored member, bit for bit (AirState holds floats only).
bool BitIdentical(const AirState& a, const AirState& b)
{
    // Fails to build if AirState stops being exactly twelve floats, because memcmp over the whole
    // object would then also compare padding or members that are not floats. Comparing bits is
    // stricter than ==: 0.0 and -0.0 differ, and a NaN matches a NaN with the same bits.
    static_assert(sizeof(AirState) == 12 * sizeof(float));
    return std::memcmp(&a, &b, sizeof(AirState)) == 0;
}

// Holds the panel's texts, one entry per PanelProperties row and in the same order for both lists.
// The defaulted == compares both lists, so any changed value text or unit label breaks equality.
struct Shown {
    QStringList fields;
    QStringList units;
    bool operator==(const Shown&) const = default;
};

// Reads every field's text and unit label in PanelProperties order. The tests index the result by
// the PanelField value, which lines up only while PanelProperties lists the fields in enum order.
Shown ShownTexts(const PropertyPanel& panel)
{
    Shown shown;
    for (const PanelProperty& p : PanelProperties()) {
        shown.fields << panel.Field(p.field)->text();
        shown.units << panel.UnitLabel(p.field)->text();
    }
    return shown;
}

} // namespace

class UnitsTest : public WindowTest {
    Q_OBJECT

private:
    PropertyPanel& Panel() { return *Form().Panel(); }

    // Switches units as the menu does, by triggering the action found by its object name. It then
    // checks that the form's Units() has already followed, with no event processing in between.
    static void ChooseUnits(MainWindow& form, UnitSystem units)
    {
        const QString name = units == UnitSystem::IP ? QStringLiteral("IpUnitsAction")
                                                     : QStringLiteral("SiUnitsAction");
        QAction* action = form.findChild<QAction*>(name);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(form.Units(), units);
    }

    // Types text into a field and leaves it with Tab, as a user enters a value.
    void Enter(PanelField field, const QString& text)
    {
        QLineEdit* edit = Panel().Field(field);
        edit->setFocus(Qt::TabFocusReason);
        DEWVANE_TRY_VERIFY(edit->hasFocus());
        // Selecting everything first makes the typed text replace the field's value instead of
        // being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Tab moves the focus away, and that is when the field's entry takes effect. The wait
        // below makes sure the focus has really left before the caller inspects the state.
        QTest::keyClick(edit, Qt::Key_Tab);
        DEWVANE_TRY_VERIFY(!edit->hasFocus());
    }

private slots:
    void initTestCase()
    {
        // Test mode must be on before anything opens QSettings, so that every settings file used
        // in this run lands under Qt's test location.
        QStandardPaths::setTestModeEnabled(true);
        WindowTest::initTestCase();
        // Stops the run when the settings path lacks the test location's name, before any test
        // could write the units choice into the user's own settings.
        QVERIFY2(QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")).fileName().contains(QStringLiteral("qttest")),
                 "settings would reach the user's own file");
    }

    void init()
    {
        // Cleared before WindowTest::init builds the window, so each test starts with no stored
        // choice; the first test shows that this gives SI.
        QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")).clear();
        WindowTest::init();
    }

    // Leaves no units choice behind in the test settings once the run ends.
    void cleanupTestCase() { QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")).clear(); }

    void si_is_the_default_and_the_menu_lives_under_set()
    {
        QCOMPARE(Form().Units(), UnitSystem::SI);
        auto* menu = Form().SettingsMenu()->findChild<QMenu*>(QStringLiteral("UnitsMenu"));
        QVERIFY(menu);
        QCOMPARE(WithoutMnemonic(menu->title()), QStringLiteral("Units"));
        QVERIFY(menu->findChild<QAction*>(QStringLiteral("SiUnitsAction"))->isChecked());
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("IpUnitsAction"))->isChecked());
        // Checked over every action in the menu, so an added action with a key or a mnemonic is
        // caught as well; the count check below keeps it at two.
        for (QAction* action : menu->actions()) {
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(!action->text().contains(QLatin1Char('&')));
        }
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("IP (inch-pound)"));
        QCOMPARE(Panel().UnitLabel(PanelField::Tdb)->text(), QStringLiteral("degree C"));
        QCOMPARE(Panel().UnitLabel(PanelField::Hfg)->text(), QStringLiteral("kJ/kg"));
    }

    void switching_shows_ip_texts_and_back_gives_todays_texts()
    {
        Enter(PanelField::Tdb, QStringLiteral("24"));
        Enter(PanelField::RH, QStringLiteral("50"));
        const Shown si = ShownTexts(Panel());
        // Kept as a copy so that switching back can be compared against the exact SI pixels.
        const QImage siImage = Form().ChartImage().copy();

        ChooseUnits(Form(), UnitSystem::IP);
        QVERIFY(Form().findChild<QAction*>(QStringLiteral("IpUnitsAction"))->isChecked());
        const Shown ip = ShownTexts(Panel());
        // Each shown text must equal what PanelTextIn and UnitOf give for IP from the stored
        // state. This ties the panel's conversion to the same functions for every field.
        for (const PanelProperty& p : PanelProperties()) {
            const int i = static_cast<int>(p.field);
            QCOMPARE(ip.fields[i], QString::fromStdString(PanelTextIn(UnitSystem::IP, Form().State(), p.field)));
            QCOMPARE(ip.units[i], QString::fromLatin1(UnitOf(UnitSystem::IP, p.field)));
        }
        // The 24 °C entered in SI shows as 24 × 1.8 + 32 = 75.2 °F.
        QCOMPARE(ip.fields[static_cast<int>(PanelField::Tdb)], QStringLiteral("75.2"));
        QCOMPARE(ip.units[static_cast<int>(PanelField::H)], QStringLiteral("Btu/lb DA"));
        QVERIFY(Form().ChartImage() != siImage);

        // Back in SI, the texts and the chart must equal the ones captured before the switch,
        // pixel for pixel.
        ChooseUnits(Form(), UnitSystem::SI);
        QCOMPARE(ShownTexts(Panel()), si);
        QCOMPARE(Form().ChartImage(), siImage);
    }

    void switching_back_and_forth_leaves_every_stored_value_bit_identical()
    {
        // A fractional, a negative and a whole dry bulb, each put through three IP and SI round
        // trips. Any rounding through the IP text would show up as a changed bit.
        for (const QString& tdb : {QStringLiteral("24.37"), QStringLiteral("-12.5"), QStringLiteral("61")}) {
            Enter(PanelField::Tdb, tdb);
            const AirState before = Form().State();
            for (int i = 0; i < 3; ++i) {
                ChooseUnits(Form(), UnitSystem::IP);
                QVERIFY(BitIdentical(Form().State(), before));
                ChooseUnits(Form(), UnitSystem::SI);
                QVERIFY(BitIdentical(Form().State(), before));
            }
        }
    }

    // Each row pairs an IP text with the SI text of the same value, for example 68 °F with (68 −
    // 32) / 1.8 = 20 °C. −40 is the same on both scales, and RH and AH are typed alike in both
    // systems.
    void an_ip_entry_stores_what_the_si_entry_of_the_converted_value_stores_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("ipText");
        QTest::addColumn<QString>("siText");
        QTest::newRow("Tdb_68F_is_20C") << int(PanelField::Tdb) << "68" << "20";
        QTest::newRow("Tdb_minus_40") << int(PanelField::Tdb) << "-40" << "-40";
        QTest::newRow("Tdp_50F_is_10C") << int(PanelField::Tdp) << "50" << "10";
        QTest::newRow("Twb_59F_is_15C") << int(PanelField::Twb) << "59" << "15";
        QTest::newRow("RH_as_typed") << int(PanelField::RH) << "35.5" << "35.5";
        QTest::newRow("AH_as_typed") << int(PanelField::AH) << "0.004" << "0.004";
    }

    void an_ip_entry_stores_what_the_si_entry_of_the_converted_value_stores()
    {
        QFETCH(int, field);
        QFETCH(QString, ipText);
        QFETCH(QString, siText);
        // The SI entry runs first, in the window built by init; its state and status line become
        // the reference.
        Enter(static_cast<PanelField>(field), siText);
        const AirState viaSi = Form().State();
        const QString siStatus = Form().Messages()->StatusLine()->text();

        // A new window starts the IP entry from the same start-up state, so the unit system is the
        // only difference between the two paths.
        w_.reset();
        w_ = std::make_unique<Windows>();
        QVERIFY(w_->ShowActive());
        ChooseUnits(Form(), UnitSystem::IP);
        Enter(static_cast<PanelField>(field), ipText);
        // Bit identity means the IP text was converted to exactly the float that the SI text
        // parses to, not merely to a close value.
        QVERIFY(BitIdentical(Form().State(), viaSi));
        QCOMPARE(Form().Messages()->StatusLine()->text(), siStatus);
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void an_ip_entry_beyond_the_limits_gives_the_si_message()
    {
        ChooseUnits(Form(), UnitSystem::IP);
        const AirState before = Form().State();
        // Left for a control that is not a field, whose hint would replace the message.
        QLineEdit* tdb = Panel().Field(PanelField::Tdb);
        tdb->setFocus(Qt::TabFocusReason);
        DEWVANE_TRY_VERIFY(tdb->hasFocus());
        tdb->selectAll();
        // 158.1 °F lies just past the 158 °F maximum that the IP range hint gives for Tdb.
        QTest::keyClicks(tdb, QStringLiteral("158.1"));
        Form().CentreCheck()->setFocus(Qt::TabFocusReason);
        DEWVANE_TRY_VERIFY(Form().CentreCheck()->hasFocus());
        // The message is the same text an SI entry that is too high gives; it names no unit.
        QCOMPARE(Form().Messages()->StatusLine()->text(), QStringLiteral("Tdb is too high. Please reinput!!"));
        // The refused entry leaves the state untouched, and the field gets the previous value back
        // as IP text.
        QVERIFY(BitIdentical(Form().State(), before));
        QCOMPARE(Panel().Field(PanelField::Tdb)->text(), QString::fromStdString(IpPanelText(before, PanelField::Tdb)));
    }

    // Every entry field is entered again with the IP text it already shows. The state must stay
    // bit for bit as it was, so shown text that reads back to a different float is caught here.
    void leaving_every_field_with_its_ip_text_changes_nothing()
    {
        ChooseUnits(Form(), UnitSystem::IP);
        Enter(PanelField::Tdb, QStringLiteral("75"));
        Enter(PanelField::RH, QStringLiteral("50"));
        const AirState before = Form().State();
        for (QLineEdit* edit : Panel().FieldsInTabOrder()) {
            const std::optional<PanelField> field = Panel().FieldOf(edit);
            // Fields that only show a computed result are not entries and are skipped.
            if (!PropertyOf(*field).entry) continue;
            Enter(*field, edit->text());
            QVERIFY2(BitIdentical(Form().State(), before), qPrintable(edit->objectName()));
        }
    }

    void hints_show_their_ranges_in_ip()
    {
        ChooseUnits(Form(), UnitSystem::IP);
        QLineEdit* tdb = Panel().Field(PanelField::Tdb);
        tdb->setFocus(Qt::TabFocusReason);
        // The range hint appears as soon as the field takes the focus; −40 °F to 158 °F is −40 °C
        // to 70 °C.
        DEWVANE_TRY_COMPARE(Form().Messages()->RangeLine()->text(), QStringLiteral("Range: -40 F - 158 F"));
        QLineEdit* pw = Panel().Field(PanelField::Pw);
        pw->setFocus(Qt::TabFocusReason);
        // Pw's range depends on the state and the calculation mode, so the expected text comes
        // from IpRangeText; only its psia unit is fixed.
        DEWVANE_TRY_COMPARE(Form().Messages()->RangeLine()->text(),
                     QString::fromStdString(IpRangeText(EntryField::Pw, Form().State(), Calculation::Fitted)));
        QVERIFY(Form().Messages()->RangeLine()->text().endsWith(QStringLiteral(" psia")));
        // Switching while a field has the focus shows its hint in the new units.
        ChooseUnits(Form(), UnitSystem::SI);
        QCOMPARE(Form().Messages()->RangeLine()->text(), QString::fromStdString(HintOf(PanelField::Pw, Form().State(), Calculation::Fitted).range));
    }

    void pressure_dialog_takes_psia_and_shows_inhg()
    {
        PressureDialog& dialog = *w_->pressureDialog;
        ChooseUnits(Form(), UnitSystem::IP);
        // At standard pressure, 101.325 kPa, the dialog shows 14.696 psia and a line of 29.921
        // inHg.
        QCOMPARE(dialog.PressureEdit()->text(), QStringLiteral("14.696"));
        QCOMPARE(dialog.UnitLabel()->text(), QStringLiteral("psia"));
        QCOMPARE(dialog.InHgLabel()->text(), QStringLiteral("= 29.921 inHg"));

        // The armed callback runs while the dialog is open. It types 12.5 psia, checks that the
        // inHg line follows the text at once (12.5 × 29.921 / 14.696 ≈ 25.45), then presses OK.
        ModalDriver driver;
        driver.Arm([&](QWidget*) {
            dialog.PressureEdit()->setText(QStringLiteral("12.5"));
            QCOMPARE(dialog.InHgLabel()->text(), QStringLiteral("= 25.45 inHg"));
            dialog.OkButton()->click();
        });
        // Computed from the state before the dialog changes it, using the same pressure text the
        // dialog receives.
        const AirState expected = WithIpPressureText(Form().State(), "12.5", Calculation::Fitted);
        Form().PressureAction()->trigger();
        QVERIFY(driver.Ran());
        QVERIFY(!driver.GuardFired());
        QVERIFY(BitIdentical(Form().State(), expected));
        QCOMPARE(Panel().Field(PanelField::Pws)->text(), QString::fromStdString(IpPanelText(expected, PanelField::Pws)));

        ChooseUnits(Form(), UnitSystem::SI);
        // In SI the pressure shows as 101.325 kPa again, and the inHg line is hidden rather than
        // emptied.
        QCOMPARE(dialog.PressureEdit()->text(), QStringLiteral("101.325"));
        QCOMPARE(dialog.UnitLabel()->text(), QStringLiteral("kPa"));
        QVERIFY(dialog.InHgLabel()->isHidden());
    }

    void readout_and_pick_summary_are_in_ip()
    {
        ChooseUnits(Form(), UnitSystem::IP);
        // The expected state at chart pixel 275,300 is computed on its own with PointerState; it
        // must exist for the comparisons below.
        const std::optional<AirState> pointer = PointerState(Form().State(), Form().Window(), 275, 300, Calculation::Fitted);
        QVERIFY(pointer);
        Form().ShowReadoutAt(275, 300);
        const QString readout = Form().Status()->PanelText(1);
        QCOMPARE(readout, QString::fromStdString(IpReadoutText(*pointer)));
        // The readout starts with Tdb in °F to two decimals and carries AH in grains to one
        // decimal, both converted from the SI state at that pixel.
        QVERIFY(readout.startsWith(QStringLiteral("Current:Tdb:") +
                                   QString::fromStdString(FormatPrintf("%2.2f", {FahrenheitFromCelsius(pointer->Tdb)}))));
        QVERIFY(readout.contains(QStringLiteral(",AH:") + QString::fromStdString(FormatPrintf("%1.1f", {GrainsFromHumidityRatio(pointer->AH)})) + QStringLiteral("gr,")));

        // Picking the same pixel puts the IP summary of that point's Tdb and RH in the first
        // status panel.
        Form().PickAt(275, 300);
        QCOMPARE(Form().Status()->PanelText(0), QString::fromStdString(IpPickSummary(pointer->Tdb, pointer->RH)));
        // The crosshair steps in pixels as in SI; only its summary is in IP.
        Form().StepRight();
        QCOMPARE(Form().Status()->PanelText(0),
                 QString::fromStdString(IpPickSummary(Form().State().Tdb, Form().State().RH)));
    }

    // The choice survives destroying the window. A window built afterwards opens in IP, with the
    // menu check, the panel labels and the pressure dialog all following.
    void the_choice_is_remembered_for_the_next_window()
    {
        ChooseUnits(Form(), UnitSystem::IP);
        w_.reset();
        w_ = std::make_unique<Windows>();
        QCOMPARE(Form().Units(), UnitSystem::IP);
        QVERIFY(Form().findChild<QAction*>(QStringLiteral("IpUnitsAction"))->isChecked());
        QCOMPARE(Panel().UnitLabel(PanelField::Tdb)->text(), QStringLiteral("degree F"));
        QCOMPARE(w_->pressureDialog->UnitLabel()->text(), QStringLiteral("psia"));
        // Switching back to SI is kept the same way, and a window opened with it still shows and
        // activates.
        ChooseUnits(Form(), UnitSystem::SI);
        w_.reset();
        w_ = std::make_unique<Windows>();
        QCOMPARE(Form().Units(), UnitSystem::SI);
        QVERIFY(w_->ShowActive());
    }
};

QTEST_MAIN(UnitsTest)
#include "tst_units.moc"
