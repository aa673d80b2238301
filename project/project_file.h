// The project file (.dewvane): JSON in UTF-8, read whole into a validated Project or refused,
// written atomically with the same bytes for the same project.
#pragma once

#include <functional>
#include <stdexcept>

#include <QByteArray>
#include <QString>

#include "project.h"

class QSaveFile;

namespace dewvane {

inline constexpr const char* kProjectFormat = "dewvane-project";
inline constexpr int kProjectVersion = 1;
// Far above what Save writes for any project the program holds (a saved point takes about
// 260 bytes: 100,000 points save to about 26 MB); it only keeps absurd files out of memory.
inline constexpr qint64 kMaxProjectMegabytes = 256;
inline constexpr qint64 kMaxProjectBytes = kMaxProjectMegabytes * 1024 * 1024;

// The state of air mixed from two streams: each state with its airflow, m³/s, in the
// project's calculation. A mix written by hand is computed through it; it may throw
// DewvaneError to refuse the inputs.
using Mixer = std::function<AirState(const AirState& a, float airflowA, const AirState& b,
                                     float airflowB, Calculation calc)>;

// A project that cannot be opened or saved; the message names the file and the first problem.
class ProjectFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and validates the file at path. Throws ProjectFileError; nothing else is touched.
Project ReadProjectFile(const QString& path, const Mixer& mixer);

// Validates the bytes of a project file; fileName is the name the messages give.
Project ReadProjectBytes(const QByteArray& bytes, const QString& fileName, const Mixer& mixer);

// The bytes Save writes: stable member order and layout, shortest round-trip floats.
QByteArray ProjectBytes(const Project& project);

// Writes the project through QSaveFile: a save that fails leaves the old file whole.
// Throws ProjectFileError naming the file and the reason.
void WriteProjectFile(const QString& path, const Project& project);

// The atomic write under WriteProjectFile. beforeCommit runs after the bytes are written and
// before the file replaces the old one (tests interrupt the save there).
void WriteFileAtomically(const QString& path, const QByteArray& bytes,
                         const std::function<void(QSaveFile&)>& beforeCommit = {});

} // namespace dewvane
