// Labels as QPainter draws them (aliased glyphs on an opaque white background), kept as painted
// sprites so that a label drawn again is a copy of pixels.
#pragma once

#include <QFont>
#include <QImage>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "qt_painted_sprite.h"
#include "qt_pixel_lines.h"

namespace dewvane {

// The labels of one font at one device pixel ratio, kept once per phase of their position.
class LabelSprites {
public:
    // Nothing when the ratio has no period of up to 16 chart pixels (QPainter draws those).
    static LabelSprites* For(const QFont& font, double ratio);

    // Writes `text` with its top-left corner at chart point (x, y), clipped to the image; the
    // device pixels written, for anything that must be drawn again over them.
    DeviceBox Write(const PixelTarget& target, int x, int y, const std::string& text);

private:
    LabelSprites(const QFont& font, double ratio, int period);
    const PaintedSprite& Sprite(const std::string& text, int phaseX, int phaseY);
    const std::pair<const std::string, PaintedSprite>& Find(const std::string& text, int phaseX,
                                                          int phaseY);

    QFont font_;
    double ratio_;
    int period_;       // chart pixels
    std::int64_t step_; // device pixels per period
    int ascent_;       // chart pixels
    std::string key_;  // reused for look-ups
    std::unordered_map<std::string, PaintedSprite> sprites_;

    struct FrontSlot {
        std::uint64_t hash = 0;
        // Into sprites_, whose elements never move; none in an empty slot.
        const std::pair<const std::string, PaintedSprite>* entry = nullptr;
    };
    std::array<FrontSlot, 2048> front_{}; // at most half full
    std::size_t frontUsed_ = 0;
};

} // namespace dewvane
