// A first guess at how to read a log, from its first bytes: the user checks it in the import
// dialog's preview.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include "log_import.h"

namespace dewvane {

// How many bytes of a log the guess and the preview look at.
inline constexpr std::size_t kLogHeadBytes = 64 * 1024;

// The separator, the decimal comma, whether the first row is a header, and the dry-bulb,
// humidity, time and pressure columns (with their kinds and units where the header names them).
// complete says head is the whole file (else its last, cut record is left out).
LogImportSettings SniffLog(std::string_view head, bool complete);

// The first records of head (quotes kept), without line ends or a byte-order mark.
std::vector<std::string_view> HeadRecords(std::string_view head, bool complete,
                                          std::size_t maxRecords);

// Up to maxRows records of head split into fields with the settings' separator, header rows
// included, for a preview.
std::vector<std::vector<std::string>> PreviewRows(std::string_view head, bool complete,
                                                  const LogImportSettings& settings,
                                                  std::size_t maxRows);

// The first kLogHeadBytes of a log, and whether that is the whole file. Throws ImportFileError
// naming the path and the system's reason.
struct LogHead {
    QByteArray bytes;
    bool complete = false;
};
LogHead ReadLogHead(const QString& path);

} // namespace dewvane
