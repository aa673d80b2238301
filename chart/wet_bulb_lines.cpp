#include "wet_bulb_lines.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "errors.h"
#include "exact_psychrometrics.h"
#include "label_placement.h"
#include "number_text.h"
#include "relations.h"
#include "segment_clip.h"
#include "units.h"

namespace dewvane {
namespace {

constexpr int kLineSpacing = 12;     // px: the least room between neighbouring lines
constexpr int kLabelRoom = 6;        // px kept beside each label of the family
constexpr long double kTraceStep = 1; // °C between the points a line is traced through
// The fitted wet bulb's line is found between this fraction of saturation and saturation, to
// within 2^-kHalvings of the interval.
constexpr long double kDriest = 1e-4L;
constexpr int kHalvings = 32;
constexpr int kLowestC = -40, kHighestC = 70;
// A line meets dry air within this many kelvin above its wet bulb at any pressure the
// program takes.
constexpr int kDryReach = 60;

constexpr ClipRect kPlot{.left = 0, .top = 0, .right = kPlotWidth, .bottom = kPlotHeight};

double PixelX(const ChartWindow& window, long double tempC)
{
    return static_cast<double>((tempC + kIndexOffset - window.WinLeft) * window.XScale);
}
double PixelY(const ChartWindow& window, long double w)
{
    return static_cast<double>(kPlotHeight - w * window.YScale);
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

std::optional<long double> HumidityRatioAtWetBulb(Calculation calc, float patm, float tdb,
                                                  float twb)
{
    try {
        const Relations relations(calc, patm);
        const long double wsat =
            relations.HumidityRatioFromVapourPressure(relations.SaturationPressure(tdb));
        if (tdb <= twb) return wsat;
        if (calc == Calculation::Exact) {
            const long double w = exact::HumidityRatioFromWetBulb(tdb, twb, patm);
            if (!std::isfinite(w) || !(w > 0)) return std::nullopt;
            return w;
        }
        // The fitted calculation's wet bulb is the panel's: from the dew point of the air's
        // vapour pressure. It rises with the humidity ratio, so the line's humidity ratio is
        // found by halving the interval between dry and saturated air.
        const auto wetBulbOf = [&](long double w) {
            const float pw = relations.VapourPressureFromHumidityRatio(static_cast<float>(w));
            return relations.WetBulbFromDewPoint(tdb, relations.DewPointFromVapourPressure(tdb, pw));
        };
        long double lo = wsat * kDriest, hi = wsat;
        if (wetBulbOf(lo) > twb) return std::nullopt;
        for (int i = 0; i < kHalvings; ++i) {
            const long double mid = (lo + hi) / 2;
            (wetBulbOf(mid) < twb ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    } catch (const DewvaneError&) {
        return std::nullopt;
    }
}

std::vector<WetBulbLine> WetBulbLines(Calculation calc, float patm, const ChartWindow& window,
                                      UnitSystem units)
{
    std::vector<WetBulbLine> lines;
    if (!(window.XScale > 0) || !(window.YScale > 0)) return lines;
    const bool ip = units == UnitSystem::IP;
    const long double pixelsPerUnit = ip ? window.XScale * 5.0L / 9.0L : window.XScale;
    const long double step = RoundStep(pixelsPerUnit, kLineSpacing, 1);
    const int widest = TextWidthEstimate(ip ? "-100" : "-40");
    const long double labelStep = RoundStep(pixelsPerUnit, widest + kLabelRoom, step);

    const long double leftC = window.WinLeft - kIndexOffset;
    const long double rightC = window.WinRight - kIndexOffset;
    const auto toUnit = [ip](long double c) { return ip ? FahrenheitFromCelsius(c) : c; };
    const auto toC = [ip](long double v) { return ip ? CelsiusFromFahrenheit(v) : v; };
    const long double lowest = std::ceil(toUnit(std::max<long double>(kLowestC, leftC - kDryReach)) / step);
    const long double highest = std::floor(toUnit(std::min<long double>(kHighestC, rightC)) / step);

    for (long double k = lowest; k <= highest; ++k) {
        WetBulbLine line;
        line.value = k * step;
        line.twb = static_cast<float>(toC(line.value));
        if (line.twb < kLowestC || line.twb > rightC) continue;
        const auto wsat = HumidityRatioAtWetBulb(calc, patm, line.twb, line.twb);
        if (!wsat) continue;
        line.saturation = {.x = Round(PixelX(window, line.twb)), .y = Round(PixelY(window, *wsat))};

        // Traced from the saturation curve down to dry air or the right edge.
        double px = PixelX(window, line.twb), py = PixelY(window, *wsat);
        long double lastT = line.twb;
        for (long double t = line.twb + kTraceStep; lastT < rightC && t <= line.twb + kDryReach;
             t += kTraceStep) {
            const long double tdb = std::min(t, rightC);
            const auto w = HumidityRatioAtWetBulb(calc, patm, static_cast<float>(tdb), line.twb);
            long double endT = tdb, endW = w ? *w : 0;
            if (!w) {
                // Dry air lies between the last point and this one: the line ends on the
                // baseline where the calculation stops giving humid air.
                long double lo = lastT, hi = tdb;
                for (int i = 0; i < 40; ++i) {
                    const long double mid = (lo + hi) / 2;
                    (HumidityRatioAtWetBulb(calc, patm, static_cast<float>(mid), line.twb) ? lo : hi) = mid;
                }
                endT = hi;
            }
            const double nx = PixelX(window, endT), ny = PixelY(window, endW);
            if (const auto clipped = ClipSegment({px, py, nx, ny}, kPlot)) {
                line.segments.push_back({CanvasPoint{Round(clipped->x0), Round(clipped->y0)},
                                         CanvasPoint{Round(clipped->x1), Round(clipped->y1)}});
            }
            px = nx;
            py = ny;
            lastT = endT;
            if (!w) break;
        }
        if (line.segments.empty()) continue;
        const long double ratio = line.value / labelStep;
        line.labelled = std::fabs(ratio - std::round(ratio)) < 1e-9L;
        line.label = FormatGeneral(static_cast<double>(line.value));
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace dewvane
