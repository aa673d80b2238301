// Draws the chart with QPainter on any paint device (SVG, PDF, a printer page) as vector
// operations: each line, circle and label stays a line, a circle and a text of the output.
// The painter may be scaled and moved by its owner; every coordinate is in chart pixels.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include "canvas.h"

namespace dewvane {

class QtPaintCanvas : public Canvas {
public:
    // `painter` is active on its device and outlives the canvas; its state is restored when the
    // canvas goes.
    explicit QtPaintCanvas(QPainter& painter, const QFont& font = QFont());
    ~QtPaintCanvas() override;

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
    QPainter& painter_;
    QPen pen_;
    QPoint current_;
    int ascent_ = 0;
};

} // namespace dewvane
