/*
 * Formats numbers as decimal text and parses text back, without depending on the current locale's
 * separator. A value becomes a Decimal (its digits and the position of the point), is rounded, and
 * is laid out by FixedText. RoundedTo first tries RoundedFast, which rounds straight from the
 * binary value, and otherwise falls back to an 18-digit expansion made by snprintf and
 * RoundDigits. FormatPattern, FormatFixed and FormatPrintf are front ends to that path, while
 * FormatGeneral uses a to_chars expansion cut to 15 significant digits. ParseNumber checks the
 * text by hand, rebuilds it in a canonical form and reads it with strtold_l under a cached C
 * locale.
 */
#include "number_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "errors.h"
#include "fp.h"

namespace dewvane {
namespace {

// A finite value as decimal digits: value = 0.d1d2d3... x 10^pointPos, with `negative` apart.
struct Decimal {
    bool negative = false;
    std::string digits; // without leading zeros, or empty for zero
    int pointPos = 0;   // number of digits before the decimal point
};

// The value's decimal expansion to 18 significant digits.
Decimal Expand(long double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buf[64];
    // %.17Le writes one digit before the point and 17 after it, giving 18 significant digits.
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    // buf holds "d<sep>ddddddddddddddddde±xx"; the separator depends on the C locale.
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        // Only digits are kept, so whatever separator the locale prints is skipped.
        if (std::isdigit(static_cast<unsigned char>(*p))) digits.push_back(*p);
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    d.digits = digits;
    // For example, 123.45 prints as 1.2345…e+02, so the exponent is 2 and pointPos is 3.
    d.pointPos = exponent + 1;
    return d;
}

// A double's expansion to 18 significant digits, exactly rounded (ties to even, as the C
// library's printf rounds), made without printf: chart labels are formatted by the hundred on
// every redraw.
Decimal ExpandDouble(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    // A non-finite value yields empty digits and so formats as zero.
    if (value == 0 || !std::isfinite(value)) return d;
    char buf[48];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    // buf holds "d.ddddddddddddddddde±xx".
    const char* p = buf;
    d.digits.reserve(18);
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') d.digits.push_back(*p);
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        const bool negative = p < end && *p == '-';
        // The sign is read by hand and skipped, because from_chars does not accept a leading '+'.
        if (p < end && (*p == '-' || *p == '+')) ++p;
        std::from_chars(p, end, exponent);
        if (negative) exponent = -exponent;
    }
    d.pointPos = exponent + 1;
    return d;
}

// Keeps `keep` significant digits, rounding half away from zero.
void RoundDigits(Decimal& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size())) return;
    // A negative keep means every digit lies below the rounding place, so the value becomes zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // Rounding is decided by the first dropped digit alone, which rounds half away from zero.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // A carry can run past the first digit. For example, 9.99 kept to one decimal turns
            // "999" into "100" with the point moved one place, which reads 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// Rounding of |value| at `decimals` places straight from the binary value, when the value is
// far enough from a tie that its 18-digit expansion cannot round the other way. Saves the
// decimal expansion for nearly every value shown.
bool RoundedFast(long double value, int decimals, Decimal& d)
{
    static constexpr long double kPow10[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L};
    if (decimals < 0 || decimals > 6) return false;
    const long double scaled = std::fabs(value) * kPow10[decimals];
    // This form of the test also sends NaN and values of 1e15 or more, scaled, to the slow path.
    if (!(scaled < 1e15L)) return false;
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    // The 18-digit expansion moves the value by at most 5e-18 of itself.
    if (std::fabs(fraction - 0.5L) <= scaled * 1e-16L + 1e-30L) return false;
    const unsigned long long n =
        static_cast<unsigned long long>(whole) + (fraction > 0.5L ? 1ULL : 0ULL);
    // A value that rounds to zero drops its sign.
    d.negative = std::signbit(value) && n != 0;
    d.digits.clear();
    if (n == 0) return true;
    d.digits = std::to_string(n);
    d.pointPos = static_cast<int>(d.digits.size()) - decimals;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return true;
}

// Rounds to `decimals` places after the point.
Decimal RoundedTo(long double value, int decimals)
{
    Decimal fast;
    if (RoundedFast(value, decimals, fast)) return fast;
    Decimal d = Expand(value);
    if (!d.digits.empty()) RoundDigits(d, d.pointPos + decimals);
    if (d.digits.empty()) d.negative = false; // never "-0"
    return d;
}

