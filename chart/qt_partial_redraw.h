// The window's redraws: the chart without the state (its base, lines and labels) is kept as an
// image together with what its lines and labels do to each pixel under them, so that a redraw
// where only the state or the layers changed copies it and draws the state's marks and the
// layers, giving the pixels a full redraw gives.
#pragma once

#include <QFontMetrics>
#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

#include "chart_scene.h"
#include "qt_sprite_caches.h"

namespace dewvane {

class PartialRedraw {
public:
    PartialRedraw();

    enum class Kind {
        Full,    // drawn in full
        Partial, // the kept chart copied, the state and the layers drawn over it
    };

    // Draws `scene` onto `image` as DrawScene on a QtImageCanvas with these sprites and the
    // default font does (the scene's window and window-dependent tables are updated likewise).
    // The chart is kept once the same chart is drawn a second time; until then, and where the
    // state's marks meet a pixel whose colour depends on what lies under it, the redraw is full.
    Kind Draw(QImage& image, SpriteCaches& sprites, ChartCaches& caches, ChartScene& scene);

    // Everything the kept chart depends on besides the state: the image, the window, the
    // families, the units, the pressure and the tables drawn from.
    struct GridKey {
        int width = 0, height = 0; // device pixels
        double ratio = 0;
        ChartWindow window; // its edges and scales: its centre and zoom only lead to them
        Families families;
        UnitSystem units = UnitSystem::SI;
        std::uint32_t patmBits = 0;
        ChartTables tables; // the state's line slot left empty
        bool operator==(const GridKey& other) const;
    };

private:
    // What the families' drawing does to a pixel of the kept chart, and the base under it.
    enum Cover : std::uint8_t {
        kUncovered = 0, // left as it was: the state shows through
        kCovered = 1,   // written whatever lay under it
        kBlended = 2,   // blended with what lay under it
        kKind = 3,
        kBaseBlack = 4, // the base is black here, else white
    };
    // Device pixels x0..x1-1 of a row; empty when x0 >= x1.
    struct RowSpan {
        int x0 = 0, x1 = 0;
    };
    // The device pixels the state's marks and the layers may have written in an image.
    struct Written {
        qint64 imageKey = 0;
        std::uint64_t generation = 0;
        bool whole = false;
        std::vector<RowSpan> rows;
    };

    void Full(QImage& image, SpriteCaches& sprites, ChartCaches& caches, const ChartScene& scene);
    void Keep(const QImage& image, SpriteCaches& sprites, ChartCaches& caches, const ChartScene& scene);
    Written* WrittenIn(const QImage& image);
    void Forget(const QImage& image);

    QFontMetrics metrics_;
    std::optional<GridKey> seen_; // the chart of the last redraw
    bool kept_ = false;           // grid_ and cover_ hold the chart of seen_
    bool splittable_ = false;     // every pixel of the base is white or black
    std::uint64_t generation_ = 0;
    QImage grid_;    // the base and the families over white
    QImage inverse_; // the families over the base's inverse
    std::vector<std::uint8_t> cover_; // a Cover per device pixel of grid_
    std::vector<Written> written_;    // the images drawn last, at most two
};

} // namespace dewvane
