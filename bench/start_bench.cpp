// The start of a windowless mode as scripts see it: `dewvane --state` run as a process, against a
// program that loads only Qt Core and constructs its application object, and a plain C++ one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Runs the program to its end with standard output to /dev/null; its wall time, s.
double RunOnce(std::vector<const char*> arguments, benchmark::State& st)
{
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, arguments[0], &actions, nullptr, const_cast<char* const*>(arguments.data()),
                    environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        st.SkipWithError("the program did not run to a clean end");
    }
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double>(end - start).count();
}

void Measure(benchmark::State& st, const std::vector<const char*>& arguments)
{
    for (auto _ : st) st.SetIterationTime(RunOnce(arguments, st));
}

void BM_StartState(benchmark::State& st)
{
    Measure(st, {DEWVANE_BINARY, "--state", "--tdb", "25", "--rh", "50"});
}
BENCHMARK(BM_StartState)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartQtCore(benchmark::State& st) { Measure(st, {QTCORE_START_BINARY}); }
BENCHMARK(BM_StartQtCore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartPlain(benchmark::State& st) { Measure(st, {PLAIN_START_BINARY}); }
BENCHMARK(BM_StartPlain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
