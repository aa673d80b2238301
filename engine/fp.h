// Checked extended-precision arithmetic. Every computation runs in long double (80-bit on
// x86-64) and is rounded to float where a value is stored. A zero divisor, the logarithm or root
// of a non-positive number and a result beyond the float range raise a FloatFault at the place
// where they happen, so that no infinity or NaN ever reaches a stored value.
#pragma once

#include <cfloat>
#include <cmath>

#include "errors.h"

namespace dewvane::fp {

using Ext = long double;

// Rounds to float, as every stored value is; overflow and NaN are faults.
inline float Single(Ext x)
{
    if (std::isnan(x)) throw FloatFault(FloatFault::Kind::Invalid);
    const float f = static_cast<float>(x);
    if (std::isinf(f)) throw FloatFault(FloatFault::Kind::Overflow);
    return f;
}

// Rounds to double, where a partial sum is held in a double-precision temporary.
inline double Double(Ext x)
{
    if (std::isnan(x)) throw FloatFault(FloatFault::Kind::Invalid);
    const double d = static_cast<double>(x);
    if (std::isinf(d)) throw FloatFault(FloatFault::Kind::Overflow);
    return d;
}

inline Ext Div(Ext a, Ext b)
{
    if (b == 0) {
        throw FloatFault(a == 0 || std::isnan(a) ? FloatFault::Kind::Invalid
                                                 : FloatFault::Kind::DivideByZero);
    }
    const Ext q = a / b;
    if (std::isnan(q)) throw FloatFault(FloatFault::Kind::Invalid);
    if (std::isinf(q)) throw FloatFault(FloatFault::Kind::Overflow);
    return q;
}

inline Ext Ln(Ext x)
{
    if (!(x > 0)) {
        throw FloatFault(x == 0 ? FloatFault::Kind::DivideByZero : FloatFault::Kind::Invalid);
    }
    return std::log(x);
}

inline Ext Sqrt(Ext x)
{
    if (!(x >= 0)) throw FloatFault(FloatFault::Kind::Invalid);
    return std::sqrt(x);
}

inline Ext Exp(Ext x)
{
    const Ext e = std::exp(x);
    if (std::isinf(e)) throw FloatFault(FloatFault::Kind::Overflow);
    return e;
}

} // namespace dewvane::fp
