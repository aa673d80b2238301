#include "batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include <unistd.h>

#include "csv_rows.h"
#include "errors.h"
#include "fp.h"
#include "number_text.h"
#include "property_entry.h"
#include "units.h"

namespace dewvane {

namespace {

// Where a value's column is, found in the header or given by number.
struct Column {
    std::size_t index = 0; // from 0
    std::string option;    // "--tdb", for messages
};

bool IsColumnNumber(std::string_view text)
{
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           text.find_first_not_of('0') != std::string_view::npos;
}

std::size_t ColumnNumber(std::string_view text)
{
    std::size_t n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

// A header name matches first; a number that names no header column counts the columns.
Column FindColumn(const std::string& given, const std::string& option,
                  const std::vector<std::string>* header)
{
    if (header) {
        const auto named = std::find(header->begin(), header->end(), given);
        if (named != header->end())
            return Column{.index = static_cast<std::size_t>(named - header->begin()), .option = option};
        if (!IsColumnNumber(given))
            throw BatchError(option + ": no column \"" + given + "\" in the header.");
        if (ColumnNumber(given) > header->size()) {
            throw BatchError(option + ": column " + given + ", but the header has " +
                             std::to_string(header->size()) + " columns.");
        }
    } else if (!IsColumnNumber(given)) {
        throw BatchError(option + ": without a header, give the column's number (from 1), not \"" +
                         given + "\".");
    }
    return Column{.index = ColumnNumber(given) - 1, .option = option};
}

// The panel text of a value with `decimals` places, as FormatPattern writes it (half away from
// zero, trailing zeros and a bare point dropped, never "-0"), made without a heap string: the
// same quick rounding FormatPattern takes for a value clear of a tie, FormatPattern itself for
// the rare value next to one.
char* AppendPattern(char* out, long double value, int decimals, const char* pattern)
{
    static constexpr long double kScale[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L};
    static constexpr unsigned long long kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimals >= 0 && decimals <= 6) {
        const long double scaled = std::fabs(value) * kScale[decimals];
        if (scaled < 1e15L) {
            const long double whole = std::floor(scaled);
            const long double fraction = scaled - whole;
            if (!(std::fabs(fraction - 0.5L) <= scaled * 1e-16L + 1e-30L)) {
                const unsigned long long n =
                    static_cast<unsigned long long>(whole) + (fraction > 0.5L ? 1ULL : 0ULL);
                if (std::signbit(value) && n != 0) *out++ = '-';
                out = std::to_chars(out, out + 24, n / kPow10[decimals]).ptr;
                unsigned long long rest = n % kPow10[decimals];
                if (rest != 0) {
                    int places = decimals;
                    while (rest % 10 == 0) {
                        rest /= 10;
                        --places;
                    }
                    *out++ = '.';
                    char* digits = out + places;
                    for (char* d = digits; d > out;) {
                        *--d = static_cast<char>('0' + rest % 10);
                        rest /= 10;
                    }
                    out = digits;
                }
                return out;
            }
        }
    }
    const std::string text = FormatPattern(value, pattern);
    return std::copy(text.begin(), text.end(), out);
}

// How one property column is written in the chosen units.
struct PropertyColumn {
    const PanelProperty* property;
    const QuantityUnits* units;
    const char* pattern;
    int decimals;
};

std::array<PropertyColumn, kPanelFieldCount> PropertyColumns(UnitSystem units)
{
    std::array<PropertyColumn, kPanelFieldCount> columns{};
    std::size_t i = 0;
    for (const PanelProperty& p : PanelProperties()) {
        const char* pattern = PresentationOf(units, p.field).pattern;
        const char* point = std::strchr(pattern, '.');
        columns[i++] = PropertyColumn{
            .property = &p,
            .units = &UnitsOf(units, p.quantity),
            .pattern = pattern,
            .decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0};
    }
    return columns;
}

// The output: one buffer, written out when it fills.
class Output {
public:
    explicit Output(int fd) : fd_(fd), buffer_(kSize + kBatchMaxRowBytes + 4096) {}

    // Room for n more bytes.
    char* Reserve(std::size_t n)
    {
        if (used_ + n > buffer_.size()) Flush();
        return buffer_.data() + used_;
    }
    void Commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    void Append(std::string_view text) { Commit(std::copy(text.begin(), text.end(), Reserve(text.size()))); }
    void FlushWhenFull()
    {
        if (used_ >= kSize) Flush();
    }

