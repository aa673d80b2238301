/*
 * Quotes a user's text for a message in two passes over its code points. The first adds up how
 * long each character will be once shown, and notes whether any visible one is right-to-left. The
 * second copies the text, whole or cut in the middle around an ellipsis, writing invisible
 * characters as escapes. At the end the text is wrapped in a first-strong isolate and its pop if a
 * right-to-left character was seen.
 */
#include "visible_text.h"

#include <QChar>
#include <QStringView>

namespace dewvane {
namespace {

constexpr char32_t kEllipsis = 0x2026;
constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;

// A plain space shows as itself, while other spaces such as no-break ones are escaped. Controls,
// format characters, lone surrogates and line or paragraph separators are escaped too.
bool ShownAsEscape(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    case QChar::Separator_Space:
        return c != U' ';
    default:
        return false;
    }
}

bool RightToLeft(char32_t c)
{
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN;
}

QString EscapeOf(char32_t c)
{
    if (c == 0) return QStringLiteral("\\0");
    const bool basic = c <= 0xFFFF;
    const QString hex = QString::number(uint(c), 16).toUpper().rightJustified(basic ? 4 : 8, u'0');
    return (basic ? QStringLiteral("\\u") : QStringLiteral("\\U")) + hex;
}

// How many characters a code point takes once shown.
qsizetype ShownLength(char32_t c)
{
    if (c == 0) return 2;
    if (ShownAsEscape(c)) return c <= 0xFFFF ? 6 : 10;
    return c <= 0xFFFF ? 1 : 2;
}

void AppendShown(QString& out, char32_t c)
{
    if (ShownAsEscape(c)) {
        out += EscapeOf(c);
    } else {
        out += QString::fromUcs4(&c, 1);
    }
}

// The code point at position i of a UTF-16 text, and its length there (a lone surrogate is one
// code point of its own).
char32_t CodePointAt(QStringView text, qsizetype i, qsizetype& length)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    length = 1;
    return c.unicode();
}

char32_t CodePointBefore(QStringView text, qsizetype end, qsizetype& length)
{
    const QChar c = text[end - 1];
    if (c.isLowSurrogate() && end >= 2 && text[end - 2].isHighSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(text[end - 2], c);
    }
    length = 1;
    return c.unicode();
}

} // namespace

QString VisibleUserText(const QString& text)
{
    const QStringView view(text);
    qsizetype shownTotal = 0;
    bool rightToLeft = false;
    for (qsizetype i = 0, n = 0; i < view.size(); i += n) {
        const char32_t c = CodePointAt(view, i, n);
        shownTotal += ShownLength(c);
        // Escaped characters are skipped here, so a direction mark alone, shown as an escape, adds
        // no isolate.
        rightToLeft = rightToLeft || (!ShownAsEscape(c) && RightToLeft(c));
    }

    QString out;
    if (shownTotal <= kQuotedTextLimit) {
        for (qsizetype i = 0, n = 0; i < view.size(); i += n) AppendShown(out, CodePointAt(view, i, n));
    } else {
        // Whole characters (and whole escapes) from each end, up to half the limit each.
        const qsizetype half = kQuotedTextLimit / 2;
        qsizetype head = 0, headShown = 0;
        // Example with the limit of 60: a 100-character plain text keeps 30 characters from each
        // end around the ellipsis, 61 in all. An escape that would cross 30 is left out whole, so
        // a side may keep fewer.
        for (qsizetype n = 0; head < view.size(); head += n) {
            const qsizetype len = ShownLength(CodePointAt(view, head, n));
            if (headShown + len > half) break;
            headShown += len;
        }
        qsizetype tail = view.size(), tailShown = 0;
        // Stopping at head keeps the tail from overlapping the characters already taken at the
        // front.
        for (qsizetype n = 0; tail > head; tail -= n) {
            const qsizetype len = ShownLength(CodePointBefore(view, tail, n));
            if (tailShown + len > half) break;
            tailShown += len;
        }
        for (qsizetype i = 0, n = 0; i < head; i += n) AppendShown(out, CodePointAt(view, i, n));
        // The ellipsis lies in the basic plane, so one UTF-16 unit holds it.
        out += QChar(char16_t(kEllipsis));
        for (qsizetype i = tail, n = 0; i < view.size(); i += n) AppendShown(out, CodePointAt(view, i, n));
    }
    if (rightToLeft) {
        out.prepend(QChar(char16_t(kFirstStrongIsolate)));
        out.append(QChar(char16_t(kPopDirectionalIsolate)));
    }
    return out;
}

} // namespace dewvane
