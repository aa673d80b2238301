/*
 * Lays out what a chart shows around its lines and draws it. LayOutFurniture starts a LabelSpace
 * over the whole picture and first takes what must stay visible: the state's markers, the data
 * sets' legends and the texts already drawn, which a TextTapCanvas records as they pass to the
 * real canvas. It then places, in a fixed order, the axis titles, the round dry-bulb labels, the
 * humidity-ratio scale, the wet-bulb labels, the legend and the point names; each placement takes
 * its box, so whatever comes earlier wins a contested spot and anything without a free candidate
 * is left out. DrawWetBulbLines and DrawFurniture then paint the stored layout onto a Canvas.
 */
#include "furniture_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <variant>

#include "ip_scale.h"
#include "number_text.h"
#include "overlay.h"

namespace dewvane {
namespace {

// The whole picture, not only the plot, is the space texts may occupy.
constexpr LabelBox kImage{.x = 0, .y = 0, .width = kImageWidth, .height = kImageHeight};
constexpr int kTitleGap = 2;      // px between a title and the plot's edge
constexpr int kTickLength = 5;    // px of a humidity-ratio tick right of the plot
// Scale labels start 2 px right of the end of a tick.
constexpr int kScaleLabelX = kPlotWidth + kTickLength + 2;
constexpr int kScaleRoom = 4;     // px kept between neighbouring scale labels
constexpr int kLegendMargin = 4;  // px between the legend and the plot's corner
constexpr int kLegendPad = 3;     // px inside the legend's frame
constexpr int kLegendSwatch = 9;  // px: side of a legend's colour square
constexpr int kLegendGap = 4;     // px between a swatch and its name
// The data sets' own legends stand at the plot's top-left: a title and up to twelve months.
constexpr int kDataLegendWidth = 96;
constexpr int kDataLegendHeight = 4 + 14 * kTextHeight;
// Pixel coordinates beyond this lie far off the picture (clamped coordinates of points
// outside the window) and hold nothing to keep clear of.
constexpr int kFar = 1 << 20;
constexpr std::size_t kLegendSample = 20000; // records of a data set counted for the legend

// Both coordinates must lie within kFar of the origin.
bool Near(Pixel p) { return std::abs(p.x) < kFar && std::abs(p.y) < kFar; }
// Inclusive at every edge, so a pixel on the plot's border counts as inside.
bool InPlot(Pixel p) { return p.x >= 0 && p.x <= kPlotWidth && p.y >= 0 && p.y <= kPlotHeight; }

LabelBox MarkerBoxAt(Pixel p)
{
    // The side is odd so `p` is the centre pixel: a radius of 3 gives a 7 × 7 box starting at p −
    // 3.
    return {.x = p.x - kNameMarkerRadius, .y = p.y - kNameMarkerRadius,
            .width = 2 * kNameMarkerRadius + 1, .height = 2 * kNameMarkerRadius + 1};
}

void AddObstacle(FurnitureLayout& layout, LabelSpace& space, Pixel at, const LabelBox& box)
{
    // A far pixel is neither recorded as an obstacle nor taken from the space.
    if (!Near(at)) return;
    layout.obstacles.push_back(box);
    space.Take(box);
}

// The markers of the state, which the furniture keeps clear of as it does the texts drawn.
void KeepClearOfState(const ChartScene& scene, FurnitureLayout& layout, LabelSpace& space)
{
    const ChartWindow& window = scene.window;
    const ChartTables& tables = scene.tables;
    const Pixel s = ChartToPixel(window, scene.state.Tdb, scene.state.AH);
    AddObstacle(layout, space, s, MarkerBoxAt(s));
    // The second marker has the state's height and the x of the temperature in Tdp.
    const Pixel d{.x = ChartToPixel(window, scene.state.Tdp, 0).x, .y = s.y};
    AddObstacle(layout, space, d, MarkerBoxAt(d));
    // The third marker is at the point the tables store in the HLineStart arrays at
    // kStateLineSlot.
    const Pixel wb{.x = IndexToPixelX(window, tables.HLineStartT[kStateLineSlot]),
                   .y = HumidityToPixelY(window, tables.HLineStartW[kStateLineSlot])};
    AddObstacle(layout, space, wb, MarkerBoxAt(wb));

    // The data sets' legends: their swatches as well as their texts.
    const auto dataLayers = std::count_if(scene.layers.begin(), scene.layers.end(), [](const ChartLayer& l) {
        return std::holds_alternative<DataLayer>(l);
    });
    if (dataLayers > 0) {
        // Each data layer adds kDataLegendWidth to the box at the top-left: two layers make it 6 +
        // 2 × 96 = 198 px wide.
        const LabelBox legends{.x = 0, .y = 0, .width = 6 + kDataLegendWidth * static_cast<int>(dataLayers),
                               .height = kDataLegendHeight};
        AddObstacle(layout, space, {0, 0}, legends);
    }
}

// Takes the first free box of the candidates and adds its text.
bool PlaceText(FurnitureLayout& layout, LabelSpace& space, const std::vector<LabelBox>& spots,
               const std::string& text)
{
    // Candidates are tried in the order given; when none is free the text is left out and nothing
    // is taken.
    for (const LabelBox& spot : spots) {
        if (space.TryTake(spot)) {
            layout.texts.push_back({.box = spot, .text = text});
            return true;
        }
    }
    return false;
}

void PlaceTitles(const ChartScene& scene, FurnitureLayout& layout, LabelSpace& space)
{
    const std::string dryBulb = scene.units == UnitSystem::IP ? kDryBulbTitleIp : kDryBulbTitleSi;
    const int w = TextWidthEstimate(dryBulb);
    const int y = kPlotHeight - kTextHeight - kTitleGap;
    std::vector<LabelBox> spots;
    // Centred just above the baseline, else moved sideways, else a row higher.
    for (const int up : {0, 1, 2}) {
        for (const int side : {0, -1, 1, -2, 2, -3, 3}) {
            const int x = std::clamp((kPlotWidth - w) / 2 + side * 60, 0, kPlotWidth - w);
            spots.push_back({.x = x, .y = y - up * (kTextHeight + 1), .width = w, .height = kTextHeight});
        }
    }
    PlaceText(layout, space, spots, dryBulb);

    const std::string humidity = HumidityRatioTitle(scene.units, scene.furniture.shown);
    const int hw = TextWidthEstimate(humidity);
    spots.clear();
    // At the top of the right edge, else as near the top as is free.
    for (int top = kTitleGap; top + kTextHeight < kPlotHeight; top += kTextHeight / 2)
        spots.push_back({.x = kImageWidth - hw - 1, .y = top, .width = hw, .height = kTextHeight});
    PlaceText(layout, space, spots, humidity);
}

void PlaceTemperatureLabels(const ChartScene& scene, FurnitureLayout& layout, LabelSpace& space)
{
    const ChartWindow& window = scene.window;
    // Each label has one candidate, kTempLabelDx from its line and clamped into the picture, so it
    // is dropped if that spot is taken.
    const auto place = [&](std::int32_t lineX, const std::string& text) {
        const int w = LabelWidthEstimate(text);
        const int x = std::clamp(lineX + kTempLabelDx, 0, kImageWidth - w);
        PlaceText(layout, space, {{.x = x, .y = kPlotHeight + 3, .width = w, .height = kTextHeight}},
                  text);
    };
    // IP lines come with their own positions and labels.
    if (scene.units == UnitSystem::IP) {
        for (const IpTempLine& line : IpTemperatureLines(window)) place(line.x, line.label);
        return;
    }
    // Window indexes less kIndexOffset are whole °C.
    const int leftC = window.WinLeft - kIndexOffset, rightC = window.WinRight - kIndexOffset;
    int widest = 0;
    // The widest label anywhere in the window sets the spacing, so every label shown fits the same
    // step.
    for (int t = leftC; t <= rightC; ++t) widest = std::max(widest, LabelWidthEstimate(IntToText(t)));
    // RoundStep takes the pixels per degree, the room one label needs and 1 as the least step.
    const int step = static_cast<int>(RoundStep(window.XScale, widest + kLabelGap, 1));
    for (int t = leftC; t <= rightC; ++t) {
        // Only multiples of the step are labelled; C++'s remainder is 0 for negative multiples
        // too, so −10 passes with a step of 5.
        if (t % step != 0) continue;
        place(IndexToPixelX(window, static_cast<float>(t + kIndexOffset)), IntToText(t));
    }
}

std::string ScaleText(long double value, long double step)
{
    // Enough decimals for the step: 0.5 needs 1, 2 needs 0, and 0.001 needs 3, the small epsilon
    // keeping a log10 just over 3 from rounding up to 4.
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9L)));
    std::string pattern = "###0";
    if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '#');
    return FormatPattern(value, pattern);
}

