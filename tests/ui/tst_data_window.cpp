// The Data window on small fixtures whose answers are known: the hours table, the filter and
// style controls with the signals they send, what the hours outside a zone need, the design
// conditions, an empty set, and the tables copied as CSV.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>

#include "data_tables.h"
#include "data_window.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Every SetContent call in these tests passes these relations (the fitted calculation at 101.325),
// so the expected counts depend only on the records, the zones and the filters.
const Relations kRelations(Calculation::Fitted, 101.325f);

// A box of 20..25 °C and 0.005..0.010 kg/kg, and everything from 21 °C up.
std::vector<Zone> TwoZones()
{
    // The bounds include their edges. The tests expect the bounds left unset to leave those sides
    // open, so "wide" ends up with only a lower dry-bulb limit of 21 °C.
    BoundsZone box;
    box.tdb = {.min = 20, .max = 25};
    box.w = {.min = 0.005f, .max = 0.010f};
    // Only tdb.min is set here. That is why, in needs_to_reach_a_zone, nothing in "wide" needs
    // cooling, humidifying or dehumidifying.
    BoundsZone wide;
    wide.tdb.min = 21;
    return {{.name = "box", .colour = {.r = 200, .g = 0, .b = 0}, .definition = box},
            {.name = "wide", .colour = {.r = 0, .g = 0, .b = 200}, .definition = wide}};
}

// Every record falls on day 1 of 2020, so only the month and hour vary. The casts narrow to the
// uint8 fields, and callers keep month in 1..12 and hour in 0..23.
DataRecord At(float tdb, float w, int month, int hour)
{
    return {.tdb = tdb,
            .w = w,
            .time = {.year = 2020, .month = static_cast<std::uint8_t>(month), .day = 1,
                     .hour = static_cast<std::uint8_t>(hour)}};
}

// Three records inside the box, one for each need and each pair of needs. In "wide": the seven
// at 22 °C and above.
std::vector<DataRecord> Fixture()
{
    // The corner records count as inside, which gives the box 3 of 11, or 27.3 %. Each need has
    // exactly three records: heating at 15 °C, cooling at 30 °C, humidifying at 0.002 and
    // dehumidifying at 0.015. A record needing two changes counts under both. By month, the box
    // has 2 in January (the first two records), and "wide" has 3 in July and 2 in August.
    return {
        At(22, 0.007f, 1, 0),   // inside
        At(20, 0.005f, 1, 12),  // inside, on the corner
        At(25, 0.010f, 7, 12),  // inside, on the opposite corner
        At(15, 0.007f, 1, 6),   // heating
        At(30, 0.007f, 7, 15),  // cooling
        At(22, 0.002f, 2, 3),   // humidifying
        At(22, 0.015f, 7, 16),  // dehumidifying
        At(15, 0.002f, 1, 7),   // heating and humidifying
        At(30, 0.015f, 8, 14),  // cooling and dehumidifying
        At(30, 0.002f, 8, 13),  // cooling and humidifying
        At(15, 0.015f, 12, 2),  // heating and dehumidifying
    };
}

// 500 dry hours (0.001 kg/kg) from -10.0 to 39.9 °C in steps of 0.1 K, 42 to a month, one day each.
std::vector<DataRecord> Ramp()
{
    // The records are built so that each percentile in design_conditions_rows is a simple count:
    // 0.1 K per hour and one humidity ratio throughout.
    std::vector<DataRecord> records;
    for (int i = 0; i < 500; ++i) {
        // Each value is -10 + 0.1 * i worked in double and narrowed, rather than added up step by
        // step, so rounding does not pile up. The month is 1 + i / 42, so i = 461 is still
        // November and i = 462..499 are December's 38 hours, ending at 39.9 °C.
        records.push_back({.tdb = static_cast<float>(-10 + 0.1 * i),
                           .w = 0.001f,
                           .time = {.year = 2020, .month = static_cast<std::uint8_t>(1 + i / 42),
                                    .day = 1, .hour = static_cast<std::uint8_t>(i % 24)}});
    }
    return records;
}

