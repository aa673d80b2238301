// Number to text and text to number, the same on every machine: "." is always the decimal
// separator, whatever the locale, and rounding is half away from zero on the value's decimal
// expansion (the C library's printf rounds exact ties to even and writes "-0.00").
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace dewvane {

// Decimal pattern such as "###0.##": as many decimals as there are places after the point,
// trailing zeros and a bare point dropped, the integer part in full, never "-0".
std::string FormatPattern(long double value, std::string_view pattern);

// Fixed notation with exactly `decimals` decimals, left-padded with blanks to `width`
// characters before the point; never "-0.00".
std::string FormatFixed(long double value, int width, int decimals);

// printf-style text with "%W.Df" and "%Wd" placeholders (and "%%"), filled in order.
using FormatArg = std::variant<long double, int>;
std::string FormatPrintf(std::string_view format, std::initializer_list<FormatArg> args);

// The general format: 15 significant digits, trailing zeros dropped, an exponent only for
// magnitudes below 1e-5 or from 1e15 on.
std::string FormatGeneral(double value);

std::string IntToText(long long value);

// The first `count` characters of a text (all of it when shorter).
std::string CopyFirst(std::string_view text, std::size_t count);

// Text to number as the program accepts it: blanks around, an optional sign, digits with at
// most one point (a lone "." is 0), an optional exponent. Throws ConvertError for anything else.
long double ParseNumber(std::string_view text);

// ParseNumber rounded to float; a value beyond the float range throws the overflow fault.
float ParseSingle(std::string_view text);

} // namespace dewvane
