// How humidity ratios are shown outside the panel: the Points window's column and header, the
// pointer read-out, the design conditions, the menu that chooses it, and that the choice
// outlives the window. The panel's own field never changes. Settings live in Qt's test
// location, never the user's.
#include <QAction>
#include <QActionGroup>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTableView>

#include "data_tables.h"
#include "humidity_ratio_menu.h"
#include "menu_keys.h"
#include "points_model.h"
#include "points_window.h"
#include "project_document.h"
#include "status_bar.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

// Registers the two enums with Qt's meta-type system, so QTest::addColumn and QFETCH can carry
// them in the data tables below.
Q_DECLARE_METATYPE(dewvane::UnitSystem)
Q_DECLARE_METATYPE(dewvane::HumidityRatioShown)

namespace {

// Property columns start at kFirstPropertyColumn in PanelField order, so AH's column is offset by
// its enum value.
constexpr int kAhColumn = PointsModel::kFirstPropertyColumn + static_cast<int>(PanelField::AH);

// Built from the organisation and application names. Where the file lives depends on
// QStandardPaths test mode, which initTestCase turns on before any window reads it.
QSettings UserSettings() { return QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")); }

// The value after "AH:" in a read-out, without its unit.
double ReadoutAh(const QString& readout)
{
    // The scan starts just past "AH:" and takes digits and dots only, so the unit after the number
    // is left out. For example, "AH:9.9g/kg," gives "9.9" and 9.9.
    const qsizetype start = readout.indexOf(QStringLiteral("AH:")) + 3;
    qsizetype end = start;
    while (end < readout.size() && (readout[end].isDigit() || readout[end] == QLatin1Char('.')))
        ++end;
    return readout.mid(start, end - start).toDouble();
}

} // namespace

class HumidityRatioTest : public WindowTest {
    Q_OBJECT

public:
    HumidityRatioTest() : WindowTest({.start = StartWith::ActiveWindow, .noErrors = true}) {}

private:
    // Picks the unit system first, then the humidity ratio form. Each is chosen by triggering its
    // menu action by object name, the way a user click would, and both results are checked on the
    // form.
    void Choose(UnitSystem units, HumidityRatioShown shown)
    {
        Form().findChild<QAction*>(units == UnitSystem::IP ? QStringLiteral("IpUnitsAction")
                                                           : QStringLiteral("SiUnitsAction"))
            ->trigger();
        Form().findChild<QAction*>(shown == HumidityRatioShown::Grams
                                       ? QStringLiteral("HumidityRatioGramsAction")
                                       : QStringLiteral("HumidityRatioKgPerKgAction"))
            ->trigger();
        QCOMPARE(Form().Units(), units);
        QCOMPARE(Form().HumidityRatio(), shown);
    }

    // Tdb 24 °C with a humidity ratio typed as 0.0099 kg/kg, stored as a point.
    void AddTypedPoint()
    {
        // Types Tdb before AH. For each field it takes focus, selects all so the typing replaces
        // the old text, then presses Tab so focus leaves the field. It waits on each focus change
        // because that change is not immediate.
        for (const auto& [field, text] : {std::pair{PanelField::Tdb, "24"}, std::pair{PanelField::AH, "0.0099"}}) {
            QLineEdit* edit = Form().Panel()->Field(field);
            edit->setFocus(Qt::TabFocusReason);
            DEWVANE_TRY_VERIFY(edit->hasFocus());
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(text));
            QTest::keyClick(edit, Qt::Key_Tab);
            DEWVANE_TRY_VERIFY(!edit->hasFocus());
        }
        // The typed 0.0099 must reach the window's state before the point is stored.
        QCOMPARE(Form().State().AH, 0.0099f);
        Form().AddPoint();
        QCOMPARE(Form().Document()->Points().size(), std::size_t{1});
    }

private slots:
    void initTestCase()
    {
        // Must be set before the base class creates the window, so the window's first read of its
        // settings already comes from Qt's test location.
        QStandardPaths::setTestModeEnabled(true);
        WindowTest::initTestCase();
        // Stops the whole run if the settings file is not in the test location, so the clear()
        // calls below can never wipe the user's own settings.
        QVERIFY2(UserSettings().fileName().contains(QStringLiteral("qttest")),
                 "settings would reach the user's own file");
    }

    void init()
    {
        // Clears the settings before the window is made, so each test, and each data row, starts
        // as on a first start.
        UserSettings().clear();
        WindowTest::init();
    }

    // Leaves no choice behind in the test location after the last test.
    void cleanupTestCase() { UserSettings().clear(); }

