// --batch run as a process of the built program: each row's properties are the lines --state
// prints for the same values; bad rows keep their place with empty property fields and a line
// on standard error; the exit status tells all rows derived (0), some bad (1) or a failure (2).
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    // -1 unless the process exited normally; otherwise it is the program's exit code.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The program with the arguments; `input` goes to its standard input, or OUT names a file
// where standard output goes.
Run Dewvane(const QStringList& arguments, const QByteArray& input = {}, const QString& output = {})
{
    QProcess process;
    if (!output.isEmpty()) process.setStandardOutputFile(output);
    process.start(QStringLiteral(DEWVANE_BINARY), arguments);
    // The input is written and the write channel closed before waiting, so a program reading
    // standard input sees its end; with empty input it sees the end at once.
    process.write(input);
    process.closeWriteChannel();
    // Waits up to 120000 ms, i.e. two minutes.
    process.waitForFinished(120000);
    // When standard output was sent to a file, nothing can be read back here, so out is empty.
    return Run{.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               .out = process.readAllStandardOutput(),
               .err = process.readAllStandardError()};
}

// The values --state prints for the state, joined by commas.
QByteArray StateValues(const QStringList& arguments)
{
    const Run run = Dewvane(QStringList{QStringLiteral("--state")} + arguments);
    // A refused --state run gives text starting "state refused: ", which cannot match a batch row,
    // so the comparison fails and shows the error.
    if (run.status != 0) return "state refused: " + run.err;
    QByteArrayList values;
    for (const QByteArray& line : run.out.split('\n'))
        if (!line.isEmpty()) values << line.split(',').value(1);
    return values.join(',');
}

// Eleven commas, i.e. eleven empty fields for a bad row. This matches a good row's leading comma
// followed by eleven values joined by ten commas.
const QByteArray kEmptyProperties(11, ',');

// The rows of CSV text as written: quotes kept, line ends outside quotes dropped.
QByteArrayList Rows(const QByteArray& text)
{
    QByteArrayList rows;
    QByteArray row;
    bool quoted = false;
    for (char c : text) {
        // A doubled quote inside a quoted field toggles twice, so it leaves the quoted state as it
        // was.
        if (c == '"') quoted = !quoted;
        if (c == '\n' && !quoted) {
            // A CR before the LF is dropped, so CRLF input splits into the same rows as LF input.
            if (row.endsWith('\r')) row.chop(1);
            rows << row;
            row.clear();
        } else {
            row += c;
        }
    }
    // A last row without a final line end is still kept; an empty trailing piece is not.
    if (!row.isEmpty()) rows << row;
    return rows;
}

} // namespace

