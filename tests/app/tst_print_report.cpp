// --print-report run as a process without a display: the PDF's pages read back as text (through
// pdftotext, skipped where it is missing) hold the title block, every header word whole and each
// page's number; bad arguments and unwritable files give one error line and keep the old file.
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "full_disk.h"
#include "project_io.h"
#include "report.h"

using namespace dewvane;

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the built program without the display variables or a platform choice, waits up to two
// minutes and collects its result. With fullDisk the size limit is set in the child only, before
// the program starts.
Run Dewvane(const QStringList& arguments, bool fullDisk = false)
{
    QProcess process;
    if (fullDisk) process.setChildProcessModifier([] { test::LimitFileSize(); });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(DEWVANE_BINARY), arguments);
    process.waitForFinished(120000);
    return Run{.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               .out = process.readAllStandardOutput(),
               .err = process.readAllStandardError()};
}

// The outdoor and return air mixed and cooled, a coil built forward from the mix, and a room.
const char* kExample = R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325,
 "points": [{"name": "OA", "Tdb": 35, "RH": 40}, {"name": "RA", "Tdb": 24, "Twb": 17.1},
            {"name": "SA", "Tdb": 13, "RH": 95},
            {"name": "R", "Tdb": 24, "RH": 50, "room": {"total_kW": 12.5, "shr": 0.8}}],
 "mixes": [{"name": "MA", "a": "OA", "b": "RA", "airflow_a_m3s": 0.6, "airflow_b_m3s": 1.4}],
 "forward": [{"name": "C", "kind": "coil", "from": "MA", "adp_C": 11, "bf": 0.1}],
 "processes": [{"from": "MA", "to": "SA", "airflow_m3s": 2}, {"from": "OA", "to": "MA", "airflow_m3s": 0.6}]})";

// A tool of poppler-utils, or an empty path where it is not installed.
QString Poppler(const char* tool)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(tool));
}

