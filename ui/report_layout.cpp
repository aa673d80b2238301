/*
 * Turns report content into pages of positioned blocks, and supplies the font and the wrapping
 * that the painter also uses. LayOutReport places the title, then the fact rows, then the chart
 * and then each table, working through a Pager that tracks the running y and starts a page when a
 * block would cross the reserved foot. Page numbers are added last, once the page count is known.
 * MeasureTable shrinks a table's point size until its longest words fit and then shares the spare
 * width among the columns; PlaceTable places the table row by row and repeats the header on each
 * new page. All measuring uses QFontMetricsF on the target device with ReportFont, so the measured
 * widths are the painted ones.
 */
#include "report_layout.h"

#include <algorithm>
#include <numeric>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>

namespace dewvane {

namespace {

// Metrics are taken for the target device, so every width and spacing is in that device's units.
QFontMetricsF Metrics(const QFont& font, const QPaintDevice& device)
{
    return QFontMetricsF(font, &device);
}

qreal LineSpacing(qreal pointSize, bool bold, const QPaintDevice& device)
{
    return Metrics(ReportFont(pointSize, bold), device).lineSpacing();
}

// Blocks go down the page from `y`; a block that does not fit above the foot starts a page.
class Pager {
public:
    // bottom_ keeps the foot height clear for the page number, and the pager starts with one empty
    // page.
    Pager(const QRectF& area, qreal footHeight)
        : area_(area), bottom_(area.bottom() - footHeight), y_(area.top()), pages_(1)
    {}

