// Writing a project: the same project always gives the same bytes.
#include <QSaveFile>

#include "project_file.h"
#include "project_sections.h"

namespace dewvane {

QByteArray ProjectBytes(const Project& project)
{
    const std::string text = sections::WriteProject(project).Text();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes,
                         const std::function<void(QSaveFile&)>& beforeCommit)
{
    const auto fail = [&path](const QString& reason) {
        throw ProjectFileError(QStringLiteral("Cannot save \"%1\": %2").arg(path, reason).toStdString());
    };
    QSaveFile file(path);
    // Unbuffered, and the rest written again after a short write: the write that fails outright
    // (a full disk) is the one that carries the system's reason; a commit of buffered bytes
    // that fails gives none.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) fail(file.errorString());
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            fail(reason);
        }
        done += written;
    }
    if (beforeCommit) beforeCommit(file);
    if (!file.commit()) {
        // A save cancelled on the way carries no reason of its own.
        fail(file.error() == QFileDevice::NoError
                 ? QStringLiteral("the save was interrupted; the file is unchanged")
                 : file.errorString());
    }
}

void WriteProjectFile(const QString& path, const Project& project)
{
    WriteFileAtomically(path, ProjectBytes(project));
}

} // namespace dewvane
