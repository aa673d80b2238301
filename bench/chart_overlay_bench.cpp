// Full chart redraws with 1,000 points and 1,000 processes drawn over the chart at the widest
// window, on the image canvas the window paints with.
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "air_property.h"
#include "air_state.h"
#include "chart_scene.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "overlay.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"

namespace {

using namespace dewvane;

// Count of points, and also of processes, since MakeLayer adds one process for each point.
constexpr int kCount = 1000;

// Points spread over the whole chart below saturation, from a fixed sequence; each process
// joins a point to the next.
PointsLayer MakeLayer(float patm)
{
    PointsLayer layer;
    // A fixed seed, so every run draws the same points.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        // Linear congruential step, wrapping modulo 2^32; the top 24 bits over 2^24 give a value
        // in [0, 1).
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kCount; ++i) {
        // Dry bulb in [-40, 70) °C.
        const float tdb = -40 + 110 * next();
        // Saturation humidity ratio at this dry bulb; scaling it by a value below 1 keeps each
        // point under saturation.
        const float wsat = AirProperty(AHFromPw, patm, AirProperty(SatPressure, tdb, 0, 0), 0);
        layer.points.push_back(
            {.name = "P" + std::to_string(i + 1), .Tdb = tdb, .AH = wsat * next()});
        // Process i joins point i to point i+1, and the last joins back to point 0, so the
        // processes form one closed loop.
        layer.processes.push_back({.from = i, .to = (i + 1) % kCount});
    }
    return layer;
}

// The scene, image, caches and canvas are made once; each iteration redraws the whole scene,
// points layer included, into the same image.
void RedrawWithOverlay(benchmark::State& bench, const Families& families)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.families = families;
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 60;
    SetLayer(scene, MakeLayer(scene.state.Patm));
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    ChartCaches caches;
    QtImageCanvas canvas(image);
    for (auto _ : bench) {
        DrawScene(canvas, caches, scene);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RedrawWidestOverlay(benchmark::State& bench)
{
    // No line families, so the time is mostly the chart frame and the overlay.
    RedrawWithOverlay(bench, Families{});
}
BENCHMARK(BM_RedrawWidestOverlay)->Unit(benchmark::kMicrosecond);

void BM_RedrawWidestOverlayAllFamilies(benchmark::State& bench)
{
    RedrawWithOverlay(
        bench, Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true});
}
BENCHMARK(BM_RedrawWidestOverlayAllFamilies)->Unit(benchmark::kMicrosecond);

// The overlay alone, drawn over a chart painted once.
void BM_OverlayAloneWidest(benchmark::State& bench)
{
    // The chart is painted once before the loop; every iteration then draws the overlay again over
    // the previous one, so only the overlay's drawing is timed.
    const AirState state = StartupState();
    ChartTables tables;
    BuildPressureTables(tables, state.Patm, Calculation::Fitted);
    ChartWindow window;
    window.ZoomHalfWidth = 60;
    ZoomState zoom;
    const PointsLayer layer = MakeLayer(state.Patm);
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    ChartCaches caches;
    QtImageCanvas canvas(image);
    PsyChart(canvas, caches, tables, window, zoom, state, true, Families{});
    for (auto _ : bench) {
        DrawOverlay(canvas, window, layer.points, layer.processes);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_OverlayAloneWidest)->Unit(benchmark::kMicrosecond);

} // namespace
