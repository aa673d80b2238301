/*
 * Turns the chart-export arguments, all still text, into ChartExportOptions, checking each and
 * stopping at the first one refused by throwing a DewvaneError with its message. The checks run in
 * a fixed order: scale, frame, then the rules between --size, --size-mm, --scale and --dpi, then
 * the sizes and the dpi themselves.
 */
#include "export_options.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

#include "errors.h"

namespace dewvane {
namespace {

[[noreturn]] void Refuse(const QString& message)
{
    throw DewvaneError(message.toStdString());
}

// A finite number in C notation, or nullopt.
std::optional<double> NumberOf(const QString& text)
{
    bool ok = false;
    // The C locale makes the decimal point '.' whatever the user's locale is; infinity and NaN are
    // refused.
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "WxH" (an 'x' or '×' between two positive numbers).
std::optional<std::pair<double, double>> SizeOf(const QString& text)
{
    // Lowercasing lets "1600X1200" pass; the multiplication sign is tried on the text as given
    // when 'x' does not split it in two.
    QStringList parts = text.toLower().split(u'x');
    if (parts.size() != 2) parts = text.split(QChar(0x00d7));
    if (parts.size() != 2) return std::nullopt;
    const auto w = NumberOf(parts[0].trimmed()), h = NumberOf(parts[1].trimmed());
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return std::pair{*w, *h};
}

} // namespace

ChartExportOptions ExportOptionsOf(const ExportArguments& a)
{
    ChartExportOptions o;
    // The text is compared as it stands, so "2.0" or " 2" is refused.
    if (a.scale != QLatin1String("1") && a.scale != QLatin1String("2") && a.scale != QLatin1String("4"))
        Refuse(QStringLiteral("--scale must be 1, 2 or 4, not \"%1\".").arg(a.scale));
    o.scale = a.scale.toInt();

    if (a.frame) {
        const QString f = a.frame->trimmed();
        if (f == QLatin1String("view")) {
            o.frame = ChartExportOptions::Frame::View;
        } else if (f == QLatin1String("fit")) {
            o.frame = ChartExportOptions::Frame::Fit;
        } else {
            const QStringList parts = f.split(u':');
            std::optional<double> n[3];
            if (parts.size() == 3)
                for (int i = 0; i < 3; ++i) n[i] = NumberOf(parts[i].trimmed());
            if (parts.size() != 3 || !n[0] || !n[1] || !n[2]) {
                Refuse(QStringLiteral("--frame must be view, fit or TDBMIN:TDBMAX:WMAX (such as "
                                      "10:40:0.025), not \"%1\".").arg(*a.frame));
            }
            o.frame = ChartExportOptions::Frame::Range;
            o.tdbMin = *n[0];
            o.tdbMax = *n[1];
            o.wMax = *n[2];
        }
    }
    o.showState = !a.noState;
    if (a.title) o.title = a.title->toStdString();

    if (a.size && a.sizeMm) Refuse(QStringLiteral("--size and --size-mm exclude each other."));
    // scaleSet tells a --scale given by the user from its default "1", which is always present.
    if ((a.size || a.sizeMm) && a.scaleSet)
        Refuse(QStringLiteral("--scale sets the size of a chart-sized PNG: leave it out with --size or --size-mm."));
    if (a.dpi && !a.size && !a.sizeMm) Refuse(QStringLiteral("--dpi belongs to --size-mm and --size."));
    if (a.size) {
        const auto wh = SizeOf(*a.size);
        if (!wh) Refuse(QStringLiteral("--size must be WIDTHxHEIGHT in pixels, such as 1600x1200, not \"%1\".").arg(*a.size));
        o.size = ChartExportOptions::Size::Pixels;
        std::tie(o.width, o.height) = *wh;
        // SizeOf has already refused zero and below; this refuses fractions, such as 1600.5x1200.
        if (o.width != std::floor(o.width) || o.height != std::floor(o.height))
            Refuse(QStringLiteral("--size takes whole pixels, not \"%1\".").arg(*a.size));
    }
    if (a.sizeMm) {
        const auto wh = SizeOf(*a.sizeMm);
        if (!wh) Refuse(QStringLiteral("--size-mm must be WIDTHxHEIGHT in millimetres, such as 180x150, not \"%1\".").arg(*a.sizeMm));
        o.size = ChartExportOptions::Size::Millimetres;
        std::tie(o.width, o.height) = *wh;
    }
    if (a.dpi) {
        bool ok = false;
        // toInt refuses "96.5" as well as text that is not a number.
        o.dpi = a.dpi->toInt(&ok);
        if (!ok || o.dpi <= 0) Refuse(QStringLiteral("--dpi must be a whole number of pixels an inch, not \"%1\".").arg(*a.dpi));
    }
    return o;
}

} // namespace dewvane
