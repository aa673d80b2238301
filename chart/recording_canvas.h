// A canvas that records every drawing call instead of painting, so that a drawing can be
// checked call by call.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "canvas.h"

namespace dewvane {

struct CanvasCall {
    enum class Kind { Clear, PenColor, PenWidth, MoveTo, LineTo, Ellipse, TextOut, FillRects, FillDots, FillPolygon };
    Kind kind = Kind::Clear;
    // Clear: width, height; PenWidth: width in a; MoveTo, LineTo, TextOut: x, y in a, b;
    // Ellipse: the box in a, b, c, d; FillDots: size in a; FillPolygon: alpha in a.
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    Rgb color;        // PenColor and the fills
    std::string text; // TextOut
    std::vector<CanvasRect> rects;   // FillRects
    std::vector<CanvasPoint> points; // FillDots, FillPolygon

    bool operator==(const CanvasCall&) const = default;

    static CanvasCall Clear(int width, int height);
    static CanvasCall PenColor(Rgb color);
    static CanvasCall PenWidth(int width);
    static CanvasCall MoveTo(int x, int y);
    static CanvasCall LineTo(int x, int y);
    static CanvasCall Ellipse(int x1, int y1, int x2, int y2);
    static CanvasCall TextOut(int x, int y, std::string text);
    static CanvasCall FillRects(std::vector<CanvasRect> rects, Rgb color);
    static CanvasCall FillDots(std::vector<CanvasPoint> centres, int size, Rgb color);
    static CanvasCall FillPolygon(std::vector<CanvasPoint> points, Rgb color, int alpha);
};

// Readable form for test failure messages, e.g. "LineTo(550, 480)".
std::string ToString(const CanvasCall& call);
std::ostream& operator<<(std::ostream& out, const CanvasCall& call);

class RecordingCanvas : public Canvas {
public:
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

    const std::vector<CanvasCall>& calls() const { return calls_; }
    void Reset() { calls_.clear(); }

private:
    std::vector<CanvasCall> calls_;
};

} // namespace dewvane
