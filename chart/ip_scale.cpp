#include "ip_scale.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "fp.h"
#include "number_text.h"

namespace dewvane {
namespace {

using fp::Ext;

// The humidity-ratio lines are drawn in grains/lb, the rest in their panel IP unit.
Ext ToLineUnit(Quantity q, Ext si)
{
    return q == Quantity::HumidityRatio ? GrainsFromHumidityRatio(si) : ToIp(q, si);
}

Ext FromLineUnit(Quantity q, Ext ip)
{
    return q == Quantity::HumidityRatio ? HumidityRatioFromGrains(ip) : FromIp(q, ip);
}

// Whole °F inside the window, at multiples of step.
std::vector<int> FahrenheitValues(const ChartWindow& window, int step)
{
    const Ext lowF = FahrenheitFromCelsius(window.WinLeft - kIndexOffset);
    const Ext highF = FahrenheitFromCelsius(window.WinRight - kIndexOffset);
    std::vector<int> values;
    for (int f = static_cast<int>(std::ceil(lowF / step)) * step; f <= highF; f += step) values.push_back(f);
    return values;
}

bool LabelsFit(const ChartWindow& window, int step)
{
    const std::vector<int> values = FahrenheitValues(window, step);
    for (std::size_t i = 1; i < values.size(); ++i) {
        const std::int32_t spacing =
            FahrenheitToPixelX(window, values[i]) - FahrenheitToPixelX(window, values[i - 1]);
        if (spacing < LabelWidthEstimate(IntToText(values[i - 1])) + kLabelGap) return false;
    }
    return true;
}

// 10^e, exact for the exponents a chart range needs.
Ext PowerOfTen(int e)
{
    Ext p = 1;
    for (int i = 0; i < std::abs(e); ++i) p *= 10;
    return p;
}

// The finest 1-2-5 step giving at most maxCount multiples in [low, high]. A step below 1 is
// m / 10^k, so that 0.5 and 0.2 are the nearest long doubles to those decimals.
Ext NiceStep(Ext low, Ext high, int maxCount)
{
    const Ext span = std::max(high - low, 1e-12L);
    int e = static_cast<int>(std::floor(std::log10(span / maxCount))) - 1;
    for (;; ++e) {
        for (const Ext m : {1.0L, 2.0L, 5.0L}) {
            const Ext step = e >= 0 ? m * PowerOfTen(e) : m / PowerOfTen(e);
            const Ext count = std::floor(high / step) - std::ceil(low / step) + 1;
            if (count <= maxCount) return step;
        }
    }
}

} // namespace

int LabelWidthEstimate(std::string_view text)
{
    return kLabelCharWidth * static_cast<int>(text.size());
}

std::int32_t FahrenheitToPixelX(const ChartWindow& window, long double fahrenheit)
{
    return Trunc((CelsiusFromFahrenheit(fahrenheit) + kIndexOffset - window.WinLeft) * window.XScale);
}

int IpTemperatureStep(const ChartWindow& window)
{
    for (const int step : kIpTempSteps)
        if (LabelsFit(window, step)) return step;
    return kIpTempSteps[std::size(kIpTempSteps) - 1];
}

std::vector<IpTempLine> IpTemperatureLines(const ChartWindow& window)
{
    std::vector<IpTempLine> lines;
    for (const int f : FahrenheitValues(window, IpTemperatureStep(window)))
        lines.push_back({.fahrenheit = f, .x = FahrenheitToPixelX(window, f), .label = IntToText(f)});
    return lines;
}

long double RoundIpStep(Quantity quantity, long double siLow, long double siHigh, int maxCount)
{
    Ext low = ToLineUnit(quantity, siLow), high = ToLineUnit(quantity, siHigh);
    if (low > high) std::swap(low, high);
    return NiceStep(low, high, std::max(maxCount, 1));
}

std::vector<IpLineValue> RoundIpLines(Quantity quantity, long double siLow, long double siHigh,
                                      int maxCount)
{
    Ext low = ToLineUnit(quantity, siLow), high = ToLineUnit(quantity, siHigh);
    if (low > high) std::swap(low, high);
    const Ext step = NiceStep(low, high, std::max(maxCount, 1));
    std::vector<IpLineValue> values;
    // Whole multiples, so that 0.1 × 3 is the value 0.3 and not its neighbour.
    const long long first = static_cast<long long>(std::ceil(low / step));
    const long long last = static_cast<long long>(std::floor(high / step));
    for (long long k = first; k <= last; ++k) {
        const Ext ip = k * step;
        values.push_back({.ip = ip, .si = FromLineUnit(quantity, ip)});
    }
    return values;
}

} // namespace dewvane
