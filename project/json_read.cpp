/*
 * Checked readers for the members of a parsed QJsonObject. Each one tests a member's presence,
 * type or range and, at the first refusal, throws Problem through Fail with a message such as
 * "import settings: \"separator\" is missing". Need finds a member and the Read functions test its
 * value. RefuseUnknownMembers checks the object's keys against a set of allowed names. No function
 * keeps state between calls, so the first problem met is the only one reported.
 */
#include "json_read.h"

#include <charconv>
#include <cmath>

#include "json_text.h"

namespace dewvane::json_read {

[[noreturn]] void Fail(const std::string& where, const std::string& problem)
{
    // An empty where gives the bare problem, which is how ReadObject and ReadArray use it. Any
    // other where is put in front with a colon.
    throw Problem{where.empty() ? problem : where + ": " + problem};
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }
std::string Quoted(const QString& name) { return Quoted(name.toStdString()); }

std::string LineAndColumn(const QByteArray& bytes, qsizetype offset)
{
    long long line = 1;
    long long column = 1;
    // Stops at the offset or at the end of the bytes, whichever comes first, so an offset past the
    // end gives the position after the last byte.
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void RefuseUnknownMembers(const QJsonObject& object, const std::set<std::string>& allowed,
                          const std::string& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Only the first unknown member, in the object's key order, is reported.
        if (!allowed.count(it.key().toStdString()))
            Fail(where, "unknown member " + Quoted(it.key()));
    }
}

QJsonValue Need(const QJsonObject& object, const char* name, const std::string& where)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.isUndefined()) Fail(where, Quoted(std::string(name)) + " is missing");
    return value;
}

double ReadNumber(const QJsonValue& value, const char* name, const std::string& where)
{
    if (!value.isDouble()) Fail(where, Quoted(std::string(name)) + " is not a number");
    const double d = value.toDouble();
    if (!std::isfinite(d)) Fail(where, Quoted(std::string(name)) + " is not a finite number");
    return d;
}

// A text of at most 15 significant digits reads back from the double as the same digits, so no
// double rounding is involved.
float ReadFloat(const QJsonValue& value, const char* name, const std::string& where)
{
    const double d = ReadNumber(value, name, where);
    const std::string text = DoubleText(d);
    float f = 0;
    // Parses the double's own shortest text as a float, so the float is rounded once from the
    // decimal digits rather than from the double.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), f);
    // Out of range means the value overflows or underflows a float. A magnitude above 1 can only
    // overflow, so 1e40 is refused. 1e-50, or the "-1e-46" that FloatText writes for negative
    // zero, becomes a zero with the double's sign.
    if (result.ec == std::errc::result_out_of_range) {
        if (std::fabs(d) > 1) Fail(where, Quoted(std::string(name)) + " is not a finite number as a float");
        f = std::copysign(0.0f, static_cast<float>(d));
    }
    return f;
}

int ReadInteger(const QJsonValue& value, const char* name, const std::string& where, int min,
                int max)
{
    const double d = ReadNumber(value, name, where);
    // The range test comes before the cast, so static_cast<int> never sees a value outside int.
    // 2.5 fails as a fraction, and 7 with a max of 5 fails the range.
    if (d != std::trunc(d) || d < min || d > max) {
        Fail(where, Quoted(std::string(name)) + " must be a whole number from " +
                        std::to_string(min) + " to " + std::to_string(max));
    }
    return static_cast<int>(d);
}

bool ReadBool(const QJsonValue& value, const char* name, const std::string& where)
{
    if (!value.isBool()) Fail(where, Quoted(std::string(name)) + " is not true or false");
    return value.toBool();
}

std::string ReadName(const QJsonValue& value, const char* name, const std::string& where)
{
    if (!value.isString()) Fail(where, Quoted(std::string(name)) + " is not a string");
    const std::string text = value.toString().toStdString();
    if (text.empty()) Fail(where, Quoted(std::string(name)) + " is empty");
    return text;
}

QJsonObject ReadObject(const QJsonValue& value, const std::string& what)
{
    if (!value.isObject()) Fail("", what + " is not an object");
    return value.toObject();
}

QJsonArray ReadArray(const QJsonObject& root, const char* name)
{
    const QJsonValue value = root.value(QLatin1String(name));
    // A missing member and an empty array read the same.
    if (value.isUndefined()) return {};
    if (!value.isArray()) Fail("", Quoted(std::string(name)) + " is not an array");
    return value.toArray();
}

} // namespace dewvane::json_read
