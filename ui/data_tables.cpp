/*
 * Formats design-condition and zone-hour results for the data window's tables and copies any table
 * model as CSV. The free functions turn design ids, values, percents and month numbers into shown
 * text. ZoneHoursModel pairs each zone with the hours at the same index. DesignConditionsModel
 * converts humidity-ratio rows to the chosen unit each time a cell is asked for. Both models take
 * new content only through their setters, which reset the whole model so attached views reread
 * every row.
 */
#include "data_tables.h"

#include "csv.h"

#include <cmath>
#include <string_view>

#include <QColor>

#include "number_text.h"

namespace dewvane {

namespace {

constexpr std::array<const char*, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

QString Count(std::int64_t n) { return QString::fromStdString(IntToText(n)); }

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clips to the text's length, so a prefix longer than the text simply compares unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// What a coincident-mean suffix adds to the figure's name.
QString SuffixText(std::string_view suffix)
{
    // Any other suffix gives an empty string, which the caller treats as an unknown id.
    if (suffix == "mcwb") return QStringLiteral(", mean coincident wet bulb");
    if (suffix == "mcdb") return QStringLiteral(", mean coincident dry bulb");
    if (suffix == "hr") return QStringLiteral(", humidity ratio");
    return {};
}

// A shown text as a CSV field, quoted as the program's CSV files quote.
QString CsvText(const QString& text)
{
    // CsvField does the quoting; the text round-trips through std::string to reach it.
    return QString::fromStdString(CsvField(text.toStdString()));
}

} // namespace

QString MonthAbbreviation(int month)
{
    // Takes the first three letters of the full name, so 9 gives "Sep". The month must be 1 to 12,
    // since it indexes the array directly.
    return QString::fromLatin1(kMonthNames[static_cast<std::size_t>(month - 1)]).left(3);
}

QString PercentText(double percent)
{
    // One decimal place, so 27.345 is shown as "27.3".
    return QString::fromStdString(FormatFixed(percent, 0, 1));
}

QString ReadableDesignName(const std::string& id)
{
    const std::string_view name = id;
    if (name == "hours") return QStringLiteral("Hours used");

    // month_MM_db_{min,mean,max,daily_range}
    if (StartsWith(name, "month_") && name.size() > 12 && name.substr(8, 4) == "_db_") {
        // "07" gives 7. A month outside 1–12 falls back to the id as it is.
        const int month = (name[6] - '0') * 10 + (name[7] - '0');
        const std::string_view what = name.substr(12);
        if (month < 1 || month > 12) return QString::fromStdString(id);
        const QString m = QString::fromLatin1(kMonthNames[static_cast<std::size_t>(month - 1)]);
        if (what == "min") return m + QStringLiteral(" dry bulb minimum");
        if (what == "mean") return m + QStringLiteral(" dry bulb mean");
        if (what == "max") return m + QStringLiteral(" dry bulb maximum");
        if (what == "daily_range") return m + QStringLiteral(" mean daily range");
        return QString::fromStdString(id);
    }

    // {cooling_db,cooling_wb,dew_point,heating_db}_LEVEL[_SUFFIX]
    static constexpr std::array<std::pair<std::string_view, const char*>, 4> kFigures{{
        {"cooling_db_", "Cooling dry bulb"},
        {"cooling_wb_", "Cooling wet bulb"},
        {"dew_point_", "Dew point"},
        {"heating_db_", "Heating dry bulb"},
    }};
    // For "cooling_db_0.4_mcwb", rest is "0.4_mcwb" and cut is 3. That makes the level "0.4" and
    // the suffix "mcwb". With no underscore in rest, the whole of rest is the level and no suffix
    // is added.
    for (const auto& [prefix, figure] : kFigures) {
        if (!StartsWith(name, prefix)) continue;
        const std::string_view rest = name.substr(prefix.size());
        const std::size_t cut = rest.find('_');
        const std::string_view level = rest.substr(0, cut);
        QString text = QString::fromLatin1(figure) + QLatin1Char(' ') +
                       QString::fromLatin1(level.data(), static_cast<qsizetype>(level.size())) +
                       QStringLiteral(" %");
        if (cut != std::string_view::npos) {
            const QString suffix = SuffixText(rest.substr(cut + 1));
            // An unknown suffix makes the whole id unknown, so it is shown unchanged rather than
            // half translated.
            if (suffix.isEmpty()) return QString::fromStdString(id);
            text += suffix;
        }
        return text;
    }
    return QString::fromStdString(id);
}

QString DesignValueText(double value, const std::string& unit)
{
    // A NaN or infinite value marks a figure that could not be worked out.
    if (!std::isfinite(value)) return QStringLiteral("—");
    if (unit == "h") return QString::fromStdString(FormatFixed(value, 0, 0));
    if (unit == "°C" || unit == "K") return QString::fromStdString(FormatFixed(value, 0, 1));
    // Zero is handled first because log10(0) is minus infinity.
    if (value == 0) return QStringLiteral("0");
    // Four significant digits.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    return QString::fromStdString(FormatFixed(value, 0, std::max(0, 3 - magnitude)));
}

QString TableCsv(const QAbstractItemModel& model)
{
    QString csv;
    const int columns = model.columnCount();
    // The header line uses each column's horizontal header text; vertical headers are not written.
    for (int c = 0; c < columns; ++c) {
        if (c) csv += QLatin1Char(',');
        csv += CsvText(model.headerData(c, Qt::Horizontal).toString());
    }
    csv += QLatin1Char('\n');
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            if (c) csv += QLatin1Char(',');
            // Each cell's display text is used, so the CSV matches the table, dashes included.
            csv += CsvText(model.index(r, c).data().toString());
        }
        csv += QLatin1Char('\n');
    }
    return csv;
}

