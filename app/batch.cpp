#include "batch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// Writes n / 10^Decimals with its fraction's trailing zeros and a bare point dropped. The
// divisor is a constant, so the divisions are multiplications.
template <int Decimals>
char* AppendScaledBy(char* out, unsigned long long n)
{
    constexpr unsigned long long kDivisor = [] {
        unsigned long long d = 1;
        for (int i = 0; i < Decimals; ++i) d *= 10;
        return d;
    }();
    out = std::to_chars(out, out + 24, n / kDivisor).ptr;
    unsigned long long rest = n % kDivisor;
    if (rest == 0) return out;
    int places = Decimals;
    while (rest % 10 == 0) {
        rest /= 10;
        --places;
    }
    *out++ = '.';
    char* end = out + places;
    for (char* d = end; d > out;) {
        *--d = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    return end;
}

// The same for decimals from 0 to 6.
char* AppendScaled(char* out, unsigned long long n, int decimals)
{
    switch (decimals) {
    case 0: return AppendScaledBy<0>(out, n);
    case 1: return AppendScaledBy<1>(out, n);
    case 2: return AppendScaledBy<2>(out, n);
    case 3: return AppendScaledBy<3>(out, n);
    case 4: return AppendScaledBy<4>(out, n);
    case 5: return AppendScaledBy<5>(out, n);
    default: return AppendScaledBy<6>(out, n);
    }
}

// A stored float's panel text with `decimals` places, as FormatPattern writes it (see
// AppendPattern), in double arithmetic only: the float times a power of ten up to 10^6 is exact
// in double, so the rounding is FormatPattern's; a tie goes to FormatPattern itself.
char* AppendFloat(char* out, float value, int decimals, const char* pattern)
{
    static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= 0 && decimals <= 6) {
        const double scaled = std::fabs(static_cast<double>(value)) * kScale[decimals];
        if (scaled < 1e15) {
            const double whole = std::floor(scaled);
            const double fraction = scaled - whole;
            if (fraction != 0.5) {
                const unsigned long long n =
                    static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1ULL : 0ULL);
                if (std::signbit(value) && n != 0) *out++ = '-';
                return AppendScaled(out, n, decimals);
            }
        }
    }
    const std::string text = FormatPattern(value, pattern);
    return std::copy(text.begin(), text.end(), out);
}

// The panel text of a value with `decimals` places, as FormatPattern writes it (half away from
// zero, trailing zeros and a bare point dropped, never "-0"), made without a heap string: the
// same quick rounding FormatPattern takes for a value clear of a tie, FormatPattern itself for
// the rare value next to one.
char* AppendPattern(char* out, long double value, int decimals, const char* pattern)
{
    if (decimals >= 0 && decimals <= 6) {
        unsigned long long n = 0;
        bool clear = false;
        if (static_cast<long double>(static_cast<float>(value)) == value) {
            // A float times a power of ten up to 10^6 is exact in double as in long double, and
            // its distance from a tie is either zero or far above the tie test's margin: the
            // rounding in double is FormatPattern's, without the slow long-double conversions.
            static constexpr double kScale[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
            const double scaled = std::fabs(static_cast<double>(value)) * kScale[decimals];
            if (scaled < 1e15) {
                const double whole = std::floor(scaled);
                const double fraction = scaled - whole;
                clear = fraction != 0.5;
                n = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1ULL : 0ULL);
            }
        } else {
            static constexpr long double kScale[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L};
            const long double scaled = std::fabs(value) * kScale[decimals];
            if (scaled < 1e15L) {
                const long double whole = std::floor(scaled);
                const long double fraction = scaled - whole;
                clear = !(std::fabs(fraction - 0.5L) <= scaled * 1e-16L + 1e-30L);
                n = static_cast<unsigned long long>(whole) + (fraction > 0.5L ? 1ULL : 0ULL);
            }
        }
        if (clear) {
            if (std::signbit(value) && n != 0) *out++ = '-';
            return AppendScaled(out, n, decimals);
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
    bool inSi; // shown in its SI unit: the stored float itself is written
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
            .decimals = point ? static_cast<int>(std::strlen(point + 1)) : 0,
            .inSi = UnitsOf(units, p.quantity).fromSi == UnitsOf(UnitSystem::SI, p.quantity).fromSi};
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

// The float the entries read from a plain decimal text ("-12.5"), without the long-double
// conversion: the nearest double rounded to float is the same float unless the double lies
// exactly halfway between two floats, which is left to the entries' own conversion. False for
// any other text (blanks, a sign "+", an exponent, no digit) and for a value beyond the float
// range, which the entries' own conversion reports.
bool PlainSingle(std::string_view text, float& value)
{
    if (text.empty() || text.size() > 24) return false;
    bool digit = false;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!(c == '-' && i == 0)) {
            return false;
        }
    }
    if (!digit) return false;
    double d = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    const float f = static_cast<float>(d);
    if (std::isinf(f)) return false;
    if (static_cast<double>(f) != d) {
        const float other = std::nextafter(f, d > f ? INFINITY : -INFINITY);
        if ((static_cast<double>(f) + static_cast<double>(other)) / 2 == d) return false;
    }
    value = f;
    return true;
}

