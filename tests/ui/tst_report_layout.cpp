// The printed report's layout, computed without a printer over pages of several sizes and both
// orientations for projects of 0, 3 and 200 points: blocks that never overlap, header and body
// words whole in their columns, rows kept on one page, the header repeated on every page a table
// runs onto, and "Page N of M" on each page.
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfWriter>
#include <QtTest>

#include <map>
#include <memory>
#include <set>

#include "air_state.h"
#include "report_document.h"
#include "report_layout.h"

using namespace dewvane;

namespace {

// A page to lay out on: a PDF writer whose metrics are a printer's (1200 dots per inch).
struct Page {
    // The writer renders into buffer, which writes into bytes. Members are built in declaration
    // order, so bytes, buffer and writer must stay in that order: buffer takes &bytes and writer
    // takes &buffer.
    explicit Page(QPageSize::PageSizeId size, QPageLayout::Orientation orientation)
        : buffer(&bytes), writer(&buffer)
    {
        // Margins are 15 mm on each side, set before any layout so that the writer's metrics
        // reflect them.
        writer.setPageLayout(QPageLayout(QPageSize(size), orientation, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
    }
    // Measured in the writer's own device units from 0,0. Each block rect is checked against this
    // rectangle.
    QRectF Area() const { return QRectF(0, 0, writer.width(), writer.height()); }

    QByteArray bytes;
    QBuffer buffer;
    QPdfWriter writer;
};

// Points along a line of dry bulbs and humidities, each joined to the next by a process; the
// second is a room and the third a mix of the first two.
Project ProjectOf(int count)
{
    // With count 0 this returns an empty Project.
    Project project;
    for (int i = 0; i < count; ++i) {
        AirState state = StartupState();
        // Tdb cycles through 10 to 34 and RH through 30 to 80 in steps of 10; for example, i = 27
        // gives Tdb 12 and RH 60.
        state.Tdb = 10.0f + float(i % 25);
        state.RH = 30.0f + float(i % 6) * 10.0f;
        // Fills in the rest of the state from Tdb and RH.
        DeriveFromTdbRH(state, Calculation::Fitted);
        ProjectPoint point{.name = "point " + std::to_string(i + 1), .state = state, .mix = std::nullopt};
        // Only the third point gets a mix and only the second a room, so projects of three or more
        // points carry both.
        if (i == 2) point.mix = MixInputs{.a = "point 1", .b = "point 2", .airflowA = 0.6f, .airflowB = 1.4f};
        if (i == 1) point.room = RoomLoadsGiven{.byShr = true, .total = 12.5f, .shr = 0.8f};
        project.points.push_back(point);
        // Each point after the first gets a process from the one before, so 200 points give 199
        // processes. The index i - 1 is valid because the current point has already been pushed.
        if (i > 0) {
            project.processes.push_back(ProjectProcess{.from = project.points[std::size_t(i) - 1].name,
                                                       .to = point.name,
                                                       .airflow = 2});
        }
    }
    return project;
}

// Newlines become blanks before splitting, and empty pieces are dropped. "Q\n(kW)" and "Q (kW)"
// therefore give the same words, and wrapped lines can be compared with their cell wherever the
// breaks fall.
QStringList Words(const QString& text)
{
    return QString(text).replace(u'\n', u' ').split(u' ', Qt::SkipEmptyParts);
}

// Counts an overlap only when the intersection has positive width and height beyond 1e-6, so
// blocks that only touch along an edge pass.
bool Overlap(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 1e-6 && common.height() > 1e-6;
}

} // namespace

class ReportLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void pages_hold_every_block_whole_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("points");
        const std::pair<const char*, QPageSize::PageSizeId> sizes[] = {
            {"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}, {"A5", QPageSize::A5}, {"A3", QPageSize::A3}};
        // 4 sizes × 2 orientations × 3 point counts give 24 rows, named like
        // A4_landscape_200_points.
        for (const auto& [name, size] : sizes) {
            for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
                for (const int points : {0, 3, 200}) {
                    QTest::addRow("%s_%s_%d_points", name,
                                  orientation == QPageLayout::Portrait ? "portrait" : "landscape", points)
                        << int(size) << int(orientation) << points;
                }
            }
        }
    }

