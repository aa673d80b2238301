/*
 * Builds a tree of JsonOut values and writes it as text. The factory functions make scalars whose
 * final text is fixed when they are made: strings through JsonString, floats through FloatText.
 * Add and Append grow objects and arrays in call order. Text walks the tree through Write, where
 * Flat decides for each object or array whether its children share one line.
 */
#include "json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace dewvane {

JsonOut JsonOut::Object() { return JsonOut(Kind::Object); }
JsonOut JsonOut::Array() { return JsonOut(Kind::Array); }
JsonOut JsonOut::String(std::string_view utf8) { return JsonOut(Kind::Scalar, JsonString(utf8)); }
JsonOut JsonOut::Number(float value) { return JsonOut(Kind::Scalar, FloatText(value)); }
JsonOut JsonOut::Integer(long long value) { return JsonOut(Kind::Scalar, std::to_string(value)); }
JsonOut JsonOut::Bool(bool value) { return JsonOut(Kind::Scalar, value ? "true" : "false"); }

JsonOut& JsonOut::Add(std::string_view name, JsonOut value)
{
    // The name is escaped here, once, so Write copies the names in members_ as they are.
    members_.emplace_back(JsonString(name), std::move(value));
    return *this;
}

JsonOut& JsonOut::Append(JsonOut value)
{
    items_.push_back(std::move(value));
    return *this;
}

bool JsonOut::Flat() const
{
    // Only direct children are looked at, so an empty array among them still makes the parent open
    // one line per member.
    for (const auto& [name, value] : members_)
        if (value.kind_ != Kind::Scalar) return false;
    for (const JsonOut& item : items_)
        if (item.kind_ != Kind::Scalar) return false;
    return true;
}

void JsonOut::Write(std::string& out, int indent) const
{
    if (kind_ == Kind::Scalar) {
        out += scalar_;
        return;
    }
    const bool object = kind_ == Kind::Object;
    const std::size_t count = object ? members_.size() : items_.size();
    out += object ? '{' : '[';
    // An empty object or array is written "{}" or "[]" even where its parent gives each member its
    // own line.
    if (count == 0) {
        out += object ? '}' : ']';
        return;
    }
    const bool flat = Flat();
    // Children are indented two spaces deeper than the line holding the opening bracket, and the
    // closing bracket goes back to indent. For {"a": 1, "b": [1, 2]} the outer object is not flat,
    // so each member takes its own line at two spaces, while the flat array stays "[1, 2]".
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += flat ? ", " : ",";
        if (!flat) {
            out += '\n';
            out += inner;
        }
        if (object) {
            out += members_[i].first;
            out += ": ";
            members_[i].second.Write(out, indent + 2);
        } else {
            items_[i].Write(out, indent + 2);
        }
    }
    if (!flat) {
        out += '\n';
        out.append(static_cast<std::size_t>(indent), ' ');
    }
    out += object ? '}' : ']';
}

std::string JsonOut::Text() const
{
    std::string out;
    Write(out, 0);
    out += '\n';
    return out;
}

std::string FloatText(float value)
{
    if (!std::isfinite(value)) throw std::invalid_argument("JSON has no text for a non-finite number");
    if (value == 0 && std::signbit(value)) return "-1e-46";
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string DoubleText(double value)
{
    char buf[32];
    // ReadFloat passes only finite doubles here. 32 bytes hold the longest shortest-form double
    // text.
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string JsonString(std::string_view utf8)
{
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

} // namespace dewvane
