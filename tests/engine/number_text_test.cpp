/*
 * Checks how numbers become text and text becomes numbers: patterns with half-away-from-zero
 * rounding and no negative zero, printf-style placeholders that keep trailing zeros and pad,
 * 15-significant-digit general text, and parsing with its refusals and float overflow. Each
 * parameterised suite runs one TEST_P over a list of case structs, and the case's name becomes the
 * test's suffix. A second block compares FormatPattern over 200000 pseudo-random floats with a
 * reference rounded from the float's decimal expansion. One test switches the C locale and
 * restores the saved one at its end.
 */
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "errors.h"
#include "number_text.h"

namespace dewvane {
namespace {

// One pattern case: the value as long double, the pattern text, and the exact string FormatPattern
// must return for them.
struct PatternCase {
    std::string name;
    long double value;
    std::string pattern;
    std::string expected;
};

class Pattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(Pattern, Formats)
{
    const auto& p = GetParam();
    EXPECT_EQ(FormatPattern(p.value, p.pattern), p.expected);
}

// 0.125 is exactly representable in binary, so it is a true tie at two decimals and must give
// 0.13. Float literals such as 2452.6f and 38.54475f are widened to long double, so the pattern
// sees the float's binary value and not the decimal as written. "##0.##" still prints all five
// integer digits of 12345.678.
INSTANTIATE_TEST_SUITE_P(
    Rules, Pattern,
    ::testing::Values(
        PatternCase{"tie_rounds_away_from_zero", 0.125L, "###0.##", "0.13"},
        PatternCase{"negative_tie_rounds_away", -0.125L, "###0.##", "-0.13"},
        PatternCase{"no_negative_zero", -0.004L, "###0.##", "0"},
        PatternCase{"small_negative_keeps_sign", -0.006L, "###0.##", "-0.01"},
        PatternCase{"whole_number_drops_point", 20.0L, "###0.##", "20"},
        PatternCase{"trailing_zero_dropped", 2452.6f, "###0.##", "2452.6"},
        PatternCase{"integer_part_in_full", 12345.678L, "##0.##", "12345.68"},
        PatternCase{"leading_zero_kept", 0.5L, "###0.##", "0.5"},
        PatternCase{"four_decimals", 0.007262132f, "###0.####", "0.0073"},
        PatternCase{"three_decimals", 38.54475f, "###0.###", "38.545"},
        PatternCase{"carry_into_new_digit", 9.999L, "##0.##", "10"},
        PatternCase{"zero", 0.0L, "###0.##", "0"},
        PatternCase{"float_of_pws", 2.338799f, "###0.####", "2.3388"}),
    [](const auto& info) { return info.param.name; });

TEST(Printf, PlaceholdersKeepTrailingZerosAndPad)
{
    EXPECT_EQ(FormatPrintf("Range: %2.2f C - %2.2f C", {5.951145L, 20.0L}),
              "Range: 5.95 C - 20.00 C");
    EXPECT_EQ(FormatPrintf("Range: %1d kg/kg - %1.4f kg/kg", {0, 0.01469585L}),
              "Range: 0 kg/kg - 0.0147 kg/kg");
    EXPECT_EQ(FormatPrintf("%5.1f|%3d|%%", {1.25L, 7}), "  1.3|  7|%");
    EXPECT_EQ(FormatPrintf("RH:%3.2f", {-0.004L}), "RH:0.00");
    EXPECT_EQ(FormatPrintf("T:%2.2f", {-0.125L}), "T:-0.13");
    EXPECT_EQ(FormatFixed(0.125L, 1, 2), "0.13");
}

// FormatGeneral works on doubles. 3 * 0.01 is not exactly 0.03 in binary but still reads "0.03" at
// 15 digits. The float 2.338799f widened to double shows its binary digits as 2.33879899978638,
// and 1.5e-7 has exponent -7, below -5, so it is written with a capital E.
TEST(General, FifteenSignificantDigits)
{
    EXPECT_EQ(FormatGeneral(0.27), "0.27");
    EXPECT_EQ(FormatGeneral(3 * 0.01), "0.03");
    EXPECT_EQ(FormatGeneral(static_cast<double>(2.338799f)), "2.33879899978638");
    EXPECT_EQ(FormatGeneral(-9.5), "-9.5");
    EXPECT_EQ(FormatGeneral(70), "70");
    EXPECT_EQ(FormatGeneral(1.5e-7), "1.5E-7");
    EXPECT_EQ(FormatGeneral(0), "0");
    // CopyFirst keeps at most the first 6 characters: the widened float's long text is cut to
    // "-9.789", and the shorter "ab" comes back whole.
    EXPECT_EQ(CopyFirst(FormatGeneral(static_cast<double>(-9.78912f)), 6), "-9.789");
    EXPECT_EQ(CopyFirst("ab", 6), "ab");
    EXPECT_EQ(IntToText(-40), "-40");
}

// One accepted text and the long double that ParseNumber must return for it, compared exactly.
struct ParseCase {
    std::string name;
    std::string text;
    long double expected;
};

class ParseAccepted : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseAccepted, Converts)
{
    EXPECT_EQ(ParseNumber(GetParam().text), GetParam().expected);
}

// Blanks around the number, a leading + or -, a point with digits on one side or on neither ("."
// gives 0), and an exponent with an optional sign are all accepted.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseAccepted,
    ::testing::Values(ParseCase{"integer", "20", 20}, ParseCase{"decimal", "20.5", 20.5L},
                      ParseCase{"blanks_around", "  7.25 ", 7.25L},
                      ParseCase{"plus_sign", "+3", 3}, ParseCase{"minus_sign", "-40", -40},
                      ParseCase{"lone_point", ".", 0}, ParseCase{"leading_point", ".5", 0.5L},
                      ParseCase{"trailing_point", "5.", 5},
                      ParseCase{"exponent", "1.5e2", 150}, ParseCase{"exponent_sign", "25E-1", 2.5L}),
    [](const auto& info) { return info.param.name; });

