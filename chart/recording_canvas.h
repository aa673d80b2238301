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
    enum class Kind { Clear, PenColor, PenWidth, MoveTo, LineTo, Ellipse, TextOut };
    Kind kind = Kind::Clear;
    // Clear: width, height; PenWidth: width in a; MoveTo, LineTo, TextOut: x, y in a, b;
    // Ellipse: the box in a, b, c, d.
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    Rgb color;        // PenColor
    std::string text; // TextOut

    bool operator==(const CanvasCall&) const = default;

    static CanvasCall Clear(int width, int height);
    static CanvasCall PenColor(Rgb color);
    static CanvasCall PenWidth(int width);
    static CanvasCall MoveTo(int x, int y);
    static CanvasCall LineTo(int x, int y);
    static CanvasCall Ellipse(int x1, int y1, int x2, int y2);
    static CanvasCall TextOut(int x, int y, std::string text);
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

    const std::vector<CanvasCall>& calls() const { return calls_; }
    void Reset() { calls_.clear(); }

private:
    std::vector<CanvasCall> calls_;
};

} // namespace dewvane