// The digit of weight 10^(pointPos - 1 - index); zero outside the kept digits.
char DigitAt(const Decimal& d, int index)
{
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

std::string FixedText(const Decimal& d, int decimals, bool dropTrailingZeros)
{
    std::string out;
    if (d.negative) out.push_back('-');
    // A single "0" is written when the value has no digits before the point.
    if (d.digits.empty() || d.pointPos <= 0) {
        out.push_back('0');
    } else {
        for (int i = 0; i < d.pointPos; ++i) out.push_back(DigitAt(d, i));
    }
    std::string fraction;
    // Fraction digits are read from just after the point; places beyond the kept digits read as
    // '0'.
    for (int k = 0; k < decimals; ++k) fraction.push_back(DigitAt(d, d.pointPos + k));
    if (dropTrailingZeros) {
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    }
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

locale_t CLocale()
{
    // The C locale is created once, on the first call, and reused by every later parse.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

std::string FormatPattern(long double value, std::string_view pattern)
{
    const auto point = pattern.find('.');
    // Only the count of characters after the point matters; for example "###0.##" gives 2.
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    return FixedText(RoundedTo(value, decimals), decimals, true);
}

std::string FormatFixed(long double value, int width, int decimals)
{
    std::string text = FixedText(RoundedTo(value, decimals), decimals, false);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string FormatPrintf(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string out;
    auto next = args.begin();
    // Understands %% and %[width][.decimals]X. X = 'd' writes an integer; any other letter writes
    // a fixed-point number.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.push_back(format[i]);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int width = 0, decimals = 0;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
            width = width * 10 + (format[j++] - '0');
        if (j < format.size() && format[j] == '.') {
            ++j;
            while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])))
                decimals = decimals * 10 + (format[j++] - '0');
        }
        // A specification cut off at the end of the format, or one with no argument left, ends the
        // output there.
        if (j >= format.size() || next == args.end()) break;
        const FormatArg& arg = *next++;
        const long double v = std::holds_alternative<int>(arg) ? std::get<int>(arg)
                                                               : std::get<long double>(arg);
        if (format[j] == 'd') {
            // A long double given to %d is truncated toward zero by the cast.
            std::string text = IntToText(static_cast<long long>(v));
            if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
            out += text;
        } else {
            out += FormatFixed(v, width, decimals);
        }
        i = j;
    }
    return out;
}

std::string FormatGeneral(double value)
{
    Decimal d = ExpandDouble(value);
    if (d.digits.empty()) return "0";
    RoundDigits(d, 15);
    const int exponent = d.pointPos - 1;
    // Exponents below −5 or at 15 and above are written in E form; for example 0.0000015 becomes
    // "1.5E-6".
    if (exponent < -5 || exponent >= 15) {
        std::string out = d.negative ? "-" : "";
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += "E" + IntToText(exponent);
        return out;
    }
    // Enough decimals are kept to show every remaining digit; for example digits "125" with
    // pointPos 1 give 2 decimals, "1.25".
    return FixedText(d, std::max(0, static_cast<int>(d.digits.size()) - d.pointPos), true);
}

std::string IntToText(long long value)
{
    return std::to_string(value);
}

std::string CopyFirst(std::string_view text, std::size_t count)
{
    return std::string(text.substr(0, count));
}

long double ParseNumber(std::string_view text)
{
    const std::string original(text);
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;
    // The canonical text keeps only '-', the digits, one point and an optional exponent, so
    // strtold_l sees a single form.
    std::string canonical;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') canonical.push_back('-');
        ++i;
    }
    std::string intDigits, fracDigits;
    bool point = false;
    for (; i < end; ++i) {
        const char ch = text[i];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            (point ? fracDigits : intDigits).push_back(ch);
        } else if (ch == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // The text needs at least one digit or a point before any exponent.
    if (intDigits.empty() && fracDigits.empty() && !point) throw ConvertError(original);
    std::string exponent;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) exponent.push_back(text[i++]);
        std::size_t digits = 0;
        for (; i < end && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits)
            exponent.push_back(text[i]);
        // An 'e' or 'E' must be followed by at least one digit.
        if (digits == 0) throw ConvertError(original);
    }
    // Anything left over, other than the trimmed spaces, is refused.
    if (i != end) throw ConvertError(original);

    // Empty parts are filled with "0"; for example "-.5" becomes "-0.5" and "3." becomes "3.0".
    canonical += (intDigits.empty() ? "0" : intDigits) + "." + (fracDigits.empty() ? "0" : fracDigits);
    if (!exponent.empty()) canonical += "e" + exponent;
    errno = 0;
    // Reading under the C locale makes '.' the decimal point whatever the process locale is.
    const long double v = strtold_l(canonical.c_str(), nullptr, CLocale());
    if (std::isinf(v)) throw FloatFault(FloatFault::Kind::Overflow);
    return v;
}

float ParseSingle(std::string_view text)
{
    // Single also refuses a value that is finite as a long double but beyond the float range.
    return fp::Single(ParseNumber(text));
}

} // namespace dewvane