class ParseRejected : public ::testing::TestWithParam<std::string> {};

// Each rejection must throw ConvertError whose message quotes the text exactly as given, blanks
// included; if no exception is thrown, the test fails.
TEST_P(ParseRejected, NamesTheText)
{
    const std::string text = GetParam();
    try {
        ParseNumber(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
    }
}

// Rejected: empty and blank-only text, a lone sign, repeated points or signs, a sign after digits,
// a comma, letters, an exponent with no digits, a hex prefix, and the words inf and nan.
INSTANTIATE_TEST_SUITE_P(Forms, ParseRejected,
                         ::testing::Values("", " ", "-", "1.2.3", "--5", "5-", "1-2", "9..5",
                                           "1,5", "abc", "1e", "1e+", "0x10", "inf", "nan"));

// ParseSingle reads into a float. Magnitudes beyond the float range, positive or negative, raise
// FloatFault of kind Overflow. 1e-50, below the smallest float, gives 0 with no fault.
TEST(Parse, BeyondSingleRangeOverflows)
{
    for (const char* text : {"1e39", "99999999999999999999999999999999999999999", "-4e38", "1e5000"}) {
        try {
            ParseSingle(text);
            FAIL() << text;
        } catch (const FloatFault& e) {
            EXPECT_EQ(e.kind(), FloatFault::Kind::Overflow) << text;
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
    EXPECT_EQ(ParseSingle("1e-50"), 0.0f);
}

TEST(Parse, PointIsTheSeparatorWhateverTheLocale)
{
    // Passing nullptr only asks for the current locale name. The name is copied into a string
    // because a later setlocale call may overwrite the buffer it points to.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    // A comma-decimal locale is tried first; if it is not installed, C.UTF-8 is used and the
    // checks still run.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(ParseNumber("2.5"), 2.5L);
    EXPECT_THROW(ParseNumber("2,5"), ConvertError);
    EXPECT_EQ(FormatPattern(2.5L, "###0.##"), "2.5");
    EXPECT_EQ(FormatGeneral(0.27), "0.27");
    // Puts the saved locale back so that later tests in the same process see the original one.
    std::setlocale(LC_ALL, saved.c_str());
}

} // namespace
} // namespace dewvane

namespace dewvane {
namespace {

// Reference rounding from the value's exact decimal expansion (printf with enough digits to be
// exact for these floats), half away from zero, trailing zeros dropped.
std::string ReferencePattern(float value, int decimals)
{
    // The magnitude is printed with 40 decimals; the sign is put back at the end.
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.40f", std::fabs(static_cast<double>(value)));
    std::string text(buf);
    const auto point = text.find('.');
    // digits holds the integer digits followed by the first `decimals` fraction digits, so
    // rounding works on one string of digits.
    std::string digits = text.substr(0, point) + text.substr(point + 1, decimals);
    // Only the first dropped digit is looked at: 5 or more means the rest is at least half a unit,
    // so ties go up. For example, 0.375 at two decimals gives digits "037", the next digit is '5',
    // and the result is "038".
    const bool up = text[point + 1 + decimals] >= '5';
    if (up) {
        // The carry runs left through nines. For 9.999 at two decimals, "999" becomes "000" and a
        // leading '1' is inserted, giving "1000", which splits into "10" and "00".
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) ++digits[i]; else digits.insert(digits.begin(), '1');
    }
    // The last `decimals` characters are always the fraction, also after a carry added a digit at
    // the front.
    std::string integer = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);
    // Leading zeros are removed but one digit is always left: for an all-zero integer part,
    // find_first_not_of returns npos, and the min with size-1 keeps the final '0'.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string out = integer + (fraction.empty() ? "" : "." + fraction);
    // The minus sign is added only to a nonzero result, so -0.004 at two decimals reads "0" and
    // not "-0".
    if (value < 0 && out != "0") out.insert(out.begin(), '-');
    return out;
}

TEST(Pattern, AgreesWithExactRoundingOverManyFloats)
{
    // A linear congruential generator on uint32_t wraps modulo 2^32. The fixed seed gives the same
    // 200000 values on every run and platform.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 200000; ++i) {
        // Two, three or four decimals; the magnitude runs from 10^-4 to 10^4; the mantissa lies in
        // [-1, 1] in steps of 1e-6.
        const int decimals = 2 + static_cast<int>(next() % 3);
        const float magnitude = std::pow(10.0f, static_cast<float>(next() % 9) - 4.0f);
        const float v = (static_cast<float>(next() % 2000001) / 1000000.0f - 1.0f) * magnitude;
        const std::string pattern = std::string("###0.") + std::string(decimals, '#');
        // ASSERT stops at the first mismatch and reports only that value and its decimals, instead
        // of thousands of failures.
        ASSERT_EQ(FormatPattern(v, pattern), ReferencePattern(v, decimals))
            << "value " << static_cast<double>(v) << " decimals " << decimals;
    }
    // Exact ties of the binary value round away from zero on both paths.
    EXPECT_EQ(FormatPattern(2.5f, "0"), "3");
    // 0.375 and -1.0625 are exact binary values, so each is a true tie, and the negative one also
    // rounds away from zero.
    EXPECT_EQ(FormatPattern(0.375f, "0.##"), "0.38");
    EXPECT_EQ(FormatPattern(-1.0625f, "0.###"), "-1.063");
}

} // namespace
} // namespace dewvane
