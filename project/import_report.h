// What an import read and what it left out: every unusable row is counted by its reason, and the
// first few of each reason are kept by line number so the user can find them in the file.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace dewvane {

enum class SkipReason {
    Empty,           // a blank line
    MissingDryBulb,  // an empty field or the file's missing-value marker
    MissingHumidity, // the same for the humidity column
    NotANumber,      // a field that is no number, or a row without the column
    OutOfRange,      // refused by the panel's limits for that entry
    NoSolution,      // the derivation found no state for the values
    BadTime,         // a time that does not read in the chosen format or is no calendar time
    TooLong,         // a row longer than kMaxRowBytes
};
inline constexpr std::size_t kSkipReasonCount = 8;

// Rows are read whole before they are split; a longer row is skipped, so a file of random bytes
// without line ends cannot make the reader hold it all.
inline constexpr std::size_t kMaxRowBytes = 64 * 1024;

// How many line numbers a reason keeps.
inline constexpr std::size_t kKeptLines = 5;

struct ImportReport {
    std::size_t rows = 0;     // data rows read (header lines not counted)
    std::size_t imported = 0; // records made
    std::array<std::size_t, kSkipReasonCount> skipped{};
    std::array<std::vector<std::size_t>, kSkipReasonCount> lines{}; // 1-based lines of the file
    // What the humidity column holds, for the missing-humidity reason: "dew point".
    std::string humidityName = "humidity";

    void Skip(SkipReason reason, std::size_t line);
    std::size_t Skipped(SkipReason reason) const { return skipped[static_cast<std::size_t>(reason)]; }
    const std::vector<std::size_t>& LinesOf(SkipReason reason) const
    {
        return lines[static_cast<std::size_t>(reason)];
    }
    std::size_t SkippedTotal() const;

    // One paragraph for the user: "Imported 8,754 of 8,760 records; skipped 6: 4 with a missing
    // dew point (lines 12, 13, 14, 15), 2 out of range (lines 40, 41)."
    std::string Text() const;
};

// The mean of the pressures a file gives for its rows.
struct PressureFound {
    double meanKPa = 0;    // kPa; 0 when count is 0
    std::size_t count = 0; // rows with a valid pressure
};

// Called as the reading goes on with the fraction of the file read (0..1); returning false
// cancels the import.
using ImportProgress = std::function<bool(double fraction)>;

// A file that cannot be opened or read: the message names the path and the system's reason.
class ImportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 8760 → "8,760".
std::string GroupedCount(std::size_t n);

} // namespace dewvane
