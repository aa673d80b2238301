// Start-up: the command line first (its windowless modes exit before any window exists, most of
// them without loading the window library); then the window.
#include "command_line.h"
#include "window_library.h"

int main(int argc, char* argv[])
{
    const dewvane::StartUp startUp = dewvane::RunCommandLine(argc, argv);
    if (startUp.exitCode) return *startUp.exitCode;
    return dewvane::RunWindow(argc, argv, startUp.projectPath.toStdString());
}
