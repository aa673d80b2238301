/*
 * Chooses the chart window for an exported scene: the view unchanged, a window fitted around every
 * layer's points, or a window over a typed dry-bulb and humidity-ratio range. Fitted and typed
 * ranges become whole degrees inside the chart. The right edge is pushed right until saturation
 * there reaches the humidity ratio needed, and the result becomes a centre and half-width that
 * FramedScene writes into the scene.
 */
#include "export_frame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "errors.h"

namespace dewvane {
namespace {

constexpr std::int32_t kChartLeftC = -40; // °C
constexpr std::int32_t kChartRightC = 70; // °C

struct Extent {
    bool any = false;
    float tdbMin = 0, tdbMax = 0, wMax = 0;

    void Add(float tdb, float w)
    {
        // A non-finite point is ignored; the first finite point sets all three bounds.
        if (!std::isfinite(tdb) || !std::isfinite(w)) return;
        if (!any) {
            any = true;
            tdbMin = tdbMax = tdb;
            wMax = w;
            return;
        }
        tdbMin = std::min(tdbMin, tdb);
        tdbMax = std::max(tdbMax, tdb);
        wMax = std::max(wMax, w);
    }
};

// Whole degrees below and above a temperature, held near the chart so that no cast overflows.
std::int32_t WholeBelow(float celsius)
{
    // Clamping to -41..71 before rounding keeps the int32 cast in range even for a huge margin.
    return static_cast<std::int32_t>(std::floor(std::clamp(celsius, kChartLeftC - 1.0f, kChartRightC + 1.0f)));
}
std::int32_t WholeAbove(float celsius)
{
    return static_cast<std::int32_t>(std::ceil(std::clamp(celsius, kChartLeftC - 1.0f, kChartRightC + 1.0f)));
}

float SaturationAt(const ChartTables& tables, std::int32_t celsius)
{
    // This is valid only for -40..70 °C (columns 0..110), so each caller clamps or bounds the
    // value first.
    return tables.RhCurveW[10][celsius + kIndexOffset];
}

// The window over whole degrees left..right (inside the chart), widened to the narrowest zoom
// and to an even width, since the chart's window is a centre and a half-width.
WindowFrame FrameOver(std::int32_t left, std::int32_t right)
{
    left = std::clamp(left, kChartLeftC, kChartRightC);
    right = std::clamp(right, kChartLeftC, kChartRightC);
    // The width counts both ends. For left = 10 and right = 25 that is 16 degrees, half 8, and the
    // centre floor(17.5) = 17 covers 9..25. For -11..-4 the centre floors -7.5 to -8.
    const std::int32_t half = std::max(kFrameHalfWidthMin, (right - left + 1) / 2);
    // The middle rounded down: centre - half <= left and centre + half >= right. The window step
    // pushes a window that passes an end of the chart back inside, keeping its width.
    const auto centre = static_cast<std::int32_t>(std::floor((left + right) / 2.0));
    return {.halfWidth = half, .centre = centre};
}

// Moves the right edge right until the top of the plot reaches wTop, or the chart's end.
std::int32_t RightReaching(const ChartTables& tables, std::int32_t right, float wTop)
{
    while (right < kChartRightC && SaturationAt(tables, right) < wTop) ++right;
    return right;
}

} // namespace

std::optional<LayersExtent> ExtentOfLayers(const ChartScene& scene)
{
    Extent extent;
    for (const ChartLayer& layer : scene.layers) {
        if (const auto* points = std::get_if<PointsLayer>(&layer)) {
            for (const OverlayPoint& p : points->points) extent.Add(p.Tdb, p.AH);
        } else if (const auto* zones = std::get_if<ZoneLayer>(&layer)) {
            for (const ChartZone& zone : zones->zones)
                for (const ChartPoint& v : zone.outline) extent.Add(v.tdb, v.w);
        } else if (const auto* data = std::get_if<DataLayer>(&layer)) {
            if (!data->records) continue;
            for (const DataRecord& r : *data->records)
                if (PassesFilter(data->filter, r.time)) extent.Add(r.tdb, r.w);
        }
    }
    if (!extent.any) return std::nullopt;
    return LayersExtent{.tdbMin = extent.tdbMin, .tdbMax = extent.tdbMax, .wMax = extent.wMax};
}

WindowFrame FitFrame(const ChartScene& scene)
{
    const std::optional<LayersExtent> extent = ExtentOfLayers(scene);
    if (!extent) {
        throw DewvaneError("Nothing to fit: the chart shows no points, processes, zones or data.");
    }
    // The margin grows with the dry-bulb spread, and the minimum gives a single point room around
    // it.
    const float margin = std::max(kFitMarginMin, kFitMarginShare * (extent->tdbMax - extent->tdbMin));
    const std::int32_t left = WholeBelow(extent->tdbMin - margin);
    std::int32_t right = WholeAbove(extent->tdbMax + margin);
    // The right edge is clamped first because SaturationAt reads only -40..70; the target adds a
    // share of headroom above the highest humidity ratio.
    right = RightReaching(scene.tables, std::clamp(right, kChartLeftC, kChartRightC),
                          extent->wMax * (1 + kFitTopShare));
    return FrameOver(left, right);
}

WindowFrame RangeFrame(const ChartTables& tables, const TypedRange& range, UnitSystem units)
{
    const bool ip = units == UnitSystem::IP;
    if (!std::isfinite(range.tdbMin) || !std::isfinite(range.tdbMax) || !std::isfinite(range.wMax))
        throw DewvaneError("The range needs three numbers: the lowest and highest dry bulb and the highest humidity ratio.");
    if (range.tdbMin >= range.tdbMax)
        throw DewvaneError("The range is empty: the lowest dry bulb must be below the highest.");
    if (range.wMax <= 0)
        throw DewvaneError("The range is empty: the highest humidity ratio must be above 0.");
    // The bounds are compared in °C whatever the units, which choose only the wording. A range
    // touching the chart only at an end is refused.
    if (range.tdbMax <= kChartLeftC || range.tdbMin >= kChartRightC) {
        throw DewvaneError(ip ? "The dry-bulb range lies outside the chart's -40 to 158 °F."
                              : "The dry-bulb range lies outside the chart's -40 to 70 °C.");
    }
    // Past this check, RightReaching always finds saturation reaching wMax by 70 °C.
    if (range.wMax > SaturationAt(tables, kChartRightC)) {
        throw DewvaneError(ip ? "The highest humidity ratio lies above saturation at 158 °F, the chart's top."
                              : "The highest humidity ratio lies above saturation at 70 °C, the chart's top.");
    }
    const std::int32_t left = WholeBelow(range.tdbMin);
    std::int32_t right = WholeAbove(range.tdbMax);
    right = RightReaching(tables, std::clamp(right, kChartLeftC, kChartRightC), range.wMax);
    return FrameOver(left, right);
}

ChartScene FramedScene(ChartScene scene, const FrameChoice& choice)
{
    if (choice.kind == FrameKind::View) return scene;
    const WindowFrame frame = choice.kind == FrameKind::Fit
                                  ? FitFrame(scene)
                                  : RangeFrame(scene.tables, choice.range, scene.units);
    scene.window.ZoomHalfWidth = frame.halfWidth;
    scene.window.WinCentre = frame.centre;
    // With centring left on, the next window step would centre on the state's dry bulb and undo
    // the frame.
    scene.centralize = false;
    return scene;
}

} // namespace dewvane
