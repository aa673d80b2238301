/*
 * Draws a ChartScene onto any Canvas and finds the data record nearest a pixel. DrawScene draws
 * the psychrometric chart and then each layer through DrawLayerRange. When any furniture is on,
 * UnderLayer draws the chart through a TextTapCanvas that records its texts, and OverLayer draws
 * the layers and lays the furniture out clear of those texts. Data layers share the projections in
 * caches.data, indexed by their order among data layers, so drawing and NearestRecord work from
 * the same projections. When showState is off, WithoutState drops whatever is drawn inside the
 * state's group.
 */
#include "chart_scene.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "data_projection.h"
#include "furniture_layout.h"
#include "layer_groups.h"

namespace dewvane {

void DrawLayer(Canvas& canvas, const ChartScene& scene, const PointsLayer& layer)
{
    if (!layer.points.empty())
        DrawOverlay(canvas, scene.window, layer.points, layer.processes, !scene.furniture.roundLabels);
}

void DrawLayer(Canvas& canvas, const ChartScene& scene, const ZoneLayer& layer)
{
    if (!layer.zones.empty()) DrawZones(canvas, scene.window, layer.zones);
}

void DrawLayer(Canvas& canvas, const ChartScene& scene, const DataLayer& layer,
               DataProjection& projection, int ordinal)
{
    // The projection is brought up to date with the scene's tables and window before drawing, so a
    // moved window draws from fresh positions.
    DrawDataLayer(canvas, layer, UpdateProjection(projection, layer, scene.tables, scene.window), ordinal);
}

DataProjection& ProjectionOf(ChartCaches& caches, std::size_t ordinal)
{
    // Growing adds default projections and keeps the existing ones, so each ordinal keeps its
    // cache across redraws.
    if (caches.data.size() <= ordinal) caches.data.resize(ordinal + 1);
    return caches.data[ordinal];
}

std::optional<RecordHit> NearestRecord(const ChartScene& scene, ChartCaches& caches, int x, int y,
                                       int radius)
{
    std::optional<RecordHit> best;
    std::int64_t bestD2 = 0;
    // Counts only data layers, matching the numbering DrawLayerRange gives their cache slots.
    std::size_t ordinal = 0;
    for (std::size_t i = 0; i < scene.layers.size(); ++i) {
        const auto* layer = std::get_if<DataLayer>(&scene.layers[i]);
        if (!layer) continue;
        const DataProjection& projection =
            UpdateProjection(ProjectionOf(caches, ordinal++), *layer, scene.tables, scene.window);
        const std::optional<std::size_t> hit = NearestRecord(projection, x, y, radius);
        if (!hit) continue;
        const Pixel at = ChartToPixel(scene.window, (*layer->records)[*hit].tdb, (*layer->records)[*hit].w);
        // 64-bit differences keep the squared distance from overflowing for pixels far outside the
        // chart.
        const std::int64_t dx = std::int64_t{at.x} - x, dy = std::int64_t{at.y} - y;
        const std::int64_t d2 = dx * dx + dy * dy;
        // With <= a later layer wins a tie: hits at d2 = 9 in layers 1 and 3 give layer 3, the
        // higher one.
        if (!best || d2 <= bestD2) {
            best = RecordHit{.layer = i, .record = *hit};
            bestD2 = d2;
        }
    }
    return best;
}

namespace {

// Passes everything on except the drawing inside the state's group: the pen and the current
// point still change, so what follows is drawn as it would be with the state.
class WithoutState : public Canvas {
public:
    explicit WithoutState(Canvas& to) : to_(to) {}
    void Clear(int width, int height) override { to_.Clear(width, height); }
    void SetPenColor(Rgb color) override { to_.SetPenColor(color); }
    void SetPenWidth(int width) override { to_.SetPenWidth(width); }
    void MoveTo(int x, int y) override { to_.MoveTo(x, y); }
    // Inside the hidden group a line becomes a move, so the current point still ends where the
    // hidden drawing left it.
    void LineTo(int x, int y) override { hidden_ > 0 ? to_.MoveTo(x, y) : to_.LineTo(x, y); }
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        if (hidden_ == 0) to_.Ellipse(x1, y1, x2, y2);
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        if (hidden_ == 0) to_.TextOut(x, y, text);
    }
    void FillRects(std::span<const CanvasRect> rects, Rgb color) override
    {
        if (hidden_ == 0) to_.FillRects(rects, color);
    }
    void FillDots(std::span<const CanvasPoint> centres, int size, Rgb color) override
    {
        if (hidden_ == 0) to_.FillDots(centres, size, color);
    }
    void FillPolygon(std::span<const CanvasPoint> points, Rgb color, std::uint8_t alpha) override
    {
        if (hidden_ == 0) to_.FillPolygon(points, color, alpha);
    }
    void BeginGroup(const std::string& id) override
    {
        // A group opened inside the state's group is counted too, so its EndGroup is swallowed
        // instead of closing a group on the target canvas.
        if (hidden_ > 0 || id == kStateGroup) ++hidden_;
        else to_.BeginGroup(id);
    }
    void EndGroup() override
    {
        if (hidden_ > 0) --hidden_;
        else to_.EndGroup();
    }

private:
    Canvas& to_;
    int hidden_ = 0; // depth inside the state's group
};

} // namespace

