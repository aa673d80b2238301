/*
 * Redraws a chart image when only the state's marks change, without drawing the whole chart again.
 * Draw compares a key of size, ratio, window, families, units, pressure and tables with the last
 * one, and draws everything on any difference. Otherwise Keep, run once per key, paints the kept
 * chart into grid_ and inverse_ and classifies every pixel in cover_. Each Draw then restores what
 * the last drawing in this image wrote, clears the marks' reach to the base, replays the recorded
 * marks and puts the families back over them.
 */
#include "qt_partial_redraw.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <utility>
#include <variant>

#include "psy_chart.h"
#include "qt_image_canvas.h"
#include "qt_mark_reach.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

constexpr QRgb kWhitePixel = 0xffffffffu;
constexpr QRgb kBlackPixel = 0xff000000u;
constexpr QRgb kColourBits = 0x00ffffffu;

template <std::size_t N>
bool SameFloats(const float (&a)[N], const float (&b)[N], std::size_t count = N)
{
    return std::memcmp(a, b, count * sizeof(float)) == 0;
}

bool SameTables(const ChartTables& a, const ChartTables& b)
{
    // Only the first kMembers entries of each H and Sv array are compared, so the state's own
    // entry may change while the key stays equal. memcmp compares bits, so 0 and -0 differ.
    constexpr std::size_t kMembers = kTemperatureIndexMax + 1; // without the state's slot
    if (a.calc != b.calc || a.AhLineCount != b.AhLineCount) return false;
    if (std::memcmp(a.RhCurveW, b.RhCurveW, sizeof a.RhCurveW) != 0) return false;
    return SameFloats(a.TempLineT, b.TempLineT) && SameFloats(a.TempLineW, b.TempLineW) &&
           SameFloats(a.AhLineT, b.AhLineT) && SameFloats(a.AhLineW, b.AhLineW) &&
           SameFloats(a.PwLineT, b.PwLineT) && SameFloats(a.PwLineW, b.PwLineW) &&
           SameFloats(a.HLineStartT, b.HLineStartT, kMembers) &&
           SameFloats(a.HLineStartW, b.HLineStartW, kMembers) &&
           SameFloats(a.HLineEndT, b.HLineEndT, kMembers) &&
           SameFloats(a.HLineEndW, b.HLineEndW, kMembers) &&
           SameFloats(a.SvLineStartT, b.SvLineStartT, kMembers) &&
           SameFloats(a.SvLineStartW, b.SvLineStartW, kMembers) &&
           SameFloats(a.SvLineEndT, b.SvLineEndT, kMembers) &&
           SameFloats(a.SvLineEndW, b.SvLineEndW, kMembers);
}

PartialRedraw::GridKey KeyOf(const QImage& image, const ChartScene& scene)
{
    // Pressure is kept as bits, so its equality is bitwise, as for the ratio and scales in
    // operator==.
    PartialRedraw::GridKey key{.width = image.width(),
                               .height = image.height(),
                               .ratio = image.devicePixelRatio(),
                               .window = scene.window,
                               .families = scene.families,
                               .units = scene.units,
                               .patmBits = std::bit_cast<std::uint32_t>(scene.state.Patm),
                               .tables = scene.tables};
    return key;
}

void Replay(std::span<const CanvasCall> calls, Canvas& canvas)
{
    // Calls go to the canvas in recorded order, since pen colour, pen width and the current point
    // carry from one call to the next.
    for (const CanvasCall& call : calls) {
        switch (call.kind) {
        case CanvasCall::Kind::Clear: canvas.Clear(call.a, call.b); break;
        case CanvasCall::Kind::PenColor: canvas.SetPenColor(call.color); break;
        case CanvasCall::Kind::PenWidth: canvas.SetPenWidth(call.a); break;
        case CanvasCall::Kind::MoveTo: canvas.MoveTo(call.a, call.b); break;
        case CanvasCall::Kind::LineTo: canvas.LineTo(call.a, call.b); break;
        case CanvasCall::Kind::Ellipse: canvas.Ellipse(call.a, call.b, call.c, call.d); break;
        case CanvasCall::Kind::TextOut: canvas.TextOut(call.a, call.b, call.text); break;
        case CanvasCall::Kind::FillRects: canvas.FillRects(call.rects, call.color); break;
        case CanvasCall::Kind::FillDots: canvas.FillDots(call.points, call.a, call.color); break;
        case CanvasCall::Kind::FillPolygon:
            canvas.FillPolygon(call.points, call.color, static_cast<std::uint8_t>(call.a));
            break;
        }
    }
}

