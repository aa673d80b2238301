/*
 * Reads a delimited text file through one buffer sized for a chunk plus one longest row. Fill
 * slides the unread bytes to the front and appends the next read, RecordEnd finds where a record
 * stops, and ForEach hands each record out as a view into that buffer, so a view lasts only until
 * the next Fill. SplitFields, Trimmed and ReadNumber then turn a record's text into fields and
 * numbers.
 */
#include "record_reader.h"

#include <charconv>
#include <cmath>
#include <string>

namespace dewvane {
namespace {

// A carried-over partial row is always shorter than kMaxRowBytes, because ForEach skips longer
// ones, so the extra room in buffer_ leaves space for a full chunk after it.
constexpr std::size_t kChunkBytes = 1 << 20;

} // namespace

RecordReader::RecordReader(const QString& path) : path_(path), file_(path)
{
    if (!file_.open(QIODevice::ReadOnly)) {
        throw ImportFileError("Cannot open \"" + path.toStdString() +
                              "\": " + file_.errorString().toStdString());
    }
    // Taken once at open; it is the denominator of the progress fraction and the basis of
    // EstimatedRecords.
    size_ = file_.size();
    buffer_.resize(kChunkBytes + kMaxRowBytes);
}

bool RecordReader::Fill()
{
    if (begin_ > 0) {
        // The unread tail and the front of the buffer may overlap, hence memmove rather than
        // memcpy.
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // Compaction happens even at the end of the file, so the leftover bytes still start at index
    // 0.
    if (eof_) return false;
    const qint64 got = file_.read(buffer_.data() + end_, static_cast<qint64>(buffer_.size() - end_));
    if (got < 0) {
        throw ImportFileError("Cannot read \"" + path_.toStdString() +
                              "\": " + file_.errorString().toStdString());
    }
    if (got == 0) {
        eof_ = true;
        return false;
    }
    consumed_ += got;
    end_ += static_cast<std::size_t>(got);
    if (!started_) {
        started_ = true;
        // Looked for only on the first read; skipping it by advancing begin_ makes the first
        // record start after the mark.
        if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) begin_ = 3;
    }
    return true;
}

std::size_t RecordReader::EstimatedRecords()
{
    // The first chunk read here stays in the buffer, and ForEach reuses it without reading it
    // again.
    if (!started_) Fill();
    const std::size_t bytes = end_ - begin_;
    if (bytes == 0) return 0;
    const auto lines = static_cast<std::size_t>(
        std::count(buffer_.data() + begin_, buffer_.data() + end_, '\n'));
    // The shortest row that makes a record is 4 bytes ("1,2" and its line end): a file of
    // blank lines is not taken for millions of records.
    const std::size_t most = static_cast<std::size_t>(size_ / 4) + 1;
    // The whole file is in the buffer, so the count is exact, plus one for a last line without a
    // line end.
    if (eof_ || static_cast<qint64>(bytes) >= size_) return std::min(lines + 1, most);
    // Extrapolated from the first chunk: a 10,000,000-byte file whose first 1,048,576 bytes hold
    // 20,000 LFs gives 10,000,000 × 20,001 / 1,048,576 + 1 = 190,745.
    return std::min(static_cast<std::size_t>(static_cast<double>(size_) * (lines + 1) / bytes) + 1,
                    most);
}

std::size_t RecordReader::RecordEnd(std::size_t pos, bool quotes, std::size_t& innerLines) const
{
    const char* data = buffer_.data();
    const char* nl = static_cast<const char*>(std::memchr(data + pos, '\n', end_ - pos));
    const std::size_t lineEnd = nl ? static_cast<std::size_t>(nl - data) : end_;
    // Fast path: a line with no quote ends at its LF, even when quotes are enabled.
    if (!quotes || !std::memchr(data + pos, '"', lineEnd - pos)) return lineEnd;
    bool inQuotes = false;
    // The scan may run past the LF; an open quote that does not close before end_ returns end_,
    // and ForEach then reads more or skips the record as too long.
    for (std::size_t i = pos; i < end_; ++i) {
        const char c = data[i];
        if (c == '"') {
            inQuotes = !inQuotes; // "" inside quotes toggles twice
        } else if (c == '\n') {
            if (!inQuotes) return i;
            ++innerLines;
        }
    }
    return end_;
}

RawRecord RecordReader::Make(std::size_t from, std::size_t to, std::size_t line) const
{
    std::string_view text(buffer_.data() + from, to - from);
    // Drops the CR of a CR LF line end.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return RawRecord{.text = text, .line = line, .tooLong = false};
}

void SplitFields(std::string_view record, char sep, std::vector<std::string_view>& fields,
                 std::string& scratch, std::size_t maxFields)
{
    fields.clear();
    // Without quotes every field is a view into record itself, and scratch is not touched; "a,"
    // gives "a" and an empty last field.
    if (record.find('"') == std::string_view::npos) {
        std::size_t start = 0;
        while (fields.size() < maxFields) {
            const std::size_t at = record.find(sep, start);
            if (at == std::string_view::npos) {
                fields.push_back(record.substr(start));
                return;
            }
            fields.push_back(record.substr(start, at - start));
            start = at + 1;
        }
        return;
    }
    scratch.clear();
    // Unquoted text is never longer than the record, so this reservation stops scratch from
    // reallocating and keeps earlier views into it valid.
    scratch.reserve(record.size());
    std::size_t i = 0;
    while (fields.size() < maxFields) {
        // Blanks before an opening quote are allowed, as spreadsheets write them.
        std::size_t j = i;
        while (j < record.size() && (record[j] == ' ' || record[j] == '\t') && record[j] != sep) ++j;
        if (j < record.size() && record[j] == '"') {
            const std::size_t from = scratch.size();
            ++j;
            while (j < record.size()) {
                if (record[j] == '"') {
                    if (j + 1 < record.size() && record[j + 1] == '"') {
                        scratch.push_back('"');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                scratch.push_back(record[j++]);
            }
            // Anything between the closing quote and the separator is kept as written.
            while (j < record.size() && record[j] != sep) scratch.push_back(record[j++]);
            fields.emplace_back(scratch.data() + from, scratch.size() - from);
        } else {
            j = record.find(sep, i);
            if (j == std::string_view::npos) j = record.size();
            fields.push_back(record.substr(i, j - i));
        }
        // A record ending in sep goes round once more and adds an empty last field.
        if (j >= record.size()) return;
        i = j + 1;
    }
}

std::string_view Trimmed(std::string_view field)
{
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    return field;
}

NumberRead ReadNumber(std::string_view field, bool decimalComma, double& value)
{
    field = Trimmed(field);
    if (field.empty()) return NumberRead::Empty;
    // std::from_chars rejects a leading '+', so it is dropped here.
    if (field.front() == '+') field.remove_prefix(1);
    char copy[64];
    if (decimalComma) {
        // The comma-to-point copy holds at most 63 characters, and a '.' is refused outright, so
        // "1.234,5" is NotANumber.
        if (field.size() >= sizeof copy) return NumberRead::NotANumber;
        for (std::size_t i = 0; i < field.size(); ++i) {
            if (field[i] == '.') return NumberRead::NotANumber;
            copy[i] = field[i] == ',' ? '.' : field[i];
        }
        field = std::string_view(copy, field.size());
    }
    if (field.empty() || !(field.front() == '-' || field.front() == '.' ||
                           (field.front() >= '0' && field.front() <= '9')))
        return NumberRead::NotANumber; // no "inf", "nan" or a second sign
    const char* last = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), last, value);
    // The whole field must be consumed, so "12 m" is NotANumber; a value out of range fails
    // through ec.
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return NumberRead::NotANumber;
    return NumberRead::Ok;
}

} // namespace dewvane
