/*
 * Reads CSV rows from a file descriptor through one buffer twice the largest allowed row, handing
 * out each row and its fields as views into that buffer. Next looks for a whole row in the unread
 * bytes: by a plain search for the line end when no double quote comes before it, or by
 * SplitQuoted when one does. When no whole row is there yet, Next calls Fill, which moves the
 * unread bytes to the front and reads more, so every view from an earlier row is spoilt by the
 * next call. CsvFieldValue turns a field's raw text into its value.
 */
#include "csv_rows.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <unistd.h>

namespace dewvane {

CsvRowReader::CsvRowReader(int input, std::size_t maxRowBytes)
    : input_(input), maxRowBytes_(maxRowBytes), buffer_(2 * maxRowBytes)
{
    fields_.reserve(64);
}

bool CsvRowReader::Fill()
{
    // Compacting moves bytes that the last row's views still point into.
    if (pos_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, size_ - pos_);
        size_ -= pos_;
        pos_ = 0;
    }
    for (;;) {
        const ssize_t n = ::read(input_, buffer_.data() + size_, buffer_.size() - size_);
        if (n > 0) {
            size_ += static_cast<std::size_t>(n);
            // One read is enough, even a short one; Next scans again and calls back when the row
            // is still incomplete.
            return true;
        }
        if (n == 0) {
            eof_ = true;
            return false;
        }
        // A read cut short by a signal is tried again; any other failure ends the reading with its
        // message.
        if (errno != EINTR) {
            throw std::runtime_error(std::string("Cannot read the input: ") + std::strerror(errno) +
                                     ".");
        }
    }
}

// Finds the end of a row that holds a double quote: the first line end outside a quoted field.
// False when the bytes read so far end inside the row.
bool CsvRowReader::SplitQuoted(std::size_t& end, int& lineEnds)
{
    const char* base = buffer_.data();
    const char* limit = base + size_;
    bool fieldStart = true;
    for (const char* q = base + pos_; q < limit; ++q) {
        // A quote opens a quoted field only as its first byte; a quote inside an unquoted field is
        // plain text.
        if (fieldStart && *q == '"') {
            ++q;
            for (;;) {
                if (q >= limit) {
                    end = size_;
                    return eof_; // a quote left open runs to the end of the input
                }
                if (*q == '"') {
                    // A quote as the last byte read may be the first of a doubled pair, so more
                    // input is needed unless the input has ended.
                    if (q + 1 >= limit && !eof_) return false;
                    if (q + 1 < limit && q[1] == '"') {
                        q += 2;
                        continue;
                    }
                    break;
                }
                // Line ends inside quotes are counted so that Line stays right for the rows after.
                if (*q == '\n') ++lineEnds;
                ++q;
            }
            fieldStart = false;
            continue;
        }
        fieldStart = *q == ',';
        if (*q == '\n') {
            end = static_cast<std::size_t>(q - base);
            return true;
        }
    }
    end = size_;
    return eof_;
}

bool CsvRowReader::Next()
{
    for (;;) {
        const char* base = buffer_.data();
        const char* p = base + pos_;
        const std::size_t avail = size_ - pos_;
        if (avail == 0 && eof_) return false;
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', avail));
        const char* scanEnd = lineEnd ? lineEnd : base + size_;
        // The search stops at the first line end: a quote after it belongs to a later row.
        const bool hasQuote = std::memchr(p, '"', static_cast<std::size_t>(scanEnd - p)) != nullptr;
        std::size_t end = 0;
        int lineEnds = 0;
        bool found = false;
        if (hasQuote) {
            found = avail > 0 && SplitQuoted(end, lineEnds);
        } else if (lineEnd || (eof_ && avail > 0)) {
            end = static_cast<std::size_t>(scanEnd - base);
            found = true;
        }
        if (found) {
            std::size_t rowEnd = end;
            // Only one carriage return right before the line end is dropped: "a,b\r\n" gives the
            // row "a,b".
            if (rowEnd > pos_ && base[rowEnd - 1] == '\r') --rowEnd;
            row_ = std::string_view(p, rowEnd - pos_);
            pos_ = end < size_ ? end + 1 : size_;
            line_ = nextLine_;
            // A row spanning three physical lines has two quoted line ends, so the next row's
            // number goes up by three.
            nextLine_ += 1 + lineEnds;

            fields_.clear();
            const char* q = row_.data();
            const char* e = q + row_.size();
            // An empty row still gives one empty field.
            if (!hasQuote) {
                for (;;) {
                    const char* comma = static_cast<const char*>(std::memchr(q, ',', e - q));
                    const char* fieldEnd = comma ? comma : e;
                    fields_.push_back(CsvRowField{.raw = std::string_view(q, fieldEnd - q),
                                                  .quoted = false});
                    if (!comma) break;
                    q = comma + 1;
                }
                return true;
            }
            for (;;) {
                const char* start = q;
                // After the closing quote, any text up to the comma stays in the raw field.
                const bool quoted = q < e && *q == '"';
                if (quoted) {
                    for (++q; q < e; ++q) {
                        if (*q != '"') continue;
                        if (q + 1 < e && q[1] == '"') {
                            ++q;
                            continue;
                        }
                        ++q;
                        break;
                    }
                }
                while (q < e && *q != ',') ++q;
                fields_.push_back(CsvRowField{.raw = std::string_view(start, q - start),
                                              .quoted = quoted});
                if (q == e) break;
                ++q;
            }
            return true;
        }
        if (eof_) return false;
        if (avail >= maxRowBytes_) {
            // The limit is shown in MiB by shifting out 20 bits.
            throw std::runtime_error("line " + std::to_string(nextLine_) + ": a row longer than " +
                                     std::to_string(maxRowBytes_ >> 20) + " MiB.");
        }
        Fill();
    }
}

std::string_view CsvFieldValue(const CsvRowField& field, std::string& scratch)
{
    if (!field.quoted) return field.raw;
    scratch.clear();
    const std::string_view raw = field.raw;
    // Starts after the opening quote. For the raw text "a""b"x (quoted) the doubled quote gives
    // one quote, the closing quote ends the quoted part and the rest is kept, giving a"bx; without
    // a closing quote the loop runs to the end.
    std::size_t i = 1;
    for (; i < raw.size(); ++i) {
        if (raw[i] != '"') {
            scratch.push_back(raw[i]);
        } else if (i + 1 < raw.size() && raw[i + 1] == '"') {
            scratch.push_back('"');
            ++i;
        } else {
            ++i;
            break;
        }
    }
    scratch.append(raw.substr(std::min(i, raw.size())));
    return scratch;
}

} // namespace dewvane
