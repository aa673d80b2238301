/*
 * Times AirProperty once for each mode argument 1 to 12, with arguments taken from the start-up
 * state, and times DeriveFromTdbRH on that state.
 */
#include <benchmark/benchmark.h>

#include "air_property.h"
#include "air_state.h"

namespace dewvane {
namespace {

// Arguments of a typical call for each mode, taken from the start-up state.
void BM_AirProperty(benchmark::State& st)
{
    const int mode = static_cast<int>(st.range(0));
    const AirState s = StartupState();
    // Modes without a case below are called with all three arguments at 0.
    float a = 0, b = 0, c = 0;
    switch (mode) {
    case SatPressure: case LatentHeat: a = s.Tdb; break;
    case PwFromRH: a = s.Pws; b = s.RH; break;
    case PwFromAH: a = s.Patm; b = s.AH; break;
    case RHFromPw: a = s.Pw; b = s.Pws; break;
    case DegreeOfSaturation: a = s.Patm; b = s.Pws; c = s.Pw; break;
    case AHFromPw: a = s.Patm; b = s.Pw; break;
    case DewPointFromPw: a = s.Tdb; b = s.Pw; break;
    case Enthalpy: a = s.Tdb; b = s.AH; break;
    case SpecificVolume: a = s.Patm; b = s.Tdb; c = s.AH; break;
    case WetBulbFromDewPoint: a = s.Tdb; b = s.Tdp; break;
    case RHFromWetBulb: a = s.Tdb; b = s.Twb; break;
    }
    for (auto _ : st) {
        // Marking a as used before each call stops the compiler from treating the arguments as
        // constant and hoisting the call out of the loop.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(AirProperty(mode, a, b, c));
    }
}
BENCHMARK(BM_AirProperty)->DenseRange(1, 12)->ArgName("mode");

void BM_DeriveFromTdbRH(benchmark::State& st)
{
    AirState s = StartupState();
    // Each pass derives s again from its own Tdb and RH, so the input stays the same from one pass
    // to the next.
    for (auto _ : st) {
        benchmark::DoNotOptimize(s);
        DeriveFromTdbRH(s, Calculation::Fitted);
    }
}
BENCHMARK(BM_DeriveFromTdbRH);

} // namespace
} // namespace dewvane
