// Reading a project: the whole file is validated into a new Project, or refused with the
// file's name and the first problem found.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include "json_read.h"
#include "project_file.h"
#include "project_sections.h"

namespace dewvane {
namespace {

using json_read::LineAndColumn;
using json_read::Problem;
using json_read::Quoted;

const std::string kTooLargeText =
    "the file is larger than " + std::to_string(kMaxProjectMegabytes) + " MB";

// True when the parser stopped because the text ran out: a number was the last thing in the
// file, or nothing but white space follows where it stopped and the text left an object, array
// or string open (a trailing comma before the last brace is a fault of its own).
bool EndsEarly(const QByteArray& bytes, const QJsonParseError& error)
{
    if (error.error == QJsonParseError::TerminationByNumber) return true;
    const QByteArray rest = bytes.mid(error.offset).trimmed();
    if (!rest.isEmpty()) return false;
    switch (error.error) {
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
    case QJsonParseError::UnterminatedString: return true;
    default: break;
    }
    const QByteArray text = bytes.trimmed();
    return !text.endsWith('}') && !text.endsWith(']');
}

[[noreturn]] void Refuse(const QString& fileName, const std::string& problem)
{
    throw ProjectFileError("Cannot open " + Quoted(QDir::toNativeSeparators(fileName)) + ": " +
                           problem);
}

} // namespace

Project ReadProjectBytes(const QByteArray& bytes, const QString& fileName, const Mixer& mixer)
{
    if (bytes.size() > kMaxProjectBytes) Refuse(fileName, kTooLargeText);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        if (bytes.trimmed().isEmpty()) Refuse(fileName, "not JSON: the file is empty");
        if (EndsEarly(bytes, error))
            Refuse(fileName, "not JSON: the file ends early, at " + LineAndColumn(bytes, bytes.size()));
        Refuse(fileName, "not JSON: " + error.errorString().toStdString() + " at " +
                             LineAndColumn(bytes, error.offset));
    }
    if (!document.isObject()) Refuse(fileName, "not a Dewvane project: the JSON is not an object");
    try {
        return sections::ReadProject(document.object(), mixer);
    } catch (const Problem& problem) {
        Refuse(fileName, problem.text);
    }
}

Project ReadProjectFile(const QString& path, const Mixer& mixer)
{
    if (QFileInfo(path).isDir()) Refuse(path, "it is a folder");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) Refuse(path, file.errorString().toStdString());
    if (file.size() > kMaxProjectBytes) Refuse(path, kTooLargeText);
    const QByteArray bytes = file.read(kMaxProjectBytes + 1);
    if (file.error() != QFileDevice::NoError) Refuse(path, file.errorString().toStdString());
    return ReadProjectBytes(bytes, path, mixer);
}

} // namespace dewvane
