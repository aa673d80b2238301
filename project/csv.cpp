/*
 * Escapes single CSV fields and joins them into records, passing each field through CsvField.
 */
#include "csv.h"

namespace dewvane {

std::string CsvField(std::string_view text)
{
    // For example, a"b becomes "a""b"; an empty field stays empty and unquoted.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string CsvRecord(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += CsvField(fields[i]);
    }
    out += "\r\n";
    return out;
}

} // namespace dewvane
