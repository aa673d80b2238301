// --hours and --design-conditions run as a process of the built program: the counts and figures
// are the engine's on the same records at the same pressure and calculation, zones are chosen
// by id or by a project's zone name, and bad arguments or files give one line and status 2.
#include <algorithm>
#include <cmath>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "design_conditions.h"
#include "hours.h"
#include "air_state.h"
#include "project_file.h"
#include "weather_file.h"

using namespace dewvane;

namespace {

// The weather file every test here reads. The program is run on this path and the engine reads the
// same file in process, so both derive their figures from the same records.
const QString kChicago =
    QStringLiteral(DEWVANE_TEST_DATA "/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw");

// The result of one finished run of the program: its status and everything it wrote to standard
// output and standard error.
struct Run {
    // Stays -1 unless the process exits normally. The tests expect 0 or 2, so a crash fails every
    // status comparison.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the built program with the given arguments and blocks until it ends. The display
// variables are removed so that the command-line modes run as they would with no display at hand.
Run Dewvane(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(DEWVANE_BINARY), arguments);
    // Waits at most 120000 ms. This is room for modes that derive and count a whole year of hourly
    // records.
    process.waitForFinished(120000);
    // The exit code is only taken on a normal exit. A crash is reported as -1, so it cannot pass
    // as status 0 or 2.
    return Run{.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               .out = process.readAllStandardOutput(),
               .err = process.readAllStandardError()};
}

// The output's lines after the header, each split at its commas.
QList<QByteArrayList> Rows(const QByteArray& out, const QByteArray& header)
{
    // Every line is split, and the trailing newline leaves an empty last element.
    QByteArrayList lines = out.split('\n');
    // A wrong first line becomes a single row holding "header: " and that line. Any later size or
    // field comparison then fails and shows the line that was there.
    if (lines.value(0) != header) return {{"header: " + lines.value(0)}};
    // Each field is split at every comma and quotes are not honoured. For this reason, the quoted
    // zone name with a comma is checked against the whole output instead.
    QList<QByteArrayList> rows;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty()) rows << lines[i].split(',');
    return rows;
}

// Reads the records at the relations' pressure and calculation. Derived fields such as the
// humidity ratio then match what the program derives when given the same options.
std::vector<DataRecord> ChicagoRecords(const Relations& relations)
{
    return ReadWeatherFile(kChicago, relations.Patm(), relations.calc())->records;
}

// The zones in the order of BuiltInZones(). The --hours output rows are expected in this order,
// one per zone.
std::vector<Zone> BuiltInZoneList()
{
    std::vector<Zone> zones;
    for (const BuiltInZone& builtIn : BuiltInZones()) zones.push_back(builtIn.zone);
    return zones;
}

// Hours as a percentage of all records, with two decimals. For example, 2 hours of 4 records gives
// "50.00", the figure the log test expects.
QByteArray Percent(std::int64_t hours, std::size_t records)
{
    return QByteArray::number(100.0 * static_cast<double>(hours) / static_cast<double>(records), 'f', 2);
}

// QVERIFY and QCOMPARE inside this helper only return from the helper. The calling test goes on,
// and it fails later when the file is missing or short.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A log of four hours at 50 % RH and one bad row: 20 and 25 °C lie in A1, 30 °C (dew point
// 18.4 °C) and 35 °C do not.
const QByteArray kLog = "Time,Temperature,RH\n"
                        "2024-07-01 00:00,20,50\n"
                        "2024-07-01 01:00,25,50\n"
                        "2024-07-01 02:00,30,50\n"
                        "2024-07-01 03:00,35,50\n"
                        "2024-07-01 04:00,n/a,50\n";

} // namespace

