#include "project_io.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "process.h"

namespace dewvane {

Mixer ProjectMixer()
{
    return [](const AirState& a, float airflowA, const AirState& b, float airflowB,
              Calculation calc) { return MixStates(a, airflowA, b, airflowB, calc); };
}

Project OpenProject(const QString& path)
{
    // Reading a named pipe or a device waits for a writer or never ends: only regular files are
    // read. A folder is refused by the reader, a missing file when it fails to open.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        throw ProjectFileError("Cannot open \"" + QDir::toNativeSeparators(path).toStdString() +
                               "\": it is not a regular file");
    }
    return ReadProjectFile(path, ProjectMixer());
}

std::vector<OverlayPoint> OverlayPoints(const std::vector<ProjectPoint>& points)
{
    std::vector<OverlayPoint> out;
    out.reserve(points.size());
    for (const ProjectPoint& p : points)
        out.push_back(OverlayPoint{.name = p.name, .Tdb = p.state.Tdb, .AH = p.state.AH});
    return out;
}

std::vector<OverlayProcess> OverlayProcesses(const std::vector<ProjectPoint>& points,
                                             const std::vector<ProjectProcess>& processes)
{
    const auto indexOf = [&](const std::string& name) {
        const auto it = std::find_if(points.begin(), points.end(),
                                     [&](const ProjectPoint& p) { return p.name == name; });
        return it == points.end() ? -1 : static_cast<int>(it - points.begin());
    };
    std::vector<OverlayProcess> out;
    out.reserve(processes.size());
    for (const ProjectProcess& process : processes)
        out.push_back(OverlayProcess{.from = indexOf(process.from), .to = indexOf(process.to)});
    return out;
}

ChartScene SceneOf(const Project& project)
{
    ChartScene scene;
    BuildPressureTables(scene.tables, project.state.Patm, project.calculation);
    scene.window = RestoredChartWindow(project.window);
    scene.zoom.canZoomIn = project.window.halfWidth > kMinHalfWidth;
    scene.state = project.state;
    scene.centralize = project.window.centralize;
    scene.families = project.families;
    scene.units = project.units;
    scene.points = OverlayPoints(project.points);
    scene.processes = OverlayProcesses(project.points, project.processes);
    return scene;
}

} // namespace dewvane
