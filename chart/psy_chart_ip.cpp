#include "psy_chart_ip.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "fp.h"
#include "ip_scale.h"
#include "number_text.h"
#include "relations.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

// Round values per family: few enough that the lines stay readable at every window.
constexpr int kIpAhLineCount = 12;
constexpr int kIpSlantedLineCount = 15;

struct Box {
    int x, y, w, h;
    bool Meets(const Box& o) const
    {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// Labels of one family: a label meeting one already placed is left out.
class LabelPlacer {
public:
    explicit LabelPlacer(Canvas& canvas) : canvas_(canvas) {}
    void Place(int x, int y, const std::string& text)
    {
        const Box box{x, y, LabelWidthEstimate(text), kLabelHeight};
        for (const Box& b : placed_)
            if (b.Meets(box)) return;
        placed_.push_back(box);
        canvas_.TextOut(x, y, text);
    }

private:
    Canvas& canvas_;
    std::vector<Box> placed_;
};

// The saturation humidity ratio on the drawn saturation curve (straight between whole °C) at a
// temperature index inside the window.
Ext SaturationOnCurve(const ChartTables& tables, const ChartWindow& window, Ext index)
{
    const float* sat = tables.RhCurveW[10];
    index = std::clamp<Ext>(index, window.WinLeft, window.WinRight);
    const int i = std::min(static_cast<int>(std::floor(index)), window.WinRight - 1);
    const Ext f = index - i;
    return sat[i] + (static_cast<Ext>(sat[i + 1]) - sat[i]) * f;
}

// The temperature index where the drawn saturation curve reaches w (the left edge if it lies
// left of the window).
Ext SaturationIndexOf(const ChartTables& tables, const ChartWindow& window, Ext w)
{
    const float* sat = tables.RhCurveW[10];
    if (w <= sat[window.WinLeft]) return window.WinLeft;
    for (int t = window.WinLeft; t < window.WinRight; ++t) {
        if (w <= sat[t + 1]) return t + (w - sat[t]) / (static_cast<Ext>(sat[t + 1]) - sat[t]);
    }
    return window.WinRight;
}

// The x in [lo, hi] where the increasing f crosses zero.
float Bisect(const std::function<Ext(float)>& f, float lo, float hi)
{
    for (int i = 0; i < 60 && lo < hi; ++i) {
        const float mid = Single((static_cast<Ext>(lo) + hi) / 2);
        if (mid == lo || mid == hi) break;
        (f(mid) < 0 ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

void DrawIpTempLines(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                     bool labelled)
{
    canvas.SetPenColor(kGreen);
    LabelPlacer labels(canvas);
    for (const IpTempLine& line : IpTemperatureLines(window)) {
        const Ext index = CelsiusFromFahrenheit(line.fahrenheit) + kIndexOffset;
        canvas.MoveTo(line.x, kPlotHeight);
        canvas.LineTo(line.x, HumidityToPixelY(window, Single(SaturationOnCurve(tables, window, index))));
        // A line near the left edge keeps its whole label in the image.
        if (labelled) labels.Place(std::max(0, line.x + kTempLabelDx), kPlotHeight + 3, line.label);
    }
}

void DrawIpAhLines(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                   bool labelled)
{
    canvas.SetPenColor(kGreen);
    LabelPlacer labels(canvas);
    const Ext top = tables.RhCurveW[10][window.WinRight];
    for (const IpLineValue& v : RoundIpLines(Quantity::HumidityRatio, 0, top, kIpAhLineCount)) {
        const std::int32_t y = HumidityToPixelY(window, Single(v.si));
        const Ext d = SaturationIndexOf(tables, window, v.si) - window.WinLeft;
        canvas.MoveTo(d > 0 ? Trunc(d * window.XScale) : 0, y);
        canvas.LineTo(kPlotWidth, y);
        // The zero line lies on the baseline and needs no label; a label may not leave the image.
        if (!labelled || v.ip == 0 || y - 5 < 0) continue;
        const std::string text = FormatGeneral(static_cast<double>(v.ip));
        labels.Place(std::min(kPlotWidth + 3, kImageWidth - LabelWidthEstimate(text)), y - 5, text);
    }
}

void DrawIpSlantedFamily(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                         const AirState& state, IpSlantedKind kind, Rgb color)
{
    const bool enthalpy = kind == IpSlantedKind::Enthalpy;
    const int labelDx = enthalpy ? 0 : -15;
    const int labelDy = enthalpy ? 0 : -20;
    // The IP enthalpy and volume lines are placed by the fitted relations in both calculations.
    const Relations relations(Calculation::Fitted, state.Patm);
    const auto wsat = [&relations](float t) {
        return relations.HumidityRatioFromVapourPressure(relations.SaturationPressure(t));
    };
    const auto value = [enthalpy, &relations](float t, float w) -> Ext {
        return enthalpy ? relations.Enthalpy(t, w) : relations.SpecificVolume(t, w);
    };

    canvas.SetPenColor(color);
    const float tLeft = static_cast<float>(window.WinLeft - kIndexOffset);
    const float tRight = static_cast<float>(window.WinRight - kIndexOffset);
    const float tLowest = static_cast<float>(-kIndexOffset);
    const Ext xScale = window.XScale;
    const Ext yScale = window.YScale;
    // The label line of the SI families: from (0, labelLineY) to (500, 0), 50 pixels above the
    // saturation curve at the left edge.
    const float labelLineY = Single(430 - tables.HLineStartW[window.WinLeft] * yScale);
    const float m2 = Single(-1 * static_cast<Ext>(labelLineY) * 0.002);
    const auto px = [&](float t) { return Single((static_cast<Ext>(t) - tLeft) * xScale); };
    const auto py = [&](float w) { return Single(kPlotHeight - w * yScale); };

    LabelPlacer labels(canvas);
    const Quantity quantity = enthalpy ? Quantity::Enthalpy : Quantity::SpecificVolume;
    for (const IpLineValue& v : RoundIpLines(quantity, value(tLeft, 0), value(tRight, wsat(tRight)),
                                             kIpSlantedLineCount)) {
        // Where the member meets the saturation curve, and where it ends: on the baseline, or
        // at the right edge when it leaves the window there.
        const auto onSaturation = [&](float t) { return value(t, wsat(t)) - v.si; };
        if (onSaturation(tLowest) > 0) continue;
        const float ts = Bisect(onSaturation, tLowest, tRight);
        float te = Bisect([&](float t) { return value(t, 0) - v.si; }, tLowest, 2 * tRight - tLowest);
        float we = 0;
        if (te > tRight) {
            te = tRight;
            we = Bisect([&](float w) { return value(tRight, w) - v.si; }, 0, wsat(tRight));
        }
        if (!(te > tLeft)) continue;
        const float xe = px(te), ye = py(we), xb = px(ts), yb = py(wsat(ts));
        canvas.MoveTo(Trunc(xe), Trunc(ye));
        const Ext dx = static_cast<Ext>(xb) - xe;
        if (dx == 0) continue;
        const Ext m = (static_cast<Ext>(yb) - ye) / dx;
        const Ext c = (static_cast<Ext>(ye) * xb - static_cast<Ext>(yb) * xe) / dx;
        if (m == m2) continue;
        const Ext xi = (labelLineY - c) / (m - m2);
        const Ext yi = (m * labelLineY - c * m2) / (m - m2);
        if (!std::isfinite(xi) || !std::isfinite(yi)) continue;
        canvas.LineTo(Trunc(xi), Trunc(yi));
        labels.Place(Trunc(xi) + labelDx, Trunc(yi) + labelDy, FormatGeneral(static_cast<double>(v.ip)));
    }
    canvas.MoveTo(500, 0);
    canvas.LineTo(0, Trunc(labelLineY));
}

} // namespace dewvane
