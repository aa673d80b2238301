// Paints the chart on a QImage with QPainter: no antialiasing, flat line caps (a line stops short
// of its end point), circles outlined with the pen and filled white, text on an opaque white
// background with its top-left corner at the given point.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "qt_label_sprites.h"
#include "qt_marker_sprites.h"
#include "qt_pixel_lines.h"
#include "qt_sprite_caches.h"

namespace dewvane {

// The font the chart's labels use unless told otherwise.
QFont DefaultChartFont();

class QtImageCanvas : public Canvas {
public:
    // Paints on `image` (which must outlive the canvas); all coordinates are chart pixels, also
    // when the image has a device pixel ratio above 1. Labels and markers painted once are
    // kept in `sprites` for this and later canvases.
    QtImageCanvas(QImage& image, SpriteCaches& sprites, const QFont& font = DefaultChartFont());
    // The same with sprites kept only while this canvas lives: for a single drawing.
    explicit QtImageCanvas(QImage& image, const QFont& font = DefaultChartFont());
    ~QtImageCanvas() override;

    void Clear(int width, int height) override;
    void SetPenColor(Rgb color) override;
    void SetPenWidth(int width) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;
    void FillRects(std::span<const CanvasRect> rects, Rgb color) override;
    void FillDots(std::span<const CanvasPoint> centres, int size, Rgb color) override;
    void FillPolygon(std::span<const CanvasPoint> points, Rgb color, std::uint8_t alpha) override;

private:
    QtImageCanvas(QImage& image, std::unique_ptr<SpriteCaches> own, SpriteCaches* sprites,
                  const QFont& font);

    // On a 32-bit image at device pixel ratio 1 or above, one-pixel lines and labels are written
    // straight into the pixels (QPainter spends most of a redraw on them otherwise); QPainter
    // draws the rest: markers, wider pens, the clearing, and every call on other images.
    void DirectLine(int x0, int y0, int x1, int y1, const DeviceBox& clip);
    void Dirtied(const DeviceBox& box);
    void ForgetLines();

    std::unique_ptr<SpriteCaches> ownSprites_; // none when the owner keeps them
    QImage& image_;
    QPainter painter_;
    QPen pen_;
    int penWidth_ = 1; // pen_'s width, read on every line
    QPoint current_;
    QFont font_;
    int ascent_ = 0;
    double ratio_ = 1;
    bool direct_ = false;
    PixelTarget target_;
    LabelSprites* sprites_ = nullptr; // direct labels; none when QPainter draws them
    MarkerSprites* markers_ = nullptr; // direct circles; none when QPainter draws them
    QRgb penPixel_ = 0;

    // Long lines drawn lately in the pen's colour, with the pixels written over since (only
    // labels write other colours without ending the pen's run). Drawing one of them again only
    // needs those pixels: the chart draws the label line of a slanted family once per member.
    struct RecentLine {
        int x0, y0, x1, y1;
        std::size_t dirtSeen; // entries of dirt_ already drawn over
        unsigned lastUse;
    };
    std::vector<RecentLine> recent_;
    std::vector<DeviceBox> dirt_;
    unsigned useClock_ = 0;
};

} // namespace dewvane
