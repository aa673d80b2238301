// Full chart redraws as the main window makes them: the window step, the three window-dependent
// table builders and painting the 577 x 497 image.
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>

#include "air_state.h"
#include "chart_scene.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "redraw_floor.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"

namespace {

using namespace dewvane;

// The start-up state at the given half-width, as the window's scene holds it.
ChartScene StartupScene(int halfWidth, const Families& families)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.families = families;
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = halfWidth;
    return scene;
}

void Redraw(benchmark::State& bench, int halfWidth, const Families& families, double ratio = 1)
{
    ChartScene scene = StartupScene(halfWidth, families);
    // The image and its painter live as long as the chart, as in the window.
    QImage image(static_cast<int>(std::ceil(kImageWidth * ratio)),
                 static_cast<int>(std::ceil(kImageHeight * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    ChartCaches caches;
    QtImageCanvas canvas(image);
    for (auto _ : bench) {
        DrawScene(canvas, caches, scene);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_RedrawWidestAllFamilies(benchmark::State& bench)
{
    Redraw(bench, 60, Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true});
}
BENCHMARK(BM_RedrawWidestAllFamilies)->Unit(benchmark::kMicrosecond);

// The same redraw on high-density screens: 150 % and 200 %.
void BM_RedrawWidestAllFamiliesRatio1_5(benchmark::State& bench)
{
    Redraw(bench, 60, Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true}, 1.5);
}
BENCHMARK(BM_RedrawWidestAllFamiliesRatio1_5)->Unit(benchmark::kMicrosecond);

void BM_RedrawWidestAllFamiliesRatio2(benchmark::State& bench)
{
    Redraw(bench, 60, Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true}, 2);
}
BENCHMARK(BM_RedrawWidestAllFamiliesRatio2)->Unit(benchmark::kMicrosecond);

// The floor under any redraw: fill the image white and write 1,500 one-pixel segments of
// 100 pixels straight into its pixels (about as many lines as the widest all-families chart).
void BM_RedrawFloor(benchmark::State& bench)
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    constexpr int kSegments = 1500, kLength = 100;
    for (auto _ : bench) {
        dewvane::bench::DrawRedrawFloor(image, kSegments, kLength);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RedrawFloor)->Unit(benchmark::kMicrosecond);

void BM_RedrawStartup(benchmark::State& bench)
{
    Redraw(bench, 10, Families{});
}
BENCHMARK(BM_RedrawStartup)->Unit(benchmark::kMicrosecond);

// As above, with the painter begun on the image afresh for every redraw.
void BM_RedrawWidestAllFamiliesNewCanvas(benchmark::State& bench)
{
    ChartScene scene = StartupScene(
        60, Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true});
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    ChartCaches caches;
    SpriteCaches sprites;
    for (auto _ : bench) {
        QtImageCanvas canvas(image, sprites);
        DrawScene(canvas, caches, scene);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RedrawWidestAllFamiliesNewCanvas)->Unit(benchmark::kMicrosecond);

// The model part alone, without painting: window step and the window-dependent builders.
void BM_WindowTablesWidest(benchmark::State& bench)
{
    const AirState state = StartupState();
    ChartTables tables;
    BuildPressureTables(tables, state.Patm, Calculation::Fitted);
    ChartWindow window;
    window.ZoomHalfWidth = 60;
    ZoomState zoom;
    ChartCaches caches;
    for (auto _ : bench) {
        WindowStep(window, zoom, state.Tdb, true, tables);
        BuildPwLines(tables, window, state.Patm);
        BuildEnthalpyLines(tables, caches, window, state);
        BuildVolumeLines(tables, caches, window, state);
        benchmark::DoNotOptimize(tables.SvLineEndW[111]);
    }
}
BENCHMARK(BM_WindowTablesWidest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