// With the default filter, all 11 fixture records show in the tests below. MonthDots is the
// starting style, so picking either other style is a real change that must send styleChanged. The
// report text is what DataReportLabel shows for the set.
DataWindowSet Set(const char* name, std::vector<DataRecord> records, DataFilter filter = {})
{
    return {.name = QString::fromLatin1(name),
            .records = std::make_shared<const std::vector<DataRecord>>(std::move(records)),
            .report = QStringLiteral("Imported %1 records.").arg(name),
            .filter = filter,
            .style = DataStyle::MonthDots};
}

// The fixture twice (the window's second set is the one the tests change) and the ramp.
std::vector<DataWindowSet> Sets()
{
    // The indices matter. Set 1 is selected in init and is the index the signals carry. Set 2 is
    // the ramp, used for design conditions and copying.
    std::vector<DataWindowSet> sets;
    sets.push_back(Set("first", Fixture()));
    sets.push_back(Set("second", Fixture()));
    sets.push_back(Set("ramp", Ramp()));
    return sets;
}

// Looks a control up by object name anywhere under the window. A missing one stops the whole run
// with qFatal, so callers use the pointer without a null check.
template <typename T> T* Child(const QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("no control named %s", name);
    return child;
}

// Reads the display role, so the comparison is against the text the table shows.
QString Cell(const QAbstractItemModel* model, int row, int column)
{
    return model->index(row, column).data().toString();
}

// The hours table's total for each zone, joined: "3 7".
QString Totals(const DataWindow& window)
{
    // Goes through DataWindow::ZoneHours(), so it reflects whichever set is selected. Rows follow
    // the zones' order: box, then wide.
    const QAbstractItemModel* model = window.ZoneHours();
    QStringList totals;
    for (int r = 0; r < model->rowCount(); ++r) totals << Cell(model, r, ZoneHoursModel::kTotalColumn);
    return totals.join(QLatin1Char(' '));
}

// The design-conditions row whose tooltip (the stable id) is `id`, or -1.
int DesignRowOf(const QAbstractItemModel* model, const QString& id)
{
    // Matches rows by the tooltip id in the name column, not by position, so the lookups survive
    // rows being added or reordered.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, DesignConditionsModel::kNameColumn).data(Qt::ToolTipRole).toString() == id)
            return r;
    return -1;
}

} // namespace

class DataWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PinLocaleAndLook();
        // Lets QSignalSpy store DataFilter and DataStyle arguments in QVariant and hand them back
        // through value<T>().
        qRegisterMetaType<DataFilter>();
        qRegisterMetaType<DataStyle>();
    }
    void init()
    {
        // Leak tracking starts before the window is built, and cleanup checks it only after the
        // window is gone.
        leaks_.Start();
        window_ = std::make_unique<DataWindow>();
        window_->SetContent(Sets(), TwoZones(), kRelations);
        // Every test starts on set 1 unfiltered: 11 records shown and totals "3 7".
        window_->SelectSet(1);
    }
    void cleanup()
    {
        // The window is reset before the leak check, so the check only sees windows that outlived
        // it.
        window_.reset();
        DEWVANE_VERIFY_NO_LEAKED_WINDOWS(leaks_);
    }

    void every_control_has_its_name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        const auto row = [](const QString& name, const char* className) {
            QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(className);
        };
        row(QStringLiteral("DataSetList"), "QListWidget");
        row(QStringLiteral("DataStyleBox"), "QComboBox");
        // Twelve month boxes, DataMonth1 to DataMonth12, one for each bit of DataFilter::months.
        for (int m = 1; m <= 12; ++m) row(QStringLiteral("DataMonth%1").arg(m), "QCheckBox");
        row(QStringLiteral("DataHourFrom"), "QSpinBox");
        row(QStringLiteral("DataHourTo"), "QSpinBox");
        row(QStringLiteral("ZoneHoursTable"), "QTableView");
        row(QStringLiteral("ConditioningZoneBox"), "QComboBox");
        row(QStringLiteral("DesignConditionsTable"), "QTableView");
        row(QStringLiteral("CopyZoneHoursButton"), "QPushButton");
        row(QStringLiteral("CopyDesignConditionsButton"), "QPushButton");
    }
    void every_control_has_its_name()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        // findChildren searches the whole tree, so a name used twice anywhere fails. className()
        // is the exact class, so a subclass of the expected widget fails too.
        const QList<QWidget*> found = window_->findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        QCOMPARE(QString::fromLatin1(found.front()->metaObject()->className()), className);
    }

    void hours_table_cells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // The month columns are contiguous, so month m sits at kJan + m - 1.
        constexpr int kJan = ZoneHoursModel::kFirstMonthColumn;
        QTest::newRow("box_name") << 0 << 0 << "box";
        QTest::newRow("box_total") << 0 << int(ZoneHoursModel::kTotalColumn) << "3";
        QTest::newRow("box_percent") << 0 << int(ZoneHoursModel::kPercentColumn) << "27.3";
        QTest::newRow("box_january") << 0 << kJan << "2";
        QTest::newRow("box_february") << 0 << kJan + 1 << "0";
        QTest::newRow("box_july") << 0 << kJan + 6 << "1";
        QTest::newRow("wide_total") << 1 << int(ZoneHoursModel::kTotalColumn) << "7";
        // 7 of 11 is 63.64 %, shown to one decimal.
        QTest::newRow("wide_percent") << 1 << int(ZoneHoursModel::kPercentColumn) << "63.6";
        QTest::newRow("wide_january") << 1 << kJan << "1";
        QTest::newRow("wide_july") << 1 << kJan + 6 << "3";
        QTest::newRow("wide_august") << 1 << kJan + 7 << "2";
        QTest::newRow("wide_december") << 1 << kJan + 11 << "0";
    }
    void hours_table_cells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        const QAbstractItemModel* model = Child<QTableView>(*window_, "ZoneHoursTable")->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(Cell(model, row, column), text);
        const int alignment = model->index(row, column).data(Qt::TextAlignmentRole).toInt();
        // Every column except the name column is right-aligned.
        QCOMPARE(bool(alignment & Qt::AlignRight), column != ZoneHoursModel::kNameColumn);
        QCOMPARE(Child<QLabel>(*window_, "ShownRecordsLabel")->text(), "Records shown: 11 of 11");
    }

    void unticking_a_month_recounts_and_sends_the_filter_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<uint>("bits");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("totals");
        // Unticking January drops the four records at hours 0, 12, 6 and 7, leaving 7. The box
        // keeps only its July record, and "wide" loses its one January record: 7 - 1 = 6. Each
        // mask is 0x0FFF with bit month - 1 cleared.
        QTest::newRow("january") << 1 << 0x0FFEu << "Records shown: 7 of 11" << "1 6";
        QTest::newRow("july") << 7 << 0x0FBFu << "Records shown: 8 of 11" << "2 4";
        QTest::newRow("august") << 8 << 0x0F7Fu << "Records shown: 9 of 11" << "3 5";
    }
    void unticking_a_month_recounts_and_sends_the_filter()
    {
        QFETCH(int, month);
        QFETCH(uint, bits);
        QFETCH(QString, shown);
        QFETCH(QString, totals);
        // The spy is made before the click, so the single emission it sees is the one the click
        // causes.
        QSignalSpy spy(window_.get(), &DataWindow::filterChanged);
        QCheckBox* box = Child<QCheckBox>(*window_, qPrintable(QStringLiteral("DataMonth%1").arg(month)));
        QVERIFY(box->isChecked());
        box->click();
        QCOMPARE(spy.size(), 1);
        // The first argument is the index of the set whose filter changed, here the selected set
        // 1.
        QCOMPARE(spy.front().at(0).toInt(), 1);
        const auto filter = spy.front().at(1).value<DataFilter>();
        QCOMPARE(uint(filter.months), bits);
        // Changing the months must leave the hour mask as it was.
        QCOMPARE(filter.hours, RecordFilter::kAllHours);
        QCOMPARE(Child<QLabel>(*window_, "ShownRecordsLabel")->text(), shown);
        QCOMPARE(Totals(*window_), totals);
    }

    void hour_range_recounts_and_sends_the_filter_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<uint>("bits");
        QTest::addColumn<QString>("totals");
        // Hour h is bit h, so noon is 1 << 12. The range 22 to 5 wraps past midnight and keeps
        // hours 0..5 and 22..23. In the fixture those are the records at hours 0, 2 and 3: only
        // the hour-0 one is in the box, while the hour-0 and hour-3 ones are in "wide".
        QTest::newRow("noon") << 12 << 12 << 0x00001000u << "2 1";
        QTest::newRow("afternoon") << 13 << 16 << 0x0001E000u << "0 4";
        QTest::newRow("night_past_midnight") << 22 << 5 << 0x00C0003Fu << "1 2";
    }
    void hour_range_recounts_and_sends_the_filter()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(uint, bits);
        QFETCH(QString, totals);
        QSignalSpy spy(window_.get(), &DataWindow::filterChanged);
        // Setting the two spin boxes one after the other can emit once per change. So the test
        // needs at least one signal and checks the last, which carries both ends.
        Child<QSpinBox>(*window_, "DataHourFrom")->setValue(from);
        Child<QSpinBox>(*window_, "DataHourTo")->setValue(to);
        QVERIFY(!spy.isEmpty());
        QCOMPARE(spy.last().at(0).toInt(), 1);
        const auto filter = spy.last().at(1).value<DataFilter>();
        QCOMPARE(uint(filter.hours), bits);
        QCOMPARE(filter.months, RecordFilter::kAllMonths);
        QCOMPARE(Totals(*window_), totals);
    }

    void controls_show_each_sets_filter_data()
    {
        QTest::addColumn<uint>("months");
        QTest::addColumn<uint>("hours");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Each row pairs a stored mask with the spin-box values expected for it. 0x0FFB lacks bit
        // 2 (March), and 0x01C0 is July to September.
        QTest::newRow("everything") << 0x0FFFu << 0x00FFFFFFu << 0 << 23;
        QTest::newRow("no_march_nights") << 0x0FFBu << 0x00C0003Fu << 22 << 5;
        QTest::newRow("summer_noon") << 0x01C0u << 0x00001000u << 12 << 12;
    }
    void controls_show_each_sets_filter()
    {
        QFETCH(uint, months);
        QFETCH(uint, hours);
        QFETCH(int, from);
        QFETCH(int, to);
        QSignalSpy filters(window_.get(), &DataWindow::filterChanged);
        QSignalSpy styles(window_.get(), &DataWindow::styleChanged);
        std::vector<DataWindowSet> sets = Sets();
        sets[1].filter = {.months = static_cast<std::uint16_t>(months), .hours = hours};
        sets[1].style = DataStyle::Density;
        // Loading content with a stored filter and style must set the controls without sending
        // filterChanged or styleChanged. The two empty spies at the end check this.
        window_->SetContent(std::move(sets), TwoZones(), kRelations);
        // SetContent keeps the selected index rather than going back to the first set.
        QCOMPARE(window_->SelectedSet(), 1);
        for (int m = 1; m <= 12; ++m) {
            const auto* box = Child<QCheckBox>(*window_, qPrintable(QStringLiteral("DataMonth%1").arg(m)));
            QCOMPARE(box->isChecked(), ((months >> (m - 1)) & 1u) != 0);
        }
        QCOMPARE(Child<QSpinBox>(*window_, "DataHourFrom")->value(), from);
        QCOMPARE(Child<QSpinBox>(*window_, "DataHourTo")->value(), to);
        QCOMPARE(Child<QComboBox>(*window_, "DataStyleBox")->currentText(), "Density map");
        // Ties the spin boxes to the mask: the from/to pair shown must produce the stored bits
        // again.
        QCOMPARE(HourBits(from, to), hours);
        QCOMPARE(filters.size(), 0);
        QCOMPARE(styles.size(), 0);
    }

    void choosing_a_style_sends_it_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DataStyle>("style");
        QTest::newRow("dots") << "Dots in one colour" << DataStyle::Dots;
        QTest::newRow("density") << "Density map" << DataStyle::Density;
    }
    void choosing_a_style_sends_it()
    {
        QFETCH(QString, text);
        QFETCH(DataStyle, style);
        QSignalSpy spy(window_.get(), &DataWindow::styleChanged);
        auto* box = Child<QComboBox>(*window_, "DataStyleBox");
        // Changing away from the set's MonthDots style must send exactly one styleChanged,
        // carrying the selected set and the new style.
        box->setCurrentIndex(box->findText(text));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.front().at(0).toInt(), 1);
        QCOMPARE(spy.front().at(1).value<DataStyle>(), style);
    }

    void selecting_a_set_shows_its_hours()
    {
        std::vector<DataWindowSet> sets = Sets();
        sets[0].filter.months = 1u << 0; // January only
        window_->SetContent(std::move(sets), TwoZones(), kRelations);
        QCOMPARE(Totals(*window_), "3 7"); // the second set is still selected
        // Selecting a list row, as a user would, switches the tables and month boxes to set 0's
        // own filter. January only gives box 2 and "wide" 1, and February's box is unticked.
        Child<QListWidget>(*window_, "DataSetList")->setCurrentRow(0);
        QCOMPARE(Totals(*window_), "2 1");
        QVERIFY(!Child<QCheckBox>(*window_, "DataMonth2")->isChecked());
        QCOMPARE(Child<QLabel>(*window_, "DataReportLabel")->text(), "Imported first records.");
    }

    void needs_to_reach_a_zone_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<uint>("months");
        QTest::addColumn<QStringList>("texts"); // inside, heating, cooling, humidifying, dehumidifying
        // Percentages are of the records shown, not of all records. In January only four show, so
        // 2 is 50.0 % and 1 is 25.0 %.
        const QString third = QStringLiteral("3 (27.3 %)");
        QTest::newRow("box") << 0 << 0x0FFFu << QStringList{third, third, third, third, third};
        QTest::newRow("box_in_january")
            << 0 << 0x0001u
            << QStringList{"2 (50.0 %)", "2 (50.0 %)", "0 (0.0 %)", "1 (25.0 %)", "0 (0.0 %)"};
        // For "wide", heating means below 21 °C, which takes in the 20 °C corner record as well as
        // the three at 15 °C: 4 of 11 is 36.4 %.
        QTest::newRow("wide") << 1 << 0x0FFFu
                              << QStringList{"7 (63.6 %)", "4 (36.4 %)", "0 (0.0 %)", "0 (0.0 %)",
                                             "0 (0.0 %)"};
    }
    void needs_to_reach_a_zone()
    {
        QFETCH(int, zone);
        QFETCH(uint, months);
        QFETCH(QStringList, texts);
        std::vector<DataWindowSet> sets = Sets();
        // The filter comes in with the content, not through the controls.
        sets[1].filter.months = static_cast<std::uint16_t>(months);
        window_->SetContent(std::move(sets), TwoZones(), kRelations);
        // The zone box follows the zones' order: 0 is box, 1 is wide.
        Child<QComboBox>(*window_, "ConditioningZoneBox")->setCurrentIndex(zone);
        const QStringList shown{Child<QLabel>(*window_, "ConditioningInside")->text(),
                                Child<QLabel>(*window_, "ConditioningHeating")->text(),
                                Child<QLabel>(*window_, "ConditioningCooling")->text(),
                                Child<QLabel>(*window_, "ConditioningHumidifying")->text(),
                                Child<QLabel>(*window_, "ConditioningDehumidifying")->text()};
        QCOMPARE(shown, texts);
    }

    void design_conditions_rows_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        // The ramp climbs 0.1 K an hour, which makes each percentile easy to check. 0.4 % of 500
        // hours is 2, and the second warmest is 39.8. 1 % is 5 hours, down to 39.5, and 2 % is 10
        // hours, down to 39.0. Heating counts the same way up from -10.0: -9.9 for 2 hours and
        // -9.6 for 5.
        QTest::newRow("hours") << "hours" << "Hours used" << "500" << "h";
        QTest::newRow("cooling_0.4") << "cooling_db_0.4" << "Cooling dry bulb 0.4 %" << "39.8" << "°C";
        QTest::newRow("cooling_1") << "cooling_db_1" << "Cooling dry bulb 1 %" << "39.5" << "°C";
        QTest::newRow("cooling_2") << "cooling_db_2" << "Cooling dry bulb 2 %" << "39.0" << "°C";
        QTest::newRow("heating_99.6") << "heating_db_99.6" << "Heating dry bulb 99.6 %" << "-9.9" << "°C";
        QTest::newRow("heating_99") << "heating_db_99" << "Heating dry bulb 99 %" << "-9.6" << "°C";
        // Every ramp record is at 0.001 kg/kg, so the humidity ratio at any percentile is
        // 0.001000.
        QTest::newRow("dew_point_humidity_ratio")
            << "dew_point_0.4_hr" << "Dew point 0.4 %, humidity ratio" << "0.001000" << "kg/kg DA";
        // January is i = 0..41, which runs from -10.0 to -5.9 °C.
        QTest::newRow("january_min") << "month_01_db_min" << "January dry bulb minimum" << "-10.0" << "°C";
        QTest::newRow("january_max") << "month_01_db_max" << "January dry bulb maximum" << "-5.9" << "°C";
        // All of a month's records share one day, so January's daily range is its whole spread:
        // 4.1 K.
        QTest::newRow("january_range")
            << "month_01_db_daily_range" << "January mean daily range" << "4.1" << "K";
        // December is the ramp's last 38 hours and ends at 39.9 °C.
        QTest::newRow("december_max") << "month_12_db_max" << "December dry bulb maximum" << "39.9" << "°C";
    }
    void design_conditions_rows()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        // isVisibleTo is judged against the window, because the window itself is never shown in
        // these tests.
        window_->SelectSet(2);
        QVERIFY(!Child<QLabel>(*window_, "DesignConditionsMessage")->isVisibleTo(window_.get()));
        const QAbstractItemModel* model = Child<QTableView>(*window_, "DesignConditionsTable")->model();
        const int row = DesignRowOf(model, id);
        QVERIFY2(row >= 0, qPrintable(id));
        QCOMPARE(Cell(model, row, DesignConditionsModel::kNameColumn), name);
        QCOMPARE(Cell(model, row, DesignConditionsModel::kValueColumn), value);
        QCOMPARE(Cell(model, row, DesignConditionsModel::kUnitColumn), unit);
    }

    void a_set_without_usable_records_shows_why_data()
    {
        QTest::addColumn<bool>("null");
        QTest::addColumn<QString>("message");
        // A null records pointer and an empty vector must give the same message.
        QTest::newRow("no_records_at_all") << true << kNoRecordsText;
        QTest::newRow("empty_file") << false << kNoRecordsText;
    }
    void a_set_without_usable_records_shows_why()
    {
        QFETCH(bool, null);
        QFETCH(QString, message);
        std::vector<DataWindowSet> sets = Sets();
        sets[1].records = null ? nullptr : std::make_shared<const std::vector<DataRecord>>();
        window_->SetContent(std::move(sets), TwoZones(), kRelations);
        const QLabel* label = Child<QLabel>(*window_, "DesignConditionsMessage");
        QVERIFY(label->isVisibleTo(window_.get()));
        QCOMPARE(label->text(), message);
        QCOMPARE(Child<QTableView>(*window_, "DesignConditionsTable")->model()->rowCount(), 0);
        // Zones still get rows with zero totals when no record exists, and the percentages show
        // "—" instead of a number.
        QCOMPARE(Totals(*window_), "0 0");
        const QAbstractItemModel* hours = window_->ZoneHours();
        QCOMPARE(Cell(hours, 0, ZoneHoursModel::kPercentColumn), "—");
        QCOMPARE(Child<QLabel>(*window_, "ConditioningInside")->text(), "—");
        QCOMPARE(Child<QLabel>(*window_, "ShownRecordsLabel")->text(), "Records shown: 0 of 0");
        // Another set still shows its conditions.
        window_->SelectSet(2);
        // Moving to the ramp must hide the message again and refill the table.
        QVERIFY(!label->isVisibleTo(window_.get()));
        QVERIFY(Child<QTableView>(*window_, "DesignConditionsTable")->model()->rowCount() > 0);
    }

    void copy_puts_the_table_on_the_clipboard_as_csv_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("lines"); // lines the copy holds, the header first
        QTest::newRow("zone_hours")
            << 1 << "CopyZoneHoursButton"
            << QStringList{"Zone,Hours,%,Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec",
                           "box,3,27.3,2,0,0,0,0,0,1,0,0,0,0,0",
                           "wide,7,63.6,1,1,0,0,0,0,3,2,0,0,0,0"};
        // The dew-point name holds a comma, so its field is quoted as CSV does. The other listed
        // fields have no comma and stay unquoted.
        QTest::newRow("design_conditions")
            << 2 << "CopyDesignConditionsButton"
            << QStringList{"Name,Value,Unit", "Hours used,500,h", "Cooling dry bulb 0.4 %,39.8,°C",
                           "\"Dew point 0.4 %, humidity ratio\",0.001000,kg/kg DA"};
    }
    void copy_puts_the_table_on_the_clipboard_as_csv()
    {
        QFETCH(int, set);
        QFETCH(QString, button);
        QFETCH(QStringList, lines);
        window_->SelectSet(set);
        // Clearing first stops a button that copies nothing from passing on text left by an
        // earlier case.
        QApplication::clipboard()->clear();
        Child<QPushButton>(*window_, qPrintable(button))->click();
        const QStringList copied = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        // Only the header's place is fixed. The other lines may come in any order, and the copy
        // may hold more lines than listed, as the design copy does.
        QCOMPARE(copied.front(), lines.front());
        for (const QString& line : lines) QVERIFY2(copied.contains(line), qPrintable(line));
    }

    void hour_range_of_bits_data()
    {
        QTest::addColumn<uint>("bits");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // HourRange turns a mask back into the spin boxes' pair. An empty mask gives the full day,
        // 0..23. A run wrapping from bit 23 to bit 0 counts as one run, 22..5. With two separate
        // runs, 0..1 and 16..19, the longer one wins.
        QTest::newRow("all") << 0x00FFFFFFu << 0 << 23;
        QTest::newRow("none") << 0u << 0 << 23;
        QTest::newRow("one_hour") << 0x00000001u << 0 << 0;
        QTest::newRow("last_hour") << 0x00800000u << 23 << 23;
        QTest::newRow("past_midnight") << 0x00C0003Fu << 22 << 5;
        QTest::newRow("longest_of_two_runs") << 0x000F0003u << 16 << 19;
    }
    void hour_range_of_bits()
    {
        QFETCH(uint, bits);
        QFETCH(int, from);
        QFETCH(int, to);
        QCOMPARE(HourRange(bits), std::make_pair(from, to));
    }

private:
    // Started in init and checked in cleanup for each test.
    WindowLeakCheck leaks_;
    // Rebuilt in init and destroyed in cleanup, so no window state carries from one case to the
    // next.
    std::unique_ptr<DataWindow> window_;
};

QTEST_MAIN(DataWindowTest)
#include "tst_data_window.moc"