// Runs a helper tool and returns its standard output decoded as UTF-8. Standard error and the exit
// code are dropped, so a failing tool shows up as text that does not match.
QString ToolOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class PrintReportTest : public QObject {
    Q_OBJECT

private slots:
    // The project's name holds a blank, so its path reaches the program as one argument. The words
    // mixed and air that the PDF test looks for match this name.
    void initTestCase()
    {
        project_ = dir_.filePath(QStringLiteral("mixed air.dewvane"));
        QFile file(project_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kExample);
    }

    void the_pdf_reads_back_whole_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }

    void the_pdf_reads_back_whole()
    {
        QFETCH(bool, landscape);
        const QString out = dir_.filePath(QStringLiteral("report.pdf"));
        QStringList arguments{QStringLiteral("--print-report"), project_, out};
        if (landscape) arguments << QStringLiteral("--landscape");
        const Run run = Dewvane(arguments);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.status, 0);
        // A PDF written to a file leaves standard output empty.
        QCOMPARE(run.out, QByteArray());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF-"));

        const QString pdftotext = Poppler("pdftotext");
        const QString pdfinfo = Poppler("pdfinfo");
        // The run and the %PDF- check have already passed; only the read-back of the text is
        // skipped.
        if (pdftotext.isEmpty() || pdfinfo.isEmpty())
            QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed: the PDF's text is not read back.");

        const QString info = ToolOutput(pdfinfo, {out});
        // pdfinfo prints the page size in points. Width above height means landscape, as in 842 x
        // 595.
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QCOMPARE(size.captured(1).toDouble() > size.captured(2).toDouble(), landscape);

        const QString text = ToolOutput(pdftotext, {QStringLiteral("-layout"), out, QStringLiteral("-")});
        // pdftotext ends each page with a form feed, so the last part after the final one is empty
        // and is dropped.
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        QVERIFY(!pages.isEmpty());
        for (qsizetype p = 0; p < pages.size(); ++p) {
            // Each page must carry its own number and the total found, such as "Page 2 of 3", so a
            // wrong total fails too.
            QVERIFY2(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())),
                     qPrintable(pages[p]));
        }
        // Words split on any whitespace: a header word broken across two lines or cut by the
        // layout no longer matches as one token.
        const QStringList tokens = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const char* fact : {"mixed", "air", "Design", "correlations", "Atmospheric", "101.325", "kPa",
                                 "Elevation", "Points", "Processes", "Rooms"})
            QVERIFY2(tokens.contains(QString::fromUtf8(fact)), fact);

        // The expected header words come from the same tables the program builds, opened from the
        // same file, so a changed header needs no edit here.
        const Project project = OpenProject(project_);
        const TextTable points = PointsTable(project.points, project.units);
        const TextTable processes =
            ProcessesTable(project.points, project.processes, project.calculation, project.units);
        QStringList headerWords;
        for (const TextTable* table : {&points, &processes})
            for (const std::string& cell : table->front())
                headerWords << QString::fromStdString(cell).split(u' ', Qt::SkipEmptyParts);
        // Further words that must also appear whole, besides the header cells of the two tables.
        headerWords << QStringLiteral("sensible") << QStringLiteral("heat") << QStringLiteral("ratio")
                    << QStringLiteral("how") << QStringLiteral("made");
        for (const QString& word : headerWords)
            QVERIFY2(tokens.contains(word), qPrintable(QStringLiteral("\"%1\" is not whole in the PDF").arg(word)));
        QVERIFY(tokens.contains(QStringLiteral("dehumidifying")));
    }

    void refusals_give_one_line_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // Only part of the message is given; the missing project's path must appear in it.
        QTest::newRow("missing_project")
            << QStringList{"--print-report", "/nonexistent/x.dewvane", "OUT/r.pdf"}
            << QStringLiteral("/nonexistent/x.dewvane");
        QTest::newRow("not_pdf") << QStringList{"--print-report", "PROJECT", "OUT/r.png"}
                                 << QStringLiteral("--print-report writes PDF: the output file's name must end in .pdf.");
        QTest::newRow("one_file") << QStringList{"--print-report", "PROJECT"}
                                  << QStringLiteral("--print-report takes a project file and an output file.");
        // The expected text is only the start of the refusal; contains() lets the rest of the line
        // vary.
        QTest::newRow("units") << QStringList{"--print-report", "PROJECT", "OUT/r.pdf", "--units", "ip"}
                               << QStringLiteral("--units does not apply");
        QTest::newRow("landscape_elsewhere") << QStringList{"--report", "PROJECT", "--landscape"}
                                             << QStringLiteral("--landscape belongs to --print-report.");
    }

    void refusals_give_one_line()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QTemporaryDir out;
        // PROJECT and OUT are replaced inside each argument, so OUT/r.pdf becomes a file in the
        // fresh temporary directory.
        for (QString& a : arguments) {
            a.replace(QStringLiteral("PROJECT"), project_);
            a.replace(QStringLiteral("OUT"), out.path());
        }
        const Run run = Dewvane(arguments);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(QString::fromUtf8(run.err).startsWith(QStringLiteral("dewvane: ")), run.err.constData());
        QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
        // No file of any kind may be left in the output directory.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A size limit on the program's files, or a path through an existing regular file, which the
    // system refuses with ENOTDIR.
    void failed_write_keeps_the_old_file_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full_disk") << QStringLiteral("report.pdf") << true
                                   << QString::fromStdString(test::FullDiskReason());
        QTest::newRow("under_a_file") << QStringLiteral("report.pdf/report.pdf") << false
                                      << QString::fromUtf8(std::strerror(ENOTDIR));
    }

    void failed_write_keeps_the_old_file()
    {
        QFETCH(QString, name);
        QFETCH(bool, fullDisk);
        QFETCH(QString, reason);
        QTemporaryDir out;
        // The old report sits at the first part of name: the output itself, or the file standing
        // where a directory would be.
        QFile file(out.filePath(name.section(u'/', 0, 0)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the old report");
        file.close();

        const Run run = Dewvane({QStringLiteral("--print-report"), project_, out.filePath(name)}, fullDisk);
        // The message quotes only the file name, report.pdf, in both rows.
        QCOMPARE(QString::fromUtf8(run.err),
                 QStringLiteral("dewvane: Cannot write \"%1\": %2.\n").arg(name.section(u'/', -1), reason));
        QCOMPARE(run.status, 2);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("the old report"));
        // Only the old report may remain, with no partial or hidden file beside it.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name.section(u'/', 0, 0)});
    }

private:
    QTemporaryDir dir_;
    // The project written in initTestCase; the PROJECT placeholders are replaced with this path.
    QString project_;
};

// Creates a QCoreApplication, so the tests run with no display.
QTEST_GUILESS_MAIN(PrintReportTest)
#include "tst_print_report.moc"