// The colour the families give a blended pixel over `under`, channel by channel from what they
// give over the base (each channel 0 or 255) and over its inverse; nothing where a channel of
// `under` is neither.
std::optional<QRgb> BlendedOver(QRgb under, QRgb base, QRgb overBase, QRgb overInverse)
{
    // Alpha starts opaque; only the blue, green and red bytes are examined.
    QRgb result = 0xff000000u;
    for (const int shift : {0, 8, 16}) {
        const QRgb mask = 0xffu << shift;
        // Per channel, a byte equal to the base's takes the drawing over the base, and one equal
        // to its inverse takes the drawing over the inverse. With base 0, a channel of 0x80 under
        // it gives nothing.
        if ((under & mask) == (base & mask)) {
            result |= overBase & mask;
        } else if ((under & mask) == (~base & mask)) {
            result |= overInverse & mask;
        } else {
            return std::nullopt;
        }
    }
    return result;
}

bool HasLayers(const ChartScene& scene)
{
    for (const ChartLayer& layer : scene.layers) {
        // Only empty points and zone layers are skipped; any other layer counts, even with nothing
        // in it.
        if (const auto* points = std::get_if<PointsLayer>(&layer); points && points->points.empty()) continue;
        if (const auto* zones = std::get_if<ZoneLayer>(&layer); zones && zones->zones.empty()) continue;
        return true;
    }
    return false;
}

