// The command line run as a process without a display: help and version, the state's lines as
// the panel shows them, the report of a hand-written project, chart files, and the one error
// line with status 2 for bad arguments and files.
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "air_state.h"
#include "full_disk.h"
#include "project_pipe.h"
#include "property_entry.h"
#include "units.h"

using namespace dewvane;

namespace {

// The outcome of one run of the program: its exit code, or -1 when Qt reports no normal exit, such
// as a crash, together with all it wrote to standard output and standard error.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// How the program's files and output are kept.
struct Setup {
    bool fullDisk = false; // its files can take only a few bytes (see FullDisk)
    QString output;        // the file its standard output goes to; empty for a pipe
};

// Starts the built program with the given arguments and waits up to two minutes for it. DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed from the environment, so each run shows the
// program working with no display. The output streams are read only after the process has ended.
// When setup.output names a file, standard output goes there and out comes back empty.
Run Dewvane(const QStringList& arguments, const Setup& setup = {})
{
    QProcess process;
    // The modifier runs in the child after the fork and before the program is loaded. The size
    // limit therefore holds for the program's own writes, not for the test that writes its project
    // and old files.
    if (setup.fullDisk) process.setChildProcessModifier([] { test::LimitFileSize(); });
    if (!setup.output.isEmpty()) process.setStandardOutputFile(setup.output);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(DEWVANE_BINARY), arguments);
    process.waitForFinished(120000);
    // Qt's exit code has meaning only after a normal exit, so a crash or kill becomes -1, which no
    // test expects.
    return Run{.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               .out = process.readAllStandardOutput(),
               .err = process.readAllStandardError()};
}

// A PNG's width and height from its header (IHDR follows the signature); -1 × -1 when the file
// is no PNG. The program is Qt Core only, and so is this test.
QSize PngSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {-1, -1};
    // 24 bytes reach the end of the height field: 8 bytes of signature, the chunk's 4-byte length,
    // the 4-byte type at offset 12, then the width at 16 and the height at 20.
    const QByteArray head = file.read(24);
    // Only the first four signature bytes and the chunk type are checked. A shorter file, a
    // missing file or any other first chunk gives -1 × -1, which fails the size comparison.
    if (head.size() < 24 || !head.startsWith("\x89PNG") || head.mid(12, 4) != "IHDR") return {-1, -1};
    // Reads a big-endian 32-bit number. Each byte becomes uchar before the shift, so a byte of
    // 0x80 or more does not spread a sign into the higher bits. For example, the bytes 00 00 03 20
    // give 800.
    const auto be32 = [&head](int at) {
        return int((uchar(head[at]) << 24) | (uchar(head[at + 1]) << 16) | (uchar(head[at + 2]) << 8) | uchar(head[at + 3]));
    };
    return {be32(16), be32(20)};
}

// Three points, each fixed by dry bulb and one other property, and one mix of OA and RA by
// airflow: 0.6 and 1.4 m³/s, so 30 % of the 2 m³/s is outdoor air. There is also one process from
// the mix to SA at 2 m³/s, which the report test expects to be named cooling and dehumidifying.
const char* kHandWritten = R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325,
 "points": [{"name": "OA", "Tdb": 35, "RH": 40}, {"name": "RA", "Tdb": 24, "Twb": 17.1},
            {"name": "SA", "Tdb": 13, "RH": 95}],
 "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 0.6, "airflow_b_m3s": 1.4}],
 "processes": [{"from": "MA", "to": "SA", "airflow_m3s": 2}]})";

} // namespace