    qreal Left() const { return area_.left(); }
    qreal Width() const { return area_.width(); }
    qreal Y() const { return y_; }
    qreal Room() const { return bottom_ - y_; }
    qreal PageHeight() const { return bottom_ - area_.top(); }
    bool AtTop() const { return y_ == area_.top(); }
    // Starts a page unless `height` fits under the blocks already on this one (or nothing is
    // on it yet: a block taller than a page goes on a page of its own).
    void Reserve(qreal height)
    {
        // With Room 30 and a 40-tall block below earlier blocks, a page starts; on a fresh page
        // the same block is placed anyway and runs past bottom_.
        if (height > Room() && !AtTop()) NewPage();
    }
    void NewPage()
    {
        pages_.append(ReportPage{});
        y_ = area_.top();
    }
    // Add only appends to the last page; callers move y with Down.
    void Add(const ReportBlock& block) { pages_.last().blocks.append(block); }
    void Down(qreal height) { y_ += height; }
    QList<ReportPage>& Pages() { return pages_; }

private:
    QRectF area_;
    qreal bottom_;
    qreal y_;
    QList<ReportPage> pages_;
};

// A table measured at one font size: its columns' widths and each row's wrapped cells.
struct TableLayout {
    qreal pointSize = kTablePointSize;
    qreal lineSpacing = 0;
    qreal padding = 0; // around a cell's text, device units
    QList<qreal> widths;
    QList<QList<QStringList>> cells; // [row][column]
    QList<qreal> heights;            // of each row
};

// Newlines count as spaces here: the widest single word is the least width at which the column
// never breaks a word.
qreal WidestWord(const QString& text, const QFontMetricsF& metrics)
{
    qreal widest = 0;
    for (const QString& word : QString(text).replace(u'\n', u' ').split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// The widest line, broken only at its own newlines, is the width at which the column needs no
// wrapping.
qreal WidestLine(const QString& text, const QFontMetricsF& metrics)
{
    qreal widest = 0;
    for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The columns at the largest size whose longest words fit the width. Each column gets what its
// longest word needs; what is left goes to the columns whose texts would otherwise wrap, in
// proportion to what they lack, and the rest is shared equally.
TableLayout MeasureTable(const ReportTable& table, const QPaintDevice& device, qreal width)
{
    // The column count comes from the header row, and value(c) gives an empty text for shorter
    // rows; PlaceTable calls this only with at least two rows.
    const qsizetype columns = table.rows.first().size();
    TableLayout layout;
    QList<qreal> least(columns), wanted(columns);
    // Sizes step down by half a point; if even kSmallestTablePointSize does not fit, the loop ends
    // with that size's measurements.
    for (qreal size = kTablePointSize; size >= kSmallestTablePointSize; size -= 0.5) {
        layout.pointSize = size;
        const QFontMetricsF header = Metrics(ReportFont(size, true), device);
        const QFontMetricsF body = Metrics(ReportFont(size, false), device);
        // Header and body share one line pitch, the larger of the bold and regular spacings.
        layout.lineSpacing = std::max(header.lineSpacing(), body.lineSpacing());
        layout.padding = layout.lineSpacing * 0.25;
        for (qsizetype c = 0; c < columns; ++c) {
            least[c] = wanted[c] = 0;
            for (qsizetype r = 0; r < table.rows.size(); ++r) {
                const QString text = table.rows[r].value(c);
                const QFontMetricsF& metrics = r == 0 ? header : body;
                // Both measures include padding on the left and on the right.
                least[c] = std::max(least[c], WidestWord(text, metrics) + 2 * layout.padding);
                wanted[c] = std::max(wanted[c], WidestLine(text, metrics) + 2 * layout.padding);
            }
        }
        if (std::accumulate(least.begin(), least.end(), qreal(0)) <= width) break;
    }
    const qreal leastSum = std::accumulate(least.begin(), least.end(), qreal(0));
    const qreal wantedSum = std::accumulate(wanted.begin(), wanted.end(), qreal(0));
    layout.widths = least;
    // With room to spare, each column gets its wanted width plus an equal share: width 500 and
    // wanted widths 100 and 200 leave 200 spare, giving 200 and 300.
    if (wantedSum <= width) {
        for (qsizetype c = 0; c < columns; ++c) layout.widths[c] = wanted[c] + (width - wantedSum) / columns;
    } else if (leastSum < width) {
        const qreal share = (width - leastSum) / (wantedSum - leastSum);
        for (qsizetype c = 0; c < columns; ++c) layout.widths[c] = least[c] + (wanted[c] - least[c]) * share;
    }

    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        // Row 0 is the header and is measured bold.
        const QFont font = ReportFont(layout.pointSize, r == 0);
        QList<QStringList> row;
        int lines = 1;
        for (qsizetype c = 0; c < columns; ++c) {
            row.append(WrapText(table.rows[r].value(c), font, device, layout.widths[c] - 2 * layout.padding));
            lines = std::max(lines, int(row.last().size()));
        }
        layout.cells.append(row);
        // Row height is the most lines of any cell times the line spacing, plus padding above and
        // below; even an empty cell counts as one line.
        layout.heights.append(lines * layout.lineSpacing + 2 * layout.padding);
    }
    return layout;
}

// One row of a table at the pager's place, and the pager moved under it.
void PlaceRow(Pager& pager, const TableLayout& layout, int table, int row)
{
    qreal x = pager.Left();
    for (qsizetype c = 0; c < layout.widths.size(); ++c) {
        pager.Add(ReportBlock{.kind = row == 0 ? ReportBlock::Kind::HeaderCell : ReportBlock::Kind::Cell,
                              .rect = QRectF(x, pager.Y(), layout.widths[c], layout.heights[row]),
                              .lines = layout.cells[row][c],
                              .pointSize = layout.pointSize,
                              .bold = row == 0,
                              .table = table,
                              .row = row,
                              .column = int(c),
                              .padding = layout.padding,
                              .lineSpacing = layout.lineSpacing});
        x += layout.widths[c];
    }
    // The pager moves down once per row, after every cell has been placed left to right.
    pager.Down(layout.heights[row]);
}

void PlaceTable(Pager& pager, const ReportTable& table, int index, const QPaintDevice& device)
{
    // Title and note both advance by the bold text-size line spacing.
    const qreal textSpacing = LineSpacing(kTextPointSize, true, device);
    const auto titleBlock = [&](ReportBlock::Kind kind, const QString& text, bool bold) {
        const QStringList lines = WrapText(text, ReportFont(kTextPointSize, bold), device, pager.Width());
        return ReportBlock{.kind = kind,
                           .rect = QRectF(pager.Left(), pager.Y(), pager.Width(), lines.size() * textSpacing),
                           .lines = lines,
                           .pointSize = kTextPointSize,
                           .bold = bold,
                           .table = index,
                           .lineSpacing = textSpacing};
    };
    if (table.rows.isEmpty()) return;
    // A header-only table prints its title and its empty text, then a line of space.
    if (table.rows.size() == 1) {
        // The title and its note stay together.
        pager.Reserve(2 * textSpacing);
        ReportBlock title = titleBlock(ReportBlock::Kind::TableTitle, table.title, true);
        pager.Add(title);
        pager.Down(title.rect.height());
        ReportBlock note = titleBlock(ReportBlock::Kind::Note, table.emptyText, false);
        pager.Add(note);
        pager.Down(note.rect.height() + textSpacing);
        return;
    }
    const TableLayout layout = MeasureTable(table, device, pager.Width());
    // The title never stands alone at the foot of a page: it keeps the header and a first row.
    const QStringList titleLines = WrapText(table.title, ReportFont(kTextPointSize, true), device, pager.Width());
    // Here the table has at least two rows, so heights[1] exists; the title, the header and the
    // first data row are reserved together.
    pager.Reserve(titleLines.size() * textSpacing + layout.heights[0] + layout.heights[1]);
    ReportBlock title = titleBlock(ReportBlock::Kind::TableTitle, table.title, true);
    pager.Add(title);
    pager.Down(title.rect.height());
    PlaceRow(pager, layout, index, 0);
    for (int r = 1; r < table.rows.size(); ++r) {
        // A row that does not fit starts a page that opens with the header again; a row taller
        // than a page still goes under that header.
        if (layout.heights[r] > pager.Room()) {
            pager.NewPage();
            PlaceRow(pager, layout, index, 0);
        }
        PlaceRow(pager, layout, index, r);
    }
    // A blank line separates this table from the next.
    pager.Down(textSpacing);
}

} // namespace

QFont ReportFont(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Widths measured for the layout must be those painted: no hinting that differs by device.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    // No ligatures: "airflow" stays six letters that a reader of the PDF can search and copy.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Wraps greedily: words join a line while the joined text fits. Each paragraph yields at least one
// line, so an empty paragraph gives an empty line.
QStringList WrapText(const QString& text, const QFont& font, const QPaintDevice& device, qreal width)
{
    const QFontMetricsF metrics = Metrics(font, device);
    // A word measured to fit its column exactly must not be broken by a rounding difference.
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= width + 0.01; };
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (QString word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + u' ' + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.isEmpty()) lines.append(line);
            // A word wider than the line is cut at the longest prefix that fits, or just after the
            // last slash within it. For "abc/defgh" with six letters fitting, the cut gives "abc/"
            // and then "defgh". A single character is never cut, so the loop always ends.
            while (word.size() > 1 && !fits(word)) {
                qsizetype fit = 1;
                while (fit + 1 < word.size() && fits(word.left(fit + 1))) ++fit;
                const qsizetype slash = word.lastIndexOf(u'/', fit - 1);
                const qsizetype cut = slash >= 0 ? slash + 1 : fit;
                lines.append(word.left(cut));
                word = word.mid(cut);
            }
            // The remainder of a cut word starts the next line.
            line = word;
        }
        lines.append(line);
    }
    return lines;
}

QList<ReportPage> LayOutReport(const ReportContent& content, const QPaintDevice& device,
                               const QRectF& area)
{
    // The foot reserves two lines at the regular text size.
    const qreal footSpacing = LineSpacing(kTextPointSize, false, device);
    const qreal textSpacing = LineSpacing(kTextPointSize, false, device);
    Pager pager(area, 2 * footSpacing);

    const QStringList titleLines = WrapText(content.title, ReportFont(kTitlePointSize, true), device, area.width());
    const qreal titleSpacing = LineSpacing(kTitlePointSize, true, device);
    pager.Add(ReportBlock{.kind = ReportBlock::Kind::Title,
                          .rect = QRectF(area.left(), pager.Y(), area.width(), titleLines.size() * titleSpacing),
                          .lines = titleLines,
                          .pointSize = kTitlePointSize,
                          .bold = true,
                          .lineSpacing = titleSpacing});
    // Half a line of space is left under the title.
    pager.Down(titleLines.size() * titleSpacing + textSpacing * 0.5);

    const QFontMetricsF labelMetrics = Metrics(ReportFont(kTextPointSize, true), device);
    qreal labelWidth = 0;
    for (const auto& fact : content.facts)
        labelWidth = std::max(labelWidth, labelMetrics.horizontalAdvance(fact.first));
    // The label column is the widest bold label plus the width of two spaces.
    labelWidth += labelMetrics.horizontalAdvance(QStringLiteral("  "));
    for (const auto& fact : content.facts) {
        const QStringList value =
            WrapText(fact.second, ReportFont(kTextPointSize, false), device, area.width() - labelWidth);
        const qreal height = value.size() * textSpacing;
        // The value's whole height is reserved, so a label and its wrapped value stay on one page.
        pager.Reserve(height);
        pager.Add(ReportBlock{.kind = ReportBlock::Kind::FactLabel,
                              .rect = QRectF(area.left(), pager.Y(), labelWidth, textSpacing),
                              .lines = {fact.first},
                              .pointSize = kTextPointSize,
                              .bold = true,
                              .lineSpacing = textSpacing});
        pager.Add(ReportBlock{.kind = ReportBlock::Kind::FactValue,
                              .rect = QRectF(area.left() + labelWidth, pager.Y(), area.width() - labelWidth, height),
                              .lines = value,
                              .pointSize = kTextPointSize,
                              .lineSpacing = textSpacing});
        pager.Down(height);
    }
    pager.Down(textSpacing);

    if (!content.chartSize.isEmpty()) {
        const QSizeF chart = content.chartSize;
        // The chart as large as the page's width allows under the title block; when less than
        // half a page is left there, it takes the next page.
        qreal scale = std::min(area.width() / chart.width(), pager.Room() / chart.height());
        // Page height 1000, room 300 and a 1000 by 750 chart on an 800-wide area give scale
        // min(0.8, 0.4) = 0.4, only 300 tall, so a page starts and the scale becomes 0.8, 600
        // tall.
        if (chart.height() * scale < pager.PageHeight() * 0.5) {
            pager.NewPage();
            scale = std::min(area.width() / chart.width(), pager.Room() / chart.height());
        }
        const QSizeF size = chart * scale;
        pager.Add(ReportBlock{.kind = ReportBlock::Kind::Chart,
                              .rect = QRectF(QPointF(area.left() + (area.width() - size.width()) / 2, pager.Y()), size),
                              .lines = {}});
        pager.Down(size.height() + textSpacing);
    }

    // Each table's index is stored in its blocks.
    for (int t = 0; t < content.tables.size(); ++t) PlaceTable(pager, content.tables[t], t, device);

    QList<ReportPage>& pages = pager.Pages();
    const QFont footFont = ReportFont(kTextPointSize, false);
    // Numbers are added after all pages exist so the total is known; each is centred one foot line
    // above the area's bottom, inside the reserved foot.
    for (int p = 0; p < pages.size(); ++p) {
        const QString text = QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size());
        const qreal width = Metrics(footFont, device).horizontalAdvance(text);
        pages[p].blocks.append(ReportBlock{
            .kind = ReportBlock::Kind::PageNumber,
            .rect = QRectF(area.left() + (area.width() - width) / 2, area.bottom() - footSpacing, width, footSpacing),
            .lines = {text},
            .pointSize = kTextPointSize,
            .lineSpacing = footSpacing});
    }
    return pages;
}

} // namespace dewvane
