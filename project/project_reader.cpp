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