void PlaceHumidityScale(const ChartScene& scene, FurnitureLayout& layout, LabelSpace& space)
{
    const ChartWindow& window = scene.window;
    // The value of 1 kg/kg in the shown unit, so kg/kg times perKg is the shown value.
    const long double perKg = HumidityRatioIn(scene.units, scene.furniture.shown, 1.0L);
    // The scale reaches the humidity ratio in RhCurveW[10] at the window's right edge, in the
    // shown unit.
    const long double top = scene.tables.RhCurveW[10][window.WinRight] * perKg;
    const long double pixelsPerUnit = window.YScale / perKg;
    const long double step = RoundStep(pixelsPerUnit, kTextHeight + kScaleRoom, 1e-6L);
    // Ticks run from one step up to the top; zero gets none, and the 1e-9 tolerance keeps a tick
    // that lands on the top from being lost to rounding.
    for (long double k = 1; k * step <= top * (1 + 1e-9L); ++k) {
        const long double value = k * step;
        const std::int32_t y = HumidityToPixelY(window, static_cast<float>(value / perKg));
        // Ticks the window puts outside the plot are skipped, label included.
        if (y < 0 || y > kPlotHeight) continue;
        layout.lines.push_back({.from = {kPlotWidth, y}, .to = {kPlotWidth + kTickLength, y}, .color = kBlack});
        const std::string text = ScaleText(value, step);
        const int w = TextWidthEstimate(text);
        // At kScaleLabelX, moved left only when the text would run off the picture.
        const int x = std::min(kScaleLabelX, kImageWidth - w);
        PlaceText(layout, space, {{.x = x, .y = y - kTextHeight / 2, .width = w, .height = kTextHeight}},
                  text);
    }
}

