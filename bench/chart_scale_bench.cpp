// The chart redrawn as a larger window shows it: the widest all-families chart painted at a chart
// scale of 1, 2 and 3.3 (the image 577·s x 497·s pixels, drawn at pixel ratio s), against the
// floor at the same size: fill the image and write as many straight segments as the chart draws,
// scaled as the chart's own lines are (s times as long and as wide as a chart pixel at that
// scale). The same segments one device pixel wide are measured beside it, for comparison.
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "chart_scene.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"
#include "qt_sprite_caches.h"
#include "recording_canvas.h"
#include "redraw_floor.h"

namespace {

using namespace dewvane;

// The benchmarks' argument is the scale in tenths.
double ScaleOf(const benchmark::State& bench) { return static_cast<double>(bench.range(0)) / 10; }

QSize ScaledSize(double scale)
{
    return {static_cast<int>(std::lround(kImageWidth * scale)), static_cast<int>(std::lround(kImageHeight * scale))};
}

ChartScene WidestAllFamilies()
{
    ChartScene scene;
    scene.state = StartupState();
    scene.families = Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 60;
    return scene;
}

// The straight segments the chart draws: every LineTo of its drawing.
int SegmentCount()
{
    ChartScene scene = WidestAllFamilies();
    ChartCaches caches;
    RecordingCanvas canvas;
    DrawScene(canvas, caches, scene);
    int count = 0;
    for (const CanvasCall& call : canvas.calls()) count += call.kind == CanvasCall::Kind::LineTo;
    return count;
}

void BM_RedrawAtScale(benchmark::State& bench)
{
    const double scale = ScaleOf(bench);
    ChartScene scene = WidestAllFamilies();
    // As the window redraws: the image and the caches kept, the painter begun afresh.
    QImage image(ScaledSize(scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    ChartCaches caches;
    SpriteCaches sprites;
    // The window keeps its labels' sprites from its first drawing on: that drawing, which
    // paints each of them once, is not one of the redraws measured.
    {
        QtImageCanvas canvas(image, sprites);
        DrawScene(canvas, caches, scene);
    }
    for (auto _ : bench) {
        QtImageCanvas canvas(image, sprites);
        DrawScene(canvas, caches, scene);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RedrawAtScale)->Arg(10)->Arg(20)->Arg(33)->Unit(benchmark::kMicrosecond);

// A floor drawing as many segments as the chart draws, each 100·s pixels long.
template <typename Draw>
void MeasureFloor(benchmark::State& bench, Draw draw)
{
    const double scale = ScaleOf(bench);
    QImage image(ScaledSize(scale), QImage::Format_RGB32);
    const int segments = SegmentCount();
    const int length = static_cast<int>(std::lround(100 * scale));
    for (auto _ : bench) {
        draw(image, segments, length, scale);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    bench.SetLabel(std::to_string(segments) + " segments");
}

void BM_RedrawFloorAtScale(benchmark::State& bench)
{
    MeasureFloor(bench, dewvane::bench::DrawScaledRedrawFloor);
}
BENCHMARK(BM_RedrawFloorAtScale)->Arg(10)->Arg(20)->Arg(33)->Unit(benchmark::kMicrosecond);

// The same segments one device pixel wide at every scale: only their length scaled.
void BM_RedrawThinFloorAtScale(benchmark::State& bench)
{
    MeasureFloor(bench, [](QImage& image, int segments, int length, double) {
        dewvane::bench::DrawRedrawFloor(image, segments, length);
    });
}
BENCHMARK(BM_RedrawThinFloorAtScale)->Arg(20)->Arg(33)->Unit(benchmark::kMicrosecond);

} // namespace