    void menu_beside_units_names_the_systems_units()
    {
        auto* menu = Form().SettingsMenu()->findChild<QMenu*>(QStringLiteral("HumidityRatioMenu"));
        QVERIFY(menu);
        QCOMPARE(WithoutMnemonic(menu->title()), QStringLiteral("Humidity ratio"));
        QAction* perMass = menu->findChild<QAction*>(QStringLiteral("HumidityRatioKgPerKgAction"));
        QAction* grams = menu->findChild<QAction*>(QStringLiteral("HumidityRatioGramsAction"));
        // Relies on init having cleared the settings, so this is the default of a first start.
        QVERIFY(perMass->isChecked()); // the first start shows what the panel shows
        // Both actions share one exclusive group, so checking one unchecks the other.
        QCOMPARE(perMass->actionGroup(), grams->actionGroup());
        QVERIFY(perMass->actionGroup()->isExclusive());
        QCOMPARE(QStringList({WithoutMnemonic(perMass->text()), WithoutMnemonic(grams->text())}), QStringList({"kg/kg", "g/kg"}));
        Choose(UnitSystem::IP, HumidityRatioShown::Grams);
        // The same two actions rename themselves when the unit system changes to IP.
        QCOMPARE(QStringList({WithoutMnemonic(perMass->text()), WithoutMnemonic(grams->text())}), QStringList({"lb/lb", "grains/lb"}));
        QVERIFY(grams->isChecked() && !perMass->isChecked());
    }

