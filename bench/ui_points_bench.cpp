// The main window with 1,000 points and 1,000 processes and the Points window open: adding one
// more point (the tables reset, the loads recomputed, the chart redrawn) and a pressure change
// (every point derived again, tables and chart once). Runs in ui_bench.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "main_window.h"
#include "points_window.h"
#include "project_document.h"

namespace {

constexpr int kCount = 1000;

void Fill(dewvane::MainWindow& form)
{
    form.SetErrorDisplay([](const QString&) {});
    form.OpenPointsWindow();
    QCoreApplication::processEvents();
    for (int i = 0; i < kCount; ++i) form.AddPoint();
    for (int i = 0; i < kCount; ++i) form.Document()->AddProcess(i, (i + 1) % kCount, 1);
    QCoreApplication::processEvents();
}

void BM_AddPointWithThousands(benchmark::State& state)
{
    dewvane::MainWindow form;
    Fill(form);
    for (auto _ : state) {
        form.AddPoint();
        state.PauseTiming();
        form.Document()->RemovePoint(static_cast<int>(form.Document()->Points().size()) - 1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddPointWithThousands)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_PressureChangeWithThousands(benchmark::State& state)
{
    dewvane::MainWindow form;
    Fill(form);
    int i = 0;
    for (auto _ : state) form.ApplyPressure(i++ % 2 ? QStringLiteral("101.325") : QStringLiteral("90"));
}
BENCHMARK(BM_PressureChangeWithThousands)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

} // namespace
