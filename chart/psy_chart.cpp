#include "psy_chart.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "fp.h"
#include "layer_groups.h"
#include "number_text.h"
#include "psy_chart_ip.h"
#include "relations.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

constexpr int kMarkerRadius = 3;
constexpr int kSlantedLabelChars = 6;

// Offsets of markers and labels from a coordinate that may have been clamped to the int32 range.
std::int32_t Offset(std::int32_t v, int d)
{
    const std::int64_t r = static_cast<std::int64_t>(v) + d;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        r, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void Marker(Canvas& canvas, std::int32_t x, std::int32_t y)
{
    canvas.Ellipse(Offset(x, -kMarkerRadius), Offset(y, -kMarkerRadius), Offset(x, kMarkerRadius),
                   Offset(y, kMarkerRadius));
}

// Float rounding of a value that is only used to place a label: an overflow drops the label
// instead of ending the redraw.
std::optional<float> LabelSingle(Ext v)
{
    if (!std::isfinite(v)) return std::nullopt;
    const float f = static_cast<float>(v);
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

// Horizontal family lines (humidity ratio, vapour pressure) start where they meet the
// saturation curve, or at the left edge when that lies left of the window.
std::int32_t HorizontalLineStart(const ChartWindow& window, float index)
{
    const Ext d = static_cast<Ext>(index) - window.WinLeft;
    return d > 0 ? Trunc(d * window.XScale) : 0;
}

// The pixel column of each whole degree in the window, shared by the saturation curve and the
// relative-humidity curves.
struct DegreeColumns {
    explicit DegreeColumns(const ChartWindow& window) : left(window.WinLeft)
    {
        for (int t = window.WinLeft; t <= window.WinRight; ++t)
            x[t - left] = Trunc(static_cast<Ext>(t - left) * window.XScale);
    }
    std::int32_t At(int t) const { return x[t - left]; }

    int left;
    std::array<std::int32_t, kTemperatureIndexMax + 1> x{};
};

void DrawBase(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
              const DegreeColumns& columns)
{
    const float* sat = tables.RhCurveW[10];
    const int left = window.WinLeft;
    const int right = window.WinRight;

    canvas.Clear(kImageWidth, kImageHeight);

    // Saturation curve, one straight segment per degree, then the right edge and the baseline.
    canvas.BeginGroup(kSaturationGroup);
    canvas.SetPenColor(kBlack);
    canvas.SetPenWidth(1);
    canvas.MoveTo(0, HumidityToPixelY(window, sat[left]));
    for (int t = left; t <= right; ++t) canvas.LineTo(columns.At(t), HumidityToPixelY(window, sat[t]));
    canvas.LineTo(kPlotWidth, kPlotHeight);
    canvas.LineTo(0, kPlotHeight);
    canvas.EndGroup();
}

void DrawStateLines(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                    const AirState& state)
{
    // The state, its dry-bulb guide up to saturation, the dew point and its guide to the right
    // edge, the wet-bulb point with the state's enthalpy line, and its specific-volume line.
    canvas.BeginGroup(kStateGroup);
    canvas.SetPenWidth(2);
    canvas.SetPenColor(kBlue);
    const Pixel s = ChartToPixel(window, state.Tdb, state.AH);
    Marker(canvas, s.x, s.y);
    canvas.TextOut(Offset(s.x, -25), Offset(s.y, 5), "Tdb");

    canvas.MoveTo(s.x, kPlotHeight);
    canvas.LineTo(s.x, HumidityToPixelY(window, Relations(tables.calc, state.Patm)
                                                    .HumidityRatioFromVapourPressure(state.Pws)));

    const std::int32_t xd = ChartToPixel(window, state.Tdp, 0).x;
    canvas.MoveTo(xd, s.y);
    Marker(canvas, xd, s.y);
    canvas.LineTo(kPlotWidth, s.y);
    canvas.TextOut(Offset(xd, -25), Offset(s.y, -15), "Tdp");

    const std::int32_t xw = IndexToPixelX(window, tables.HLineStartT[kStateLineSlot]);
    const std::int32_t yw = HumidityToPixelY(window, tables.HLineStartW[kStateLineSlot]);
    Marker(canvas, xw, yw);
    canvas.TextOut(xw, Offset(yw, -15), "Twb");
    canvas.MoveTo(xw, yw);
    canvas.LineTo(IndexToPixelX(window, tables.HLineEndT[kStateLineSlot]),
                  HumidityToPixelY(window, tables.HLineEndW[kStateLineSlot]));

    canvas.MoveTo(IndexToPixelX(window, tables.SvLineStartT[kStateLineSlot]),
                  HumidityToPixelY(window, tables.SvLineStartW[kStateLineSlot]));
    canvas.LineTo(IndexToPixelX(window, tables.SvLineEndT[kStateLineSlot]),
                  HumidityToPixelY(window, tables.SvLineEndW[kStateLineSlot]));
    canvas.EndGroup();
}

void DrawRhCurves(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                  const DegreeColumns& columns)
{
    const int left = window.WinLeft;
    const int right = window.WinRight;
    for (int i = 1; i <= 10; ++i) {
        const float* curve = tables.RhCurveW[i];
        canvas.MoveTo(0, HumidityToPixelY(window, curve[left]));
        std::int32_t x = 0, y = 0;
        for (int t = left; t <= right; ++t) {
            x = columns.At(t);
            y = HumidityToPixelY(window, curve[t]);
            canvas.LineTo(x, y);
        }
        canvas.TextOut(Offset(x, -25), Offset(y, 3), IntToText(10 * i));
    }
}

void DrawTempLines(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                   bool labelled)
{
    canvas.SetPenColor(kGreen);
    const int left = window.WinLeft;
    for (int t = left; t <= window.WinRight; ++t) {
        const std::int32_t x =
            Trunc((static_cast<Ext>(tables.TempLineT[t]) - tables.TempLineT[left]) * window.XScale);
        canvas.MoveTo(x, kPlotHeight);
        canvas.LineTo(x, HumidityToPixelY(window, tables.TempLineW[t]));
        if (labelled) canvas.TextOut(Offset(x, -7), kPlotHeight + 3, IntToText(t - kIndexOffset));
    }
}

void DrawAhLines(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                 bool labelled)
{
    canvas.SetPenColor(kGreen);
    // One line per 0.01 kg/kg up to the top of the plot, as far as the table holds lines.
    const Ext top = 100 * static_cast<Ext>(tables.RhCurveW[10][window.WinRight]);
    const int count = std::min(tables.AhLineCount, kAhLineCapacity);
    for (int i = 0; i < count && top >= i; ++i) {
        const std::int32_t y = HumidityToPixelY(window, tables.AhLineW[i]);
        canvas.MoveTo(HorizontalLineStart(window, tables.AhLineT[i]), y);
        canvas.LineTo(kPlotWidth, y);
        // The 0.00 line lies on the baseline and needs no label.
        if (i >= 1 && labelled) {
            canvas.TextOut(kPlotWidth + 3, Offset(y, -5),
                           FormatGeneral(static_cast<double>(i * static_cast<Ext>(0.01))));
        }
    }
}

void DrawPwLines(Canvas& canvas, const ChartTables& tables, const ChartWindow& window)
{
    canvas.SetPenColor(kGray);
    for (int k = 1; k <= 9; ++k) {
        const std::int32_t y = HumidityToPixelY(window, tables.PwLineW[k]);
        canvas.MoveTo(HorizontalLineStart(window, tables.PwLineT[k]), y);
        canvas.LineTo(kPlotWidth, y);
        const Ext pw = k * static_cast<Ext>(tables.PwLineT[0]) * 0.1;
        canvas.TextOut(kPlotWidth, Offset(y, -5), FormatGeneral(static_cast<double>(pw)));
    }
    // The top of the vapour-pressure scale: the saturation pressure at the right edge.
    canvas.TextOut(kPlotWidth, 2, FormatGeneral(tables.PwLineT[0]));
}

struct SlantedTables {
    const float* startT;
    const float* startW;
    const float* endT;
    const float* endW;
};

enum class SlantedKind { Enthalpy, Volume };

float SaturatedValue(Calculation calc, float patm, SlantedKind kind, int r)
{
    const float tempC = static_cast<float>(r - kIndexOffset);
    const Relations relations(calc, patm);
    const float pws = relations.SaturationPressure(tempC);
    const float w = relations.HumidityRatioFromVapourPressure(pws);
    return kind == SlantedKind::Enthalpy ? relations.Enthalpy(tempC, w)
                                         : relations.SpecificVolume(tempC, w);
}

// The label of the member at whole degree r: the saturated value there. It depends only on the
// pressure, the relations and the family, not on the window, so `kept` holds the texts for the
// last pressure drawn and a redraw only looks them up.
const std::string& LabelText(SlantedLabelTexts& kept, Calculation calc, float patm,
                             SlantedKind kind, int r)
{
    if (kept.calc != calc ||
        std::bit_cast<std::uint32_t>(kept.patm) != std::bit_cast<std::uint32_t>(patm)) {
        kept.calc = calc;
        kept.patm = patm;
        kept.known.reset();
    }
    if (!kept.known[r]) {
        kept.text[r] = CopyFirst(FormatGeneral(SaturatedValue(calc, patm, kind, r)),
                                 kSlantedLabelChars);
        kept.known[r] = true;
    }
    return kept.text[r];
}

// Lines of constant enthalpy or specific volume: each member runs from its end (on the baseline
// or the right edge) up through its saturation point to the label line, a guide from
// (0, LabelLineY) to (500, 0) 50 pixels above the saturation curve at the left edge, where it
// carries the saturated value at its temperature.
void DrawSlantedFamily(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                       const AirState& state, SlantedKind kind, Rgb color,
                       SlantedLabelTexts& labels)
{
    const SlantedTables lines =
        kind == SlantedKind::Enthalpy
            ? SlantedTables{tables.HLineStartT, tables.HLineStartW, tables.HLineEndT,
                            tables.HLineEndW}
            : SlantedTables{tables.SvLineStartT, tables.SvLineStartW, tables.SvLineEndT,
                            tables.SvLineEndW};
    const int labelDx = kind == SlantedKind::Enthalpy ? 0 : -15;
    const int labelDy = kind == SlantedKind::Enthalpy ? 0 : -20;

    canvas.SetPenColor(color);
    const int left = window.WinLeft;
    const Ext xScale = window.XScale;
    const Ext yScale = window.YScale;
    const Ext leftT = lines.startT[left];
    // The enthalpy table's start at the left edge serves both families: it is the saturation
    // humidity ratio there.
    const float labelLineY = Single(430 - tables.HLineStartW[left] * yScale);
    const float m2 = Single(-1 * static_cast<Ext>(labelLineY) * 0.002);

    for (int r = 0; r < window.WinRight; ++r) {
        // Members that end at or left of the window's left edge are not drawn.
        if (!(lines.endT[r] - leftT > 0)) continue;
        const float xe = Single((lines.endT[r] - leftT) * xScale);
        const float ye = Single(kPlotHeight - lines.endW[r] * yScale);
        const float xb = Single((lines.startT[r] - leftT) * xScale);
        const float yb = Single(kPlotHeight - lines.startW[r] * yScale);
        canvas.MoveTo(Trunc(xe), Trunc(ye));

        // A member that cannot meet the label line (vertical, parallel to it, or meeting it
        // beyond any representable point) keeps its end point and loses its label segment.
        const Ext dx = static_cast<Ext>(xb) - xe;
        if (dx != 0) {
            const auto m = LabelSingle((static_cast<Ext>(yb) - ye) / dx);
            const auto c = LabelSingle((static_cast<Ext>(ye) * xb - static_cast<Ext>(yb) * xe) / dx);
            if (m && c && *m != m2) {
                const Ext den = static_cast<Ext>(*m) - m2;
                const Ext xi = (labelLineY - static_cast<Ext>(*c)) / den;
                const Ext yi = (static_cast<Ext>(*m) * labelLineY - static_cast<Ext>(*c) * m2) / den;
                if (std::isfinite(xi) && std::isfinite(yi)) {
                    const std::int32_t x = Trunc(xi);
                    const std::int32_t y = Trunc(yi);
                    canvas.LineTo(x, y);

                    canvas.TextOut(Offset(x, labelDx), Offset(y, labelDy),
                                   LabelText(labels, tables.calc, state.Patm, kind, r));
                }
            }
        }

        canvas.MoveTo(500, 0);
        canvas.LineTo(0, Trunc(labelLineY));
    }
}

} // namespace

void DrawChart(Canvas& canvas, ChartCaches& caches, const ChartTables& tables,
               const ChartWindow& window, const AirState& state, const Families& families,
               UnitSystem units, ChartLabels labels)
{
    DrawChartBase(canvas, tables, window);
    DrawStateMarks(canvas, tables, window, state);
    DrawFamilies(canvas, caches, tables, window, state, families, units, labels);
}

void DrawChartBase(Canvas& canvas, const ChartTables& tables, const ChartWindow& window)
{
    DrawBase(canvas, tables, window, DegreeColumns(window));
}

void DrawStateMarks(Canvas& canvas, const ChartTables& tables, const ChartWindow& window,
                    const AirState& state)
{
    DrawStateLines(canvas, tables, window, state);
}

void DrawFamilies(Canvas& canvas, ChartCaches& caches, const ChartTables& tables,
                  const ChartWindow& window, const AirState& state, const Families& families,
                  UnitSystem units, ChartLabels labels)
{
    const bool ip = units == UnitSystem::IP;
    const DegreeColumns columns(window);
    canvas.SetPenWidth(1);
    canvas.SetPenColor(kRed);
    if (families.RH) {
        const CanvasGroup group(canvas, kRhGroup);
        DrawRhCurves(canvas, tables, window, columns);
    }
    if (families.T) {
        const CanvasGroup group(canvas, kDryBulbGroup);
        ip ? DrawIpTempLines(canvas, tables, window, labels.temperature)
           : DrawTempLines(canvas, tables, window, labels.temperature);
    }
    if (families.AH) {
        const CanvasGroup group(canvas, kHumidityRatioGroup);
        ip ? DrawIpAhLines(canvas, tables, window, labels.humidityRatio)
           : DrawAhLines(canvas, tables, window, labels.humidityRatio);
    }
    if (families.Pw) {
        const CanvasGroup group(canvas, kVapourPressureGroup);
        DrawPwLines(canvas, tables, window);
    }
    if (families.H) {
        const CanvasGroup group(canvas, kEnthalpyGroup);
        if (ip) DrawIpSlantedFamily(canvas, tables, window, state, IpSlantedKind::Enthalpy, kTeal);
        else DrawSlantedFamily(canvas, tables, window, state, SlantedKind::Enthalpy, kTeal,
                               caches.enthalpy.labels);
    }
    if (families.SV) {
        const CanvasGroup group(canvas, kVolumeGroup);
        if (ip) DrawIpSlantedFamily(canvas, tables, window, state, IpSlantedKind::Volume, kSilver);
        else DrawSlantedFamily(canvas, tables, window, state, SlantedKind::Volume, kSilver,
                               caches.volume.labels);
    }
}

void PsyChart(Canvas& canvas, ChartCaches& caches, ChartTables& tables, ChartWindow& window,
              ZoomState& zoom, const AirState& state, bool centralize, const Families& families,
              UnitSystem units, ChartLabels labels)
{
    PrepareChart(caches, tables, window, zoom, state, centralize);
    DrawChart(canvas, caches, tables, window, state, families, units, labels);
}

void PrepareChart(ChartCaches& caches, ChartTables& tables, ChartWindow& window, ZoomState& zoom,
                  const AirState& state, bool centralize)
{
    WindowStep(window, zoom, state.Tdb, centralize, tables);
    BuildPwLines(tables, window, state.Patm);
    BuildEnthalpyLines(tables, caches, window, state);
    BuildVolumeLines(tables, caches, window, state);
}

} // namespace dewvane
