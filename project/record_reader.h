// A text file read by chunks and handed out one record at a time, so a file of any size is read
// in constant memory. A record is a line; where fields may be quoted, a line end inside quotes
// belongs to the field. Line ends are LF or CR LF, a leading UTF-8 byte-order mark is dropped and
// the last line needs no line end.
#pragma once

#include <algorithm>
#include <new>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include <QFile>
#include <QString>

#include "import_report.h"

namespace dewvane {

struct RawRecord {
    std::string_view text; // without its line end; empty when tooLong
    std::size_t line = 0;  // 1-based line of the file where it starts
    bool tooLong = false;  // longer than kMaxRowBytes: skipped unread
};

class RecordReader {
public:
    // Throws ImportFileError naming the path and the system's reason.
    explicit RecordReader(const QString& path);

    // The number of records the file will give, estimated from its size and the first chunk.
    std::size_t EstimatedRecords();

    // Calls visit(const RawRecord&) for every record in order, and progress after each chunk.
    // Returns false as soon as progress does (the import is cancelled), true at the end of the
    // file. Throws ImportFileError when the file cannot be read.
    template <class Visit>
    bool ForEach(bool quotes, const ImportProgress& progress, Visit&& visit);

private:
    // Moves the unread bytes to the front and reads more; false at the end of the file.
    bool Fill();
    // The end of the record starting at pos (the index of its LF, or end_ when none yet), and
    // the line ends it holds inside quotes.
    std::size_t RecordEnd(std::size_t pos, bool quotes, std::size_t& innerLines) const;
    RawRecord Make(std::size_t from, std::size_t to, std::size_t line) const;

    QString path_;
    QFile file_;
    qint64 size_ = 0;      // bytes
    qint64 consumed_ = 0;  // bytes read from the file so far
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // first unread byte
    std::size_t end_ = 0;   // one past the last byte read
    bool eof_ = false;
    bool started_ = false;  // the byte-order mark has been looked for
};

// Runs read (the whole import) and turns running out of memory into an ImportFileError that
// names the file: a log too large for the memory is refused, not half read.
template <class Read>
auto WithinMemory(const QString& path, Read&& read)
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw ImportFileError("Not enough memory to import \"" + path.toStdString() + "\"");
    }
}

template <class Visit>
bool RecordReader::ForEach(bool quotes, const ImportProgress& progress, Visit&& visit)
{
    std::size_t line = 1;
    if (!started_) Fill();
    for (;;) {
        std::size_t inner = 0;
        const std::size_t stop = RecordEnd(begin_, quotes, inner);
        if (stop < end_) {
            if (stop - begin_ > kMaxRowBytes)
                visit(RawRecord{.text = {}, .line = line, .tooLong = true});
            else
                visit(Make(begin_, stop, line));
            line += 1 + inner;
            begin_ = stop + 1;
            continue;
        }
        if (end_ - begin_ >= kMaxRowBytes) {
            // Reported once at its first line; reading goes on after that physical line, so a
            // stray quote costs one line, not the rest of the file.
            visit(RawRecord{.text = {}, .line = line, .tooLong = true});
            ++line;
            for (;;) {
                const char* nl = static_cast<const char*>(
                    std::memchr(buffer_.data() + begin_, '\n', end_ - begin_));
                if (nl) {
                    begin_ = static_cast<std::size_t>(nl - buffer_.data()) + 1;
                    break;
                }
                begin_ = end_;
                if (!Fill()) return true;
            }
            continue;
        }
        if (!Fill()) {
            if (begin_ < end_) visit(Make(begin_, end_, line));
            begin_ = end_;
            return !progress || progress(1.0);
        }
        if (progress && !progress(size_ > 0 ? static_cast<double>(consumed_) / size_ : 1.0))
            return false;
    }
}

// Splits a record into fields at sep. A field in double quotes may hold sep and line ends, and
// "" stands for one quote inside it; such a field is unquoted into scratch, which the views then
// point into (it is sized once per record, so the views stay valid).
// At most maxFields fields are split off; the rest of the record is left out.
void SplitFields(std::string_view record, char sep, std::vector<std::string_view>& fields,
                 std::string& scratch, std::size_t maxFields = SIZE_MAX);

// Blanks (spaces and tabs) around a field dropped.
std::string_view Trimmed(std::string_view field);

enum class NumberRead { Ok, Empty, NotANumber };

// A field as a finite number: blanks around, an optional sign, digits with a decimal point
// (or a decimal comma when decimalComma), an optional exponent.
NumberRead ReadNumber(std::string_view field, bool decimalComma, double& value);

} // namespace dewvane
