// A redraw where only the state changed, as the window makes it while the pointer picks states:
// the widest all-families chart kept, two images drawn into in turn, the state moving between
// two points of the same window. Against BM_RedrawFloorAtScale at the same scale.
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>

#include "chart_scene.h"
#include "qt_partial_redraw.h"
#include "qt_sprite_caches.h"

namespace {

using namespace dewvane;

AirState StateAt(float tdb, float rh)
{
    AirState state = StartupState();
    state.Tdb = tdb;
    state.RH = rh;
    DeriveFromTdbRH(state, Calculation::Fitted);
    return state;
}

void BM_RedrawStateOnly(benchmark::State& bench)
{
    const double scale = static_cast<double>(bench.range(0)) / 10;
    const QSize size(static_cast<int>(std::lround(kImageWidth * scale)),
                     static_cast<int>(std::lround(kImageHeight * scale)));
    ChartScene scene;
    scene.families = Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};
    scene.state = StateAt(24, 40);
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 60;
    const AirState states[2] = {StateAt(24, 40), StateAt(31, 55)};
    QImage images[2] = {QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    for (QImage& image : images) image.setDevicePixelRatio(scale);
    PartialRedraw redraw;
    ChartCaches caches;
    SpriteCaches sprites;
    // The first redraws draw the chart in full and keep it.
    for (int i = 0; i < 4; ++i) {
        scene.state = states[i % 2];
        redraw.Draw(images[i % 2], sprites, caches, scene);
    }
    int partial = 0, turn = 0;
    for (auto _ : bench) {
        scene.state = states[turn];
        partial += redraw.Draw(images[turn], sprites, caches, scene) == PartialRedraw::Kind::Partial;
        benchmark::DoNotOptimize(images[turn].constBits());
        turn ^= 1;
    }
    if (partial != bench.iterations()) bench.SkipWithError("a redraw was drawn in full");
}
BENCHMARK(BM_RedrawStateOnly)->Arg(10)->Arg(20)->Arg(33)->Unit(benchmark::kMicrosecond);

} // namespace