class BatchTest : public QObject {
    Q_OBJECT

private slots:
    // Each row: the input, the batch's options, and per input row (after the header) the
    // --state options that give the same state, or an empty list for a bad row.
    void rows_carry_the_states_properties_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<QStringList>>("states");
        // Columns are named here by their header text.
        QTest::newRow("rh_by_header_name")
            << QByteArray("when,Tdb,RH\nmorning,25,50\nnoon,31.5,38.25\n")
            << QStringList{"--tdb", "Tdb", "--rh", "RH"}
            << QList<QStringList>{{"--tdb", "25", "--rh", "50"}, {"--tdb", "31.5", "--rh", "38.25"}};
        // Column numbers count from 1, so "1" and "2" pick columns a and b.
        QTest::newRow("rh_by_column_number")
            << QByteArray("a,b\n20,50\n-5,70\n") << QStringList{"--tdb", "1", "--rh", "2"}
            << QList<QStringList>{{"--tdb", "20", "--rh", "50"}, {"--tdb", "-5", "--rh", "70"}};
        QTest::newRow("twb") << QByteArray("t,w\n30,20\n") << QStringList{"--tdb", "t", "--twb", "w"}
                             << QList<QStringList>{{"--tdb", "30", "--twb", "20"}};
        QTest::newRow("tdp") << QByteArray("t,d\n22,10\n") << QStringList{"--tdb", "t", "--tdp", "d"}
                             << QList<QStringList>{{"--tdb", "22", "--tdp", "10"}};
        QTest::newRow("ah") << QByteArray("t,w\n18,0.008\n") << QStringList{"--tdb", "t", "--ah", "w"}
                            << QList<QStringList>{{"--tdb", "18", "--ah", "0.008"}};
        // The IP units and --patm are passed to --state as well, so the values compare in the same
        // units and at the same pressure.
        QTest::newRow("ip_at_altitude")
            << QByteArray("t,w\n77,60\n95,70\n")
            << QStringList{"--tdb", "t", "--twb", "w", "--units", "ip", "--patm", "12.2"}
            << QList<QStringList>{{"--tdb", "77", "--twb", "60", "--units", "ip", "--patm", "12.2"},
                                  {"--tdb", "95", "--twb", "70", "--units", "ip", "--patm", "12.2"}};
        QTest::newRow("exact") << QByteArray("t,h\n2.3,1\n-10,80\n")
                               << QStringList{"--tdb", "t", "--rh", "h", "--exact"}
                               << QList<QStringList>{{"--tdb", "2.3", "--rh", "1", "--exact"},
                                                     {"--tdb", "-10", "--rh", "80", "--exact"}};
        // The start-up state's own texts change nothing, as in the panel; "20.0" is a new entry.
        QTest::newRow("start_up_texts") << QByteArray("t,h\n20,50\n20.0,50.0\n+20, 50 \n")
                                        << QStringList{"--tdb", "t", "--rh", "h"}
                                        << QList<QStringList>{{"--tdb", "20", "--rh", "50"},
                                                              {"--tdb", "20.0", "--rh", "50.0"},
                                                              {"--tdb", "+20", "--rh", " 50 "}};
        // Repeated and returning entries must each match a fresh --state run with the same values.
        QTest::newRow("repeated_dry_bulbs")
            << QByteArray("t,h\n12.5,40\n12.5,90\n12.5,40\n")
            << QStringList{"--tdb", "t", "--rh", "h"}
            << QList<QStringList>{{"--tdb", "12.5", "--rh", "40"},
                                  {"--tdb", "12.5", "--rh", "90"},
                                  {"--tdb", "12.5", "--rh", "40"}};
        // The header field "T""db" unquotes to T"db, which names the column. Rows are compared
        // with their quotes kept.
        QTest::newRow("quoted_fields_and_crlf")
            << QByteArray("\"place, room\",\"T\"\"db\",rh\r\n\"hall, \"\"A\"\"\",\"24.5\",45\r\n")
            << QStringList{"--tdb", "T\"db", "--rh", "rh"}
            << QList<QStringList>{{"--tdb", "24.5", "--rh", "45"}};
        // A quoted line end stays inside its row, and the last row has no line end; the output
        // must still end in one, as checked below.
        QTest::newRow("line_end_inside_quotes")
            << QByteArray("note,t,h\n\"two\nlines\",15,60\nplain,16,61") // no final line end
            << QStringList{"--tdb", "t", "--rh", "h"}
            << QList<QStringList>{{"--tdb", "15", "--rh", "60"}, {"--tdb", "16", "--rh", "61"}};
        // Seven bad rows lie between two good ones: text, too high, too few fields, too many
        // fields, empty dry bulb, a lone "-.", and empty humidity. Each keeps its place in the
        // output with empty property fields.
        QTest::newRow("bad_rows_keep_their_place")
            << QByteArray("t,h\n25,50\nabc,50\n99,50\n25\n25,50,1\n,50\n-.,50\n26,\n30,40\n")
            << QStringList{"--tdb", "t", "--rh", "h"}
            << QList<QStringList>{{"--tdb", "25", "--rh", "50"}, {}, {}, {}, {}, {}, {}, {},
                                  {"--tdb", "30", "--rh", "40"}};
    }

    void rows_carry_the_states_properties()
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, options);
        QFETCH(QList<QStringList>, states);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("in.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
        file.close();

        // From a file and from standard input alike.
        const Run fromFile = Dewvane(QStringList{QStringLiteral("--batch"), path} + options);
        const Run fromStdin = Dewvane(QStringList{QStringLiteral("--batch"), QStringLiteral("-")} + options, input);
        QCOMPARE(fromStdin.out, fromFile.out);
        QCOMPARE(fromStdin.err, fromFile.err);
        QCOMPARE(fromStdin.status, fromFile.status);

        const QByteArrayList rows = Rows(input);
        // One header row plus one row per expected state.
        QCOMPARE(rows.size(), states.size() + 1);
        // The output ends in a line end even when the input does not.
        QVERIFY(fromFile.out.endsWith('\n'));
        const QByteArrayList lines = Rows(fromFile.out);
        QCOMPARE(lines.size(), rows.size());
        // The input header is kept as written, and the property headers follow it, dry bulb first.
        QVERIFY(lines[0].startsWith(rows[0] + ",Dry bulb temperature ("));
        int bad = 0;
        for (int i = 0; i < states.size(); ++i) {
            const QByteArray expected =
                states[i].isEmpty() ? kEmptyProperties : ',' + StateValues(states[i]);
            QCOMPARE(lines[i + 1], rows[i + 1] + expected);
            if (states[i].isEmpty()) {
                ++bad;
                QVERIFY2(fromFile.err.contains(QByteArray("dewvane: line ") +
                                               QByteArray::number(i + 2) + ": "),
                         fromFile.err.constData());
            }
        }
        // Exactly one error line per bad row and none otherwise. The status is 1 when any row is
        // bad and 0 when none is.
        QCOMPARE(fromFile.err.count('\n'), bad);
        QCOMPARE(fromFile.status, bad > 0 ? 1 : 0);
    }

    void bad_rows_name_their_reason_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QByteArray>("reason");
        QTest::newRow("not_a_number") << QByteArray("abc,50") << QByteArray("--tdb: 'abc' is not a valid floating point value");
        QTest::newRow("empty") << QByteArray("25,") << QByteArray("--rh: '' is not a valid floating point value");
        QTest::newRow("too_high") << QByteArray("99,50") << QByteArray("Tdb is too high. Please reinput!!");
        QTest::newRow("rh_above_100") << QByteArray("25,101") << QByteArray("RH is too high. Please reinput!!");
        // 1e999 is beyond the double range and is reported as an overflow, not as an invalid
        // value.
        QTest::newRow("overflow") << QByteArray("1e999,50") << QByteArray("--tdb: Floating point overflow");
        // A field count off the header's in either direction makes a bad row.
        QTest::newRow("too_few_fields") << QByteArray("25") << QByteArray("1 field where the header has 2.");
        QTest::newRow("too_many_fields") << QByteArray("25,50,7") << QByteArray("3 fields where the header has 2.");
    }

    void bad_rows_name_their_reason()
    {
        QFETCH(QByteArray, row);
        QFETCH(QByteArray, reason);
        const Run run = Dewvane({"--batch", "-", "--tdb", "t", "--rh", "h"}, "t,h\n20,40\n" + row + "\n");
        QCOMPARE(run.err, "dewvane: line 3: " + reason + '\n');
        // value(2) is the third output line, which is the tested row.
        QCOMPARE(run.out.split('\n').value(2), row + kEmptyProperties);
        QCOMPARE(run.status, 1);
    }

    void no_header_takes_column_numbers()
    {
        const Run run = Dewvane({"--batch", "-", "--no-header", "--tdb", "2", "--rh", "3"},
                                "a,25,50\nb,x,50\n");
        QCOMPARE(run.out, "a,25,50," + StateValues({"--tdb", "25", "--rh", "50"}) + "\nb,x,50" +
                              kEmptyProperties + '\n');
        QCOMPARE(run.err, QByteArray("dewvane: line 2: --tdb: 'x' is not a valid floating point value\n"));
        QCOMPARE(run.status, 1);
    }

    // A failure of the whole run: one line, status 2.
    void failures_give_status_2_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("message");
        const QStringList rh{"--batch", "-", "--tdb", "t", "--rh", "h"};
        QTest::newRow("missing_file") << QStringList{"--batch", "/nonexistent/in.csv", "--tdb", "1", "--rh", "2"}
                                      << QByteArray() << QString()
                                      << QByteArray("dewvane: Cannot open \"/nonexistent/in.csv\": No such file or directory\n");
        QTest::newRow("unknown_column") << rh << QByteArray("t,rh\n20,50\n") << QString()
                                        << QByteArray("dewvane: --rh: no column \"h\" in the header.\n");
        // A column number beyond the header's count fails the whole run even when there are no
        // data rows.
        QTest::newRow("column_past_the_header")
            << QStringList{"--batch", "-", "--tdb", "1", "--rh", "3"} << QByteArray("t,h\n") << QString()
            << QByteArray("dewvane: --rh: column 3, but the header has 2 columns.\n");
        QTest::newRow("name_without_header")
            << QStringList{"--batch", "-", "--no-header", "--tdb", "t", "--rh", "2"} << QByteArray("20,50\n")
            << QString() << QByteArray("dewvane: --tdb: without a header, give the column's number (from 1), not \"t\".\n");
        // Empty input has no header row, which fails the whole run rather than a single row.
        QTest::newRow("empty_input") << rh << QByteArray() << QString()
                                     << QByteArray("dewvane: The input is empty: it has no header row.\n");
        QTest::newRow("no_humidity") << QStringList{"--batch", "-", "--tdb", "t"} << QByteArray() << QString()
                                     << QByteArray("dewvane: --batch needs one of --rh, --twb, --tdp, --ah.\n");
        QTest::newRow("dos_refused") << QStringList{"--batch", "-", "--tdb", "t", "--dos", "d"} << QByteArray()
                                     << QString() << QByteArray("dewvane: --batch takes one of --rh, --twb, --tdp, --ah, not --dos.\n");
        QTest::newRow("with_state") << rh + QStringList{"--state"} << QByteArray() << QString()
                                    << QByteArray("dewvane: --report, --export-chart, --state, --batch, --hours, --design-conditions and --print-report exclude each other.\n");
        // On Linux, /dev/full opens but every write to it fails with no space left, which
        // exercises the output-failure path.
        QTest::newRow("full_output") << rh << QByteArray("t,h\n20,50\n") << QStringLiteral("/dev/full")
                                     << QByteArray("dewvane: Cannot write the output: No space left on device.\n");
    }

    void failures_give_status_2()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, output);
        QFETCH(QByteArray, message);
        const Run run = Dewvane(arguments, input, output);
        QCOMPARE(run.err, message);
        QCOMPARE(run.status, 2);
        // A failed run writes nothing to standard output.
        QCOMPARE(run.out, QByteArray());
    }

    // More rows than the buffers hold pass through in order.
    void long_input_keeps_every_row_in_order()
    {
        // 60000 data rows with dry bulbs cycling from 0.5 to 49.5; each row starts with its own
        // index.
        QByteArray input = "n,t,h\n";
        const int rows = 60000;
        for (int i = 0; i < rows; ++i)
            input += QByteArray::number(i) + ',' + QByteArray::number(i % 50) + ".5,60\n";
        const Run run = Dewvane({"--batch", "-", "--tdb", "t", "--rh", "h"}, input);
        QCOMPARE(run.status, 0);
        const QByteArrayList lines = run.out.split('\n');
        // The final line end leaves one empty piece after the split, hence the header, plus the
        // rows, plus one.
        QCOMPARE(lines.size(), rows + 2);
        // Every 997th row is checked by its leading index to confirm the order; the last data row
        // is checked next.
        for (int i = 0; i < rows; i += 997)
            QVERIFY(lines[i + 1].startsWith(QByteArray::number(i) + ','));
        // lines[rows] is the last data row, whose index is rows - 1.
        QCOMPARE(lines[rows].split(',').value(0), QByteArray::number(rows - 1));
    }
};

QTEST_GUILESS_MAIN(BatchTest)
#include "tst_batch.moc"
