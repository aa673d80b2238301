// The CSV import dialog: prefilled from the log's first bytes, a preview that follows the
// settings, OK only once both columns are chosen, and the settings it returns.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <QJsonDocument>

#include "log_import_dialog.h"
#include "log_sniff.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

// Registering LogImportSettings as a metatype lets it serve as a QTest data column
// (addColumn<LogImportSettings>) and be read back with QFETCH in settings_shown_are_returned.
Q_DECLARE_METATYPE(LogImportSettings)

namespace {

// QTest checks each streamed value against its column's type, so a data row needs a real
// QByteArray here rather than a bare const char*.
QByteArray Bytes(const char* text) { return QByteArray(text); }

// Returns one row's cell texts, left to right, with an empty string for any cell that has no item,
// so a whole preview row compares as one list.
QStringList ColumnTexts(const QTableWidget* table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return texts;
}

} // namespace

// Drives LogImportDialog directly through its control getters and checks that prefill, preview, OK
// state and Settings() agree with each other.
class LogImportDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PinLocaleAndLook(); }
    // init and cleanup run around every test function, so a dialog or window a test leaves open
    // fails that test rather than a later one.
    void init() { leaks_.Start(); }
    void cleanup() { DEWVANE_VERIFY_NO_LEAKED_WINDOWS(leaks_); }

    // Column numbers are 0-based and are stored as the combo item's data, and -1 means no column
    // is chosen. For example, "temp" is the second field, so dryBulb is 1.
    void prefilled_from_the_first_bytes_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("decimalComma");
        QTest::addColumn<int>("headerRows");
        QTest::addColumn<int>("dryBulb");
        QTest::addColumn<int>("humidity");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("comma_header") << Bytes("time,temp,RH\n2024-07-01 00:00,21.5,45\n")
                                      << "Comma" << false << 1 << 1 << 2
                                      << "Relative humidity, %" << true;
        QTest::newRow("semicolon_decimal_comma")
            << Bytes("Zeit;T;Taupunkt dew\n01.07.2024 00:00;21,5;12,5\n") << "Semicolon" << true
            << 1 << 1 << 2 << "Dew point" << true;
        // The headings name nothing recognisable, so the expected result is no header row, both
        // columns at -1, and a disabled OK button.
        QTest::newRow("tab_no_names") << Bytes("x\ty\tz\na\tb\tc\n") << "Tab" << false << 0 << -1
                                      << -1 << "Relative humidity, %" << false;
    }
    void prefilled_from_the_first_bytes()
    {
        QFETCH(QByteArray, head);
        QFETCH(QString, separator);
        QFETCH(bool, decimalComma);
        QFETCH(int, headerRows);
        QFETCH(int, dryBulb);
        QFETCH(int, humidity);
        QFETCH(QString, kind);
        QFETCH(bool, okEnabled);
        LogImportDialog dialog(head, true);
        QCOMPARE(dialog.SeparatorBox()->currentText(), separator);
        QCOMPARE(dialog.DecimalCommaBox()->isChecked(), decimalComma);
        QCOMPARE(dialog.HeaderRowsBox()->value(), headerRows);
        QCOMPARE(dialog.DryBulbColumnBox()->currentData().toInt(), dryBulb);
        QCOMPARE(dialog.HumidityColumnBox()->currentData().toInt(), humidity);
        QCOMPARE(dialog.HumidityKindBox()->currentText(), kind);
        QCOMPARE(dialog.OkButton()->isEnabled(), okEnabled);
        // The dialog adds no guesses of its own. What it shows and returns must equal SniffLog on
        // the same bytes and flag, compared with LogImportSettings' operator== and printed through
        // the toString below on a mismatch.
        QCOMPARE(dialog.Settings(),
                 SniffLog(std::string_view(head.constData(), static_cast<std::size_t>(head.size())),
                          true));
    }

    void ok_waits_for_both_columns()
    {
        LogImportDialog dialog(Bytes("a;b;c\n1;2;3\n4;5;6\n"), true);
        dialog.HeaderRowsBox()->setValue(1);
        // Index 0 is the placeholder, and its data is -1. findData below picks a column by its
        // 0-based number, not by its position in the list.
        dialog.DryBulbColumnBox()->setCurrentIndex(0); // "(choose a column)"
        dialog.HumidityColumnBox()->setCurrentIndex(0);
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.DryBulbColumnBox()->setCurrentIndex(dialog.DryBulbColumnBox()->findData(2));
        QVERIFY(!dialog.OkButton()->isEnabled());
        dialog.HumidityColumnBox()->setCurrentIndex(dialog.HumidityColumnBox()->findData(0));
        QVERIFY(dialog.OkButton()->isEnabled());
        // Clearing either column again disables OK. The check is therefore made on every change,
        // not only the first time both columns are set.
        dialog.DryBulbColumnBox()->setCurrentIndex(0);
        QVERIFY(!dialog.OkButton()->isEnabled());
    }

    void preview_follows_the_settings()
    {
        LogImportDialog dialog(Bytes("time;temp;RH\n2024-07-01 00:00;21,5;45\n2024-07-01 01:00;22,0;44\n"),
                               true);
        QTableWidget* table = dialog.PreviewTable();
        // Three rows means the heading line is shown as row 0 along with the two data lines. Row 1
        // is therefore the first data line. The combo text numbers the column from 1, so data 1
        // reads "2: temp".
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(ColumnTexts(table, 1), (QStringList{"2024-07-01 00:00", "21,5", "45"}));
        QCOMPARE(dialog.DryBulbColumnBox()->currentText(), QStringLiteral("2: temp"));

        dialog.SeparatorBox()->setCurrentIndex(dialog.SeparatorBox()->findText("Comma"));
        // Splitting on commas turns "…;21,5;45" into two fields, "2024-07-01 00:00;21" and "5;45".
        // The table then has only indices 0 and 1.
        QCOMPARE(ColumnTexts(table, 1), (QStringList{"2024-07-01 00:00;21", "5;45"}));
        // The chosen columns stay where they still exist: column 3 is gone.
        QCOMPARE(dialog.HumidityColumnBox()->currentData().toInt(), -1);
        QVERIFY(!dialog.OkButton()->isEnabled());

        dialog.SeparatorBox()->setCurrentIndex(dialog.SeparatorBox()->findText("Semicolon"));
        // With no header rows, columns are named "Column N" (item 0 stays the placeholder). The
        // dry-bulb choice of column 1 has survived both separator changes, because its heading is
        // marked "dry bulb".
        dialog.HeaderRowsBox()->setValue(0);
        QCOMPARE(dialog.DryBulbColumnBox()->itemText(1), QStringLiteral("Column 1"));
        QCOMPARE(table->columnCount(), 3);
        QVERIFY(table->horizontalHeaderItem(1)->text().contains("dry bulb"));
    }

    // The unit box remembers one temperature unit and one ratio unit separately. Switching the
    // kind shows the matching remembered unit, and relative humidity disables the box. Settings()
    // returns both remembered units whatever the current kind.
    void humidity_unit_follows_the_kind()
    {
        LogImportDialog dialog(Bytes("T,Tdp\n20,10\n"), true);
        QComboBox* kind = dialog.HumidityKindBox();
        QComboBox* unit = dialog.HumidityUnitBox();
        QCOMPARE(kind->currentText(), QStringLiteral("Dew point"));
        unit->setCurrentIndex(unit->findText("°F"));
        kind->setCurrentIndex(kind->findText("Humidity ratio"));
        QCOMPARE(unit->currentText(), QStringLiteral("kg/kg"));
        unit->setCurrentIndex(unit->findText("grains/lb"));
        kind->setCurrentIndex(kind->findText("Relative humidity, %"));
        QVERIFY(!unit->isEnabled());
        kind->setCurrentIndex(kind->findText("Wet bulb"));
        QCOMPARE(unit->currentText(), QStringLiteral("°F"));
        const LogImportSettings s = dialog.Settings();
        QCOMPARE(s.humidityKind, HumidityKind::WetBulb);
        QCOMPARE(s.humidityTemperatureUnit, TemperatureUnit::Fahrenheit);
        QCOMPARE(s.humidityRatioUnit, HumidityRatioUnit::GrainsPerLb);
    }

    void settings_shown_are_returned_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<LogImportSettings>("settings");
        // The file's four columns are each used once, and every field is set to a value that
        // differs from what sniffing would guess. This way a field that SetSettings ignored would
        // show up in the comparison.
        QTest::newRow("every_column") << Bytes("a;b;c;d\n1;2;3;4\n") << LogImportSettings{
            .separator = ';', .decimalComma = true, .headerRows = 1, .dryBulbColumn = 3,
            .dryBulbUnit = TemperatureUnit::Kelvin, .humidityColumn = 2,
            .humidityKind = HumidityKind::HumidityRatio,
            .humidityTemperatureUnit = TemperatureUnit::Fahrenheit,
            .humidityRatioUnit = HumidityRatioUnit::GramsPerKg, .timeColumn = 0,
            .timeFormat = TimeFormat::DmyDotted, .pressureColumn = 1,
            .pressureUnit = PressureUnit::HPa};
        // Fields not named keep LogImportSettings' default member values, so this row checks that
        // the defaults also round-trip.
        QTest::newRow("no_time_no_pressure") << Bytes("20\t0.5\n") << LogImportSettings{
            .separator = '\t', .headerRows = 0, .dryBulbColumn = 0, .humidityColumn = 1,
            .humidityKind = HumidityKind::RHFraction, .timeFormat = TimeFormat::Iso8601};
    }
    void settings_shown_are_returned()
    {
        QFETCH(QByteArray, head);
        QFETCH(LogImportSettings, settings);
        LogImportDialog dialog(head, true);
        // SetSettings followed by Settings() must give back an equal value, so nothing shown in
        // the controls may be lost or altered on the way out.
        dialog.SetSettings(settings);
        QCOMPARE(dialog.Settings(), settings);
    }

    // Settings naming a column the file does not have (a log rewritten since) show it unchosen.
    void missing_column_is_unchosen()
    {
        LogImportDialog dialog(Bytes("20;50\n"), true);
        dialog.SetSettings(LogImportSettings{.separator = ';', .headerRows = 0, .dryBulbColumn = 0,
                                             .humidityColumn = 4});
        // A single-line file split on ';' has only indices 0 and 1, so index 4 cannot be shown and
        // comes back as -1 with OK disabled.
        QCOMPARE(dialog.Settings().humidityColumn, -1);
        QVERIFY(!dialog.OkButton()->isEnabled());
    }

    void ok_accepts_from_the_modal_loop()
    {
        LogImportDialog dialog(Bytes("temp,rh\n20,50\n"), true);
        ModalDriver driver;
        // The armed callback clicks OK from inside the modal loop that exec() starts. Ran()
        // confirms it ran, and the guard not firing confirms the loop ended through the click.
        driver.Arm([&](QWidget*) { QTest::mouseClick(dialog.OkButton(), Qt::LeftButton); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(driver.Ran());
        QVERIFY(!driver.GuardFired());
        QCOMPARE(dialog.Settings().dryBulbColumn, 0);
        QCOMPARE(dialog.Settings().humidityColumn, 1);
    }

    void humidity_ratio_unit_follows_the_units_menu_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("ip");
        QTest::addColumn<bool>("grams");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("unit");
        // The expected unit is streamed as an int, because the data column is declared int. lb/lb
        // and kg/kg are the same dimensionless ratio, so the "ip_per_mass" row shows "lb/lb" but
        // stores KgPerKg.
        const auto kgPerKg = static_cast<int>(HumidityRatioUnit::KgPerKg);
        const auto grams = static_cast<int>(HumidityRatioUnit::GramsPerKg);
        const auto grains = static_cast<int>(HumidityRatioUnit::GrainsPerLb);
        QTest::newRow("si_per_mass") << Bytes("T,W\n20,0.008\n") << false << false << "kg/kg" << kgPerKg;
        QTest::newRow("si_grams") << Bytes("T,W\n20,8\n") << false << true << "g/kg" << grams;
        QTest::newRow("ip_per_mass") << Bytes("T,W\n68,0.008\n") << true << false << "lb/lb" << kgPerKg;
        QTest::newRow("ip_grains") << Bytes("T,W\n68,56\n") << true << true << "grains/lb" << grains;
        // A unit named in the heading wins over the menu's choice.
        QTest::newRow("heading_in_grams_read_in_ip") << Bytes("T,W g/kg\n20,8\n") << true << false << "g/kg" << grams;
        QTest::newRow("heading_in_kg_per_kg_read_with_grams") << Bytes("T,W kg/kg\n20,0.008\n") << false << true
                                                              << "kg/kg" << kgPerKg;
    }

    void humidity_ratio_unit_follows_the_units_menu()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, ip);
        QFETCH(bool, grams);
        QFETCH(QString, shown);
        QFETCH(int, unit);
        LogImportDialog dialog(head, true);
        // The single letter "W" heading must already select the humidity ratio kind; otherwise the
        // unit box below would not be the ratio menu.
        QCOMPARE(dialog.HumidityKindBox()->currentText(), QStringLiteral("Humidity ratio"));
        // The unit system and the grams-or-per-mass choice set the ratio unit, unless a unit named
        // in the heading already fixed it.
        dialog.FollowHumidityRatioChoice(ip ? UnitSystem::IP : UnitSystem::SI,
                                         grams ? HumidityRatioShown::Grams : HumidityRatioShown::PerMass);
        QCOMPARE(dialog.HumidityUnitBox()->currentText(), shown);
        QCOMPARE(static_cast<int>(dialog.Settings().humidityRatioUnit), unit);
    }

    void every_control_has_an_object_name()
    {
        LogImportDialog dialog(Bytes("temp,rh\n20,50\n"), true);
        const QStringList names{"LogPreviewTable",     "LogSeparatorBox",      "LogDecimalCommaBox",
                                "LogHeaderRowsBox",    "LogDryBulbColumnBox",  "LogDryBulbUnitBox",
                                "LogHumidityColumnBox", "LogHumidityKindBox",  "LogHumidityUnitBox",
                                "LogTimeColumnBox",    "LogTimeFormatBox",     "LogPressureColumnBox",
                                "LogPressureUnitBox",  "LogImportOkButton",    "LogImportCancelButton"};
        // QVERIFY2 puts the missing name in the failure message, so one run reports the first
        // control that lacks its object name.
        for (const QString& name : names)
            QVERIFY2(dialog.findChild<QWidget*>(name), qPrintable(name));
    }

private:
    WindowLeakCheck leaks_;
};

namespace QTest {
// On a failed QCOMPARE of two LogImportSettings values, QTest prints them as compact JSON. QTest
// frees the returned string with delete[], hence qstrdup.
template <>
char* toString(const LogImportSettings& s)
{
    return qstrdup(QJsonDocument(ToJson(s)).toJson(QJsonDocument::Compact).constData());
}
} // namespace QTest

// QTEST_MAIN creates the application and runs each private slot in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(LogImportDialogTest)
#include "tst_log_import_dialog.moc"
