// Redraws with a data set on the chart: the Chicago year as dots and as a density map over the
// widest all-families chart, against the same redraw without it; the read-out's nearest-record
// search over a million records.
#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "air_property.h"
#include "air_state.h"
#include "chart_scene.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "chicago_records.h"
#include "data_layer.h"
#include "data_projection.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"

namespace {

using namespace dewvane;

constexpr Families kAllFamilies{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};

void RedrawWithData(benchmark::State& bench, DataStyle style)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.families = kAllFamilies;
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 60;
    scene.layers.push_back(DataLayer{.name = "Chicago", .records = bench::ChicagoRecords(), .style = style});
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    ChartCaches caches;
    QtImageCanvas canvas(image);
    for (auto _ : bench) {
        DrawScene(canvas, caches, scene);
        benchmark::DoNotOptimize(image.constBits());
    }
    // A label, not counters: counters change the CSV columns scripts/bench.sh reads.
    bench.SetLabel(std::to_string(caches.data.at(0).shown) + " records shown, worked out " +
                   std::to_string(caches.data.at(0).builds) + " time(s)");
}

// Compare with BM_RedrawWidestAllFamilies: the same chart without the data.
void BM_RedrawChicagoDots(benchmark::State& bench)
{
    RedrawWithData(bench, DataStyle::MonthDots);
}
BENCHMARK(BM_RedrawChicagoDots)->Unit(benchmark::kMicrosecond);

void BM_RedrawChicagoDensity(benchmark::State& bench)
{
    RedrawWithData(bench, DataStyle::Density);
}
BENCHMARK(BM_RedrawChicagoDensity)->Unit(benchmark::kMicrosecond);

// A million records spread below saturation over the widest window, from a fixed sequence.
std::shared_ptr<const std::vector<DataRecord>> MillionRecords(float patm)
{
    auto records = std::make_shared<std::vector<DataRecord>>();
    records->reserve(1'000'000);
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 1'000'000; ++i) {
        const float tdb = -40 + 110 * next();
        const float wsat = AirProperty(AHFromPw, patm, AirProperty(SatPressure, tdb, 0, 0), 0);
        records->push_back({.tdb = tdb, .w = wsat * next() * next()});
    }
    return records;
}

struct MillionView {
    ChartTables tables;
    ChartWindow window;
    DataLayer layer;

    MillionView()
    {
        const AirState state = StartupState();
        BuildPressureTables(tables, state.Patm, Calculation::Fitted);
        window.ZoomHalfWidth = 60;
        ZoomState zoom;
        WindowStep(window, zoom, state.Tdb, true, tables);
        layer = DataLayer{.name = "Log", .records = MillionRecords(state.Patm)};
    }
};

// One pointer move: the nearest of a million records within 8 pixels, the pointer sweeping the
// plot.
void BM_NearestRecordMillion(benchmark::State& bench)
{
    const MillionView view;
    DataProjection projection;
    UpdateProjection(projection, view.layer, view.tables, view.window);
    int step = 0;
    for (auto _ : bench) {
        const int x = (step * 37) % (kPlotWidth + 1), y = (step * 53) % (kPlotHeight + 1);
        ++step;
        benchmark::DoNotOptimize(NearestRecord(projection, view.layer, view.tables, view.window, x, y, 8));
    }
}
BENCHMARK(BM_NearestRecordMillion)->Unit(benchmark::kMicrosecond);

// Working out where a million records land after the view changed (the dots, the density map
// and the read-out's index).
void BM_ProjectMillion(benchmark::State& bench)
{
    const MillionView view;
    for (auto _ : bench) {
        DataProjection projection;
        benchmark::DoNotOptimize(UpdateProjection(projection, view.layer, view.tables, view.window).shown);
    }
}
BENCHMARK(BM_ProjectMillion)->Unit(benchmark::kMillisecond);

} // namespace
