// Labels as QPainter draws them (aliased glyphs on an opaque white background), kept as small
// images so that a label drawn again is a copy of pixels. Aliased glyphs on an opaque background
// do not depend on what lies underneath, and a label moved by whole device pixels is the same
// pixels moved, so the copy is exact.
#pragma once

#include <QFont>
#include <QImage>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qt_pixel_lines.h"

namespace dewvane {

struct LabelSprite {
    QImage image;             // premultiplied, cropped to its painted pixels
    int width = 0, height = 0; // of the image; 0 when the label paints nothing
    bool solid = false;        // every pixel of the image opaque
    int left = 0;             // device offset of the image from the label's anchor (below)
    int top = 0;
    struct Run {
        int row, x, count; // pixels x..x+count-1 of the row, all fully opaque
    };
    std::vector<Run> runs;       // row by row, left to right
    struct Partial {
        int row, x;
        QRgb pixel;
    };
    std::vector<Partial> partial; // pixels neither transparent nor opaque, row by row
};

// The labels of one font at one device pixel ratio. A label at chart point (x, y) starts at
// device point ratio·(x, y); the ratio repeats its phase every `period` chart pixels (1 for whole
// ratios, 2 for 1.5, 4 for 1.25), so a label is kept once per phase and placed from the anchor
// of its period.
class LabelSprites {
public:
    // Nothing when the ratio has no period of up to 16 chart pixels (QPainter draws those).
    static LabelSprites* For(const QFont& font, double ratio);

    // Writes `text` with its top-left corner at chart point (x, y), clipped to the image; the
    // device pixels written, for anything that must be drawn again over them.
    DeviceBox Write(const PixelTarget& target, int x, int y, const std::string& text);

private:
    LabelSprites(const QFont& font, double ratio, int period);
    const LabelSprite& Sprite(const std::string& text, int phaseX, int phaseY);
    const std::pair<const std::string, LabelSprite>& Find(const std::string& text, int phaseX,
                                                          int phaseY);

    QFont font_;
    double ratio_;
    int period_;       // chart pixels
    std::int64_t step_; // device pixels per period
    int ascent_;       // chart pixels
    std::string key_;  // reused for look-ups
    std::unordered_map<std::string, LabelSprite> sprites_;

    struct FrontSlot {
        std::uint64_t hash = 0;
        // Into sprites_, whose elements never move; none in an empty slot.
        const std::pair<const std::string, LabelSprite>* entry = nullptr;
    };
    std::array<FrontSlot, 2048> front_{}; // at most half full
    std::size_t frontUsed_ = 0;
};

} // namespace dewvane
