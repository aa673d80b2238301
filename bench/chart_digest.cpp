// Prints one digest per device pixel ratio over a few thousand chart images: states across the
// chart's range, every zoom, family sets, three pressures, both calculations, SI and IP. Two
// builds that print the same digests draw the same pixels; scripts/chart_digest.sh compares
// the working tree with a given commit this way.
//   chart_digest [ratio ...]        (default: 1 1.5 2)
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "air_state.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"

using namespace dewvane;

// The digests compare this tree with older commits, whose renderer kept its caches itself: the
// same program builds against both.
#if __has_include("chart_caches.h")
struct Caches {
    ChartCaches chart;
    SpriteCaches sprites;
};
void Draw(QImage& image, Caches& caches, ChartTables& tables, ChartWindow& window,
          ZoomState& zoom, const AirState& state, const Families& families, UnitSystem units)
{
    QtImageCanvas canvas(image, caches.sprites);
    PsyChart(canvas, caches.chart, tables, window, zoom, state, true, families, units);
}
#else
struct Caches {};
void Draw(QImage& image, Caches&, ChartTables& tables, ChartWindow& window, ZoomState& zoom,
          const AirState& state, const Families& families, UnitSystem units)
{
    QtImageCanvas canvas(image);
    PsyChart(canvas, tables, window, zoom, state, true, families, units);
}
#endif

namespace {

struct Setting {
    float patm;
    Calculation calc;
    UnitSystem units;
};

const Setting kSettings[] = {
    {101.325f, Calculation::Fitted, UnitSystem::SI}, {84.5f, Calculation::Fitted, UnitSystem::SI},
    {120.0f, Calculation::Fitted, UnitSystem::SI},   {101.325f, Calculation::Exact, UnitSystem::SI},
    {101.325f, Calculation::Fitted, UnitSystem::IP},
};

const Families kFamilySets[] = {
    Families{},
    Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true},
    Families{.T = false, .RH = false, .AH = false, .Pw = false, .H = true, .SV = false},
    Families{.T = false, .RH = true, .AH = true, .Pw = true, .H = false, .SV = true},
};

const float kTdbs[] = {-40, -23.5f, -5, 0, 12.25f, 20, 31.7f, 45, 58.9f, 70};
const float kRhs[] = {5, 50, 100};
const int kHalfWidths[] = {5, 10, 25, 40, 60};

// A 64-bit multiply-and-rotate digest of the image's bytes: fast enough for thousands of large
// images, and any changed pixel changes it.
std::uint64_t Mix(std::uint64_t digest, const QImage& image)
{
    const auto* bytes = image.constBits();
    const std::size_t words = static_cast<std::size_t>(image.sizeInBytes()) / 8;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t w;
        std::memcpy(&w, bytes + 8 * i, 8);
        digest = ((digest ^ w) * 0x9E3779B97F4A7C15ull);
        digest ^= digest >> 29;
    }
    return digest;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<double> ratios;
    for (int i = 1; i < argc; ++i) ratios.push_back(std::atof(argv[i]));
    if (ratios.empty()) ratios = {1, 1.5, 2};

    for (const double ratio : ratios) {
        std::uint64_t digest = 0;
        QImage image(static_cast<int>(std::ceil(kImageWidth * ratio)),
                     static_cast<int>(std::ceil(kImageHeight * ratio)), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        int charts = 0;
        Caches caches; // kept across all charts of a ratio, as the window keeps its own
        for (const Setting& setting : kSettings) {
            ChartTables tables;
            BuildPressureTables(tables, setting.patm, setting.calc);
            for (const float tdb : kTdbs) {
                for (const float rh : kRhs) {
                    AirState state;
                    state.Patm = setting.patm;
                    state.Tdb = tdb;
                    state.RH = rh;
                    try {
                        DerivePressureChain(state, setting.calc);
                    } catch (...) {
                        continue; // no such state at this pressure
                    }
                    for (const int half : kHalfWidths) {
                        for (const Families& families : kFamilySets) {
                            ChartWindow window;
                            window.ZoomHalfWidth = half;
                            ZoomState zoom;
                            Draw(image, caches, tables, window, zoom, state, families,
                                 setting.units);
                            digest = Mix(digest, image);
                            ++charts;
                        }
                    }
                }
            }
        }
        std::printf("ratio %g: %d charts, digest %016llx\n", ratio, charts,
                    static_cast<unsigned long long>(digest));
    }
    return 0;
}