void PlaceWetBulbLabels(FurnitureLayout& layout, LabelSpace& space)
{
    for (const WetBulbLine& line : layout.wetBulb) {
        // Unlabelled lines and those whose saturation point lies outside the plot get no label.
        if (!line.labelled || !InPlot(line.saturation)) continue;
        const int w = TextWidthEstimate(line.label);
        const Pixel s = line.saturation;
        // Left of and above where the line leaves the saturation curve, in the empty side.
        PlaceText(layout, space,
                  {{.x = s.x - w - 2, .y = s.y - kTextHeight + 2, .width = w, .height = kTextHeight},
                   {.x = s.x - w - 2, .y = s.y - kTextHeight - 6, .width = w, .height = kTextHeight},
                   {.x = s.x - w - 8, .y = s.y - 4, .width = w, .height = kTextHeight}},
                  line.label);
    }
}

// Every pixel a legend would hide: the points and the shown records of the data sets.
std::vector<Pixel> Covered(const ChartScene& scene)
{
    std::vector<Pixel> covered;
    for (const ChartLayer& layer : scene.layers) {
        if (const auto* points = std::get_if<PointsLayer>(&layer)) {
            for (const OverlayPoint& p : points->points)
                covered.push_back(ChartToPixel(scene.window, p.Tdb, p.AH));
        } else if (const auto* data = std::get_if<DataLayer>(&layer)) {
            if (!data->records) continue;
            // A sample is enough to tell a crowded corner, and keeps a redraw of a large set fast.
            const std::vector<DataRecord>& records = *data->records;
            // The stride keeps the sample near kLegendSample: 50000 records give 2, 39999 give 1,
            // 100000 give 5.
            const std::size_t stride = std::max<std::size_t>(1, records.size() / kLegendSample);
            for (std::size_t i = 0; i < records.size(); i += stride) {
                const DataRecord& r = records[i];
                // Records the filter hides are not counted, since they are not drawn.
                if (PassesFilter(data->filter, r.time)) covered.push_back(ChartToPixel(scene.window, r.tdb, r.w));
            }
        }
    }
    return covered;
}