    void points_column_follows_the_choice_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<HumidityRatioShown>("shown");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("cell");
        // 0.0099 kg/kg is 9.9 g/kg and 0.0099 × 7000 = 69.3 grains/lb.
        QTest::newRow("kg/kg") << UnitSystem::SI << HumidityRatioShown::PerMass << "AH\n(kg/kg DA)" << "0.0099";
        // 0.0099 kg/kg × 1000 gives 9.9 g/kg.
        QTest::newRow("g/kg") << UnitSystem::SI << HumidityRatioShown::Grams << "AH\n(g/kg DA)" << "9.9";
        // A ratio of masses reads the same in lb/lb as in kg/kg, so the cell keeps 0.0099.
        QTest::newRow("lb/lb") << UnitSystem::IP << HumidityRatioShown::PerMass << "AH\n(lb/lb DA)" << "0.0099";
        QTest::newRow("grains/lb") << UnitSystem::IP << HumidityRatioShown::Grams << "AH\n(grains/lb DA)" << "69.3";
    }
    void points_column_follows_the_choice()
    {
        QFETCH(UnitSystem, units);
        QFETCH(HumidityRatioShown, shown);
        QFETCH(QString, header);
        QFETCH(QString, cell);
        AddTypedPoint();
        const QString panelText = Form().Panel()->Field(PanelField::AH)->text();
        // The window exists before Choose runs, so the test proves the model reacts to the change
        // instead of only reading the choice when it opens.
        Form().OpenPointsWindow(); // made before the choice: it must follow a later change
        Choose(units, shown);
        PointsModel& model = *Form().Points()->Points();
        QCOMPARE(model.headerData(kAhColumn, Qt::Horizontal).toString(), header);
        QCOMPARE(model.index(0, kAhColumn).data().toString(), cell);
        // The panel keeps its field; the next column keeps its own unit.
        QCOMPARE(Form().Panel()->Field(PanelField::AH)->text(),
                 units == UnitSystem::SI ? panelText : QStringLiteral("0.0099"));
        // Closes the window so the next data row does not find one already open.
        Form().Points()->close();
    }

    void finer_grams_text_tells_apart_what_kg_per_kg_rounds_together()
    {
        // 0.00984 and 0.00976 both read 0.0098 kg/kg; in g/kg they stay apart.
        Choose(UnitSystem::SI, HumidityRatioShown::Grams);
        // Each value becomes its own point, so row 0 holds 0.00984, shown as 9.84 g/kg, and row 1
        // holds 0.00976, shown as 9.76 g/kg.
        for (const char* typed : {"0.00984", "0.00976"}) {
            QLineEdit* edit = Form().Panel()->Field(PanelField::AH);
            edit->setFocus(Qt::TabFocusReason);
            DEWVANE_TRY_VERIFY(edit->hasFocus());
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(typed));
            QTest::keyClick(edit, Qt::Key_Tab);
            DEWVANE_TRY_VERIFY(!edit->hasFocus());
            Form().AddPoint();
        }
        PointsModel& model = *Form().Points()->Points();
        QCOMPARE(model.index(0, kAhColumn).data().toString(), QStringLiteral("9.84"));
        QCOMPARE(model.index(1, kAhColumn).data().toString(), QStringLiteral("9.76"));
    }

    void readout_gives_grams_in_si_and_grains_in_ip_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<double>("scale");     // the grams value per value read out before
        QTest::addColumn<double>("tolerance"); // half a step of the coarser text
        QTest::addColumn<QString>("unitAfter");
        // 0.0001 kg/kg steps are 0.1 g/kg: the two texts agree within half of one.
        QTest::newRow("SI") << UnitSystem::SI << 1000.0 << 0.05 << "g/kg";
        // The IP read-out gives grains already; the choice leaves it as it is.
        QTest::newRow("IP") << UnitSystem::IP << 1.0 << 0.0 << "gr";
    }
    void readout_gives_grams_in_si_and_grains_in_ip()
    {
        QFETCH(UnitSystem, units);
        QFETCH(double, scale);
        QFETCH(double, tolerance);
        QFETCH(QString, unitAfter);
        // Both read-outs come from the same chart pixel, so only how the humidity ratio is shown
        // can differ between them.
        const int x = 300, y = 300;
        Choose(units, HumidityRatioShown::PerMass);
        Form().ShowReadoutAt(x, y);
        const QString perMass = Form().Status()->PanelText(1);
        Choose(units, HumidityRatioShown::Grams);
        Form().ShowReadoutAt(x, y);
        const QString grams = Form().Status()->PanelText(1);
        QVERIFY(grams.contains(QStringLiteral("AH:")));
        // The number must be followed directly by the unit and then a comma, which also confirms
        // where ReadoutAh stops.
        QVERIFY2(grams.contains(QRegularExpression(QStringLiteral("AH:[0-9.]+") + unitAfter + QStringLiteral(","))),
                 qPrintable(grams));
        // Four decimals of kg/kg against two of g/kg: the same value within the coarser step.
        QVERIFY2(qAbs(ReadoutAh(grams) - ReadoutAh(perMass) * scale) <= tolerance + 1e-9,
                 qPrintable(grams + QStringLiteral(" | ") + perMass));
        // Everything but the humidity ratio reads as before.
        QCOMPARE(grams.section(QLatin1Char(','), 0, 3), perMass.section(QLatin1Char(','), 0, 3));
        QCOMPARE(grams.section(QLatin1Char(','), 5), perMass.section(QLatin1Char(','), 5));
    }

    void design_humidity_ratios_follow_the_choice_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<HumidityRatioShown>("shown");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::newRow("kg/kg") << UnitSystem::SI << HumidityRatioShown::PerMass << "0.01234" << "kg/kg DA";
        QTest::newRow("g/kg") << UnitSystem::SI << HumidityRatioShown::Grams << "12.34" << "g/kg DA";
        // 0.01234 × 7000 gives 86.38 grains/lb. No IP per-mass row is listed.
        QTest::newRow("grains/lb") << UnitSystem::IP << HumidityRatioShown::Grams << "86.38" << "grains/lb DA";
    }
    void design_humidity_ratios_follow_the_choice()
    {
        QFETCH(UnitSystem, units);
        QFETCH(HumidityRatioShown, shown);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        // The model is built on its own, with no window, so only SetHumidityRatio decides how the
        // rows are shown.
        DesignConditionsModel model;
        model.SetRows({DesignRow{.name = "dew_point_0.4_hr", .value = 0.01234, .unit = "kg/kg DA"},
                       DesignRow{.name = "dew_point_0.4", .value = 17.25, .unit = "°C"}});
        model.SetHumidityRatio(units, shown);
        QCOMPARE(model.index(0, DesignConditionsModel::kValueColumn).data().toString(), value);
        QCOMPARE(model.index(0, DesignConditionsModel::kUnitColumn).data().toString(), unit);
        // A temperature keeps its unit whatever the humidity ratio's.
        QCOMPARE(model.index(1, DesignConditionsModel::kUnitColumn).data().toString(), QStringLiteral("°C"));
    }

    void choice_outlives_the_window()
    {
        AddTypedPoint();
        Choose(UnitSystem::SI, HumidityRatioShown::Grams);
        // Destroying every window and making new ones leaves the stored settings as the only place
        // the choice can come from.
        w_.reset();
        w_ = std::make_unique<Windows>();
        QVERIFY(w_->ShowActive());
        QCOMPARE(Form().HumidityRatio(), HumidityRatioShown::Grams);
        QVERIFY(Form().findChild<QAction*>(QStringLiteral("HumidityRatioGramsAction"))->isChecked());
        // The new windows start with an empty document, so the typed point is row 0 again, shown
        // as 9.9 g/kg.
        AddTypedPoint();
        QCOMPARE(Form().Points()->Points()->index(0, kAhColumn).data().toString(), QStringLiteral("9.9"));
        // Back to kg/kg is kept as well.
        Choose(UnitSystem::SI, HumidityRatioShown::PerMass);
        w_.reset();
        // No ShowActive this time: the choice is read from the settings when the form is made, not
        // when it is shown.
        w_ = std::make_unique<Windows>();
        QCOMPARE(Form().HumidityRatio(), HumidityRatioShown::PerMass);
    }
};

QTEST_MAIN(HumidityRatioTest)
#include "tst_humidity_ratio.moc"
