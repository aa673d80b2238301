// The one-pixel lines of the widest all-families chart written straight into an image at device
// pixel ratios other than 1, without the rest of the redraw: the share of a redraw that its lines
// take at a larger window's scale.
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart_scene.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "psy_chart.h"
#include "qt_pixel_lines.h"
#include "recording_canvas.h"

namespace {

using namespace dewvane;

struct Segment {
    int x0, y0, x1, y1; // chart pixels
};

std::vector<Segment> ChartSegments()
{
    ChartScene scene;
    scene.state = StartupState();
    scene.families = Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 60;
    ChartCaches caches;
    RecordingCanvas canvas;
    DrawScene(canvas, caches, scene);
    std::vector<Segment> segments;
    int x = 0, y = 0;
    for (const CanvasCall& call : canvas.calls()) {
        if (call.kind == CanvasCall::Kind::LineTo) segments.push_back({x, y, call.a, call.b});
        if (call.kind == CanvasCall::Kind::MoveTo || call.kind == CanvasCall::Kind::LineTo) {
            x = call.a;
            y = call.b;
        }
    }
    return segments;
}

// The argument is the ratio in hundred-thousandths.
void BM_ChartRatioLines(benchmark::State& bench)
{
    const double ratio = static_cast<double>(bench.range(0)) / 100000;
    const std::vector<Segment> segments = ChartSegments();
    QImage image(static_cast<int>(std::lround(kImageWidth * ratio)),
                 static_cast<int>(std::lround(kImageHeight * ratio)), QImage::Format_RGB32);
    image.fill(0xffffffffu);
    const PixelTarget target{image.bits(), image.bytesPerLine(), image.width(), image.height()};
    const DeviceBox box{0, 0, image.width(), image.height()};
    QRgb pixel = 0xff000000u;
    for (auto _ : bench) {
        for (const Segment& s : segments) WriteRatioLine(target, box, ratio, s.x0, s.y0, s.x1, s.y1, pixel);
        pixel ^= 0x00010101u;
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
    bench.SetLabel(std::to_string(segments.size()) + " segments");
}
BENCHMARK(BM_ChartRatioLines)->Arg(150000)->Arg(200000)->Arg(202414)->Arg(330000)->Unit(benchmark::kMicrosecond);

} // namespace
