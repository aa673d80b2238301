// The printed report laid out before anything is painted: a title block, the chart, then tables
// whose cells wrap at word boundaries, rows kept whole on one page and the header repeated on
// every page a table runs onto, "Page N of M" at the foot of each page. A pure function of the
// page's size, the device's font metrics and the content, so that it is tested without a printer.
#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QFont;
class QPaintDevice;

namespace dewvane {

struct ReportTable {
    QString title;           // "Points"
    QString emptyText;       // shown under the title when the table has no rows
    QList<QStringList> rows; // the header row first
};

struct ReportContent {
    QString title;                          // the project's name
    QList<QPair<QString, QString>> facts;   // label and value under the title
    QSizeF chartSize;                       // chart pixels; empty for no chart
    QList<ReportTable> tables;
};

struct ReportBlock {
    enum class Kind { Title, FactLabel, FactValue, Chart, TableTitle, HeaderCell, Cell, Note, PageNumber };
    Kind kind = Kind::Note;
    QRectF rect;       // device units of the page's paint area
    QStringList lines; // the text, wrapped: painted one line under the other
    qreal pointSize = 0;
    bool bold = false;
    int table = -1; // the table of a cell, header cell or title
    int row = -1;   // the row of a cell within its table (1 = the first under the header)
    int column = -1;
    qreal padding = 0;     // between the rect's edges and the text, device units
    qreal lineSpacing = 0; // from one line's top to the next, device units
};

struct ReportPage {
    QList<ReportBlock> blocks;
};

// Font sizes, points. Tables shrink from kTablePointSize towards kSmallestTablePointSize until
// their longest words fit their columns.
inline constexpr qreal kTitlePointSize = 14;
inline constexpr qreal kTextPointSize = 9;
inline constexpr qreal kTablePointSize = 8;
inline constexpr qreal kSmallestTablePointSize = 5;

// The face every block is set in, at a size.
QFont ReportFont(qreal pointSize, bool bold);

// `text` broken at its blanks into lines no wider than `width` in `font` on `device`. A word
// wider than the line on its own is broken after a "/" where it has one, else between letters.
QStringList WrapText(const QString& text, const QFont& font, const QPaintDevice& device, qreal width);

// The pages of the report over `area` (device units) of pages of `device`.
QList<ReportPage> LayOutReport(const ReportContent& content, const QPaintDevice& device,
                               const QRectF& area);

} // namespace dewvane