QRgb* Row(QImage& image, int y)
{
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

const QRgb* Row(const QImage& image, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

} // namespace

bool PartialRedraw::GridKey::operator==(const GridKey& other) const
{
    // Doubles and floats are compared by their bits, so only identical values keep the key equal.
    return width == other.width && height == other.height &&
           std::bit_cast<std::uint64_t>(ratio) == std::bit_cast<std::uint64_t>(other.ratio) &&
           window.WinLeft == other.window.WinLeft && window.WinRight == other.window.WinRight &&
           std::bit_cast<std::uint32_t>(window.XScale) == std::bit_cast<std::uint32_t>(other.window.XScale) &&
           std::bit_cast<std::uint32_t>(window.YScale) == std::bit_cast<std::uint32_t>(other.window.YScale) &&
           families == other.families && units == other.units && patmBits == other.patmBits &&
           SameTables(tables, other.tables);
}

PartialRedraw::PartialRedraw() : metrics_([] {
    // The chart's default font with antialiasing off, which ReachOf uses to measure the marks'
    // texts.
    QFont font = DefaultChartFont();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}())
{
}

void PartialRedraw::Full(QImage& image, SpriteCaches& sprites, ChartCaches& caches, const ChartScene& scene)
{
    // The image is redrawn wholly, so no earlier written record for it may limit the next restore.
    Forget(image);
    QtImageCanvas canvas(image, sprites);
    DrawChart(canvas, caches, scene.tables, scene.window, scene.state, scene.families, scene.units);
    DrawLayers(canvas, caches, scene);
}

// The kept chart: the base and the families drawn over white (what a full redraw shows where
// the state's marks are not), and the families drawn a second time over the base's inverse. A
// pixel they leave alike over both is covered, one they leave as it was is uncovered, any other
// is blended: its colour is a rising function of what lay under it in each channel, known at 0
// and 255 from the two drawings.
void PartialRedraw::Keep(const QImage& image, SpriteCaches& sprites, ChartCaches& caches, const ChartScene& scene)
{
    const int width = image.width(), height = image.height();
    for (QImage* kept : {&grid_, &inverse_}) {
        if (kept->size() != image.size() || kept->format() != image.format())
            *kept = QImage(image.size(), image.format());
        kept->setDevicePixelRatio(image.devicePixelRatio());
        // White under everything the base's clearing leaves.
        kept->fill(kWhitePixel);
    }
    {
        QtImageCanvas canvas(grid_, sprites);
        DrawChartBase(canvas, scene.tables, scene.window);
        DrawFamilies(canvas, caches, scene.tables, scene.window, scene.state, scene.families, scene.units);
    }
    {
        QtImageCanvas canvas(inverse_, sprites);
        DrawChartBase(canvas, scene.tables, scene.window);
    }
    // kBaseBlack marks where the base is black; the kind bits are filled in by the second pass.
    cover_.assign(static_cast<std::size_t>(width) * height, kUncovered);
    splittable_ = true;
    for (int y = 0; y < height; ++y) {
        QRgb* row = Row(inverse_, y);
        std::uint8_t* cover = cover_.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const QRgb base = row[x] & kColourBits;
            // The base's white becomes black in inverse_ and its black becomes white. Any other
            // colour stays as it is and makes the chart unsplittable, since BlendedOver works only
            // from channels at 0 and 255.
            if (base == kColourBits) {
                row[x] = kBlackPixel;
            } else if (base == 0) {
                row[x] = kWhitePixel;
                cover[x] = kBaseBlack;
            } else {
                splittable_ = false;
            }
        }
    }
    {
        QtImageCanvas canvas(inverse_, sprites);
        DrawFamilies(canvas, caches, scene.tables, scene.window, scene.state, scene.families, scene.units);
    }
    for (int y = 0; y < height; ++y) {
        const QRgb* over = Row(std::as_const(inverse_), y);
        const QRgb* kept = Row(std::as_const(grid_), y);
        std::uint8_t* cover = cover_.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const QRgb base = cover[x] & kBaseBlack ? 0 : kColourBits;
            const QRgb a = kept[x] & kColourBits, b = over[x] & kColourBits;
            // Over a white base, a pixel no family touches shows white in grid_ and black in
            // inverse_, so it is uncovered. An opaque family line gives the same colour in both
            // and is covered.
            const Cover kind = a == b                                        ? kCovered
                               : a == base && b == (~base & kColourBits) ? kUncovered
                                                                         : kBlended;
            cover[x] = static_cast<std::uint8_t>((cover[x] & kBaseBlack) | kind);
        }
    }
    // The new generation makes WrittenIn ignore any record made against the previous kept chart.
    ++generation_;
    written_.clear();
}

PartialRedraw::Written* PartialRedraw::WrittenIn(const QImage& image)
{
    for (Written& w : written_)
        if (w.imageKey == image.cacheKey() && w.generation == generation_) return &w;
    return nullptr;
}

void PartialRedraw::Forget(const QImage& image)
{
    std::erase_if(written_, [&](const Written& w) { return w.imageKey == image.cacheKey(); });
}