    void Flush()
    {
        const char* p = buffer_.data();
        std::size_t left = used_;
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                throw BatchError(std::string("Cannot write the output: ") +
                                 (n < 0 ? std::strerror(errno) : "the write failed") + ".");
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        used_ = 0;
    }

private:
    static constexpr std::size_t kSize = std::size_t{1} << 20;
    int fd_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

// The longest text a property column takes, with its comma.
constexpr std::size_t kPropertyBytes = 48;

// Applies one field as the panel's entry takes a typed text; the reason when it is refused.
bool Enter(AirState& state, EntryField field, std::string_view text, const std::string& option,
           const BatchSetup& setup, std::string& reason)
{
    try {
        // Text without a digit ("", "." or "-.") is no number here, although the panel reads a
        // lone point as 0.
        if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw ConvertError(std::string(text));
        const EntryOutcome outcome = ApplyEntryIn(setup.units, field, state, text, setup.calc);
        if (outcome.message != EntryOutcome::Message::Set) return true;
        reason = outcome.text;
    } catch (const ConvertError& e) {
        reason = option + ": " + e.what();
    } catch (const FloatFault& e) {
        reason = option + ": " + e.what();
    } catch (const DewvaneError& e) {
        reason = e.what();
    }
    return false;
}

} // namespace

std::string BatchPropertyHeader(const PanelProperty& property, UnitSystem units)
{
    return std::string(property.accessibleName) + " (" + UnitOf(units, property.field) + ")";
}

BatchCounts RunBatch(int input, int output, std::FILE* errors, const BatchSetup& setup)
{
    CsvRowReader reader(input, kBatchMaxRowBytes);
    Output out(output);
    std::string scratch;
    std::string reason;

    const auto next = [&reader] {
        try {
            return reader.Next();
        } catch (const std::runtime_error& e) {
            throw BatchError(e.what());
        }
    };

    Column tdb;
    Column humidity;
    std::size_t headerFields = 0;
    if (setup.header) {
        if (!next()) throw BatchError("The input is empty: it has no header row.");
        std::vector<std::string> names;
        for (const CsvRowField& f : reader.Fields()) names.emplace_back(CsvFieldValue(f, scratch));
        // A byte-order mark before the first name is no part of it.
        if (!names.empty() && names[0].starts_with("\xEF\xBB\xBF")) names[0].erase(0, 3);
        tdb = FindColumn(setup.tdbColumn, "--tdb", &names);
        humidity = FindColumn(setup.humidityColumn, setup.humidityOption, &names);
        headerFields = names.size();
        out.Append(reader.Row());
        for (const PanelProperty& p : PanelProperties()) {
            out.Append(",");
            out.Append(BatchPropertyHeader(p, setup.units));
        }
        out.Append("\n");
    } else {
        tdb = FindColumn(setup.tdbColumn, "--tdb", nullptr);
        humidity = FindColumn(setup.humidityColumn, setup.humidityOption, nullptr);
    }
    const std::size_t needed = std::max(tdb.index, humidity.index) + 1;
    const std::array<PropertyColumn, kPanelFieldCount> columns = PropertyColumns(setup.units);

    BatchCounts counts;
    std::string humidityScratch;
    while (next()) {
        ++counts.rows;
        const std::vector<CsvRowField>& fields = reader.Fields();
        AirState state = setup.base;
        bool derived = false;
        if (setup.header && fields.size() != headerFields) {
            reason = std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                     " where the header has " + std::to_string(headerFields) + ".";
        } else if (fields.size() < needed) {
            reason = std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                     ": no column " + std::to_string(needed) + ".";
        } else {
            derived = Enter(state, EntryField::Tdb, CsvFieldValue(fields[tdb.index], scratch),
                            tdb.option, setup, reason) &&
                      Enter(state, setup.humidity,
                            CsvFieldValue(fields[humidity.index], humidityScratch),
                            humidity.option, setup, reason);
        }

        const std::string_view row = reader.Row();
        char* p = out.Reserve(row.size() + kPanelFieldCount * kPropertyBytes + 1);
        p = std::copy(row.begin(), row.end(), p);
        if (derived) {
            try {
                for (const PropertyColumn& c : columns) {
                    *p++ = ',';
                    p = AppendPattern(p, c.units->fromSi(fp::Single(c.property->value(state))),
                                      c.decimals, c.pattern);
                }
            } catch (const DewvaneError& e) {
                derived = false;
                reason = e.what();
                p = std::copy(row.begin(), row.end(), out.Reserve(0));
            }
        }
        if (!derived) {
            ++counts.bad;
            p = std::fill_n(p, kPanelFieldCount, ',');
            std::fprintf(errors, "dewvane: line %lld: %s\n", reader.Line(), reason.c_str());
        }
        *p++ = '\n';
        out.Commit(p);
        out.FlushWhenFull();
    }
    out.Flush();
    return counts;
}

} // namespace dewvane
