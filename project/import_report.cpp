/*
 * Counts skipped rows per reason, with a few of their line numbers, and writes the summary
 * sentence shown after an import.
 */
#include "import_report.h"

#include <numeric>

namespace dewvane {
namespace {

std::string ReasonText(SkipReason reason, const std::string& humidityName)
{
    switch (reason) {
    case SkipReason::Empty: return "empty";
    case SkipReason::MissingDryBulb: return "with a missing dry bulb";
    case SkipReason::MissingHumidity: return "with a missing " + humidityName;
    case SkipReason::NotANumber: return "with a value that is not a number";
    case SkipReason::OutOfRange: return "out of range";
    case SkipReason::NoSolution: return "with no solution";
    case SkipReason::BadTime: return "with a time that cannot be read";
    case SkipReason::TooLong: return "too long to read";
    }
    return {};
}

} // namespace

// Commas go in from the right, so the earlier positions stay valid: 1234567 becomes 1234,567 and
// then 1,234,567.
std::string GroupedCount(std::size_t n)
{
    std::string digits = std::to_string(n);
    for (std::size_t i = digits.size(); i > 3; i -= 3) digits.insert(i - 3, ",");
    return digits;
}

void ImportReport::Skip(SkipReason reason, std::size_t line)
{
    // The count always rises, but a line number is kept only while fewer than kKeptLines are held,
    // so the count can exceed the lines kept.
    const auto i = static_cast<std::size_t>(reason);
    ++skipped[i];
    if (lines[i].size() < kKeptLines) lines[i].push_back(line);
}

std::size_t ImportReport::SkippedTotal() const
{
    return std::accumulate(skipped.begin(), skipped.end(), std::size_t{0});
}

std::string ImportReport::Text() const
{
    std::string text = "Imported " + GroupedCount(imported) + " of " + GroupedCount(rows) +
                       (rows == 1 ? " record" : " records");
    const std::size_t total = SkippedTotal();
    if (total == 0) return text + ".";
    text += "; skipped " + GroupedCount(total) + ":";
    // The first reason follows the colon after a space, and later ones follow ", ".
    const char* comma = " ";
    for (std::size_t i = 0; i < kSkipReasonCount; ++i) {
        if (skipped[i] == 0) continue;
        text += comma + GroupedCount(skipped[i]) + " " +
                ReasonText(static_cast<SkipReason>(i), humidityName);
        text += lines[i].size() == 1 ? " (line " : " (lines ";
        for (std::size_t k = 0; k < lines[i].size(); ++k)
            text += (k ? ", " : "") + GroupedCount(lines[i][k]);
        if (skipped[i] > lines[i].size()) text += ", ...";
        text += ")";
        comma = ", ";
    }
    return text + ".";
}

} // namespace dewvane
