// Reading the members of a project file's JSON: each reader names the member and where it sits
// when it refuses a value.
#pragma once

#include <set>
#include <string>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace dewvane::json_read {

// The first problem in a file, before the file's name is put in front of it.
struct Problem {
    std::string text;
};

// Throws Problem: "where: problem", or the problem alone when where is empty.
[[noreturn]] void Fail(const std::string& where, const std::string& problem);

std::string Quoted(const std::string& name);
std::string Quoted(const QString& name);

// Line and column (both from 1, the column counted in characters) of a byte offset.
std::string LineAndColumn(const QByteArray& bytes, qsizetype offset);

void RefuseUnknownMembers(const QJsonObject& object, const std::set<std::string>& allowed,
                          const std::string& where);

// The member's value; refused when it is missing.
QJsonValue Need(const QJsonObject& object, const char* name, const std::string& where);

double ReadNumber(const QJsonValue& value, const char* name, const std::string& where);

// The float that the number's text denotes, rounded once. A magnitude below half the least
// float rounds to a zero of the number's sign; beyond the float range it is refused.
float ReadFloat(const QJsonValue& value, const char* name, const std::string& where);

int ReadInteger(const QJsonValue& value, const char* name, const std::string& where, int min,
                int max);
bool ReadBool(const QJsonValue& value, const char* name, const std::string& where);

// A non-empty string.
std::string ReadName(const QJsonValue& value, const char* name, const std::string& where);

// what names the value in the message, e.g. "\"window\"" or "points[2]".
QJsonObject ReadObject(const QJsonValue& value, const std::string& what);

// The member's array, empty when it is missing.
QJsonArray ReadArray(const QJsonObject& root, const char* name);

} // namespace dewvane::json_read