void ZoneHoursModel::SetResult(std::vector<Zone> zones, HoursResult result)
{
    // Replacing the data between beginResetModel and endResetModel lets attached views drop their
    // old rows and reread everything.
    beginResetModel();
    zones_ = std::move(zones);
    result_ = std::move(result);
    endResetModel();
}

int ZoneHoursModel::rowCount(const QModelIndex& parent) const
{
    // The row count is the shorter of the two vectors, so an unmatched zone or hours entry is left
    // out rather than read out of range.
    return parent.isValid() ? 0 : static_cast<int>(std::min(zones_.size(), result_.zones.size()));
}

int ZoneHoursModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant ZoneHoursModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Zone& zone = zones_[static_cast<std::size_t>(index.row())];
    const ZoneHours& hours = result_.zones[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == kNameColumn) return QString::fromStdString(zone.name);
        if (column == kTotalColumn) return Count(hours.total);
        if (column == kPercentColumn)
            return result_.shown > 0 ? PercentText(hours.percent) : QStringLiteral("—");
        // Every remaining column is a month: column 3 reads byMonth[0] and column 14 reads
        // byMonth[11].
        return Count(hours.byMonth[static_cast<std::size_t>(column - kFirstMonthColumn)]);
    case Qt::DecorationRole:
        if (column == kNameColumn) return QColor(zone.colour.r, zone.colour.g, zone.colour.b);
        return {};
    case Qt::TextAlignmentRole:
        if (column == kNameColumn) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ZoneHoursModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    // Only the percent header has a tooltip, answered before the display-role check.
    if (role == Qt::ToolTipRole && section == kPercentColumn)
        return QStringLiteral("Hours inside, % of the records the filter shows");
    if (role != Qt::DisplayRole) return {};
    if (section == kNameColumn) return QStringLiteral("Zone");
    if (section == kTotalColumn) return QStringLiteral("Hours");
    if (section == kPercentColumn) return QStringLiteral("%");
    // Columns 3 to 14 map to months 1 to 12.
    if (section >= kFirstMonthColumn && section < kColumnCount)
        return MonthAbbreviation(section - kFirstMonthColumn + 1);
    return {};
}

void DesignConditionsModel::SetRows(std::vector<DesignRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void DesignConditionsModel::SetHumidityRatio(UnitSystem units, HumidityRatioShown humidityRatio)
{
    beginResetModel();
    units_ = units;
    humidityRatio_ = humidityRatio;
    endResetModel();
}

std::pair<double, std::string> DesignConditionsModel::Shown(const DesignRow& row) const
{
    // The design conditions give humidity ratios in kg/kg of dry air.
    if (humidityRatio_ == HumidityRatioShown::PerMass ||
        row.unit != HumidityRatioUnitText(UnitSystem::SI, HumidityRatioShown::PerMass))
        return {row.value, row.unit};
    // The value and its unit text both come from the chosen units and form, so the two always
    // agree.
    return {static_cast<double>(HumidityRatioIn(units_, humidityRatio_, row.value)),
            HumidityRatioUnitText(units_, humidityRatio_)};
}

int DesignConditionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DesignConditionsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant DesignConditionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const DesignRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == kNameColumn) return ReadableDesignName(row.name);
        if (index.column() == kValueColumn) {
            const auto [value, unit] = Shown(row);
            // Formatting uses the converted unit, so the decimal rule follows what is shown rather
            // than the stored unit.
            return DesignValueText(value, unit);
        }
        // The unit column shows the same converted unit as the value beside it.
        return QString::fromStdString(Shown(row).second);
    case Qt::ToolTipRole:
        // The name cell's tooltip shows the raw id, so the readable name can be traced back to it.
        if (index.column() == kNameColumn) return QString::fromStdString(row.name);
        // A non-finite value shows a dash, and this tooltip says why.
        if (index.column() == kValueColumn && !std::isfinite(row.value))
            return QStringLiteral("No hours lie near the design value.");
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == kValueColumn) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DesignConditionsModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == kNameColumn) return QStringLiteral("Name");
    if (section == kValueColumn) return QStringLiteral("Value");
    if (section == kUnitColumn) return QStringLiteral("Unit");
    return {};
}

} // namespace dewvane
