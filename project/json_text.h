// JSON text written by the program itself, so that the same values always give the same bytes:
// members in the order they were added, a fixed layout, and floats as their shortest
// round-trip text with "." whatever the locale.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dewvane {

class JsonOut {
public:
    static JsonOut Object();
    static JsonOut Array();
    static JsonOut String(std::string_view utf8);
    static JsonOut Number(float value);
    static JsonOut Integer(long long value);
    static JsonOut Bool(bool value);

    JsonOut& Add(std::string_view name, JsonOut value); // object member, returns *this
    JsonOut& Append(JsonOut value);                     // array item, returns *this

    // An object or array of plain values stands on one line; anything holding an object or
    // array opens one line per member, indented by two spaces. The text ends with a newline.
    std::string Text() const;

private:
    enum class Kind { Object, Array, Scalar };
    explicit JsonOut(Kind kind, std::string scalar = {}) : kind_(kind), scalar_(std::move(scalar)) {}
    bool Flat() const;
    void Write(std::string& out, int indent) const;

    Kind kind_;
    std::string scalar_;                                 // the finished text of a scalar
    std::vector<std::pair<std::string, JsonOut>> members_; // an object's, quoted names
    std::vector<JsonOut> items_;                          // an array's
};

// The shortest text that reads back as the same float: std::to_chars, never locale-dependent.
// Negative zero is written "-1e-46", which every float reader rounds to negative zero: JSON
// readers (Qt's among them) turn "-0" and "-0.0" into a zero without its sign.
std::string FloatText(float value);

// The shortest text that reads back as the same double.
std::string DoubleText(double value);

// A JSON string literal: quotes, backslashes and control characters escaped, other UTF-8 as is.
std::string JsonString(std::string_view utf8);

} // namespace dewvane
