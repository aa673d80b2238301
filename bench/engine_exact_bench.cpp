#include <benchmark/benchmark.h>

#include "air_state.h"
#include "exact_state.h"

namespace dewvane {
namespace {

// Every property of the start-up state from Tdb and RH by the exact relations; the design
// mode's figure is BM_DeriveFromTdbRH.
void BM_DeriveFromTdbRHExact(benchmark::State& st)
{
    AirState s = StartupState();
    for (auto _ : st) {
        benchmark::DoNotOptimize(s);
        DeriveFromTdbRHExact(s);
    }
}
BENCHMARK(BM_DeriveFromTdbRHExact);

// The same over states across the chart (cold, frost point, dry and hot, at 60 kPa), where the
// solvers take their most steps.
void BM_DeriveFromTdbRHExactAcrossChart(benchmark::State& st)
{
    const AirState states[] = {
        {.Patm = 101.325f, .RH = 80, .Tdb = -30},
        {.Patm = 101.325f, .RH = 1, .Tdb = 2.3f},
        {.Patm = 60, .RH = 5, .Tdb = 70},
        {.Patm = 80, .RH = 95, .Tdb = 35},
    };
    AirState s = states[st.range(0)];
    for (auto _ : st) {
        benchmark::DoNotOptimize(s);
        DeriveFromTdbRHExact(s);
    }
}
BENCHMARK(BM_DeriveFromTdbRHExactAcrossChart)->DenseRange(0, 3)->ArgName("state");

} // namespace
} // namespace dewvane
