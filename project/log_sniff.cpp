/*
 * Guesses a log's import settings from the first bytes of the file. ReadLogHead reads at most
 * kLogHeadBytes and records whether that was the whole file. HeadRecords cuts those bytes into
 * records, keeping newlines that sit inside quotes. SniffLog then picks the separator whose split
 * gives the most even field count, the decimal mark and whether the first row is a header. It
 * hands the split rows to GuessColumns, which fills in columns and units from header words or,
 * without a header, from which fields read as times and numbers. PreviewRows splits the same head
 * for display with the user's settings.
 */
#include "log_sniff.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include <QFile>

#include "record_reader.h"

namespace dewvane {
namespace {

// SniffLog takes at most this many records from the head, counted before blank ones are dropped.
constexpr std::size_t kSniffRecords = 50;

std::vector<std::vector<std::string>> SplitAll(const std::vector<std::string_view>& records,
                                               char sep)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string_view> fields;
    std::string scratch;
    for (std::string_view r : records) {
        SplitFields(r, sep, fields, scratch);
        rows.emplace_back(fields.begin(), fields.end());
    }
    return rows;
}

// How well sep splits the records: the share of records with the most common field count, when
// that count is at least 2.
double Consistency(const std::vector<std::vector<std::string>>& rows)
{
    std::map<std::size_t, std::size_t> counts;
    for (const auto& r : rows) ++counts[r.size()];
    // Ties keep the smallest field count, since the map is ordered by count and max_element keeps
    // the first maximum.
    const auto mode = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    // A most common count of 0 or 1 means sep did not split the records, so the score is 0. Ten
    // records, eight of 3 fields and two of 1 field, score 0.8.
    if (mode == counts.end() || mode->first < 2) return 0;
    return static_cast<double>(mode->second) / static_cast<double>(rows.size());
}

bool IsDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "21,5": a number written with a decimal comma; "21.5" with a point.
bool HasDecimalMark(std::string_view field, char mark)
{
    field = Trimmed(field);
    // One leading sign is allowed. "-21,5" has a decimal comma, while "1,234,5" and "21," do not,
    // since both sides of the first mark must be all digits.
    if (!field.empty() && (field.front() == '-' || field.front() == '+')) field.remove_prefix(1);
    const std::size_t at = field.find(mark);
    return at != std::string_view::npos && IsDigits(field.substr(0, at)) &&
           IsDigits(field.substr(at + 1));
}

bool IsNumber(std::string_view field, bool decimalComma)
{
    double v = 0;
    return ReadNumber(field, decimalComma, v) == NumberRead::Ok;
}

bool IsTime(std::string_view field)
{
    RecordTime t;
    return ReadRecordTime(field, TimeFormat::Automatic, t);
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The words of a header name: "RH [%]" → {"rh"}, "Temp_F" → {"temp", "f"}.
std::vector<std::string> Words(const std::string& name)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : name) {
        // Any character that is not an ASCII letter or digit ends a word, including each byte of a
        // UTF-8 "°".
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

bool HasWord(const std::vector<std::string>& words, std::initializer_list<const char*> any)
{
    for (const auto& w : words)
        for (const char* a : any)
            if (w == a) return true;
    return false;
}

bool Contains(const std::string& name, std::initializer_list<const char*> any)
{
    for (const char* a : any)
        if (name.find(a) != std::string::npos) return true;
    return false;
}

TemperatureUnit TemperatureUnitOf(const std::string& name, const std::vector<std::string>& words)
{
    // Substrings are used for spelled-out units and whole words for single letters. "temp_f" is
    // Fahrenheit, while "temp_fan" stays Celsius.
    if (Contains(name, {"°f", "degf", "fahrenheit"}) || HasWord(words, {"f"}))
        return TemperatureUnit::Fahrenheit;
    if (Contains(name, {"kelvin"}) || HasWord(words, {"k"})) return TemperatureUnit::Kelvin;
    return TemperatureUnit::Celsius;
}

enum class Role { None, Time, DryBulb, Humidity, Pressure };

struct Guess {
    Role role = Role::None;
    HumidityKind kind = HumidityKind::RHPercent;
};

Guess RoleOf(const std::string& name)
{
    const auto words = Words(name);
    // The tests run in this order and the first match wins. "dew point temp" is a dew point, not a
    // dry bulb, and any name containing "date" or "time" is a time column.
    if (Contains(name, {"time", "date", "zeit", "datum"})) return {.role = Role::Time};
    if (Contains(name, {"dew"}) || HasWord(words, {"tdp", "dp", "td"}))
        return {.role = Role::Humidity, .kind = HumidityKind::DewPoint};
    if (Contains(name, {"wet"}) || HasWord(words, {"twb", "wb"}))
        return {.role = Role::Humidity, .kind = HumidityKind::WetBulb};
    if (Contains(name, {"ratio", "mixing", "g/kg", "kg/kg", "gr/lb", "grains"}) ||
        HasWord(words, {"w", "ah"}))
        return {.role = Role::Humidity, .kind = HumidityKind::HumidityRatio};
    if (Contains(name, {"humid"}) || HasWord(words, {"rh", "hum"}))
        return {.role = Role::Humidity, .kind = HumidityKind::RHPercent};
    if (Contains(name, {"press", "baro"}) || HasWord(words, {"p", "patm"}))
        return {.role = Role::Pressure};
    if (Contains(name, {"temp", "dry"}) || HasWord(words, {"t", "tdb", "db", "ta"}))
        return {.role = Role::DryBulb};
    return {};
}

PressureUnit PressureUnitOf(const std::string& name, double typical)
{
    const auto words = Words(name);
    // Unit words in the name win over the size test. "mbar" is read as hPa, which it equals.
    if (HasWord(words, {"hpa", "mbar"})) return PressureUnit::HPa;
    if (HasWord(words, {"kpa"})) return PressureUnit::KPa;
    if (HasWord(words, {"pa"})) return PressureUnit::Pa;
    if (HasWord(words, {"psi", "psia"})) return PressureUnit::Psi;
    if (HasWord(words, {"inhg"})) return PressureUnit::InHg;
    // Air at the ground is near 100 kPa: the size of a value tells the unit.
    if (typical > 10000) return PressureUnit::Pa;
    // Traced on typical values: 101325 gives Pa, 1013 gives hPa, 101.3 gives kPa, 29.9 gives inHg
    // and 14.7 gives psi.
    if (typical > 300) return PressureUnit::HPa;
    if (typical > 40) return PressureUnit::KPa;
    if (typical > 20) return PressureUnit::InHg;
    return PressureUnit::Psi;
}

// The largest number in a column of the data rows, if any.
std::optional<double> Largest(const std::vector<std::vector<std::string>>& rows, std::size_t from,
                              std::size_t column, bool decimalComma)
{
    std::optional<double> most;
    // Starts at from, so header rows never take part. A column with no number in any data row
    // gives nothing.
    for (std::size_t i = from; i < rows.size(); ++i) {
        double v = 0;
        if (column < rows[i].size() &&
            ReadNumber(rows[i][column], decimalComma, v) == NumberRead::Ok)
            most = most ? std::max(*most, v) : v;
    }
    return most;
}

void GuessColumns(const std::vector<std::vector<std::string>>& rows, LogImportSettings& s)
{
    const std::size_t first = static_cast<std::size_t>(s.headerRows);
    if (rows.size() <= first && s.headerRows == 0) return;
    // The column count comes from the first data row, or from the header row when no row follows
    // it.
    const std::size_t columns = rows[std::min(first, rows.size() - 1)].size();
    std::vector<std::size_t> numeric;
    for (std::size_t c = 0; c < columns; ++c) {
        const auto largest = Largest(rows, first, c, s.decimalComma);
        if (s.headerRows > 0 && c < rows[0].size()) {
            const std::string name = Lower(Trimmed(rows[0][c]));
            const auto words = Words(name);
            const Guess g = RoleOf(name);
            // Each role takes the first column whose header names it, and later matches are
            // ignored. The time format stays as it was set.
            if (g.role == Role::Time && s.timeColumn < 0) {
                s.timeColumn = static_cast<int>(c);
            } else if (g.role == Role::DryBulb && s.dryBulbColumn < 0) {
                s.dryBulbColumn = static_cast<int>(c);
                s.dryBulbUnit = TemperatureUnitOf(name, words);
            } else if (g.role == Role::Humidity && s.humidityColumn < 0) {
                s.humidityColumn = static_cast<int>(c);
                s.humidityKind = g.kind;
                s.humidityTemperatureUnit = TemperatureUnitOf(name, words);
                // "g/kg" alone sets grams per kilogram. "kg/kg" also contains "g/kg", so it is
                // excluded here.
                if (Contains(name, {"g/kg"}) && !Contains(name, {"kg/kg"}))
                    s.humidityRatioUnit = HumidityRatioUnit::GramsPerKg;
                if (Contains(name, {"gr/lb", "grains"}))
                    s.humidityRatioUnit = HumidityRatioUnit::GrainsPerLb;
                // An RH column whose values are all at most 1, with no "%" in its name, is taken
                // as a fraction. "rh" with values from 0.45 to 0.62 becomes RHFraction.
                if (g.kind == HumidityKind::RHPercent && largest && *largest <= 1.0 &&
                    !Contains(name, {"%"}))
                    s.humidityKind = HumidityKind::RHFraction;
            } else if (g.role == Role::Pressure && s.pressureColumn < 0) {
                s.pressureColumn = static_cast<int>(c);
                s.pressureUnit = PressureUnitOf(name, largest.value_or(0));
            }
        } else if (s.headerRows == 0) {
            // Without a header, a column is the time column only if its field in the first data
            // row reads as a time. Any other column with a number in some data row becomes a
            // candidate for the guess below. No pressure column is guessed this way.
            if (first < rows.size() && c < rows[first].size() && IsTime(rows[first][c]) &&
                s.timeColumn < 0)
                s.timeColumn = static_cast<int>(c);
            else if (largest)
                numeric.push_back(c);
        }
    }
    // Without names, the first two number columns are the likeliest dry bulb and humidity.
    if (s.headerRows == 0 && numeric.size() >= 2) {
        s.dryBulbColumn = static_cast<int>(numeric[0]);
        s.humidityColumn = static_cast<int>(numeric[1]);
        const auto largest = Largest(rows, first, numeric[1], s.decimalComma);
        if (largest && *largest <= 1.0) s.humidityKind = HumidityKind::RHFraction;
    }
}

} // namespace

std::vector<std::string_view> HeadRecords(std::string_view head, bool complete,
                                          std::size_t maxRecords)
{
    // Drops a UTF-8 byte order mark so that it does not stick to the first header name.
    if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
    std::vector<std::string_view> records;
    std::size_t start = 0;
    bool inQuotes = false;
    for (std::size_t i = 0; i < head.size() && records.size() < maxRecords; ++i) {
        // A newline inside double quotes belongs to its field. A doubled quote toggles twice and
        // leaves the state as it was.
        if (head[i] == '"') inQuotes = !inQuotes;
        if (head[i] != '\n' || inQuotes) continue;
        std::string_view r = head.substr(start, i - start);
        // CRLF line ends lose their carriage return.
        if (r.ends_with('\r')) r.remove_suffix(1);
        records.push_back(r);
        start = i + 1;
    }
    // The text after the last newline is kept as a record only when the head is the whole file,
    // because otherwise it may be cut short. "a,b\r\n1,2" gives only "a,b" when incomplete.
    if (complete && start < head.size() && records.size() < maxRecords) {
        std::string_view r = head.substr(start);
        if (r.ends_with('\r')) r.remove_suffix(1);
        records.push_back(r);
    }
    return records;
}

LogImportSettings SniffLog(std::string_view head, bool complete)
{
    LogImportSettings s;
    // Starts from no header rather than the default of 1; the header test below sets it.
    s.headerRows = 0;
    std::vector<std::string_view> records;
    for (std::string_view r : HeadRecords(head, complete, kSniffRecords))
        if (!Trimmed(r).empty()) records.push_back(r);
    if (records.empty()) return s;

    // Tab, then semicolon, then comma: a file split evenly by a semicolon uses the comma for
    // its decimals.
    double best = 0;
    // Only a strictly higher score replaces the choice, so ties keep the earlier separator.
    // "21,5;60,2" splits evenly by semicolon (2 fields) and by comma (3 fields), and the semicolon
    // wins by coming first. If every score is 0, the default comma stays.
    for (char sep : {'\t', ';', ','}) {
        const double score = Consistency(SplitAll(records, sep));
        if (score > best) {
            best = score;
            s.separator = sep;
        }
    }
    const auto rows = SplitAll(records, s.separator);

    // A comma separator rules out decimal commas. Otherwise the decimal comma is chosen only when
    // some field shows a comma mark and none shows a point.
    if (s.separator != ',') {
        bool comma = false, point = false;
        for (const auto& r : rows)
            for (const auto& f : r) {
                comma = comma || HasDecimalMark(f, ',');
                point = point || HasDecimalMark(f, '.');
            }
        s.decimalComma = comma && !point;
    }

    // A header row: a field that is no number or time above one that is.
    const auto isValue = [&](const std::string& f) { return IsNumber(f, s.decimalComma) || IsTime(f); };
    // A lone row is a header only when none of its fields is a number or a time. With more rows,
    // only the first two are compared, column by column.
    if (rows.size() == 1) {
        s.headerRows = std::none_of(rows[0].begin(), rows[0].end(), isValue) ? 1 : 0;
    } else {
        for (std::size_t c = 0; c < std::min(rows[0].size(), rows[1].size()); ++c)
            if (!Trimmed(rows[0][c]).empty() && !isValue(rows[0][c]) && isValue(rows[1][c]))
                s.headerRows = 1;
    }
    GuessColumns(rows, s);
    return s;
}

std::vector<std::vector<std::string>> PreviewRows(std::string_view head, bool complete,
                                                  const LogImportSettings& settings,
                                                  std::size_t maxRows)
{
    return SplitAll(HeadRecords(head, complete, maxRows), settings.separator);
}

LogHead ReadLogHead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ImportFileError("Cannot open \"" + path.toStdString() +
                              "\": " + file.errorString().toStdString());
    }
    LogHead head;
    head.bytes = file.read(static_cast<qint64>(kLogHeadBytes));
    // atEnd after the read tells whether the head holds the whole file, which HeadRecords needs
    // before it keeps the last record.
    head.complete = file.atEnd();
    return head;
}

} // namespace dewvane
