// Window benchmarks: start-up of the real program to its first painted chart (with its peak
// resident memory), the pointer read-out, and a pick with the panel refresh and full redraw.
//
//   ui_bench [--benchmark_filter=...]      (DEWVANE_EXE overrides the program's path)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "app_style.h"
#include "chart_scene.h"
#include "chart_view.h"
#include "pointer_state.h"
#include "main_window.h"
#include "property_panel.h"
#include "qt_image_canvas.h"

extern char** environ;

namespace {

std::string g_programPath;

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct StartupRun {
    double seconds = 0; // process start to the first paint of the chart
    double vmhwmMb = 0; // peak resident memory at that moment
};

// Starts the program headless, told to quit right after the chart's first paint; it reports
// the monotonic clock at that paint and its peak resident memory on its standard output.
std::optional<StartupRun> RunProgramOnce(std::string& error)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = "pipe failed";
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::string env1 = "QT_QPA_PLATFORM=offscreen";
    std::string env2 = "DEWVANE_EXIT_AFTER_FIRST_PAINT=1";
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
        env.push_back(*e);
    }
    env.push_back(env1.data());
    env.push_back(env2.data());
    env.push_back(nullptr);
    std::string path = g_programPath;
    char* argv[] = {path.data(), nullptr};

    const long long start = MonotonicNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        error = "cannot start " + path;
        return std::nullopt;
    }
    std::string output;
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the program did not end normally";
        return std::nullopt;
    }
    long long paintNs = 0, hwmKb = 0;
    const auto paintAt = output.find("first-paint-ns ");
    const auto hwmAt = output.find("vmhwm-kb ");
    if (paintAt == std::string::npos || hwmAt == std::string::npos) {
        error = "no first-paint report from the program";
        return std::nullopt;
    }
    paintNs = std::atoll(output.c_str() + paintAt + 15);
    hwmKb = std::atoll(output.c_str() + hwmAt + 9);
    return StartupRun{(paintNs - start) / 1e9, hwmKb / 1024.0};
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        std::string error;
        const std::optional<StartupRun> run = RunProgramOnce(error);
        if (!run) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(run->seconds);
        state.counters["VmHWM_MB"] = run->vmhwmMb;
    }
}
BENCHMARK(BM_StartupToFirstPaint)
    ->Iterations(1)
    ->Repetitions(20)
    ->UseManualTime()
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The chart window of a real first redraw at the start-up state.
struct DrawnChart {
    dewvane::ChartScene scene;
    QImage image{dewvane::kImageWidth, dewvane::kImageHeight, QImage::Format_RGB32};

    DrawnChart()
    {
        scene.state = dewvane::StartupState();
        scene.window.ZoomHalfWidth = 10;
        dewvane::BuildPressureTables(scene.tables, scene.state.Patm, dewvane::Calculation::Fitted);
        dewvane::ChartCaches caches;
        dewvane::QtImageCanvas canvas(image);
        dewvane::DrawScene(canvas, caches, scene);
    }
};

void BM_PointerReadout(benchmark::State& state)
{
    const DrawnChart chart;
    int i = 0;
    for (auto _ : state) {
        const int x = (i * 37) % dewvane::kImageWidth;
        const int y = (i * 53) % dewvane::kImageHeight;
        ++i;
        const std::optional<dewvane::AirState> pointer =
            dewvane::PointerState(chart.scene.state, chart.scene.window, x, y, dewvane::Calculation::Fitted);
        std::string text = pointer ? dewvane::ReadoutText(*pointer) : std::string();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_PointerReadout)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The read-out's two parts on their own: the state under the pointer, and its text.
void BM_PointerStateOnly(benchmark::State& state)
{
    const DrawnChart chart;
    int i = 0;
    for (auto _ : state) {
        const int x = (i * 37) % dewvane::kImageWidth;
        const int y = (i * 53) % dewvane::kImageHeight;
        ++i;
        auto pointer = dewvane::PointerState(chart.scene.state, chart.scene.window, x, y, dewvane::Calculation::Fitted);
        benchmark::DoNotOptimize(pointer);
    }
}
BENCHMARK(BM_PointerStateOnly)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_ReadoutTextOnly(benchmark::State& state)
{
    const DrawnChart chart;
    const dewvane::AirState pointer = *dewvane::PointerState(chart.scene.state, chart.scene.window, 300, 250, dewvane::Calculation::Fitted);
    for (auto _ : state) {
        std::string text = dewvane::ReadoutText(pointer);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadoutTextOnly)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A pick through the main window's handler: the pointer state, the eleven fields and the full
// redraw of the chart. Picks alternate between two points so that every one changes the state.
void PickRefreshRedraw(benchmark::State& state, double ratio, bool widestAllFamilies)
{
    dewvane::MainWindow form;
    form.SetErrorDisplay([](const QString&) {});
    if (form.Chart()->devicePixelRatioF() != ratio) {
        state.SkipWithError(ratio == 2 ? "needs QT_SCALE_FACTOR=2" : "needs QT_SCALE_FACTOR=1");
        return;
    }
    if (widestAllFamilies) {
        auto* zoomOut = form.findChild<QPushButton*>(QStringLiteral("ZoomOut"));
        while (zoomOut->isEnabled()) zoomOut->click();
        for (const char* name : {"Check_T", "Check_RH", "Check_AH", "Check_Pw", "Check_H", "Check_SV"})
            form.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);
    }
    const bool paint = state.range(0) != 0;
    if (paint) {
        form.show();
        QCoreApplication::processEvents();
    }
    int i = 0;
    for (auto _ : state) {
        if (i++ % 2) {
            form.PickAt(200, 300);
        } else {
            form.PickAt(350, 250);
        }
        // With painting: the new chart put on the screen at once, as the event loop would.
        if (paint) form.Chart()->repaint();
    }
    benchmark::DoNotOptimize(form.Panel()->Field(dewvane::PanelField::Tdb)->text());
}

void BM_PickRefreshRedraw(benchmark::State& state)
{
    PickRefreshRedraw(state, 1, false);
}
BENCHMARK(BM_PickRefreshRedraw)
    ->ArgName("paint")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The heaviest pick on a high-density screen at 200 %: the widest window with all six families.
// Run with QT_SCALE_FACTOR=2, as scripts/bench.sh does; at any other ratio it reports an error
// instead of a figure.
void BM_PickRefreshRedrawRatio2(benchmark::State& state)
{
    PickRefreshRedraw(state, 2, true);
}
BENCHMARK(BM_PickRefreshRedrawRatio2)
    ->ArgName("paint")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (const char* exe = std::getenv("DEWVANE_EXE")) {
        g_programPath = exe;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(dewvane::NewAppStyle());
    if (g_programPath.empty()) {
        g_programPath = (QCoreApplication::applicationDirPath() + QStringLiteral("/../app/dewvane"))
                            .toStdString();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
