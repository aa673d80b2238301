// Paints the chart on a QImage with QPainter: no antialiasing, flat line caps (a line stops short
// of its end point), circles outlined with the pen and filled white, text on an opaque white
// background with its top-left corner at the given point.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include <string>

#include "canvas.h"

namespace dewvane {

// The font the chart's labels use unless told otherwise.
QFont DefaultChartFont();

class QtImageCanvas : public Canvas {
public:
    // Paints on `image` (which must outlive the canvas); all coordinates are chart pixels, also
    // when the image has a device pixel ratio above 1.
    QtImageCanvas(QImage& image, const QFont& font = DefaultChartFont());
    ~QtImageCanvas() override;

    void Clear(int width, int height) override;
    void SetPenColor(Rgb color) override;
    void SetPenWidth(int width) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;

private:
    // At device pixel ratio 1 on a 32-bit image, one-pixel lines and labels are written straight
    // into the pixels (QPainter spends most of a redraw on them otherwise); QPainter draws the
    // rest, and everything at other ratios.
    void DirectLine(int x0, int y0, int x1, int y1);
    void DirectText(int x, int y, const std::string& text);

    QImage& image_;
    QPainter painter_;
    QPen pen_;
    QPoint current_;
    QFont font_;
    std::string fontKey_; // names the font in the cache of drawn labels
    int ascent_ = 0;
    bool direct_ = false;
    uchar* bits_ = nullptr;
    qsizetype bytesPerLine_ = 0;
    QRgb penPixel_ = 0;
};

} // namespace dewvane
