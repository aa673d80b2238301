/*
 * Draws a data layer's projected records and its legend. DrawDataLayer picks the drawing by the
 * layer's style and reads the dots or density rectangles already held in the projection. The
 * legend is a cursor that moves down the canvas one label at a time, and DrawDensity adds one
 * legend row for each level that some cell count falls in.
 */
#include "data_layer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "data_projection.h"

namespace dewvane {
namespace {

constexpr int kLegendLeft = 6;    // px from the plot's left edge
constexpr int kLegendTop = 4;     // px from the plot's top edge
constexpr int kLegendWidth = 90;  // px between the legends of two data layers
constexpr int kLegendRow = 13;    // px: one label's height
constexpr int kSwatch = 8;        // px: side of a legend's colour square
constexpr int kSwatchTextGap = 4; // px

constexpr std::array<const char*, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Legend {
    Canvas& canvas;
    int x;
    int y;

    void Title(const std::string& text)
    {
        // An empty title takes no room, so the first row stays at the legend's top.
        if (text.empty()) return;
        canvas.TextOut(x, y, text);
        y += kLegendRow + 1;
    }
    void Row(Rgb color, const std::string& text)
    {
        // The swatch sits in the middle of its row: (13 - 8) / 2 puts it 2 px below the row's top.
        const CanvasRect swatch{.x = x, .y = y + (kLegendRow - kSwatch) / 2, .width = kSwatch,
                                .height = kSwatch};
        canvas.FillRects({&swatch, 1}, color);
        canvas.TextOut(x + kSwatch + kSwatchTextGap, y, text);
        y += kLegendRow;
    }
};

void DrawDensity(Canvas& canvas, const DataProjection& projection, Legend& legend)
{
    for (std::size_t level = 0; level < kDensityColors.size(); ++level)
        if (!projection.levels[level].empty()) canvas.FillRects(projection.levels[level], kDensityColors[level]);

    // Each level's range of records per cell; a level no count falls in is left out.
    const std::uint64_t most = projection.mostInCell;
    const std::uint64_t levels = kDensityColors.size();
    for (std::uint64_t level = 0; level < levels && most > 0; ++level) {
        // A level's counts run from just above most·k/6 up to most·(k+1)/6, as DensityLevel
        // assigns them. With most = 4, level 0 gives 1..0 and is skipped, level 1 shows 1, level 2
        // shows 2, level 3 gives 3..2 and is skipped, level 4 shows 3 and level 5 shows 4. With
        // most = 0 no row is written.
        const std::uint64_t low = most * level / levels + 1, high = most * (level + 1) / levels;
        if (low > high) continue;
        legend.Row(kDensityColors[level], low == high ? std::to_string(low)
                                                      : std::to_string(low) + "-" + std::to_string(high));
    }
}

} // namespace

void DrawDataLayer(Canvas& canvas, const DataLayer& layer, const DataProjection& projection,
                   int legendSlot)
{
    Legend legend{.canvas = canvas, .x = kLegendLeft + legendSlot * kLegendWidth, .y = kLegendTop};
    switch (layer.style) {
    case DataStyle::MonthDots:
        // Records without a time are drawn first, so the month colours lie over them.
        if (!projection.dots[0].empty()) canvas.FillDots(projection.dots[0], kDotSize, kNoMonthColor);
        for (std::size_t m = 1; m <= 12; ++m)
            if (!projection.dots[m].empty()) canvas.FillDots(projection.dots[m], kDotSize, kMonthColors[m - 1]);
        legend.Title(layer.name);
        // The rows follow the month filter, not the records: a month that passes gets a row even
        // when none of its records is on the plot.
        for (std::size_t m = 0; m < 12; ++m)
            if ((layer.filter.months >> m & 1u) != 0) legend.Row(kMonthColors[m], kMonthNames[m]);
        break;
    case DataStyle::Dots:
        for (const std::vector<CanvasPoint>& month : projection.dots)
            if (!month.empty()) canvas.FillDots(month, kDotSize, layer.color);
        if (!layer.name.empty()) legend.Row(layer.color, layer.name);
        break;
    case DataStyle::Density:
        legend.Title(layer.name);
        DrawDensity(canvas, projection, legend);
        break;
    }
}

} // namespace dewvane
