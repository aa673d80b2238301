/*
 * Finds the window library beside the executable or in its installed folder, opens it with dlopen
 * and looks up an entry by name. RunWindow, ExportChart and PrintReport each cast their entry to
 * the function type the library exports and call it. The last two pass a zeroed buffer that the
 * library fills with a message when it returns nonzero, and rethrow that message as
 * std::runtime_error.
 */
#include "window_library.h"

#include <cstdio>
#include <stdexcept>

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace dewvane {

namespace {

// The folder of the running executable.
std::string ExecutableFolder()
{
    char path[PATH_MAX];
    // readlink writes no terminating null; the returned length bounds the string, and one byte
    // less than the buffer is asked for.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // An unreadable link falls back to the current folder.
    if (n <= 0) return ".";
    const std::string file(path, static_cast<std::size_t>(n));
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : file.substr(0, slash);
}

// Loads the library from the build tree (beside the executable) or the installed tree and
// finds one of its entries.
void* Entry(const char* name)
{
    const std::string folder = ExecutableFolder();
    const std::string candidates[] = {folder + "/" + kWindowLibraryName,
                                      folder + "/" DEWVANE_WINDOW_LIBRARY_DIR "/" +
                                          kWindowLibraryName};
    std::string failure;
    for (const std::string& path : candidates) {
        // A missing candidate is skipped. The first one that exists decides: a failed dlopen or a
        // missing entry stops the search without trying the installed copy.
        if (::access(path.c_str(), F_OK) != 0) continue;
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            failure = ::dlerror();
            break;
        }
        if (void* entry = ::dlsym(library, name)) return entry;
        failure = "\"" + path + "\" has no " + name;
        break;
    }
    // With neither file present, the message names the installed path.
    if (failure.empty()) failure = "\"" + candidates[1] + "\" is missing";
    throw std::runtime_error("Cannot load the window library: " + failure + ".");
}

} // namespace

int RunWindow(int argc, char* argv[], const std::string& projectPath)
{
    using Main = int (*)(int, char*[], const char*);
    // A loading failure from Entry is caught here and reported on standard error with status 2.
    try {
        const auto main = reinterpret_cast<Main>(Entry("dewvane_window_main"));
        return main(argc, argv, projectPath.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dewvane: %s\n", e.what());
        return 2;
    }
}

void ExportChart(int argc, char* argv[], const std::string& projectPath,
                 const std::string& outPath, const ChartExportOptions& options)
{
    using Export = int (*)(int, char*[], const char*, const char*, const ChartExportOptions*,
                           char*, std::size_t);
    const auto exportChart = reinterpret_cast<Export>(Entry("dewvane_export_chart"));
    // Zeroed, so the message is empty if the library writes none; its size is passed so the
    // library can bound what it writes.
    char error[4096] = {};
    if (exportChart(argc, argv, projectPath.c_str(), outPath.c_str(), &options, error, sizeof error) != 0)
        throw std::runtime_error(error);
}

} // namespace dewvane

namespace dewvane {

void PrintReport(int argc, char* argv[], const std::string& projectPath, const std::string& outPath,
                 bool landscape)
{
    using Report = int (*)(int, char*[], const char*, const char*, int, char*, std::size_t);
    const auto printReport = reinterpret_cast<Report>(Entry("dewvane_print_report"));
    char error[4096] = {};
    // The flag crosses the C boundary as an int, 1 for landscape.
    if (printReport(argc, argv, projectPath.c_str(), outPath.c_str(), landscape ? 1 : 0, error,
                    sizeof error) != 0)
        throw std::runtime_error(error);
}

} // namespace dewvane
