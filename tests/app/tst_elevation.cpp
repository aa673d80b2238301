// --elevation in place of --patm, run as a process of the built program: the state at the
// standard-atmosphere pressure of the elevation (m, or ft with --units ip) is the state at the
// handbook's tabulated pressure, and the combinations that cannot mean anything are refused
// with one line and status 2.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exit code, or -1 after an abnormal end, and both output streams of one run.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the built program without DISPLAY or WAYLAND_DISPLAY, waits up to two minutes and
// collects its result after it ends.
Run Dewvane(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(DEWVANE_BINARY), arguments);
    process.waitForFinished(120000);
    return Run{.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               .out = process.readAllStandardOutput(),
               .err = process.readAllStandardError()};
}

// Splits on single spaces only. Each row's text therefore has no doubled blanks, and no argument
// can hold a space.
QStringList Words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); }

} // namespace

class ElevationTest : public QObject {
    Q_OBJECT

private slots:
    // Three rows of dry bulb and RH, in columns the batch test names as tdb and rh.
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        QFile csv(dir_.filePath(QStringLiteral("rows.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("tdb,rh\n20,50\n-5,80\n35,30\n");
    }

    void help_lists_elevation()
    {
        const Run help = Dewvane({QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        // The help lists the option together with its placeholder argument.
        QVERIFY(help.out.contains("--elevation <Z>"));
    }

    void elevation_gives_the_tabulated_pressure_data()
    {
        QTest::addColumn<QStringList>("withElevation");
        QTest::addColumn<QStringList>("withPressure");
        // The handbook's standard-atmosphere table: 0 m 101.325 kPa, 1500 m 84.556 kPa; the
        // relation 101.325 (1 − 2.25577e-5 Z)^5.2559 gives the same to 0.001 kPa, and 70.108 kPa
        // at 3000 m, 107.478 kPa at -500 m. 4921.26 ft is 1500 m; 9842.52 ft is 3000 m.
        QTest::newRow("0 m") << Words("--state --tdb 20 --rh 50 --elevation 0")
                             << Words("--state --tdb 20 --rh 50 --patm 101.325");
        QTest::newRow("1500 m") << Words("--state --tdb 20 --rh 50 --elevation 1500")
                                << Words("--state --tdb 20 --rh 50 --patm 84.556kPa");
        // Both runs use --exact, so only the source of the pressure differs.
        QTest::newRow("3000 m exact") << Words("--state --tdb 30 --twb 20 --exact --elevation 3000")
                                      << Words("--state --tdb 30 --twb 20 --exact --patm 70.108");
        // Below sea level the pressure is higher than 101.325 kPa.
        QTest::newRow("-500 m") << Words("--state --tdb 25 --tdp 10 --elevation -500")
                                << Words("--state --tdb 25 --tdp 10 --patm 107.478");
        // In IP the elevation is in feet: 4921.26 ft × 0.3048 = 1500 m, so again 84.556 kPa. The
        // pressure carries its unit because a bare IP number would be psia.
        QTest::newRow("4921.26 ft") << Words("--state --tdb 68 --rh 50 --units ip --elevation 4921.26")
                                    << Words("--state --tdb 68 --rh 50 --units ip --patm 84.556kPa");
        QTest::newRow("9842.52 ft") << Words("--state --tdb 86 --ah 0.01 --units ip --elevation 9842.52")
                                    << Words("--state --tdb 86 --ah 0.01 --units ip --patm 70.108kPa");
    }
    // Compares the whole output of two runs, so any pressure difference that reaches a printed
    // digit fails the test. The "Tdb," prefix rules out two equally empty outputs.
    void elevation_gives_the_tabulated_pressure()
    {
        QFETCH(QStringList, withElevation);
        QFETCH(QStringList, withPressure);
        const Run elevation = Dewvane(withElevation);
        const Run pressure = Dewvane(withPressure);
        QCOMPARE(elevation.err, QByteArray());
        QCOMPARE(elevation.status, 0);
        QCOMPARE(pressure.status, 0);
        QVERIFY(elevation.out.startsWith("Tdb,"));
        QCOMPARE(elevation.out, pressure.out);
    }

    // Three batch runs over the same rows. The sea-level run shows that the elevation is not
    // ignored.
    void batch_takes_the_elevation_too()
    {
        const QString rows = dir_.filePath(QStringLiteral("rows.csv"));
        const Run elevation = Dewvane({"--batch", rows, "--tdb", "tdb", "--rh", "rh", "--elevation", "1500"});
        const Run pressure = Dewvane({"--batch", rows, "--tdb", "tdb", "--rh", "rh", "--patm", "84.556"});
        const Run sea = Dewvane({"--batch", rows, "--tdb", "tdb", "--rh", "rh"});
        QCOMPARE(elevation.status, 0);
        QCOMPARE(elevation.out, pressure.out);
        QVERIFY(elevation.out != sea.out); // the pressure did change the humidity ratios
    }

    void refused_with_one_line_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("error");
        QTest::newRow("with --patm") << Words("--state --tdb 20 --rh 50 --elevation 1500 --patm 90")
                                     << QByteArray("dewvane: --patm and --elevation exclude each other.\n");
        // The clash is found with --patm first as well, and in --batch mode.
        QTest::newRow("--patm first") << Words("--batch - --tdb 1 --rh 2 --patm 90 --elevation 0")
                                      << QByteArray("dewvane: --patm and --elevation exclude each other.\n");
        QTest::newRow("above 11000 m") << Words("--state --tdb 20 --rh 50 --elevation 11001")
                                       << QByteArray("dewvane: The elevation must be a number of metres from -500 to 11000.\n");
        // Just past the lower limit. The -500 m row above shows that -500 itself is taken.
        QTest::newRow("below -500 m") << Words("--state --tdb 20 --rh 50 --elevation -500.5")
                                      << QByteArray("dewvane: The elevation must be a number of metres from -500 to 11000.\n");
        // 36089 ft is about 11000 m, and -1640 ft about -500 m; 36090 is past the upper limit.
        QTest::newRow("above 36089 ft") << Words("--state --tdb 68 --rh 50 --units ip --elevation 36090")
                                        << QByteArray("dewvane: The elevation must be a number of feet from -1640 to 36089.\n");
        // 11000 m is in the relation's range, but 22.63 kPa is below the pressures the chart takes.
        QTest::newRow("pressure too low") << Words("--state --tdb 20 --rh 50 --elevation 11000")
                                          << QByteArray("dewvane: The atmospheric pressure must be above 31.19782 kPa and at most 10000 kPa\n");
        // A word in place of a number gets the value-error form that names the option.
        QTest::newRow("no number") << Words("--state --tdb 20 --rh 50 --elevation high")
                                   << QByteArray("dewvane: --elevation: 'high' is not a valid floating point value\n");
        // x.dewvane does not exist, yet the line is about the option, so the option is checked
        // before any file is opened.
        QTest::newRow("with --report") << Words("--report x.dewvane --elevation 100")
                                       << QByteArray("dewvane: --elevation belongs to --state and --batch.\n");
        QTest::newRow("with --hours") << Words("--hours x.epw --elevation 100")
                                      << QByteArray("dewvane: --elevation belongs to --state and --batch.\n");
    }
    // The whole error is compared byte for byte, trailing newline included.
    void refused_with_one_line()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, error);
        const Run run = Dewvane(arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, error);
    }

private:
    // Holds rows.csv for the batch test and is removed with the test object.
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(ElevationTest)
#include "tst_elevation.moc"