void PlaceLegend(const ChartScene& scene, FurnitureLayout& layout, LabelSpace& space)
{
    std::vector<LegendEntry> entries = LegendEntries(scene);
    if (entries.empty()) return;
    int widest = 0;
    for (const LegendEntry& e : entries) widest = std::max(widest, TextWidthEstimate(e.name));
    // The box holds the padding on both sides, a swatch, the gap and the widest name; the height
    // is one text row per entry.
    const int w = 2 * kLegendPad + kLegendSwatch + kLegendGap + widest;
    const int h = 2 * kLegendPad + kTextHeight * static_cast<int>(entries.size());
    const int left = kLegendMargin, right = kPlotWidth - kLegendMargin - w;
    const int top = kLegendMargin, bottom = kPlotHeight - kLegendMargin - h;
    // Corners are tried top-left, top-right, bottom-right, bottom-left; with the strict comparison
    // below a tie goes to the earlier one.
    const LabelBox corners[] = {{left, top, w, h}, {right, top, w, h}, {right, bottom, w, h},
                                {left, bottom, w, h}};
    const std::vector<Pixel> covered = Covered(scene);
    std::optional<LabelBox> best;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const LabelBox& corner : corners) {
        // A corner that overlaps anything already taken is never used.
        if (!space.Free(corner)) continue;
        // Pixels within a marker's radius of the box count as covered, as their markers would
        // reach under it.
        const auto under = static_cast<std::size_t>(std::count_if(covered.begin(), covered.end(), [&](Pixel p) {
            return p.x >= corner.x - kNameMarkerRadius && p.x < corner.x + corner.width + kNameMarkerRadius &&
                   p.y >= corner.y - kNameMarkerRadius && p.y < corner.y + corner.height + kNameMarkerRadius;
        }));
        if (under < fewest) {
            fewest = under;
            best = corner;
        }
    }
    // No free corner means no legend is drawn.
    if (!best) return;
    space.Take(*best);
    layout.legend = FurnitureLegend{.box = *best, .entries = std::move(entries)};
}

void PlacePointNames(const ChartScene& scene, FurnitureLayout& layout, LabelSpace& space)
{
    std::vector<CanvasPoint> markers;
    std::vector<std::string> names;
    for (const ChartLayer& layer : scene.layers) {
        const auto* points = std::get_if<PointsLayer>(&layer);
        if (!points) continue;
        for (const OverlayPoint& p : points->points) {
            const Pixel at = ChartToPixel(scene.window, p.Tdb, p.AH);
            // Only points in the plot are named; `markers` and `names` stay index for index, as
            // PlaceNames' results do.
            if (!InPlot(at)) continue;
            markers.push_back({at.x, at.y});
            names.push_back(p.name);
        }
    }
    const auto placed = PlaceNames(space, markers, names);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i]) continue;
        layout.texts.push_back({.box = placed[i]->box, .text = names[i]});
        if (placed[i]->leader)
            layout.lines.push_back({.from = placed[i]->from, .to = placed[i]->to, .color = kPointColor});
    }
}

} // namespace

std::string HumidityRatioTitle(UnitSystem units, HumidityRatioShown shown)
{
    const bool ip = units == UnitSystem::IP;
    const char* unit = shown == HumidityRatioShown::Grams ? (ip ? "grains/lb" : "g/kg")
                                                          : (ip ? "lb/lb" : "kg/kg");
    return std::string("Humidity ratio (") + unit + ")";
}

ChartLabels ChartLabelsUnder(const ChartFurniture& furniture)
{
    // The plain labels are kept only where the furniture does not replace them.
    return ChartLabels{.temperature = !furniture.roundLabels, .humidityRatio = !furniture.humidityScale};
}

std::vector<LegendEntry> LegendEntries(const ChartScene& scene)
{
    std::vector<LegendEntry> entries;
    for (const ChartLayer& layer : scene.layers) {
        if (const auto* points = std::get_if<PointsLayer>(&layer)) {
            // An empty points layer adds no entry; "Processes" is added only for a process whose
            // two ends differ and are both valid point indexes.
            if (points->points.empty()) continue;
            entries.push_back({.name = "Points", .color = kPointColor});
            const auto n = static_cast<int>(points->points.size());
            const bool anyProcess = std::any_of(points->processes.begin(), points->processes.end(),
                [n](const OverlayProcess& p) { return p.from != p.to && p.from >= 0 && p.to >= 0 && p.from < n && p.to < n; });
            if (anyProcess) entries.push_back({.name = "Processes", .color = kProcessColor});
        } else if (const auto* zones = std::get_if<ZoneLayer>(&layer)) {
            for (const ChartZone& zone : zones->zones) entries.push_back({.name = zone.name, .color = zone.color});
        } else if (const auto* data = std::get_if<DataLayer>(&layer)) {
            // The swatch takes the set's own colour for dots, and a fixed entry of the density or
            // month palette for the other styles.
            const Rgb color = data->style == DataStyle::Dots      ? data->color
                              : data->style == DataStyle::Density ? kDensityColors[4]
                                                                  : kMonthColors[6];
            // An unnamed data set is listed as "Data".
            entries.push_back({.name = data->name.empty() ? std::string("Data") : data->name, .color = color});
        }
    }
    return entries;
}

