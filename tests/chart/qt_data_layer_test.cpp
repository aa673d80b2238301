// Data and zone layers painted: dots on the points at the same states, zones shaded inside their
// outline only, and the canvas fills painted alike by the image canvas and by QPainter.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_scene.h"
#include "qt_image_canvas.h"
#include "qt_paint_canvas.h"
#include "recording_canvas.h"
#include "zone_layer.h"

namespace dewvane {
namespace {

// Each side is rounded up, e.g. 80 × 1.25 = 100 and 60 × 1.75 = 105. The white fill is the colour
// the tests take as unpainted.
QImage Blank(int width, int height, double ratio)
{
    QImage image(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// The device pixels of one colour: their bounding box (empty when none).
QRect BoxOf(const QImage& image, QRgb color)
{
    // A null QRect united with each 1 × 1 match grows to their bounding box; with no match it
    // stays empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color) box |= QRect(x, y, 1, 1);
    return box;
}

// ---- Dots land where points land ----------------------------------------------------------

struct DotCase {
    // Used as the test's name.
    const char* name;
    UnitSystem units;
    double ratio;
    float tdb; // °C
    float w;   // kg/kg
};

class DotOnPoint : public ::testing::TestWithParam<DotCase> {};

TEST_P(DotOnPoint, a_record_is_drawn_centred_on_the_marker_of_a_point_at_its_state)
{
    const DotCase& c = GetParam();
    // Temperature and RH lines are turned off, and the point colours must appear nowhere else in
    // the chart, or the colour boxes below would widen.
    ChartScene scene;
    scene.state = StartupState();
    scene.families = Families{.T = false, .RH = false};
    scene.units = c.units;
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 20;
    const Rgb dot{0, 200, 0};
    // One record, drawn as a dot in a green that BoxOf can find by exact value.
    scene.layers.push_back(DataLayer{
        .records = std::make_shared<const std::vector<DataRecord>>(std::vector<DataRecord>{{.tdb = c.tdb, .w = c.w}}),
        .style = DataStyle::Dots, .color = dot});
    QImage dots = Blank(kImageWidth, kImageHeight, c.ratio);
    {
        // Fresh caches for each drawing, so the points drawing reuses nothing left by the dots
        // drawing.
        ChartCaches caches;
        QtImageCanvas canvas(dots);
        DrawScene(canvas, caches, scene);
    }
    // The same scene again, with the data layer replaced by a point at the record's state.
    scene.layers = {PointsLayer{.points = {{.name = "", .Tdb = c.tdb, .AH = c.w}}}};
    QImage points = Blank(kImageWidth, kImageHeight, c.ratio);
    {
        ChartCaches caches;
        QtImageCanvas canvas(points);
        DrawScene(canvas, caches, scene);
    }
    // Both boxes are in device pixels, so at ratio 2 they are twice their chart size.
    const QRect dotBox = BoxOf(dots, qRgb(dot.r, dot.g, dot.b));
    const QRect markerBox = BoxOf(points, qRgb(kPointColor.r, kPointColor.g, kPointColor.b));
    ASSERT_FALSE(dotBox.isEmpty());
    ASSERT_FALSE(markerBox.isEmpty());
    // The dot is kDotSize chart pixels wide, the marker's outline 7: the same centre.
    EXPECT_EQ(dotBox.width(), static_cast<int>(std::lround(kDotSize * c.ratio)));
    // Sums of left and right edges compare centres without halving, so odd and even widths work
    // alike, e.g. 10 + 16 and 8 + 18 both give 26.
    EXPECT_EQ(dotBox.left() + dotBox.right(), markerBox.left() + markerBox.right());
    EXPECT_EQ(dotBox.top() + dotBox.bottom(), markerBox.top() + markerBox.bottom());
}

// Both unit systems, ratios 1 and 2, and a cold, dry state as well as a mild one.
INSTANTIATE_TEST_SUITE_P(
    DataLayer, DotOnPoint,
    ::testing::Values(DotCase{"si_ratio1", UnitSystem::SI, 1, 24.3f, 0.0093f},
                      DotCase{"si_ratio2", UnitSystem::SI, 2, 24.3f, 0.0093f},
                      DotCase{"ip_ratio1", UnitSystem::IP, 1, 24.3f, 0.0093f},
                      DotCase{"ip_ratio2", UnitSystem::IP, 2, 24.3f, 0.0093f},
                      DotCase{"si_ratio2_cold_and_dry", UnitSystem::SI, 2, 11.7f, 0.0021f},
                      DotCase{"ip_ratio1_cold_and_dry", UnitSystem::IP, 1, 11.7f, 0.0021f}),
    [](const ::testing::TestParamInfo<DotCase>& info) { return std::string(info.param.name); });

// ---- Zones --------------------------------------------------------------------------------

struct ZoneCase {
    // Left and right are the rectangle's temperatures, bottom and top its humidity ratios.
    const char* name;
    float left, right;  // °C
    float bottom, top;  // kg/kg
};

class ZoneFill : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneFill, shades_inside_its_outline_and_the_plot_only)
{
    const ZoneCase& c = GetParam();
    const AirState state = StartupState();
    ChartTables tables;
    BuildPressureTables(tables, state.Patm, Calculation::Fitted);
    ChartWindow window;
    // The window is set from the startup temperature with a half-width of 15.
    window.ZoomHalfWidth = 15;
    ZoomState zoom;
    WindowStep(window, zoom, state.Tdb, true, tables);
    // The outline is a rectangle in chart coordinates, listed corner by corner.
    const ChartZone zone{.name = "Z",
                         .color = {0, 0, 255},
                         .outline = {{.tdb = c.left, .w = c.bottom}, {.tdb = c.right, .w = c.bottom},
                                     {.tdb = c.right, .w = c.top}, {.tdb = c.left, .w = c.top}},
                         .anchor = {.tdb = 1000, .w = 0}}; // no name drawn

    // Ratio 1, so device pixels and chart pixels coincide for the checks below.
    QImage image = Blank(kImageWidth, kImageHeight, 1);
    {
        QtImageCanvas canvas(image);
        // The braces make a one-zone span from the single zone.
        DrawZones(canvas, window, {&zone, 1});
    }
    // a is the top-left pixel (left temperature, top humidity) and b the bottom-right one; the
    // checks below take a.y above b.y.
    const Pixel a = ChartToPixel(window, c.left, c.top), b = ChartToPixel(window, c.right, c.bottom);
    // Away from the edge by more than its width, every pixel is shaded inside and white outside.
    constexpr int kMargin = 3;
    int shaded = 0;
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) {
            // Inside is also kept inside the plot's right and top edges, so a zone reaching past
            // them must be shaded only up to them. Pixels within kMargin of any edge are neither
            // inside nor outside and are not checked.
            const bool inside = x > a.x + kMargin && x < b.x - kMargin && y > a.y + kMargin &&
                                y < b.y - kMargin && x < kPlotWidth - kMargin && y > kMargin;
            const bool outside = x < a.x - kMargin || x > b.x + kMargin || y < a.y - kMargin ||
                                 y > b.y + kMargin || x > kPlotWidth + kMargin || y < -kMargin;
            const QRgb p = image.pixel(x, y);
            if (inside) {
                // Shaded means neither white nor the zone's full colour, that is a translucent
                // blend.
                ASSERT_NE(p, qRgb(255, 255, 255)) << "at " << x << ", " << y;
                ASSERT_NE(p, qRgb(0, 0, 255)) << "opaque at " << x << ", " << y;
                ++shaded;
            }
            if (outside) ASSERT_EQ(p, qRgb(255, 255, 255)) << "at " << x << ", " << y;
        }
    }
    // Ensures the inside region is not empty, which would let the test pass with nothing checked.
    EXPECT_GT(shaded, 100);
}

INSTANTIATE_TEST_SUITE_P(
    DataLayer, ZoneFill,
    ::testing::Values(ZoneCase{"inside_the_plot", 20, 26, 0.004f, 0.010f},
                      ZoneCase{"across_the_right_edge", 30, 60, 0.004f, 0.010f},
                      ZoneCase{"across_the_top", 22, 26, 0.010f, 0.080f}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

// The recording canvas shows the calls DrawZones makes: "across" runs past the plot and must come
// out as one polygon clipped to it. "beyond" lies right of a window of half-width 10 and must give
// neither a polygon nor a name.
TEST(ZoneLayer, outline_clipped_to_the_plot_and_a_zone_outside_it_not_shaded)
{
    const AirState state = StartupState();
    ChartTables tables;
    BuildPressureTables(tables, state.Patm, Calculation::Fitted);
    ChartWindow window;
    window.ZoomHalfWidth = 10;
    ZoomState zoom;
    WindowStep(window, zoom, state.Tdb, true, tables);
    const std::vector<ChartZone> zones{
        {.name = "across", .color = kRed,
         .outline = {{.tdb = 0, .w = 0.002f}, {.tdb = 80, .w = 0.002f}, {.tdb = 80, .w = 0.5f}},
         .anchor = {.tdb = 25, .w = 0.003f}},
        {.name = "beyond", .color = kBlue,
         .outline = {{.tdb = 60, .w = 0.002f}, {.tdb = 70, .w = 0.002f}, {.tdb = 70, .w = 0.004f}},
         .anchor = {.tdb = 65, .w = 0.003f}}};
    RecordingCanvas canvas;
    DrawZones(canvas, window, zones);
    int polygons = 0;
    std::vector<std::string> names;
    for (const CanvasCall& call : canvas.calls()) {
        // Names are collected before the FillPolygon filter, which skips every other call.
        if (call.kind == CanvasCall::Kind::TextOut) names.push_back(call.text);
        if (call.kind != CanvasCall::Kind::FillPolygon) continue;
        ++polygons;
        EXPECT_EQ(call.color, kRed);
        EXPECT_EQ(call.a, kZoneAlpha);
        // Every vertex of the clipped polygon must lie within the plot, its edges included.
        for (const CanvasPoint& p : call.points) {
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, kPlotWidth);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, kPlotHeight);
        }
    }
    EXPECT_EQ(polygons, 1);
    EXPECT_EQ(names, std::vector<std::string>{"across"});
}

// ---- The canvas fills, image canvas against QPainter --------------------------------------

class FillsAlike : public ::testing::TestWithParam<double> {};

TEST_P(FillsAlike, rectangles_dots_and_polygons_painted_as_qpainter_paints_them)
{
    const double ratio = GetParam();
    std::vector<CanvasRect> rects;
    // The modulo steps spread the rectangles over the image, some starting left of or above it,
    // e.g. i = 0 gives (-3, -2), 1 × 1.
    for (int i = 0; i < 40; ++i)
        rects.push_back({.x = (i * 13) % 70 - 3, .y = (i * 7) % 50 - 2, .width = 1 + i % 5, .height = 1 + (i / 3) % 4});
    rects.push_back({.x = 5, .y = 5, .width = 0, .height = 4}); // empty
    rects.push_back({.x = 60, .y = 40, .width = 30, .height = 30}); // past the corner
    const std::vector<CanvasPoint> polygon{{.x = 10, .y = 3}, {.x = 70, .y = 20}, {.x = 40, .y = 55},
                                           {.x = 25, .y = 30}, {.x = -5, .y = 40}};
    std::vector<CanvasPoint> dots;
    for (int i = 0; i < 30; ++i) dots.push_back({.x = (i * 17) % 84 - 2, .y = (i * 11) % 64 - 2});
    // The same calls go to both canvases: a translucent polygon at alpha 70, rectangles, dots of
    // two sizes, then an opaque polygon and black rectangles over them, so overlaps and order must
    // also match.
    const auto draw = [&](Canvas& canvas) {
        canvas.FillPolygon(polygon, {0, 90, 200}, 70);
        canvas.FillRects(rects, {200, 40, 0});
        canvas.FillDots(dots, 3, {90, 0, 90});
        canvas.FillDots({dots.data(), 10}, 2, {0, 90, 90});
        canvas.FillPolygon(polygon, {0, 160, 0}, 255);
        canvas.FillRects({rects.data(), 5}, {0, 0, 0});
    };
    // 80 × 60 chart pixels, which the past-the-corner rectangle and some dots overrun.
    QImage direct = Blank(80, 60, ratio), painted = Blank(80, 60, ratio);
    {
        QtImageCanvas canvas(direct);
        draw(canvas);
    }
    {
        QPainter painter(&painted);
        // QtPaintCanvas draws through the QPainter, which scales by the image's ratio.
        QtPaintCanvas canvas(painter);
        draw(canvas);
    }
    // ASSERT stops at the first differing pixel and reports where it is.
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x)
            ASSERT_EQ(direct.pixel(x, y), painted.pixel(x, y)) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(DataLayer, FillsAlike, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             // The first four characters of to_string's six-decimal form, e.g.
                             // 1.25 gives "1.25" and the name ratio_1_25, and 1.0 gives
                             // ratio_1_00.
                             std::string name = "ratio_" + std::to_string(info.param).substr(0, 4);
                             for (char& ch : name)
                                 if (ch == '.') ch = '_';
                             return name;
                         });

} // namespace
} // namespace dewvane