    void pages_hold_every_block_whole()
    {
        QFETCH(int, size);
        QFETCH(int, orientation);
        QFETCH(int, points);
        // The size and orientation travel through the data as ints and are cast back to their
        // enums here.
        const Page page{QPageSize::PageSizeId(size), QPageLayout::Orientation(orientation)};
        const Project project = ProjectOf(points);
        const ReportContent content =
            ReportContentOf(project, QStringLiteral("/tmp/plant room/design.dewvane"), QDate(2026, 3, 1),
                            HumidityRatioShown::Grams);
        const QList<ReportPage> pages = LayOutReport(content, page.writer, page.Area());
        QVERIFY(!pages.isEmpty());

        // For each table row, the set of pages its cells appear on. A row split across two pages
        // would leave two entries.
        std::map<std::pair<int, int>, std::set<int>> pagesOfRow; // (table, row) -> pages
        int charts = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QList<ReportBlock>& blocks = pages[p].blocks;
            int pageNumbers = 0;
            std::map<int, qreal> headerTop, firstCellTop; // by table
            for (int i = 0; i < blocks.size(); ++i) {
                const ReportBlock& b = blocks[i];
                // Each block must lie inside the page area, with 1e-6 of slack for rounding.
                QVERIFY2(page.Area().adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(b.rect),
                         qPrintable(QStringLiteral("page %1 block %2 leaves the page").arg(p + 1).arg(i)));
                for (int j = i + 1; j < blocks.size(); ++j) {
                    QVERIFY2(!Overlap(b.rect, blocks[j].rect),
                             qPrintable(QStringLiteral("page %1: \"%2\" overlaps \"%3\"")
                                            .arg(p + 1).arg(b.lines.join(u' '), blocks[j].lines.join(u' '))));
                }
                if (b.kind == ReportBlock::Kind::Chart) ++charts;
                if (b.kind == ReportBlock::Kind::PageNumber) {
                    ++pageNumbers;
                    // The single number block on page p reads "Page p+1 of" the total page count.
                    QCOMPARE(b.lines, QStringList{QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())});
                }
                if (b.kind != ReportBlock::Kind::HeaderCell && b.kind != ReportBlock::Kind::Cell) continue;
                // Each line fits its column, and the words are those of the cell, none cut.
                const QFontMetricsF metrics(ReportFont(b.pointSize, b.bold), &page.writer);
                for (const QString& line : b.lines)
                    QVERIFY(metrics.horizontalAdvance(line) <= b.rect.width() - 2 * b.padding + 0.01);
                // The header cells are also looked up in rows, with row 0 holding the header.
                // value() returns an empty string for a column past the row's end.
                const QString text = content.tables[b.table].rows[b.row].value(b.column);
                QCOMPARE(Words(b.lines.join(u' ')), Words(text));
                // All wrapped lines, plus padding above and below, must fit inside the block's
                // height.
                QVERIFY(b.lines.size() * b.lineSpacing + 2 * b.padding <= b.rect.height() + 1e-6);
                if (b.kind == ReportBlock::Kind::HeaderCell) {
                    // try_emplace keeps the first top seen for each table on this page, ignoring
                    // later cells.
                    headerTop.try_emplace(b.table, b.rect.top());
                } else {
                    firstCellTop.try_emplace(b.table, b.rect.top());
                    pagesOfRow[{b.table, b.row}].insert(p);
                }
            }
            QCOMPARE(pageNumbers, 1);
            // A table's rows on a page sit under its header on that page.
            for (const auto& [table, top] : firstCellTop) {
                // A table with body cells on a page must also have its header on that page, placed
                // above the first cell.
                QVERIFY2(headerTop.count(table) && headerTop[table] < top,
                         qPrintable(QStringLiteral("page %1: table %2 without its header").arg(p + 1).arg(table)));
            }
        }
        // The chart appears once in the whole report, not once per page.
        QCOMPARE(charts, 1);
        // Every row once, on one page.
        for (int t = 0; t < content.tables.size(); ++t) {
            // Rows start at 1 because row 0 is the header. Each body row must appear, and on
            // exactly one page.
            for (int r = 1; r < content.tables[t].rows.size(); ++r) {
                QVERIFY(pagesOfRow.count(std::pair(t, r)));
                QCOMPARE(pagesOfRow[std::pair(t, r)].size(), std::size_t(1));
            }
        }
        // 200 points cannot fit on fewer than three pages, so the tables must run over.
        if (points == 200) QVERIFY(pages.size() >= 3);
    }

    void wrapping_breaks_between_words_first_data()
    {
        QTest::addColumn<QString>("text");
        // Giving the width in widths of "M" keeps the rows independent of the writer's resolution.
        QTest::addColumn<qreal>("widthInM"); // the line's width, in widths of "M"
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << QStringLiteral("sensible heat ratio") << 40.0
                              << QStringList{QStringLiteral("sensible heat ratio")};
        QTest::newRow("at_blanks") << QStringLiteral("cooling and dehumidifying") << 12.0
                                   << QStringList{QStringLiteral("cooling and"), QStringLiteral("dehumidifying")};
        QTest::newRow("own_line_breaks") << QStringLiteral("Q\n(kW)") << 40.0
                                         << QStringList{QStringLiteral("Q"), QStringLiteral("(kW)")};
        // Empty text gives one empty line, not an empty list.
        QTest::newRow("empty") << QString() << 10.0 << QStringList{QString()};
    }

    void wrapping_breaks_between_words_first()
    {
        QFETCH(QString, text);
        QFETCH(qreal, widthInM);
        QFETCH(QStringList, lines);
        const Page page(QPageSize::A4, QPageLayout::Portrait);
        const QFont font = ReportFont(kTextPointSize, false);
        // For example, 12.0 makes the line twelve times the width of "M" in the report font.
        const qreal width = widthInM * QFontMetricsF(font, &page.writer).horizontalAdvance(u'M');
        QCOMPARE(WrapText(text, font, page.writer, width), lines);
    }

    void a_word_longer_than_the_line_is_cut_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("afterSlashes"); // a line with a "/" in it ends there
        QTest::newRow("path") << QStringLiteral("/home/user/projects/cooling/design.dewvane") << true;
        QTest::newRow("no_slash") << QStringLiteral("supercalifragilisticexpialidocious") << false;
    }

    void a_word_longer_than_the_line_is_cut()
    {
        QFETCH(QString, word);
        QFETCH(bool, afterSlashes);
        const Page page(QPageSize::A4, QPageLayout::Portrait);
        const QFont font = ReportFont(kTextPointSize, false);
        const QFontMetricsF metrics(font, &page.writer);
        // Six widths of "M" are far narrower than either word, so the word must be cut.
        const qreal width = 6 * metrics.horizontalAdvance(u'M');
        const QStringList lines = WrapText(word, font, page.writer, width);
        QVERIFY(lines.size() > 1);
        // Joined with nothing, the pieces must give back the word exactly, with no characters
        // dropped or hyphens added.
        QCOMPARE(lines.join(QString()), word);
        for (const QString& line : lines) QVERIFY(metrics.horizontalAdvance(line) <= width + 0.01);
        if (afterSlashes) {
            QVERIFY(lines.first().endsWith(u'/'));
            // Any line before the last that contains a slash ends with one, so each cut falls
            // after a slash whenever the line holds one.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                QVERIFY2(lines[i].endsWith(u'/') || !lines[i].contains(u'/'), qPrintable(lines[i]));
        }
    }

    void title_block_states_the_project()
    {
        Project project = ProjectOf(3);
        project.pressure = 89.875f; // the standard atmosphere at 1000 m
        project.calculation = Calculation::Exact;
        // The file name without its directory and extension becomes the title.
        const ReportContent si = ReportContentOf(project, QStringLiteral("/work/site/plant.dewvane"),
                                                 QDate(2026, 3, 1), HumidityRatioShown::Grams);
        QCOMPARE(si.title, QStringLiteral("plant"));
        const QList<QPair<QString, QString>> expected = {
            {QStringLiteral("File"), QStringLiteral("/work/site/plant.dewvane")},
            {QStringLiteral("Date"), QStringLiteral("2026-03-01")},
            {QStringLiteral("Atmospheric pressure"), QStringLiteral("89.875 kPa")},
            {QStringLiteral("Elevation"), QStringLiteral("1000 m (standard atmosphere at this pressure)")},
            {QStringLiteral("Calculation"), QStringLiteral("Exact (ASHRAE)")},
            {QStringLiteral("Units"), QStringLiteral("SI")},
            {QStringLiteral("Humidity ratio"), QStringLiteral("g/kg DA")},
        };
        QCOMPARE(si.facts, expected);
        QCOMPARE(si.tables.size(), 4); // points, processes, the mix as a made point, the room
        QCOMPARE(si.tables[2].rows.value(1).value(0), QStringLiteral("point 3"));
        // The room's loads as --report lists them; it has no supply point, so no supply air.
        QCOMPARE(si.tables[3].rows.value(1), (QStringList{QStringLiteral("point 2"), QStringLiteral("10"),
                                                          QStringLiteral("2.5"), QStringLiteral("0.8"),
                                                          QString(), QString(), QString(), QString()}));

        project.units = UnitSystem::IP;
        // With no file name, the title becomes "Untitled project" and the File fact reads "not
        // saved".
        const ReportContent ip = ReportContentOf(project, QString(), QDate(2026, 3, 1), HumidityRatioShown::Grams);
        QCOMPARE(ip.title, QStringLiteral("Untitled project"));
        QCOMPARE(ip.facts[0].second, QStringLiteral("not saved"));
        // Facts keep the SI order: 0 is the file, 2 the pressure, 3 the elevation and 6 the
        // humidity ratio. Under IP units, Grams is shown as grains/lb DA.
        QCOMPARE(ip.facts[2].second, QStringLiteral("13.035 psia"));
        QCOMPARE(ip.facts[3].second, QStringLiteral("3281 ft (standard atmosphere at this pressure)"));
        QCOMPARE(ip.facts[6].second, QStringLiteral("grains/lb DA"));
    }

    void an_empty_project_says_so()
    {
        const ReportContent content = ReportContentOf(Project{}, QString(), QDate(2026, 3, 1),
                                                      HumidityRatioShown::PerMass);
        // An empty project keeps only the points and processes tables.
        QCOMPARE(content.tables.size(), 2);
        QCOMPARE(content.tables[0].emptyText, QStringLiteral("No points."));
        const Page page(QPageSize::A4, QPageLayout::Portrait);
        const QList<ReportPage> pages = LayOutReport(content, page.writer, page.Area());
        // Each empty table lays out as a single note block, and both fit on one page.
        QCOMPARE(pages.size(), 1);
        QStringList notes;
        for (const ReportBlock& b : pages[0].blocks)
            if (b.kind == ReportBlock::Kind::Note) notes << b.lines.join(u' ');
        QCOMPARE(notes, (QStringList{QStringLiteral("No points."), QStringLiteral("No processes.")}));
    }
};

QTEST_MAIN(ReportLayoutTest)
#include "tst_report_layout.moc"
