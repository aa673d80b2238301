// Rows of comma-separated values read from a file descriptor through one fixed buffer: each row
// as its raw text (quotes kept, line end dropped) and its fields. RFC 4180 quoting is read: a
// field that starts with a double quote runs to the closing quote, commas, doubled quotes and
// line ends included. CR LF and LF line ends are both taken.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dewvane {

// One field of a row.
struct CsvRowField {
    std::string_view raw; // as it stands in the row, quotes included
    bool quoted = false;  // starts with a double quote
};

class CsvRowReader {
public:
    // Reads `input` (not owned); a row may take up to maxRowBytes bytes with its line end.
    CsvRowReader(int input, std::size_t maxRowBytes);

    // The next row, or false at the end of the input. Throws std::runtime_error with the
    // message for a read that fails or a row longer than maxRowBytes. The row's texts stay
    // valid until the next call.
    bool Next();

    std::string_view Row() const { return row_; }
    const std::vector<CsvRowField>& Fields() const { return fields_; }
    long long Line() const { return line_; } // the number of the row's first line, from 1

private:
    bool Fill(); // reads more input after compacting; false at the end of the input
    bool SplitQuoted(std::size_t& end, int& lineEnds); // one row with quotes from pos_

    int input_;
    std::size_t maxRowBytes_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;  // start of the unread bytes
    std::size_t size_ = 0; // end of the bytes read
    bool eof_ = false;
    long long line_ = 0;
    long long nextLine_ = 1;
    std::string_view row_;
    std::vector<CsvRowField> fields_;
};

// The value of a field: a quoted field without its quotes and with doubled quotes single, into
// `scratch` (reused); an unquoted one as it stands.
std::string_view CsvFieldValue(const CsvRowField& field, std::string& scratch);

} // namespace dewvane
