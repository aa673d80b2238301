// The window and the modes that draw live in a library of their own, loaded only when needed:
// the windowless modes that only compute (--state, --report, --batch) start with Qt Core alone,
// without the widget, GUI, SVG and print libraries.
#pragma once

#include <cstddef>
#include <string>

#include "export_options.h"

#define DEWVANE_WINDOW_EXPORT __attribute__((visibility("default")))

namespace dewvane {

// The library's file name, found next to the executable or in its installed folder.
inline constexpr const char* kWindowLibraryName = "libdewvane_window.so";

// Starts the window with the project (empty for none) and returns its exit status. A library
// that cannot be loaded is reported on standard error and gives status 2.
int RunWindow(int argc, char* argv[], const std::string& projectPath);

// Writes the chart of the project to the file (.png, .svg or .pdf) as the options ask. Throws
// std::runtime_error with the message of a failure, the library's loading included.
void ExportChart(int argc, char* argv[], const std::string& projectPath,
                 const std::string& outPath, const ChartExportOptions& options);

} // namespace dewvane

namespace dewvane {

// Writes the project's printed report to the PDF file, on A4 pages in portrait or landscape.
// Throws std::runtime_error as ExportChart does.
void PrintReport(int argc, char* argv[], const std::string& projectPath, const std::string& outPath,
                 bool landscape);

} // namespace dewvane