// Each slot starts the program afresh as its own process. dir_ holds the project written once in
// initTestCase, together with the charts the export tests write. QTemporaryDir removes the
// directory when the test object is destroyed.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot. A failed open stops the whole test case here, since every
    // test that names project_ or PROJECT reads this file. The QFile closes and flushes at the end
    // of this slot, before any run of the program.
    void initTestCase()
    {
        project_ = dir_.filePath(QStringLiteral("design.dewvane"));
        QFile file(project_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kHandWritten);
    }

    void help_and_version_exit_0()
    {
        const Run help = Dewvane({QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.contains("--export-chart"));
        QVERIFY(help.out.contains("--exact"));
        QVERIFY(help.out.simplified().contains("a bare number is kPa")); // wrapped to the terminal
        const Run version = Dewvane({QStringLiteral("--version")});
        QCOMPARE(version.status, 0);
        // Only the prefix is checked, so a new version number does not fail the test.
        QVERIFY(version.out.startsWith("dewvane "));
    }

    // Each row fixes a state by dry bulb and one other property. It may add a pressure, and it
    // chooses SI or IP and the fitted or exact calculation. An empty patm keeps the start-up
    // pressure.
    void state_lines_as_the_panel_shows_them_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<EntryField>("field");
        QTest::addColumn<QString>("tdb");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("patm");
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<Calculation>("calc");
        QTest::newRow("rh") << "--rh" << EntryField::RH << "25" << "50" << "" << UnitSystem::SI << Calculation::Fitted;
        QTest::newRow("twb_at_altitude") << "--twb" << EntryField::Twb << "30" << "20" << "84.5" << UnitSystem::SI << Calculation::Fitted;
        QTest::newRow("tdp") << "--tdp" << EntryField::Tdp << "22" << "10" << "" << UnitSystem::SI << Calculation::Fitted;
        QTest::newRow("ah") << "--ah" << EntryField::AH << "18" << "0.008" << "" << UnitSystem::SI << Calculation::Fitted;
        QTest::newRow("dos") << "--dos" << EntryField::DOS << "-5" << "70" << "" << UnitSystem::SI << Calculation::Fitted;
        QTest::newRow("pw") << "--pw" << EntryField::Pw << "40" << "3" << "" << UnitSystem::SI << Calculation::Fitted;
        // Under --units ip a bare pressure is psia, as the patm rows further down also show, so
        // 14.5 is parsed here through WithIpPressureText.
        QTest::newRow("ip_twb_psia") << "--twb" << EntryField::Twb << "77" << "60" << "14.5" << UnitSystem::IP << Calculation::Fitted;
        // The exact relations: the frost point of very dry air, a wet bulb below 0 °C.
        QTest::newRow("exact_dry_air") << "--rh" << EntryField::RH << "2.3" << "1" << "" << UnitSystem::SI << Calculation::Exact;
        QTest::newRow("exact_cold_twb") << "--twb" << EntryField::Twb << "-10" << "-12" << "80" << UnitSystem::SI << Calculation::Exact;
        QTest::newRow("ip_rh") << "--rh" << EntryField::RH << "95" << "40" << "" << UnitSystem::IP << Calculation::Fitted;
    }

    // Builds the program's arguments and, in step with them, the same state in-process through the
    // library calls the panel uses. The expected output is then one line per panel property,
    // "name,text,unit", compared with the program's standard output byte for byte.
    void state_lines_as_the_panel_shows_them()
    {
        QFETCH(QString, option);
        QFETCH(EntryField, field);
        QFETCH(QString, tdb);
        QFETCH(QString, value);
        QFETCH(QString, patm);
        QFETCH(UnitSystem, units);
        QFETCH(Calculation, calc);
        QStringList arguments{QStringLiteral("--state"), QStringLiteral("--tdb"), tdb, option, value,
                              QStringLiteral("--units"),
                              units == UnitSystem::IP ? QStringLiteral("ip") : QStringLiteral("si")};
        AirState state = StartupState();
        // --exact is matched in-process by DerivePressureChain on the start-up state. This happens
        // before any pressure or entry is applied. The fitted rows leave the state as StartupState
        // gives it.
        if (calc == Calculation::Exact) {
            arguments << QStringLiteral("--exact");
            DerivePressureChain(state, calc);
        }
        // The pressure is set before dry bulb and the row's other entry, so both entries are
        // applied to a state already at the row's pressure.
        if (!patm.isEmpty()) {
            arguments << QStringLiteral("--patm") << patm;
            state = units == UnitSystem::IP ? WithIpPressureText(state, patm.toStdString(), calc)
                                            : WithPressureText(state, patm.toStdString(), calc);
        }
        // Dry bulb first, then the row's own field, each from exactly the text handed to the
        // program.
        ApplyEntryIn(units, EntryField::Tdb, state, tdb.toStdString(), calc);
        ApplyEntryIn(units, field, state, value.toStdString(), calc);
        QByteArray expected;
        // The lines follow the order of PanelProperties. The text is what the panel shows in the
        // row's units, and the unit comes from UnitOf. Every line ends in a bare LF, unlike the
        // report's CR LF.
        for (const PanelProperty& p : PanelProperties()) {
            const char* unit = UnitOf(units, p.field);
            expected += QByteArray(p.name) + ',' +
                        QByteArray::fromStdString(PanelTextIn(units, state, p.field)) + ',' +
                        unit + '\n';
        }
        const Run run = Dewvane(arguments);
        // Standard error is compared first, so a failing run shows the program's message in the
        // test log instead of an output mismatch.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, expected);
    }

    // Each row gives the standard atmosphere, the start-up pressure, in its own way.
    void patm_takes_a_unit_after_the_number_data()
    {
        // These are one standard atmosphere in five spellings: 101.325 kPa is 1013.25 hPa, since 1
        // kPa is 10 hPa, and it is about 14.6959488 psia or 29.9212598 inHg.
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("patm");
        QTest::newRow("si_kpa") << "si" << "101.325kPa";
        QTest::newRow("si_hpa") << "si" << "1013.25hPa";
        QTest::newRow("si_psia") << "si" << "14.6959488psia";
        QTest::newRow("si_inhg") << "si" << "29.9212598inHg";
        // The only row with a blank between number and unit and a lower-case unit; both are taken.
        QTest::newRow("si_blank_and_lower_case") << "si" << "1013.25 hpa";
        QTest::newRow("ip_kpa") << "ip" << "101.325kPa";
        // Under --units ip a number with no unit is psia, so this row must match ip_kpa.
        QTest::newRow("ip_bare_psia") << "ip" << "14.6959488";
        QTest::newRow("ip_inhg") << "ip" << "29.9212598inHg";
    }

    // Compares against a run with no --patm at all, so no printed number is written into the test.
    // The outputs match only if each spelling parses to the start-up pressure.
    void patm_takes_a_unit_after_the_number()
    {
        QFETCH(QString, units);
        QFETCH(QString, patm);
        const QStringList state{QStringLiteral("--state"), QStringLiteral("--tdb"), QStringLiteral("25"),
                                QStringLiteral("--rh"), QStringLiteral("50"), QStringLiteral("--units"), units};
        const Run startUp = Dewvane(state);
        QCOMPARE(startUp.status, 0);
        const Run run = Dewvane(state + QStringList{QStringLiteral("--patm"), patm});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, startUp.out);
    }

    // Each message is the whole error line after "dewvane: ". It names the option first, then
    // either the overflow or the exact text that is not a number.
    void value_errors_name_the_option_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QStringList rh{"--state", "--tdb", "20", "--rh", "50"};
        // 1e999 is past the largest double, so parsing overflows instead of giving a value.
        QTest::newRow("tdb_overflow") << QStringList{"--state", "--tdb", "1e999", "--rh", "50"}
                                      << "--tdb: Floating point overflow";
        QTest::newRow("patm_overflow") << rh + QStringList{"--patm", "1e999"}
                                       << "--patm: Floating point overflow";
        // With --units ip the bare number would be psia, yet the same overflow message comes back
        // as in the SI row.
        QTest::newRow("patm_overflow_psia")
            << rh + QStringList{"--patm", "1e999", "--units", "ip"} << "--patm: Floating point overflow";
        QTest::newRow("tdb_point") << QStringList{"--state", "--tdb", ".", "--rh", "50"}
                                   << "--tdb: '.' is not a valid floating point value";
        QTest::newRow("twb_minus_point") << QStringList{"--state", "--tdb", "20", "--twb", "-."}
                                         << "--twb: '-.' is not a valid floating point value";
        // A unit after the number does not save a number that is only a point, and the quoted text
        // keeps its unit.
        QTest::newRow("patm_point_with_unit") << rh + QStringList{"--patm", ".kPa"}
                                              << "--patm: '.kPa' is not a valid floating point value";
        QTest::newRow("patm_unit_alone") << rh + QStringList{"--patm", "kPa"}
                                         << "--patm: 'kPa' is not a valid floating point value";
        // mbar is refused by name with the list of units that are taken, although hPa, a unit of
        // the same size, is accepted.
        QTest::newRow("patm_unknown_unit")
            << rh + QStringList{"--patm", "1013mbar"}
            << "--patm: \"mbar\" is not a unit of pressure: give kPa, hPa, psia or inHg after the number";
    }

    // Standard output must stay empty: no state lines may come before the error.
    void value_errors_name_the_option()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = Dewvane(arguments);
        QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("dewvane: ") + message + u'\n');
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
    }

    // One row for each kind of text the program writes to standard output: the state lines, a
    // report and the help.
    void full_output_is_an_error_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("state") << QStringList{"--state", "--tdb", "20", "--rh", "50"};
        QTest::newRow("report") << QStringList{"--report", "PROJECT"};
        QTest::newRow("help") << QStringList{"--help"};
    }

    // /dev/full fails every write with ENOSPC. The program must see the failed write and exit with
    // status 2, even for --help, which otherwise exits 0.
    void full_output_is_an_error()
    {
        QFETCH(QStringList, arguments);
        // Only the report row holds the PROJECT placeholder; the other rows pass through
        // unchanged.
        arguments.replaceInStrings(QStringLiteral("PROJECT"), project_);
        const Run run = Dewvane(arguments, Setup{.fullDisk = false, .output = QStringLiteral("/dev/full")});
        // The reason is the C library's text for ENOSPC, so the expected line follows the system's
        // own wording.
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("dewvane: Cannot write the output: %1.\n").arg(QString::fromUtf8(std::strerror(ENOSPC))));
        QCOMPARE(run.status, 2);
    }

    void report_of_the_hand_written_project()
    {
        const Run run = Dewvane({QStringLiteral("--report"), project_});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        // The report ends its lines with CR LF. Splitting on LF therefore leaves a CR at the end
        // of each line and an empty last element.
        const QList<QByteArray> lines = run.out.split('\n');
        QCOMPARE(lines.size(), 9); // 5 + empty + 2 + the end after the last CR LF
        QVERIFY(lines[0].startsWith("name,Tdb (degree C),RH (%),"));
        QVERIFY(lines[1].startsWith("OA,35,40,"));
        QVERIFY(lines[4].startsWith("MA,"));
        // The blank line between the two tables is only its CR once split on LF.
        QCOMPARE(lines[5], QByteArray("\r"));
        QVERIFY(lines[6].startsWith("from,to,airflow (m3/s),dry-air mass flow (kg/s),total load (kW)"));
        QVERIFY(lines[7].startsWith("MA,SA,2,"));
        QVERIFY(lines[7].contains(",cooling and dehumidifying,"));
        // Every line but the blank one must end in CR, so each row ends in CR LF and none in a
        // bare LF.
        for (int i = 0; i < 8; ++i) QVERIFY(i == 5 || lines[i].endsWith('\r'));
    }

    // The format follows from the output file's suffix and is recognised by the file's first
    // bytes.
    void export_chart_writes_files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("png") << "c.png" << QByteArray("\x89PNG");
        QTest::newRow("svg") << "c.svg" << QByteArray("<?xml");
        QTest::newRow("pdf") << "c.pdf" << QByteArray("%PDF");
    }

    void export_chart_writes_files()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        const QString out = dir_.filePath(name);
        // --scale 2 is given for every format, so SVG and PDF must also accept it with status 0.
        const Run run = Dewvane({QStringLiteral("--export-chart"), project_, out,
                                 QStringLiteral("--scale"), QStringLiteral("2")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(start));
    }

    // Two failures for each format: a file-size limit in the program's process, or a path whose
    // directory part is an existing regular file, which the system refuses with ENOTDIR.
    void failed_export_keeps_the_old_file_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        for (const char* suffix : {"png", "svg", "pdf"}) {
            const QString name = QStringLiteral("chart.") + QLatin1String(suffix);
            QTest::addRow("full_disk_%s", suffix)
                << name << true << QString::fromStdString(test::FullDiskReason());
            // For example chart.png/chart.png: the first chart.png is the old file the test
            // writes, so no file can be made under it.
            QTest::addRow("under_a_file_%s", suffix)
                << name + u'/' + name << false << QString::fromUtf8(std::strerror(ENOTDIR));
        }
    }

    void failed_export_keeps_the_old_file()
    {
        QFETCH(QString, name);
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        QTemporaryDir out;
        // The old file is always the first part of name. In the full-disk rows it is the output
        // itself; in the others it stands where a directory would have to be.
        QFile file(out.filePath(name.section(u'/', 0, 0)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the old chart");
        file.close();

        const Run run = Dewvane({QStringLiteral("--export-chart"), project_, out.filePath(name)},
                                Setup{.fullDisk = fullDisk, .output = {}});
        // The message quotes only the last path part, such as chart.png, not the full path given
        // to the program.
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("dewvane: Cannot write \"%1\": %2.\n")
                     .arg(name.section(u'/', -1), reason));
        QCOMPARE(run.status, 2);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the old chart"));
        // Afterwards the directory must hold the old file alone. QDir::Hidden also lists
        // dot-files, so a partial or hidden file left behind fails the check.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{name.section(u'/', 0, 0)});
    }

    // The picture's options: framing, the state, a title, a size in pixels or in millimetres at
    // a resolution, each reaching the file.
    void export_options_reach_the_file()
    {
        const QString png = dir_.filePath(QStringLiteral("sized.png"));
        // An explicit --size with --frame fit: the PNG header must give exactly 800 × 600.
        Run run = Dewvane({QStringLiteral("--export-chart"), project_, png, QStringLiteral("--size"),
                           QStringLiteral("800x600"), QStringLiteral("--frame"), QStringLiteral("fit")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(PngSize(png), QSize(800, 600));

        const QString mm = dir_.filePath(QStringLiteral("mm.png"));
        // An inch is 25.4 mm, so 254 dpi is 10 pixels a millimetre: 100 × 50 mm becomes 1000 × 500
        // pixels.
        run = Dewvane({QStringLiteral("--export-chart"), project_, mm, QStringLiteral("--size-mm"),
                       QStringLiteral("100x50"), QStringLiteral("--dpi"), QStringLiteral("254")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(PngSize(mm), QSize(1000, 500));

        const QString svg = dir_.filePath(QStringLiteral("framed.svg"));
        // The frame 0:40:0.02 has the TDBMIN:TDBMAX:WMAX form the refusal messages describe. The
        // SVG is then searched as text for its group ids and labels.
        run = Dewvane({QStringLiteral("--export-chart"), project_, svg, QStringLiteral("--frame"),
                       QStringLiteral("0:40:0.02"), QStringLiteral("--no-state"), QStringLiteral("--title"),
                       QStringLiteral("Air handler 1")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("id=\"points\""));
        QVERIFY(text.contains("id=\"rh-lines\""));
        // --no-state removes only the element with id state; the points and the RH lines stay.
        QVERIFY(!text.contains("id=\"state\""));
        QVERIFY(text.contains(">Air handler 1<"));
        // The range 0 .. 40 °C: its end labels are drawn.
        QVERIFY(text.contains(">0<"));
        QVERIFY(text.contains(">40<"));
    }

    void export_options_are_refused_by_name_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("frame") << QStringList{"--frame", "all"}
                               << "--frame must be view, fit or TDBMIN:TDBMAX:WMAX (such as 10:40:0.025), not \"all\".";
        QTest::newRow("frame_range_text") << QStringList{"--frame", "10:x:0.02"}
                                          << "--frame must be view, fit or TDBMIN:TDBMAX:WMAX (such as 10:40:0.025), not \"10:x:0.02\".";
        // The range parses, but a lowest dry bulb above the highest is refused as empty.
        QTest::newRow("empty_range") << QStringList{"--frame", "30:10:0.02"}
                                     << "The range is empty: the lowest dry bulb must be below the highest.";
        QTest::newRow("size") << QStringList{"--size", "800"}
                              << "--size must be WIDTHxHEIGHT in pixels, such as 1600x1200, not \"800\".";
        // A fraction has its own message, apart from the one for a malformed size.
        QTest::newRow("size_fraction") << QStringList{"--size", "800.5x600"} << "--size takes whole pixels, not \"800.5x600\".";
        // 30000 is above the 20000 limit, and the message gives both sides joined by a
        // multiplication sign.
        QTest::newRow("size_too_big") << QStringList{"--size", "30000x100"}
                                      << "The picture must be 16 to 20000 pixels wide and high, not 30000 × 100.";
        QTest::newRow("both_sizes") << QStringList{"--size", "800x600", "--size-mm", "100x50"}
                                    << "--size and --size-mm exclude each other.";
        QTest::newRow("scale_with_size") << QStringList{"--size", "800x600", "--scale", "2"}
                                         << "--scale sets the size of a chart-sized PNG: leave it out with --size or --size-mm.";
        // --dpi with neither --size-mm nor --size is refused.
        QTest::newRow("dpi_alone") << QStringList{"--dpi", "300"} << "--dpi belongs to --size-mm and --size.";
        QTest::newRow("dpi_text") << QStringList{"--size-mm", "100x50", "--dpi", "fine"}
                                  << "--dpi must be a whole number of pixels an inch, not \"fine\".";
        QTest::newRow("dpi_range") << QStringList{"--size-mm", "100x50", "--dpi", "5000"}
                                   << "The resolution must be 10 to 2400 dpi, not 5000.";
    }

    void export_options_are_refused_by_name()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const QString out = dir_.filePath(QStringLiteral("refused.png"));
        const Run run = Dewvane(QStringList{QStringLiteral("--export-chart"), project_, out} + options);
        QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("dewvane: ") + message + u'\n');
        QCOMPARE(run.status, 2);
        // A refused export must not create the output file at all, not even an empty one.
        QVERIFY(!QFile::exists(out));
    }

    void a_named_pipe_is_refused_unread_data()
    {
        QTest::addColumn<QStringList>("arguments"); // PIPE stands for the pipe's path
        QTest::newRow("report") << QStringList{"--report", "PIPE"};
        QTest::newRow("export_chart") << QStringList{"--export-chart", "PIPE", "chart.png"};
    }

    void a_named_pipe_is_refused_unread()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        const QString pipePath = dir.filePath(QStringLiteral("pipe.dewvane"));
        // The pipe object lives to the end of the test. Made() is checked before the program runs,
        // so a pipe that could not be made fails here and not in the program.
        const test::ProjectPipe pipe(pipePath.toStdString());
        QVERIFY(pipe.Made());
        // PIPE becomes the pipe's path, and the chart name moves into the temporary directory, so
        // nothing is written to the working directory.
        for (QString& a : arguments) {
            if (a == QLatin1String("PIPE")) a = pipePath;
            else if (a.endsWith(QLatin1String(".png"))) a = dir.filePath(a);
        }
        const Run run = Dewvane(arguments);
        // The pipe must be refused by file type before any read. Opening a FIFO to read waits for
        // a writer, and none exists here.
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("dewvane: Cannot open \"%1\": it is not a regular file\n").arg(pipePath));
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
    }

    void bad_input_gives_one_line_and_status_2_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown_option") << QStringList{"--bogus"};
        // A path under a directory that does not exist.
        QTest::newRow("missing_file") << QStringList{"--report", "/nonexistent/x.dewvane"};
        // The program's own binary is a file that exists but is not JSON.
        QTest::newRow("not_json") << QStringList{"--report", QStringLiteral(DEWVANE_BINARY)};
        // A dry bulb of 99 with --rh 50 is refused.
        QTest::newRow("tdb_too_high") << QStringList{"--state", "--tdb", "99", "--rh", "50"};
        QTest::newRow("no_number") << QStringList{"--state", "--tdb", "abc", "--rh", "50"};
        // Two properties besides dry bulb give too many; the next row gives too few.
        QTest::newRow("two_others") << QStringList{"--state", "--tdb", "20", "--rh", "50", "--twb", "10"};
        QTest::newRow("no_other") << QStringList{"--state", "--tdb", "20"};
        // A bare 5 is 5 kPa, below the lowest pressure taken; the elevation test prints that limit
        // as 31.19782 kPa.
        QTest::newRow("bad_pressure") << QStringList{"--state", "--tdb", "20", "--rh", "50", "--patm", "5"};
        QTest::newRow("bad_units") << QStringList{"--state", "--tdb", "20", "--rh", "50", "--units", "cgs"};
        // The scale 3 is refused on its own, because a.dewvane is replaced with the real project
        // below.
        QTest::newRow("bad_scale") << QStringList{"--export-chart", "a.dewvane", "b.png", "--scale", "3"};
        QTest::newRow("bad_suffix") << QStringList{"--export-chart", "a.dewvane", "b.gif"};
        QTest::newRow("two_modes") << QStringList{"--report", "--state", "a.dewvane"};
        // --frame given with --report instead of --export-chart.
        QTest::newRow("frame_without_export") << QStringList{"--report", "a.dewvane", "--frame", "fit"};
    }

    void bad_input_gives_one_line_and_status_2()
    {
        QFETCH(QStringList, arguments);
        // Existing input where a row names a.dewvane, so that the argument itself is refused.
        for (QString& a : arguments)
            if (a == QLatin1String("a.dewvane")) a = project_;
        // Each row must fail with status 2 and one line only, however far the arguments get.
        const Run run = Dewvane(arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        // Exactly one newline, and that one at the end: a single line, not a usage text.
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.endsWith('\n'));
        QVERIFY(run.err.startsWith("dewvane: "));
    }

private:
    // Shared by all slots and removed with the test object.
    QTemporaryDir dir_;
    // The project written in initTestCase; the data rows' placeholders are replaced with this
    // path.
    QString project_;
};

// Creates a QCoreApplication, no GUI one, in line with the Qt Core only build.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