// Each test runs the built program as a separate process and checks its status, standard output
// and standard error.
class ClimateTest : public QObject {
    Q_OBJECT

private slots:
    // Three projects share the same pressure and window. One has no data, one adds the Chicago
    // records and an A1 zone, and one names a data file that is not in the folder.
    void export_chart_draws_the_projects_data_and_zones()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The copy sits next to the projects, so the relative path "chicago.epw" in the data
        // project finds it.
        QVERIFY(QFile::copy(kChicago, dir.filePath(QStringLiteral("chicago.epw"))));
        // The object is left open. Each project appends its own members and then the closing
        // brace.
        const QByteArray plain = "{\"format\": \"dewvane-project\", \"version\": 1, \"pressure_kPa\": 101.325, "
                                 "\"window\": {\"half_width_C\": 30, \"centre_C\": 10, \"centralize\": false}";
        WriteFile(dir.filePath(QStringLiteral("plain.dewvane")), plain + "}\n");
        WriteFile(dir.filePath(QStringLiteral("data.dewvane")),
                  plain + ", \"data_sets\": [{\"name\": \"Chicago\", \"path\": \"chicago.epw\", \"kind\": \"weather\"}], "
                          "\"zones\": [{\"name\": \"A1\", \"colour\": \"#286ec8\", \"builtin\": \"A1\"}]}\n");
        WriteFile(dir.filePath(QStringLiteral("missing.dewvane")),
                  plain + ", \"data_sets\": [{\"name\": \"Gone\", \"path\": \"gone.epw\", \"kind\": \"weather\"}]}\n");
        // Exports one project's chart beside it. It returns the run together with the PNG's bytes,
        // which are empty when no file was written.
        const auto exported = [&](const char* project) {
            const QString out = dir.filePath(QString::fromLatin1(project) + QStringLiteral(".png"));
            const Run run = Dewvane({QStringLiteral("--export-chart"),
                                     dir.filePath(QString::fromLatin1(project) + QStringLiteral(".dewvane")), out});
            QFile file(out);
            return std::make_pair(run, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        };
        const auto [plainRun, plainPng] = exported("plain");
        const auto [dataRun, dataPng] = exported("data");
        QCOMPARE(plainRun.status, 0);
        QCOMPARE(dataRun.status, 0);
        QVERIFY(!plainPng.isEmpty());
        // Only a difference from the empty chart is checked, not what the picture holds.
        QVERIFY(dataPng != plainPng); // the dots, the month legend and the zone are drawn
        // A data set that cannot be read is named, and no chart without it is written.
        const auto [missingRun, missingPng] = exported("missing");
        // An unreadable data set makes the whole export fail with status 2. No partial chart is
        // written.
        QCOMPARE(missingRun.status, 2);
        QVERIFY2(missingRun.err.contains("Data set \"Gone\""), missingRun.err.constData());
        QVERIFY(missingPng.isEmpty());
    }

