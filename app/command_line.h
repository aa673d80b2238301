// The command line: the window with a project, or one of the windowless modes (a report, a
// chart file, the properties of a state) that print or write and exit without a display.
#pragma once

#include <optional>

#include <QString>

namespace dewvane {

// What start-up does after the command line was read.
struct StartUp {
    std::optional<int> exitCode; // set: a windowless mode ran (or the arguments were refused)
    QString projectPath;         // the project to open in the window; empty for none
};

// Reads the arguments and runs a windowless mode when one is asked for. Creates its own
// application object for those modes, none when the window is to be started. A bad argument
// or file prints one line on standard error and gives exit code 2.
StartUp RunCommandLine(int argc, char* argv[]);

} // namespace dewvane
