// Imports: the Chicago weather file, a generated log of a million rows, and the memory a
// ten-million-row log takes per record.
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "log_import.h"
#include "weather_file.h"

namespace dewvane {
namespace {

constexpr float kSeaLevel = 101.325f; // kPa

const QString& ChicagoFile()
{
    static const QString path =
        QStringLiteral(DEWVANE_TEST_DATA "/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw");
    return path;
}

// A logger's file: a time every minute, the dry bulb and RH with two decimals, the pressure.
// The values are drawn at random over the chart's usual range, so rows rarely repeat.
QString GeneratedLog(std::size_t rows)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log_%1.csv").arg(rows));
    if (QFile::exists(path)) return path;
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << "time,T,RH,p\n";
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> tdb(-1000, 3500), rh(500, 9500), p(990, 1030);
    char line[96];
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t minutes = i % (365 * 24 * 60);
        const int day = static_cast<int>(minutes / (24 * 60)) % 28 + 1;
        const int month = static_cast<int>(minutes / (28 * 24 * 60)) % 12 + 1;
        const int n = std::snprintf(line, sizeof line, "2024-%02d-%02d %02d:%02d,%.2f,%.2f,%.1f\n",
                                    month, day, static_cast<int>(minutes / 60 % 24),
                                    static_cast<int>(minutes % 60), tdb(random) / 100.0,
                                    rh(random) / 100.0, p(random) / 10.0);
        out.write(line, n);
    }
    return path;
}

LogImportSettings LogSettings()
{
    return LogImportSettings{.separator = ',', .headerRows = 1, .dryBulbColumn = 1,
                             .humidityColumn = 2, .timeColumn = 0, .timeFormat = TimeFormat::YmdHm,
                             .pressureColumn = 3};
}

void ImportChicago(benchmark::State& state, Calculation calc)
{
    std::size_t records = 0;
    for (auto _ : state) {
        const auto file = ReadWeatherFile(ChicagoFile(), kSeaLevel, calc);
        records = file->records.size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
}

void BM_ImportChicago(benchmark::State& state) { ImportChicago(state, Calculation::Fitted); }
void BM_ImportChicagoExact(benchmark::State& state) { ImportChicago(state, Calculation::Exact); }
BENCHMARK(BM_ImportChicago)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportChicagoExact)->Unit(benchmark::kMillisecond);

void ImportLog(benchmark::State& state, Calculation calc)
{
    const QString path = GeneratedLog(1000000);
    std::size_t records = 0;
    for (auto _ : state) {
        const auto log = ReadLog(path, LogSettings(), kSeaLevel, calc, [](double) { return true; });
        records = log->records.size();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = static_cast<double>(records);
}

void BM_ImportLogMillionRows(benchmark::State& state) { ImportLog(state, Calculation::Fitted); }
void BM_ImportLogMillionRowsExact(benchmark::State& state) { ImportLog(state, Calculation::Exact); }
BENCHMARK(BM_ImportLogMillionRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportLogMillionRowsExact)->Unit(benchmark::kMillisecond)->Iterations(1);

// Resident memory, kB, from /proc/self/status ("VmRSS" now, "VmHWM" its peak).
long StatusKB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == std::string(key) + ":") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return -1;
}

// The peak resident memory the import adds, over the records it made: the records themselves,
// the reserve made from the file size, and the read buffer. Writing 5 to clear_refs resets the
// peak to the current size.
void BM_ImportLogTenMillionRowsMemory(benchmark::State& state)
{
    const QString path = GeneratedLog(10000000);
    double bytesPerRecord = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKB("VmRSS");
        const auto log = ReadLog(path, LogSettings(), kSeaLevel, Calculation::Fitted,
                                 [](double) { return true; });
        const long peak = StatusKB("VmHWM");
        records = log->records.size();
        bytesPerRecord = 1024.0 * static_cast<double>(peak - before) / static_cast<double>(records);
    }
    state.counters["bytes_per_record"] = bytesPerRecord;
    state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_ImportLogTenMillionRowsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace dewvane
