// Compares values the way the expected figures are written: at 7 significant digits.
#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace dewvane::test {

inline std::string Sig7(double v)
{
    char buf[64];
    // "%.6e" writes one digit before the point and six after it, giving seven significant digits.
    // For example, 0.018078190501528722 becomes "1.807819e-02". Values that differ only past the
    // seventh digit compare equal, unless they round to different digits.
    std::snprintf(buf, sizeof buf, "%.6e", v);
    return buf;
}

// The unnamed second parameter is the text of the expected expression, and the failure message
// does not use it.
inline ::testing::AssertionResult Near7(const char* actualExpr, const char*, double actual,
                                        double expected)
{
    if (Sig7(actual) == Sig7(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " is " << Sig7(actual) << ", expected "
                                         << Sig7(expected);
}

} // namespace dewvane::test

// Any two values that compare equal once printed in Sig7 form pass.
#define EXPECT_SIG7(actual, expected) EXPECT_PRED_FORMAT2(::dewvane::test::Near7, actual, expected)
