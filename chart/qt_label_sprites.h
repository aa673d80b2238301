// Labels as QPainter draws them (aliased glyphs on an opaque white background), kept as painted
// sprites so that a label drawn again is a copy of pixels.
#pragma once

#include <QFont>
#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "qt_painted_sprite.h"
#include "qt_pixel_lines.h"

namespace dewvane {

// The labels of one font at one device pixel ratio, kept once per phase of their position.
class LabelSprites {
public:
    // `period` is SpritePeriodOf(ratio), which must not be 0. The sprites' memory stays within
    // about `maxBytes`: the least recently written are let go first.
    LabelSprites(const QFont& font, double ratio, int period, std::size_t maxBytes = kDefaultMaxBytes);

    // Every label of a redraw of many thousand points at every phase it is drawn at.
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{96} << 20;

    // Writes `text` with its top-left corner at chart point (x, y), clipped to the image; the
    // device pixels written, for anything that must be drawn again over them.
    DeviceBox Write(const PixelTarget& target, int x, int y, const std::string& text);

    // Sprites painted since construction, those evicted again included.
    std::size_t Painted() const { return painted_; }

private:
    const PaintedSprite& Sprite(const std::string& text, int phaseX, int phaseY);

    // A redraw writes the same few hundred labels again: they are looked up by a view of the
    // text, without building a key.
    struct Key {
        std::string text;
        int phaseX, phaseY;
    };
    struct KeyView {
        std::string_view text;
        int phaseX, phaseY;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.phaseX, k.phaseY}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const
        {
            return a.phaseX == b.phaseX && a.phaseY == b.phaseY &&
                   std::string_view(a.text) == std::string_view(b.text);
        }
    };

    QFont font_;
    double ratio_;
    int period_;        // chart pixels
    std::int64_t step_; // device pixels per period
    int ascent_;        // chart pixels
    struct Kept {
        PaintedSprite sprite;
        std::size_t bytes;
        std::uint64_t lastUse;
    };
    void MakeRoom(std::size_t bytes);

    std::unordered_map<Key, Kept, KeyHash, KeyEqual> sprites_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0; // the sprites' memory, about
    std::uint64_t clock_ = 0;
    std::size_t painted_ = 0;
};

} // namespace dewvane