void TextTapCanvas::TextOut(int x, int y, const std::string& text)
{
    // The box is recorded before the text is passed on, so the tap collects every text in the
    // order it is drawn.
    texts_.push_back(TextBoxAt(x, y, text));
    inner_.TextOut(x, y, text);
}

FurnitureLayout LayOutFurniture(const ChartScene& scene, std::span<const LabelBox> drawnTexts,
                                std::vector<WetBulbLine> wetBulb)
{
    FurnitureLayout layout;
    const ChartFurniture& f = scene.furniture;
    LabelSpace space(kImage);
    // State markers and drawn texts are taken first, so everything placed afterwards keeps clear
    // of them.
    KeepClearOfState(scene, layout, space);
    for (const LabelBox& box : drawnTexts) {
        // The same far test as Near; boxes far off the picture are dropped.
        if (std::abs(box.x) < kFar && std::abs(box.y) < kFar) {
            layout.obstacles.push_back(box);
            space.Take(box);
        }
    }
    if (f.axisTitles) PlaceTitles(scene, layout, space);
    // Round temperature labels are placed only when the temperature family is drawn.
    if (f.roundLabels && scene.families.T) PlaceTemperatureLabels(scene, layout, space);
    if (f.humidityScale) PlaceHumidityScale(scene, layout, space);
    // The wet-bulb lines are stored before their labels are placed, as PlaceWetBulbLabels reads
    // them from the layout.
    layout.wetBulb = std::move(wetBulb);
    PlaceWetBulbLabels(layout, space);
    // The legend is placed before the point names, so the names keep clear of it.
    if (f.legend) PlaceLegend(scene, layout, space);
    if (f.roundLabels) PlacePointNames(scene, layout, space);
    return layout;
}

void DrawWetBulbLines(Canvas& canvas, std::span<const WetBulbLine> lines)
{
    // With no lines the pen is left as it was.
    if (lines.empty()) return;
    canvas.SetPenWidth(1);
    canvas.SetPenColor(kWetBulbColor);
    for (const WetBulbLine& line : lines) {
        for (const auto& segment : line.segments) {
            canvas.MoveTo(segment[0].x, segment[0].y);
            canvas.LineTo(segment[1].x, segment[1].y);
        }
    }
}

void DrawFurniture(Canvas& canvas, const FurnitureLayout& layout)
{
    canvas.SetPenWidth(1);
    for (const FurnitureLine& line : layout.lines) {
        canvas.SetPenColor(line.color);
        canvas.MoveTo(line.from.x, line.from.y);
        canvas.LineTo(line.to.x, line.to.y);
    }
    for (const FurnitureText& text : layout.texts) canvas.TextOut(text.box.x, text.box.y, text.text);

    if (!layout.legend) return;
    const LabelBox& box = layout.legend->box;
    const CanvasRect inside{.x = box.x, .y = box.y, .width = box.width, .height = box.height};
    // The white fill hides whatever lies under the legend; the frame is drawn on its outermost
    // pixels, `r` and `b` being the last column and row inside the box.
    canvas.FillRects({&inside, 1}, Rgb{255, 255, 255});
    canvas.SetPenColor(kGray);
    const int r = box.x + box.width - 1, b = box.y + box.height - 1;
    canvas.MoveTo(box.x, box.y);
    canvas.LineTo(r, box.y);
    canvas.LineTo(r, b);
    canvas.LineTo(box.x, b);
    canvas.LineTo(box.x, box.y);
    int y = box.y + kLegendPad;
    for (const LegendEntry& entry : layout.legend->entries) {
        // The swatch is centred vertically in its text row.
        const CanvasRect swatch{.x = box.x + kLegendPad, .y = y + (kTextHeight - kLegendSwatch) / 2,
                                .width = kLegendSwatch, .height = kLegendSwatch};
        canvas.FillRects({&swatch, 1}, entry.color);
        canvas.TextOut(box.x + kLegendPad + kLegendSwatch + kLegendGap, y, entry.name);
        y += kTextHeight;
    }
}

} // namespace dewvane
