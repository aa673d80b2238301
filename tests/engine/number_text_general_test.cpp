// The general format gives the same text as when it was made from the C library's printf
// expansion ("%.17Le", then half away from zero at 15 digits), over every kind of value the
// chart's labels and the windows show.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "number_text.h"

namespace dewvane {
namespace {

// The earlier making of the general format, kept as the reference.
std::string PrintfGeneral(double value)
{
    if (value == 0 || !std::isfinite(value)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(static_cast<long double>(value)));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    int pointPos = std::atoi(p + 1) + 1;
    // 15 significant digits, half away from zero, trailing zeros dropped.
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
        int i = 14;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            ++pointPos;
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    const std::string sign = std::signbit(value) ? "-" : "";
    const int exponent = pointPos - 1;
    if (exponent < -5 || exponent >= 15) {
        std::string out = sign + digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        return out + "E" + std::to_string(exponent);
    }
    const auto digit = [&](int i) { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; };
    std::string out = sign;
    if (pointPos <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < pointPos; ++i) out += digit(i);
    }
    std::string fraction;
    for (int i = pointPos; i < static_cast<int>(digits.size()); ++i) fraction += digit(i);
    if (!fraction.empty()) out += "." + fraction;
    return out;
}

struct ValueKind {
    std::string name;
    std::function<double(std::mt19937_64&, int)> make; // the i-th value of the kind
    friend void PrintTo(const ValueKind& k, std::ostream* os) { *os << k.name; }
};

class GeneralFormatSameAsPrintf : public ::testing::TestWithParam<ValueKind> {};

TEST_P(GeneralFormatSameAsPrintf, over_many_values)
{
    std::mt19937_64 random(20240613);
    int differing = 0;
    for (int i = 0; i < 20000; ++i) {
        const double v = GetParam().make(random, i);
        const std::string expected = PrintfGeneral(v);
        const std::string actual = FormatGeneral(v);
        if (actual != expected && ++differing <= 10) {
            char bits[32];
            std::snprintf(bits, sizeof bits, "%a", v);
            ADD_FAILURE() << bits << ": " << actual << " instead of " << expected;
        }
    }
    EXPECT_EQ(differing, 0);
}

double AnyBits(std::mt19937_64& random, int)
{
    double v;
    const std::uint64_t bits = random();
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double FloatLabel(std::mt19937_64& random, int)
{
    // Enthalpies, volumes and pressures as the chart labels them: floats shown as doubles.
    return static_cast<double>(std::uniform_real_distribution<float>(-100, 500)(random));
}

double FifteenDigitTie(std::mt19937_64& random, int i)
{
    // A 15-digit value and half a unit of its last digit, give or take the nearest doubles.
    const double base = std::uniform_int_distribution<std::int64_t>(100000000000000, 999999999999999)(random) + 0.5;
    const double v = base * std::pow(10.0, (i % 31) - 20);
    return i % 3 == 0 ? v : std::nextafter(v, i % 3 == 1 ? 0.0 : 1e300);
}

double DyadicTie(std::mt19937_64& random, int)
{
    // 1 + k·2^-n: exact decimal expansions ending in 5 at the 19th digit and beyond.
    const int n = std::uniform_int_distribution<int>(40, 60)(random);
    return std::ldexp(1.0, std::uniform_int_distribution<int>(-30, 30)(random)) *
           (1 + std::ldexp(static_cast<double>(random() % 1024 + 1), -n));
}

double ScaledStep(std::mt19937_64&, int i)
{
    // Humidity-ratio and vapour-pressure label steps: multiples of 0.01 and of 0.1 of a value.
    return (i % 2 ? 0.01 : 0.1) * static_cast<long double>(i % 400) * (i % 7 == 0 ? -1 : 1);
}

double Edge(std::mt19937_64& random, int i)
{
    const double edges[] = {1e-5, 1e15, 9.99999999999999e14, 9.999999999999995e14, 0.00001,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), -0.0, 0.5, 1, 70};
    const double e = edges[i % std::size(edges)];
    switch (random() % 3) {
    case 0: return e;
    case 1: return std::nextafter(e, 0.0);
    default: return -std::nextafter(e, 1e308);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GeneralFormatSameAsPrintf,
    ::testing::Values(ValueKind{"any_bit_pattern", AnyBits}, ValueKind{"float_labels", FloatLabel},
                      ValueKind{"ties_at_15_digits", FifteenDigitTie},
                      ValueKind{"dyadic_ties_beyond_18_digits", DyadicTie},
                      ValueKind{"label_steps", ScaledStep}, ValueKind{"range_edges", Edge}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace dewvane