PartialRedraw::Kind PartialRedraw::Draw(QImage& image, SpriteCaches& sprites, ChartCaches& caches,
                                        ChartScene& scene)
{
    PrepareChart(caches, scene.tables, scene.window, scene.zoom, scene.state, scene.centralize);
    GridKey key = KeyOf(image, scene);
    // Pixels are read and written as opaque 32-bit words, so other formats and ratios below 1 are
    // always drawn in full. A new key also drops the kept chart.
    if (image.format() != QImage::Format_RGB32 || image.devicePixelRatio() < 1 || !seen_ || !(*seen_ == key)) {
        seen_ = std::move(key);
        kept_ = false;
        Full(image, sprites, caches, scene);
        return Kind::Full;
    }
    if (!kept_) {
        Keep(image, sprites, caches, scene);
        kept_ = true;
    }
    // A base holding colours other than black and white cannot be split, so every draw under this
    // key is full.
    if (!splittable_) {
        Full(image, sprites, caches, scene);
        return Kind::Full;
    }

    RecordingCanvas marks;
    // The marks are recorded rather than drawn, so ReachOf can bound them before anything is
    // replayed.
    DrawStateMarks(marks, scene.tables, scene.window, scene.state);
    const int width = image.width(), height = image.height();
    const MarkReach reach = ReachOf(marks.calls(), width, height, image.devicePixelRatio(), metrics_);

    // Back to the kept chart where the last drawing in this image wrote, and to the base where
    // the state's marks may write.
    const Written* before = WrittenIn(image);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    const auto cover = [&](int y) { return cover_.data() + static_cast<std::size_t>(y) * width; };
    for (int y = 0; y < height; ++y) {
        // Without a record for this image from the current kept chart, or after layers were drawn,
        // the whole row is restored.
        const RowSpan span = before && !before->whole ? before->rows[y] : RowSpan{.x0 = 0, .x1 = width};
        if (span.x0 < span.x1)
            std::memcpy(row(y) + span.x0, Row(std::as_const(grid_), y) + span.x0,
                        static_cast<std::size_t>(span.x1 - span.x0) * sizeof(QRgb));
        QRgb* out = row(y);
        const std::uint8_t* c = cover(y);
        // The reach is reset to the base alone, so blended family pixels find only 0 or 255
        // channels under them unless a mark itself blended there.
        for (const auto& [x0, x1] : reach.Row(y))
            for (int x = x0; x < x1; ++x) out[x] = c[x] & kBaseBlack ? kBlackPixel : kWhitePixel;
    }

    // Layers may write anywhere, so when there are any, the next Draw restores whole rows.
    Written now{.whole = HasLayers(scene), .rows = std::vector<RowSpan>(height)};
    bool exact = true;
    {
        // The state's marks over the base, then the families over them: covered pixels as kept,
        // blended ones by channel from the two kept drawings.
        QtImageCanvas canvas(image, sprites);
        Replay(marks.calls(), canvas);
        for (int y = 0; y < height && exact; ++y) {
            const auto [first, end] = reach.Hull(y);
            if (first >= end) continue;
            // The hull is recorded, gaps between spans included, so the next Draw restores from
            // grid_ every pixel the reach could hold.
            now.rows[y] = {.x0 = first, .x1 = end};
            QRgb* out = row(y);
            const QRgb* kept = Row(std::as_const(grid_), y);
            const QRgb* inverse = Row(std::as_const(inverse_), y);
            const std::uint8_t* c = cover(y);
            for (const auto& [x0, x1] : reach.Row(y)) {
                for (int x = x0; x < x1; ++x) {
                    const int kind = c[x] & kKind;
                    // Uncovered pixels keep what the marks left; covered ones take the families'
                    // kept colour.
                    if (kind == kCovered) {
                        out[x] = kept[x];
                    } else if (kind == kBlended) {
                        const std::optional<QRgb> blended =
                            BlendedOver(out[x], c[x] & kBaseBlack ? 0 : kColourBits, kept[x], inverse[x]);
                        if (!blended) {
                            exact = false;
                            break;
                        }
                        out[x] = *blended;
                    }
                }
                // This leaves the span loop; the row loop's condition then stops as well.
                if (!exact) break;
            }
        }
        // Layers go over the spliced image only when it is exact; otherwise the full redraw below
        // draws them.
        if (exact && now.whole) DrawLayers(canvas, caches, scene);
    }
    if (!exact) { // a mark's own blended pixel under a blended one
        Full(image, sprites, caches, scene);
        return Kind::Full;
    }
    Forget(image);
    now.imageKey = image.cacheKey();
    now.generation = generation_;
    // Forget already removed this image's record; at most two images are remembered, and the
    // oldest record is dropped first.
    if (written_.size() >= 2) written_.erase(written_.begin());
    written_.push_back(std::move(now));
    return Kind::Partial;
}

} // namespace dewvane