// The text a field shows for the state, as the entries' change test writes it: the value
// unrounded (the degree of saturation's percentage is not rounded to float there).
std::string_view ShownText(const AirState& state, EntryField field, char (&buffer)[64])
{
    const PanelProperty& property = PropertyOf(field);
    const char* pattern = PresentationOf(UnitSystem::SI, property.field).pattern;
    const char* point = std::strchr(pattern, '.');
    const char* end = AppendPattern(buffer, property.value(state),
                                    point ? static_cast<int>(std::strlen(point + 1)) : 0, pattern);
    return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

// A plain number in SI that differs from the field's shown text is the entry of its value: the
// same limits and derivation as the typed text, the text read without the long-double detour.
// The shown text itself (which changes nothing) and every other text go the whole way.
bool QuickValue(std::string_view text, std::string_view shown, const BatchSetup& setup, float& v)
{
    return setup.units == UnitSystem::SI && PlainSingle(text, v) && text != shown;
}

// Runs an entry; the reason when it is refused or fails.
template <class Entry>
bool Refused(const std::string& option, std::string& reason, Entry&& entry)
{
    try {
        const EntryOutcome outcome = entry();
        if (outcome.message != EntryOutcome::Message::Set) return false;
        reason = outcome.text;
    } catch (const ConvertError& e) {
        reason = option + ": " + e.what();
    } catch (const FloatFault& e) {
        reason = option + ": " + e.what();
    } catch (const DewvaneError& e) {
        reason = e.what();
    }
    return true;
}

// The entry of a value found by QuickValue.
bool EnterValue(AirState& state, EntryField field, float v, const std::string& option,
                const BatchSetup& setup, std::string& reason)
{
    return !Refused(option, reason,
                    [&] { return ApplyEntryValue(field, state, v, false, setup.calc); });
}

// Applies one field as the panel's entry takes a typed text; the reason when it is refused.
bool Enter(AirState& state, EntryField field, std::string_view text, std::string_view shown,
           const std::string& option, const BatchSetup& setup, std::string& reason)
{
    float v = 0;
    if (QuickValue(text, shown, setup, v)) return EnterValue(state, field, v, option, setup, reason);
    return !Refused(option, reason, [&] {
        // Text without a digit ("", "." or "-.") is no number here, although the panel reads a
        // lone point as 0.
        if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw ConvertError(std::string(text));
        return ApplyEntryIn(setup.units, field, state, text, setup.calc);
    });
}

// The states that the dry-bulb entry of a value derives from the start state, kept by value:
// logs repeat their dry bulbs (a sensor's or a weather file's resolution gives a few thousand
// values), and the entry is a pure function of the value, so a kept state is the one the entry
// would derive again. With each, the humidity field's shown text in that state. Kept states are
// never replaced (two values taking turns in one place would both be derived on every row);
// once kMaxSteps are kept, further values are derived each time.
class DryBulbSteps {
public:
    struct Step {
        AirState state;
        std::uint8_t shownSize = 0;
        char shown[11];
    };

    DryBulbSteps() : slots_(kSlots) { steps_.reserve(kMaxSteps); }

    // The kept step of the value, or nullptr.
    const Step* Find(float v) const
    {
        const std::uint32_t bits = Bits(v);
        for (std::size_t i = Index(bits);; i = (i + 1) & (kSlots - 1)) {
            if (slots_[i].step == kNone) return nullptr;
            if (slots_[i].bits == bits) return &steps_[slots_[i].step];
        }
    }

    // Keeps the state a value not yet kept derived, unless its shown text is too long to keep.
    void Keep(float v, const AirState& state, std::string_view shown)
    {
        if (shown.size() > sizeof(Step::shown) || steps_.size() == kMaxSteps) return;
        const std::uint32_t bits = Bits(v);
        std::size_t i = Index(bits);
        while (slots_[i].step != kNone) i = (i + 1) & (kSlots - 1);
        slots_[i] = Slot{.bits = bits, .step = static_cast<std::uint32_t>(steps_.size())};
        Step& step = steps_.emplace_back();
        step.state = state;
        step.shownSize = static_cast<std::uint8_t>(shown.size());
        std::copy(shown.begin(), shown.end(), step.shown);
    }

private:
    struct Slot {
        std::uint32_t bits = 0;
        std::uint32_t step = kNone; // index in steps_
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;
    static constexpr std::size_t kMaxSteps = 16384;
    static constexpr int kSlotBits = 15; // twice kMaxSteps: short probes
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

    static std::uint32_t Bits(float v)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }
    static std::size_t Index(std::uint32_t bits) { return (bits * 0x9e3779b1u) >> (32 - kSlotBits); }

    std::vector<Slot> slots_;
    std::vector<Step> steps_;
};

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
    DryBulbSteps steps;
    char baseShownBuffer[64];
    const std::string_view baseTdbShown = ShownText(setup.base, EntryField::Tdb, baseShownBuffer);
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
            const std::string_view tdbText = CsvFieldValue(fields[tdb.index], scratch);
            const std::string_view humidityText =
                CsvFieldValue(fields[humidity.index], humidityScratch);
            float v = 0;
            std::string_view humidityShown;
            char shownBuffer[64];
            if (QuickValue(tdbText, baseTdbShown, setup, v)) {
                if (const DryBulbSteps::Step* step = steps.Find(v)) {
                    state = step->state;
                    humidityShown = std::string_view(step->shown, step->shownSize);
                    derived = true;
                } else {
                    derived = EnterValue(state, EntryField::Tdb, v, tdb.option, setup, reason);
                    if (derived) {
                        humidityShown = ShownText(state, setup.humidity, shownBuffer);
                        steps.Keep(v, state, humidityShown);
                    }
                }
            } else {
                derived = Enter(state, EntryField::Tdb, tdbText, baseTdbShown, tdb.option, setup,
                                reason);
                if (derived) humidityShown = ShownText(state, setup.humidity, shownBuffer);
            }
            derived = derived && Enter(state, setup.humidity, humidityText, humidityShown,
                                       humidity.option, setup, reason);
        }

        const std::string_view row = reader.Row();
        char* p = out.Reserve(row.size() + kPanelFieldCount * kPropertyBytes + 1);
        p = std::copy(row.begin(), row.end(), p);
        if (derived) {
            try {
                for (const PropertyColumn& c : columns) {
                    *p++ = ',';
                    const float stored = fp::Single(c.property->value(state));
                    p = c.inSi ? AppendFloat(p, stored, c.decimals, c.pattern)
                               : AppendPattern(p, c.units->fromSi(stored), c.decimals, c.pattern);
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
