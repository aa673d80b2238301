// Pictures of data and zone layers: the Chicago year as dots by month and as a density map,
// under two zones, written as PNG files into the directory given (default: the current one).
//   chart_data_shots [DIR]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "air_state.h"
#include "chart_scene.h"
#include "chicago_records.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"
#include "qt_paint_canvas.h"
#include "relations.h"

namespace {

using namespace dewvane;

// Pressure for the relations that trace the Recommended outline; the chart tables in Scene are
// built from the start-up state's pressure instead.
constexpr float kPatm = 101.325f; // kPa

// 18-27 °C between the dew points -9 and 15 °C, at most 70 % RH: outlined by hand here from the
// relations, one vertex every half degree along the curved top.
ChartZone Envelope(const Relations& r)
{
    // Humidity ratio of air whose vapour pressure is the saturation pressure at the dew point tdp,
    // so one dew point gives one level of w.
    const auto wAtDewPoint = [&](float tdp) { return r.HumidityRatioFromVapourPressure(r.SaturationPressure(tdp)); };
    ChartZone zone{.name = "Recommended", .color = {0, 110, 200}};
    // The bottom edge runs at the dew point of -9 °C, from 18 to 27 °C.
    zone.outline.push_back({.tdb = 18, .w = wAtDewPoint(-9)});
    zone.outline.push_back({.tdb = 27, .w = wAtDewPoint(-9)});
    // The top is walked from 27 back down to 18 °C in steps of 0.5, giving 19 vertices; halves are
    // exact in float, so the last step lands on 18. Each vertex takes the lower of the 70 % RH
    // curve and the 15 °C dew point level, so the top is flat wherever 70 % RH lies above that
    // level.
    for (float t = 27; t >= 18; t -= 0.5f) {
        const float rh70 = r.HumidityRatioFromVapourPressure(r.VapourPressureFromRH(r.SaturationPressure(t), 70));
        zone.outline.push_back({.tdb = t, .w = std::min(rh70, wAtDewPoint(15))});
    }
    zone.anchor = {.tdb = 18.5f, .w = 0.0075f};
    return zone;
}

// A plain rectangle in dry bulb and humidity ratio, corners listed from lower left round to upper
// left.
ChartZone Box()
{
    return ChartZone{.name = "Box 20-26 C",
                     .color = {200, 60, 0},
                     .outline = {{.tdb = 20, .w = 0.004f}, {.tdb = 26, .w = 0.004f},
                                 {.tdb = 26, .w = 0.012f}, {.tdb = 20, .w = 0.012f}},
                     .anchor = {.tdb = 20.3f, .w = 0.0115f}};
}

ChartScene Scene(DataStyle style, UnitSystem units)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.families = Families{.T = true, .RH = true, .AH = true};
    scene.units = units;
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.centralize = false;
    scene.window.ZoomHalfWidth = 35;
    scene.window.WinCentre = 5;
    const Relations relations(Calculation::Fitted, kPatm);
    // The data layer goes first, so the data cache that Shot reads at index 0 belongs to it. Each
    // call reads the weather file again and throws std::runtime_error if it cannot be opened.
    scene.layers.push_back(DataLayer{.name = "Chicago", .records = bench::ChicagoRecords(), .style = style});
    scene.layers.push_back(ZoneLayer{.zones = {Envelope(relations), Box()}});
    return scene;
}

// The image is the chart size times ratio, rounded up, with the device pixel ratio set. With
// vector true the scene is painted through QPainter; otherwise it is written straight into the
// image. The caches are fresh for each shot, and at(0) throws std::out_of_range if no data cache
// was filled.
bool Shot(const std::string& path, ChartScene scene, double ratio, bool vector)
{
    QImage image(static_cast<int>(std::ceil(kImageWidth * ratio)),
                 static_cast<int>(std::ceil(kImageHeight * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    ChartCaches caches;
    if (vector) {
        // The painter lives only inside this block, so painting ends before the image is read and
        // saved.
        QPainter painter(&image);
        QtPaintCanvas canvas(painter);
        DrawScene(canvas, caches, scene);
    } else {
        QtImageCanvas canvas(image);
        DrawScene(canvas, caches, scene);
    }
    std::printf("%s: %zu records shown\n", path.c_str(), caches.data.at(0).shown);
    return image.save(QString::fromStdString(path));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Without an argument the prefix is empty and the files go to the current directory.
    const std::string dir = argc > 1 ? std::string(argv[1]) + "/" : "";
    bool ok = true;
    // Using &= rather than && runs all five shots even after a failed save; any failure makes the
    // exit status 1.
    ok &= Shot(dir + "chicago_dots.png", Scene(DataStyle::MonthDots, UnitSystem::SI), 1, false);
    ok &= Shot(dir + "chicago_dots_ratio2.png", Scene(DataStyle::MonthDots, UnitSystem::SI), 2, false);
    ok &= Shot(dir + "chicago_dots_qpainter.png", Scene(DataStyle::MonthDots, UnitSystem::SI), 1, true);
    ok &= Shot(dir + "chicago_density.png", Scene(DataStyle::Density, UnitSystem::SI), 1, false);
    ok &= Shot(dir + "chicago_density_ip.png", Scene(DataStyle::Density, UnitSystem::IP), 1, false);
    return ok ? 0 : 1;
}
