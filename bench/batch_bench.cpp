// --batch over a one-million-row log of dry bulb and relative humidity: the whole run (read,
// split, derive, format, write to /dev/null) and, for comparison, reading and splitting the same
// file alone. The ratio of the two medians is the cost of the properties per row.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "batch.h"
#include "csv_rows.h"

namespace dewvane {
namespace {

constexpr long long kRows = 1000000;

// The log, written once: a year-like sweep of dry bulbs from -20 to 40 °C and humidities from
// 5 to 100 %, with the one or two decimals a sensor gives.
const std::string& LogPath()
{
    static QTemporaryDir dir;
    static const std::string path = [] {
        const std::string p = dir.filePath(QStringLiteral("log.csv")).toStdString();
        std::FILE* f = std::fopen(p.c_str(), "w");
        std::fputs("tdb,rh\n", f);
        for (long long i = 0; i < kRows; ++i) {
            const double tdb = -20.0 + static_cast<double>((i * 7919) % 6001) / 100.0;
            const double rh = 5.0 + static_cast<double>((i * 104729) % 951) / 10.0;
            std::fprintf(f, "%.2f,%.1f\n", tdb, rh);
        }
        std::fclose(f);
        return p;
    }();
    return path;
}

BatchSetup SetupFor(Calculation calc)
{
    AirState base = StartupState();
    if (calc != Calculation::Fitted) DerivePressureChain(base, calc);
    return BatchSetup{.tdbColumn = "tdb",
                      .humidity = EntryField::RH,
                      .humidityColumn = "rh",
                      .humidityOption = "--rh",
                      .header = true,
                      .base = base,
                      .units = UnitSystem::SI,
                      .calc = calc};
}

void EndToEnd(benchmark::State& st, Calculation calc)
{
    const std::string& path = LogPath();
    const BatchSetup setup = SetupFor(calc);
    const int sink = ::open("/dev/null", O_WRONLY);
    for (auto _ : st) {
        const int in = ::open(path.c_str(), O_RDONLY);
        const BatchCounts counts = RunBatch(in, sink, stderr, setup);
        ::close(in);
        if (counts.rows != kRows || counts.bad != 0) st.SkipWithError("rows lost or refused");
    }
    ::close(sink);
    st.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BatchEndToEnd(benchmark::State& st) { EndToEnd(st, Calculation::Fitted); }
BENCHMARK(BM_BatchEndToEnd)->Unit(benchmark::kMillisecond);

void BM_BatchEndToEndExact(benchmark::State& st) { EndToEnd(st, Calculation::Exact); }
BENCHMARK(BM_BatchEndToEndExact)->Unit(benchmark::kMillisecond);

// The same file read and split into fields by the batch's own reader, nothing derived.
void BM_BatchReadSplit(benchmark::State& st)
{
    const std::string& path = LogPath();
    for (auto _ : st) {
        const int in = ::open(path.c_str(), O_RDONLY);
        CsvRowReader reader(in, kBatchMaxRowBytes);
        std::size_t fields = 0;
        while (reader.Next()) fields += reader.Fields().size();
        ::close(in);
        benchmark::DoNotOptimize(fields);
        if (fields != 2 * (kRows + 1)) st.SkipWithError("fields lost");
    }
    st.counters["rows_per_s"] =
        benchmark::Counter(static_cast<double>(kRows), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BatchReadSplit)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace dewvane
