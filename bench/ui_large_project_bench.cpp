// Projects far larger than a design needs: opening 100,000 points and 100,000 processes into the
// window (Points window open), their CSV report, and adding a point at 5,000 points with the
// Points window open. Look-ups of points by name must not grow with the number of processes.
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "air_state.h"
#include "main_window.h"
#include "project_document.h"
#include "project_file.h"
#include "project_io.h"
#include "report.h"

namespace {

constexpr int kLargeCount = 100000;
constexpr int kAddCount = 5000;

// A project of n points at states spread over the usual range and as many processes between
// them, or none.
dewvane::Project LargeProject(int n, bool processes = true)
{
    dewvane::Project project;
    project.points.reserve(n);
    for (int i = 0; i < n; ++i) {
        dewvane::AirState air = project.state;
        air.Tdb = static_cast<float>(10 + i % 30);
        air.RH = static_cast<float>(20 + (i / 30) % 70);
        dewvane::DeriveFromTdbRH(air, dewvane::Calculation::Fitted);
        project.points.push_back(
            dewvane::ProjectPoint{.name = "P" + std::to_string(i + 1), .state = air, .mix = std::nullopt});
    }
    if (!processes) return project;
    project.processes.reserve(n);
    for (int i = 0; i < n; ++i)
        project.processes.push_back(dewvane::ProjectProcess{
            .from = project.points[i].name, .to = project.points[(i + 1) % n].name, .airflow = 1});
    return project;
}

// The large project's file, written once for every benchmark of the run.
const QString& LargeProjectPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("large.dewvane"));
        dewvane::WriteProjectFile(p, LargeProject(kLargeCount));
        return p;
    }();
    return path;
}

void BM_OpenLargeProject(benchmark::State& state)
{
    const QString& path = LargeProjectPath();
    dewvane::MainWindow form;
    form.SetErrorDisplay([](const QString&) {});
    form.OpenPointsWindow();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.LoadProject(dewvane::OpenProject(path));
        QCoreApplication::processEvents();
        state.PauseTiming();
        form.LoadProject(dewvane::Project{});
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLargeProject)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ReportLargeProject(benchmark::State& state)
{
    const QString& path = LargeProjectPath();
    for (auto _ : state) {
        const dewvane::Project project = dewvane::OpenProject(path);
        const std::string csv = dewvane::ReportCsv(project, project.calculation, project.units);
        benchmark::DoNotOptimize(csv.data());
    }
}
BENCHMARK(BM_ReportLargeProject)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_AddPointAtFiveThousand(benchmark::State& state)
{
    dewvane::MainWindow form;
    form.SetErrorDisplay([](const QString&) {});
    form.OpenPointsWindow();
    QCoreApplication::processEvents();
    form.LoadProject(LargeProject(kAddCount, false));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.AddPoint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        form.Document()->RemovePoint(static_cast<int>(form.Document()->Points().size()) - 1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddPointAtFiveThousand)->Unit(benchmark::kMillisecond);

} // namespace