    // The plain run, --exact, a pressure given in hPa, and a bare pressure read as kPa with
    // --exact. The expected pressure is always in kPa, so 900hPa must become 90.
    void hours_are_the_engines_count_in_each_built_in_zone_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<float>("patm");
        QTest::newRow("standard_atmosphere") << QStringList{} << false << 101.325f;
        QTest::newRow("exact") << QStringList{QStringLiteral("--exact")} << true << 101.325f;
        QTest::newRow("patm_in_hPa") << QStringList{QStringLiteral("--patm"), QStringLiteral("900hPa")}
                                     << false << 90.0f;
        QTest::newRow("bare_patm_exact")
            << QStringList{QStringLiteral("--patm"), QStringLiteral("95.5"), QStringLiteral("--exact")}
            << true << 95.5f;
    }

    // The program's CSV must equal CountHours on the same records and zones with an empty filter,
    // row by row, including the two-decimal percent.
    void hours_are_the_engines_count_in_each_built_in_zone()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, exact);
        QFETCH(float, patm);
        const Run run = Dewvane(QStringList{QStringLiteral("--hours"), kChicago} + options);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);

        // Built from the row's calculation and pressure so that the records are derived the way
        // the program should derive them.
        const Relations relations(exact ? Calculation::Exact : Calculation::Fitted, patm);
        const std::vector<DataRecord> records = ChicagoRecords(relations);
        const std::vector<Zone> zones = BuiltInZoneList();
        const HoursResult hours = CountHours(records, zones, relations, RecordFilter{});
        const QList<QByteArrayList> rows = Rows(run.out, "zone,hours,percent");
        // There is exactly one row per built-in zone, in the order of BuiltInZones().
        QCOMPARE(rows.size(), static_cast<qsizetype>(zones.size()));
        for (std::size_t i = 0; i < zones.size(); ++i) {
            // The id is copied by its data and size, so it needs no terminating zero.
            const QByteArrayList expected{QByteArray(BuiltInZones()[i].id.data(),
                                                     static_cast<qsizetype>(BuiltInZones()[i].id.size())),
                                          QByteArray::number(static_cast<qlonglong>(hours.zones[i].total)),
                                          Percent(hours.zones[i].total, records.size())};
            QCOMPARE(rows[static_cast<qsizetype>(i)], expected);
        }
        // The allowable envelopes widen from A1 to A4, so their hours cannot fall.
        QStringList ids;
        for (const QByteArrayList& row : rows) ids << QString::fromLatin1(row[0]);
        // Compares A1 with A2, A2 with A3, and A3 with A4. Each zone's count must not exceed the
        // next one's.
        for (int a = 1; a < 4; ++a) {
            const qsizetype lower = ids.indexOf(QStringLiteral("A%1").arg(a));
            const qsizetype upper = ids.indexOf(QStringLiteral("A%1").arg(a + 1));
            QVERIFY(lower >= 0 && upper >= 0);
            QVERIFY2(rows[lower][1].toLongLong() <= rows[upper][1].toLongLong(), rows[lower][0] + ' ' + rows[upper][0]);
        }
        // The widest envelope can hold at most every record once.
        QVERIFY(rows[ids.indexOf(QStringLiteral("A4"))][1].toLongLong() <= static_cast<qlonglong>(records.size()));
    }

    // The zones are named in mixed case. Each chosen row must carry the same hours and percent as
    // that zone's row in the unfiltered run.
    void zones_are_chosen_and_ordered_by_id_in_any_case()
    {
        const Run all = Dewvane({QStringLiteral("--hours"), kChicago});
        const Run chosen = Dewvane({QStringLiteral("--hours"), kChicago, QStringLiteral("--zone"),
                                    QStringLiteral("Comfort"), QStringLiteral("--zone"),
                                    QStringLiteral("a1")});
        QCOMPARE(chosen.err, QByteArray());
        QCOMPARE(chosen.status, 0);
        // The lookup yields {"none"} for an id it does not find. Its mid(1) is then empty, so the
        // comparison fails instead of reading past the row.
        QList<QByteArrayList> every = Rows(all.out, "zone,hours,percent");
        const auto of = [&](const char* id) {
            for (const QByteArrayList& row : every)
                if (row[0] == id) return row;
            return QByteArrayList{"none"};
        };
        const QList<QByteArrayList> rows = Rows(chosen.out, "zone,hours,percent");
        // Rows come in the order the --zone options were given: Comfort first, then a1.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].mid(1), of("comfort").mid(1));
        QCOMPARE(rows[1].mid(1), of("A1").mid(1));
        // The printed id is compared in lower case, so its exact case is not pinned down here.
        QCOMPARE(rows[0][0].toLower(), QByteArray("comfort"));
        QCOMPARE(rows[1][0].toLower(), QByteArray("a1"));
    }

    void a_projects_zone_is_counted_at_the_projects_pressure()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Humid: a humidity-ratio limit, so the count depends on the pressure the records are
        // derived at; Warm: a dry-bulb limit alone.
        Project project;
        // Both the project's pressure and its start-up state are set to 90 kPa. The count must
        // follow the project's pressure, not the standard atmosphere.
        project.pressure = 90;
        project.state = WithPressureText(StartupState(), "90", Calculation::Fitted);
        BoundsZone humid;
        // Only a lower humidity-ratio limit is set, and the upper one is left open.
        humid.w = Limits{.min = 0.01f, .max = std::nullopt};
        BoundsZone warm;
        warm.tdb = Limits{.min = 25, .max = std::nullopt};
        project.zones = {
            ProjectZone{.builtIn = {}, .zone = Zone{.name = "Humid", .colour = {}, .definition = humid}},
            ProjectZone{.builtIn = {}, .zone = Zone{.name = "Warm, dry bulb", .colour = {}, .definition = warm}},
            *BuiltInProjectZone("A1")};
        const QString path = dir.filePath(QStringLiteral("zones.dewvane"));
        WriteProjectFile(path, project);

        // "humid" must match the zone called "Humid". The expected output shows that each row is
        // named as given on the command line.
        const Run run = Dewvane({QStringLiteral("--hours"), kChicago, QStringLiteral("--project"), path,
                                 QStringLiteral("--zone"), QStringLiteral("humid"),
                                 QStringLiteral("--zone"), QStringLiteral("Warm, dry bulb")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // The expected counts use >= on the records derived at 90 kPa, so each zone's minimum
        // counts as inside the zone.
        const std::vector<DataRecord> records = ChicagoRecords(Relations(Calculation::Fitted, 90));
        const auto humidHours = std::count_if(records.begin(), records.end(),
                                              [](const DataRecord& r) { return r.w >= 0.01f; });
        const auto warmHours = std::count_if(records.begin(), records.end(),
                                             [](const DataRecord& r) { return r.tdb >= 25; });
        // The sea-level count must differ. Without this, a run that ignored the project's pressure
        // could still pass the humid check.
        const std::vector<DataRecord> atSeaLevel = ChicagoRecords(Relations(Calculation::Fitted, 101.325f));
        QVERIFY(humidHours != std::count_if(atSeaLevel.begin(), atSeaLevel.end(),
                                            [](const DataRecord& r) { return r.w >= 0.01f; }));

        // A name with a comma is quoted as a CSV field.
        const QByteArray expected = "zone,hours,percent\nhumid," + QByteArray::number(humidHours) + ',' +
                                    Percent(humidHours, records.size()) + "\n\"Warm, dry bulb\"," +
                                    QByteArray::number(warmHours) + ',' +
                                    Percent(warmHours, records.size()) + '\n';
        QCOMPARE(run.out, expected);

        // Without --zone: the built-in zones, then the project's own (its built-in one once).
        const Run every = Dewvane({QStringLiteral("--hours"), kChicago, QStringLiteral("--project"), path});
        QCOMPARE(every.status, 0);
        const QList<QByteArrayList> rows = Rows(every.out, "zone,hours,percent");
        QCOMPARE(rows.size(), static_cast<qsizetype>(BuiltInZones().size() + 2));
        QCOMPARE(rows[rows.size() - 2][0], QByteArray("Humid"));
        QCOMPARE(rows[rows.size() - 2][1], QByteArray::number(humidHours));
    }

    void a_log_is_read_by_its_header()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString log = dir.filePath(QStringLiteral("hall.csv"));
        WriteFile(log, kLog);
        const Run run = Dewvane({QStringLiteral("--hours"), log, QStringLiteral("--zone"), QStringLiteral("A1")});
        // The row left out is said on standard error with its line; the CSV stays plain.
        QCOMPARE(run.err, QByteArray("dewvane: ") + log.toLocal8Bit() +
                              ": Imported 4 of 5 records; skipped 1: 1 with a value that is not a number (line 6).\n");
        // A skipped row is only a warning, and the run still succeeds.
        QCOMPARE(run.status, 0);
        // Four records: the bad row is skipped, not counted.
        QCOMPARE(run.out, QByteArray("zone,hours,percent\nA1,2,50.00\n"));
    }

    // %1 in an argument or message stands for the temporary folder and is replaced before the run.
    void bad_arguments_and_files_give_one_line_and_status_2_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message"); // %1: the temporary folder
        QTest::newRow("unknown_zone")
            << QStringList{QStringLiteral("--hours"), kChicago, QStringLiteral("--zone"), QStringLiteral("A7")}
            << QStringLiteral("--zone: no zone is called \"A7\"; the zones are recommended, A1, A2, A3, "
                              "A4, comfort.");
        // None of the headers Site, Reading or Note is taken as a dry-bulb or humidity column.
        QTest::newRow("columns_not_told")
            << QStringList{QStringLiteral("--hours"), QStringLiteral("%1/unnamed.csv")}
            << QStringLiteral("Cannot tell the dry-bulb and humidity columns of \"%1/unnamed.csv\": name "
                              "them in its header (for example \"Temperature\" and \"RH\").");
        // --zone and --project are refused with every mode but --hours, whatever the mode's other
        // arguments.
        QTest::newRow("zone_with_design_conditions")
            << QStringList{QStringLiteral("--design-conditions"), kChicago, QStringLiteral("--zone"),
                           QStringLiteral("A1")}
            << QStringLiteral("--zone belongs to --hours.");
        QTest::newRow("project_with_design_conditions")
            << QStringList{QStringLiteral("--design-conditions"), kChicago, QStringLiteral("--project"),
                           QStringLiteral("%1/none.dewvane")}
            << QStringLiteral("--project belongs to --hours.");
        QTest::newRow("zone_with_state")
            << QStringList{QStringLiteral("--state"), QStringLiteral("--tdb"), QStringLiteral("20"),
                           QStringLiteral("--rh"), QStringLiteral("50"), QStringLiteral("--zone"),
                           QStringLiteral("A1")}
            << QStringLiteral("--zone belongs to --hours.");
        QTest::newRow("project_with_batch")
            << QStringList{QStringLiteral("--batch"), QStringLiteral("-"), QStringLiteral("--tdb"),
                           QStringLiteral("1"), QStringLiteral("--rh"), QStringLiteral("2"),
                           QStringLiteral("--project"), QStringLiteral("%1/none.dewvane")}
            << QStringLiteral("--project belongs to --hours.");
        // --zone on its own names every mode it could belong to.
        QTest::newRow("zone_without_a_mode")
            << QStringList{QStringLiteral("--zone"), QStringLiteral("A1")}
            << QStringLiteral("--zone belongs to --report, --export-chart, --state, --batch, --hours, "
                              "--design-conditions or --print-report.");
        // The only data row has "warm" as its temperature. No record is left, so the warning
        // becomes an error with status 2.
        QTest::newRow("no_usable_record")
            << QStringList{QStringLiteral("--hours"), QStringLiteral("%1/empty.csv")}
            << QStringLiteral("\"%1/empty.csv\" holds no usable record. Imported 0 of 1 record; "
                              "skipped 1: 1 with a value that is not a number (line 2).");
        // Only the option's prefix is fixed. The rest of the message comes from reading the
        // pressure.
        QTest::newRow("unknown_pressure_unit")
            << QStringList{QStringLiteral("--hours"), kChicago, QStringLiteral("--patm"), QStringLiteral("1bar")}
            << QStringLiteral("--patm: ");
    }

    void bad_arguments_and_files_give_one_line_and_status_2()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Both files are written for every row. A row that does not name them leaves them unused.
        WriteFile(dir.filePath(QStringLiteral("unnamed.csv")), "Site,Reading,Note\n12,40,a\n13,45,b\n");
        WriteFile(dir.filePath(QStringLiteral("empty.csv")), "Temperature,RH\nwarm,50\n");
        for (QString& argument : arguments) argument = argument.replace(QStringLiteral("%1"), dir.path());
        const Run run = Dewvane(arguments);
        // A failure must leave standard output empty, so no partial CSV is written.
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        const QString err = QString::fromUtf8(run.err);
        const QString expected = QStringLiteral("dewvane: ") + QString(message).replace(QStringLiteral("%1"), dir.path());
        // A message that ends in ": " names the option; the rest is the pressure's own.
        if (expected.endsWith(QStringLiteral(": "))) {
            // The message must start with the option's prefix and still be exactly one line.
            QVERIFY2(err.startsWith(expected), qPrintable(err));
            QCOMPARE(err.count(u'\n'), 1);
        } else {
            // Otherwise the whole standard error must be this line and nothing more.
            QCOMPARE(err, expected + u'\n');
        }
    }

    // Design conditions at the standard atmosphere, once fitted and once with --exact.
    void design_conditions_are_the_engines_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("exact");
        QTest::newRow("design") << QStringList{} << false;
        QTest::newRow("exact") << QStringList{QStringLiteral("--exact")} << true;
    }

    // Each row's name, value and unit must match DesignConditions on the same records, with the
    // value rounded to five significant digits.
    void design_conditions_are_the_engines()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, exact);
        const Run run = Dewvane(QStringList{QStringLiteral("--design-conditions"), kChicago} + options);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);

        const Relations relations(exact ? Calculation::Exact : Calculation::Fitted, 101.325f);
        const std::vector<DataRecord> records = ChicagoRecords(relations);
        const std::vector<DesignRow> design = DesignConditions(records, relations);
        const QList<QByteArrayList> rows = Rows(run.out, "name,value,unit");
        QCOMPARE(rows.size(), static_cast<qsizetype>(design.size()));
        for (std::size_t i = 0; i < design.size(); ++i) {
            const QByteArrayList& row = rows[static_cast<qsizetype>(i)];
            QCOMPARE(row.size(), 3);
            QCOMPARE(row[0], QByteArray::fromStdString(design[i].name));
            QCOMPARE(row[2], QByteArray::fromStdString(design[i].unit));
            // Five significant digits.
            const double value = row[1].toDouble();
            const double expected = design[i].value;
            // This is the size of the fifth significant digit. For 31.67, floor(log10) is 1, so
            // the step is 0.001 and the allowed error is 0.0005. Zero has no logarithm and uses
            // 1e-5 instead.
            const double step = expected == 0 ? 1e-5 : std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 4);
            // Half a step is the most that rounding to five digits can move a value. The 1e-12
            // absorbs binary rounding at that edge.
            QVERIFY2(std::fabs(value - expected) <= 0.5 * step + 1e-12,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(QString::fromLatin1(row[0]),
                                QString::fromLatin1(row[1])).arg(expected, 0, 'g', 17)));
        }
        // The rows a reader looks up first, in the order they come.
        QCOMPARE(rows[0][0], QByteArray("hours"));
        // The first row is the number of records read from the file.
        QCOMPARE(rows[0][1], QByteArray::number(static_cast<qulonglong>(records.size())));
        QByteArrayList names;
        for (const QByteArrayList& row : rows) names << row[0];
        const QByteArrayList order{"cooling_db_0.4", "cooling_db_1", "cooling_db_2", "heating_db_99.6",
                                   "heating_db_99", "month_01_db_min", "month_12_db_max"};
        // Starting at 0 with a strict > test means that each name must come after the previous one
        // and after the hours row. A name that is not found gives -1 and fails.
        qsizetype last = 0;
        for (const QByteArray& name : order) {
            const qsizetype at = names.indexOf(name);
            QVERIFY2(at > last, name.constData());
            last = at;
        }
        // The cooling figures are exceeded by fewer hours than the heating ones.
        QVERIFY(rows[names.indexOf("cooling_db_0.4")][1].toDouble() >
                rows[names.indexOf("heating_db_99.6")][1].toDouble());
    }
};

// Runs the tests without a GUI application, since only child processes and files are used.
QTEST_GUILESS_MAIN(ClimateTest)
#include "tst_climate.moc"
