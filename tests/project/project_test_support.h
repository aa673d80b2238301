// Helpers of the project tests: a stand-in mixer and bit-for-bit comparison of states.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "air_state.h"
#include "json_text.h"
#include "project.h"
#include "project_file.h"
#include "property_entry.h"

namespace dewvane::test {

// Stands in for the program's mixing arithmetic, which the project reader takes as a hook:
// dry-air-mass-weighted Tdb and humidity ratio, typed into the panel at a's pressure. The
// reader's behaviour does not depend on what the mixer computes, only on calling it once per
// hand-written mix with the right inputs.
inline AirState StandInMixer(const AirState& a, float airflowA, const AirState& b, float airflowB,
                             Calculation)
{
    const long double massA = static_cast<long double>(airflowA) / a.SV;
    const long double massB = static_cast<long double>(airflowB) / b.SV;
    const auto mean = [&](float x, float y) {
        return static_cast<float>((massA * x + massB * y) / (massA + massB));
    };
    AirState mixed = a;
    ApplyEntry(EntryField::Tdb, mixed, FloatText(mean(a.Tdb, b.Tdb)), Calculation::Fitted);
    ApplyEntry(EntryField::AH, mixed, FloatText(mean(a.AH, b.AH)), Calculation::Fitted);
    return mixed;
}

inline std::array<std::uint32_t, 12> Bits(const AirState& s)
{
    std::array<std::uint32_t, 12> bits{};
    const float fields[12] = {s.Patm, s.RH, s.Tdb, s.Pws, s.Pw, s.AH,
                              s.Tdp,  s.SV, s.Twb, s.Hfg, s.DOS, s.H};
    for (int i = 0; i < 12; ++i) bits[i] = std::bit_cast<std::uint32_t>(fields[i]);
    return bits;
}

inline AirState Typed(float patm, const std::string& tdb, EntryField field, const std::string& value,
                      Calculation calc = Calculation::Fitted)
{
    AirState state = WithPressureText(StartupState(), FloatText(patm), calc);
    ApplyEntry(EntryField::Tdb, state, tdb, calc);
    ApplyEntry(field, state, value, calc);
    return state;
}

inline QByteArray Utf8(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace dewvane::test

#define EXPECT_SAME_BITS(a, b) EXPECT_EQ(::dewvane::test::Bits(a), ::dewvane::test::Bits(b))
