/*
 * Records each drawing call as one CanvasCall value, appended to calls_ in call order, so a test
 * can compare the whole list with expected calls through the defaulted equality and print any
 * mismatch through ToString. Each factory fills only the fields its kind uses and leaves the
 * others zero or empty. Equality therefore depends only on the fields that kind uses. The
 * span-taking methods copy their spans into vectors, so the recorded calls outlive the caller's
 * buffers.
 */
#include "recording_canvas.h"

#include <utility>

namespace dewvane {

CanvasCall CanvasCall::Clear(int width, int height)
{
    CanvasCall call;
    call.kind = Kind::Clear;
    call.a = width;
    call.b = height;
    return call;
}

CanvasCall CanvasCall::PenColor(Rgb color)
{
    CanvasCall call;
    call.kind = Kind::PenColor;
    call.color = color;
    return call;
}

CanvasCall CanvasCall::PenWidth(int width)
{
    CanvasCall call;
    call.kind = Kind::PenWidth;
    call.a = width;
    return call;
}

CanvasCall CanvasCall::MoveTo(int x, int y)
{
    CanvasCall call;
    call.kind = Kind::MoveTo;
    call.a = x;
    call.b = y;
    return call;
}

CanvasCall CanvasCall::LineTo(int x, int y)
{
    CanvasCall call;
    call.kind = Kind::LineTo;
    call.a = x;
    call.b = y;
    return call;
}

CanvasCall CanvasCall::Ellipse(int x1, int y1, int x2, int y2)
{
    CanvasCall call;
    call.kind = Kind::Ellipse;
    call.a = x1;
    call.b = y1;
    call.c = x2;
    call.d = y2;
    return call;
}

CanvasCall CanvasCall::TextOut(int x, int y, std::string text)
{
    CanvasCall call;
    call.kind = Kind::TextOut;
    call.a = x;
    call.b = y;
    call.text = std::move(text);
    return call;
}

CanvasCall CanvasCall::FillRects(std::vector<CanvasRect> rects, Rgb color)
{
    CanvasCall call;
    call.kind = Kind::FillRects;
    call.rects = std::move(rects);
    call.color = color;
    return call;
}

CanvasCall CanvasCall::FillDots(std::vector<CanvasPoint> centres, int size, Rgb color)
{
    CanvasCall call;
    call.kind = Kind::FillDots;
    call.points = std::move(centres);
    call.a = size;
    call.color = color;
    return call;
}

CanvasCall CanvasCall::FillPolygon(std::vector<CanvasPoint> points, Rgb color, int alpha)
{
    CanvasCall call;
    call.kind = Kind::FillPolygon;
    call.points = std::move(points);
    call.color = color;
    // Alpha is taken as int here; RecordingCanvas::FillPolygon passes its uint8_t, so recorded
    // alphas stay in 0..255.
    call.a = alpha;
    return call;
}

std::string ToString(const CanvasCall& call)
{
    // Both lambdas read the call captured by reference; pair leaves its parenthesis open so a case
    // can append more arguments before closing it.
    const auto rgb = [&] {
        return std::to_string(call.color.r) + ", " + std::to_string(call.color.g) + ", " +
               std::to_string(call.color.b);
    };
    const auto pair = [&](const char* name) {
        return std::string(name) + "(" + std::to_string(call.a) + ", " + std::to_string(call.b);
    };
    switch (call.kind) {
    // Example: a Clear with a 800 and b 600 prints "Clear(800, 600)".
    case CanvasCall::Kind::Clear: return pair("Clear") + ")";
    case CanvasCall::Kind::PenColor: return "PenColor(" + rgb() + ")";
    case CanvasCall::Kind::PenWidth: return "PenWidth(" + std::to_string(call.a) + ")";
    case CanvasCall::Kind::MoveTo: return pair("MoveTo") + ")";
    case CanvasCall::Kind::LineTo: return pair("LineTo") + ")";
    case CanvasCall::Kind::Ellipse:
        return pair("Ellipse") + ", " + std::to_string(call.c) + ", " + std::to_string(call.d) +
               ")";
    // The text is placed between quotes exactly as stored, with no escaping.
    case CanvasCall::Kind::TextOut: return pair("TextOut") + ", \"" + call.text + "\")";
    case CanvasCall::Kind::FillRects: {
        std::string out = "FillRects(" + rgb();
        // Example: colour (255, 0, 0) with one rect at (1, 2) sized 3 by 4 prints "FillRects(255,
        // 0, 0, [1 2 3x4])".
        for (const CanvasRect& r : call.rects)
            out += ", [" + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                   std::to_string(r.width) + "x" + std::to_string(r.height) + "]";
        return out + ")";
    }
    case CanvasCall::Kind::FillDots: {
        std::string out = "FillDots(" + rgb() + ", size " + std::to_string(call.a);
        for (const CanvasPoint& p : call.points)
            out += ", (" + std::to_string(p.x) + " " + std::to_string(p.y) + ")";
        return out + ")";
    }
    case CanvasCall::Kind::FillPolygon: {
        // The alpha is printed before the points, which keeps it apart from the coordinate pairs.
        std::string out = "FillPolygon(" + rgb() + ", alpha " + std::to_string(call.a);
        for (const CanvasPoint& p : call.points)
            out += ", (" + std::to_string(p.x) + " " + std::to_string(p.y) + ")";
        return out + ")";
    }
    }
    // Reached only when kind holds a value that is none of the enumerators.
    return "?";
}

std::ostream& operator<<(std::ostream& out, const CanvasCall& call)
{
    // Lets test frameworks that stream values show a call in the same form as ToString.
    return out << ToString(call);
}

void RecordingCanvas::Clear(int width, int height)
{
    calls_.push_back(CanvasCall::Clear(width, height));
}

void RecordingCanvas::SetPenColor(Rgb color)
{
    calls_.push_back(CanvasCall::PenColor(color));
}

void RecordingCanvas::SetPenWidth(int width)
{
    calls_.push_back(CanvasCall::PenWidth(width));
}

void RecordingCanvas::MoveTo(int x, int y)
{
    calls_.push_back(CanvasCall::MoveTo(x, y));
}

void RecordingCanvas::LineTo(int x, int y)
{
    calls_.push_back(CanvasCall::LineTo(x, y));
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    calls_.push_back(CanvasCall::Ellipse(x1, y1, x2, y2));
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    calls_.push_back(CanvasCall::TextOut(x, y, text));
}

void RecordingCanvas::FillRects(std::span<const CanvasRect> rects, Rgb color)
{
    // The span is copied into a vector because the caller's buffer may not outlive the recording.
    calls_.push_back(CanvasCall::FillRects({rects.begin(), rects.end()}, color));
}

void RecordingCanvas::FillDots(std::span<const CanvasPoint> centres, int size, Rgb color)
{
    calls_.push_back(CanvasCall::FillDots({centres.begin(), centres.end()}, size, color));
}

void RecordingCanvas::FillPolygon(std::span<const CanvasPoint> points, Rgb color,
                                  std::uint8_t alpha)
{
    // The uint8_t alpha widens to the factory's int, so 255 is stored as 255.
    calls_.push_back(CanvasCall::FillPolygon({points.begin(), points.end()}, color, alpha));
}

} // namespace dewvane