namespace {

// Draws through `canvas`, or without the state's group when the scene hides the state.
template <typename Draw>
auto WithStateShown(Canvas& canvas, const ChartScene& scene, Draw&& draw)
{
    // Both branches return what draw returns, so a FurnishedUnder passes through either way.
    if (scene.showState) return draw(canvas);
    WithoutState filtered(canvas);
    return draw(filtered);
}

// Layers begin..end-1 of the scene; data layers are numbered from the first of the scene.
void DrawLayerRange(Canvas& canvas, ChartCaches& caches, const ChartScene& scene, std::size_t begin,
                    std::size_t end)
{
    // Data layers below begin are still counted, so a layer drawn in a later range gets the same
    // ordinal and cache slot as in a full drawing.
    std::size_t dataLayers = 0;
    for (std::size_t i = 0; i < end && i < scene.layers.size(); ++i) {
        const ChartLayer& layer = scene.layers[i];
        if (const auto* data = std::get_if<DataLayer>(&layer)) {
            if (i >= begin) {
                // The group closes when group leaves scope, after the layer is drawn.
                const CanvasGroup group(canvas, DataGroup(data->name));
                DrawLayer(canvas, scene, *data, ProjectionOf(caches, dataLayers),
                          static_cast<int>(dataLayers));
            }
            ++dataLayers;
            continue;
        }
        if (i < begin) continue;
        std::visit(
            [&](const auto& each) {
                // DataLayer is excluded at compile time because its overload needs a projection
                // and an ordinal; it was drawn above.
                if constexpr (!std::is_same_v<std::decay_t<decltype(each)>, DataLayer>)
                    DrawLayer(canvas, scene, each);
            },
            layer);
    }
}

} // namespace

void DrawLayers(Canvas& canvas, ChartCaches& caches, const ChartScene& scene)
{
    DrawLayerRange(canvas, caches, scene, 0, scene.layers.size());
}

void DrawLayersFrom(Canvas& canvas, ChartCaches& caches, const ChartScene& scene, std::size_t first)
{
    DrawLayerRange(canvas, caches, scene, first, scene.layers.size());
}

namespace {

// The furniture keeps clear of every text drawn under it; the wet-bulb lines go under the
// layers, the rest over them.
FurnishedUnder UnderLayer(Canvas& canvas, ChartCaches& caches, ChartScene& scene, std::size_t first)
{
    // Texts drawn through tap are recorded for the furniture layout; the wet-bulb lines go
    // straight to canvas and are not recorded.
    TextTapCanvas tap(canvas);
    PsyChart(tap, caches, scene.tables, scene.window, scene.zoom, scene.state, scene.centralize,
             scene.families, scene.units, ChartLabelsUnder(scene.furniture));
    FurnishedUnder under;
    // A first beyond the layer count is clamped, so every layer is then drawn under the furniture.
    under.first = std::min(first, scene.layers.size());
    if (scene.furniture.wetBulbLines)
        under.wetBulb = WetBulbLines(scene.tables.calc, scene.state.Patm, scene.window, scene.units);
    if (!under.wetBulb.empty()) {
        const CanvasGroup group(canvas, kWetBulbGroup);
        DrawWetBulbLines(canvas, under.wetBulb);
    }
    DrawLayerRange(tap, caches, scene, 0, under.first);
    under.texts = tap.Texts();
    return under;
}

void OverLayer(Canvas& canvas, ChartCaches& caches, const ChartScene& scene, FurnishedUnder under)
{
    // The tap starts with the texts from the under pass, so the furniture keeps clear of texts
    // from both passes.
    TextTapCanvas tap(canvas, std::move(under.texts));
    DrawLayerRange(tap, caches, scene, under.first, scene.layers.size());
    const CanvasGroup group(canvas, kFurnitureGroup);
    DrawFurniture(canvas, LayOutFurniture(scene, tap.Texts(), std::move(under.wetBulb)));
}

void DrawChartAndLayers(Canvas& canvas, ChartCaches& caches, ChartScene& scene)
{
    // With the furniture all off the picture is the chart and its layers alone.
    if (scene.furniture == ChartFurniture{}) {
        PsyChart(canvas, caches, scene.tables, scene.window, scene.zoom, scene.state,
                 scene.centralize, scene.families, scene.units);
        DrawLayers(canvas, caches, scene);
        return;
    }
    // With first 0 no layer is drawn under, so every layer comes in OverLayer, above the wet-bulb
    // lines.
    OverLayer(canvas, caches, scene, UnderLayer(canvas, caches, scene, 0));
}

} // namespace

FurnishedUnder DrawFurnishedUnder(Canvas& canvas, ChartCaches& caches, ChartScene& scene, std::size_t first)
{
    // The result must go to DrawFurnishedOver, which needs its texts and wet-bulb lines to finish
    // the same picture.
    return WithStateShown(canvas, scene, [&](Canvas& to) { return UnderLayer(to, caches, scene, first); });
}

void DrawFurnishedOver(Canvas& canvas, ChartCaches& caches, const ChartScene& scene, FurnishedUnder under)
{
    WithStateShown(canvas, scene, [&](Canvas& to) { OverLayer(to, caches, scene, std::move(under)); });
}

void DrawScene(Canvas& canvas, ChartCaches& caches, ChartScene& scene)
{
    WithStateShown(canvas, scene, [&](Canvas& to) { DrawChartAndLayers(to, caches, scene); });
}

} // namespace dewvane
