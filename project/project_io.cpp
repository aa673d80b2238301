/*
 * Connects a project file to the program's mixing and to the chart. OpenProject checks the path
 * and passes ReadProjectFile the mixer from ProjectMixer. SceneOf turns a read Project into a
 * ChartScene: tables at the project's pressure, the restored window and zoom, the copied settings,
 * the points layer and then the room layer.
 */
#include "project_io.h"
#include "room_lines.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

#include "point_names.h"
#include "process.h"

namespace dewvane {

Mixer ProjectMixer()
{
    // Wraps MixStates in a Mixer so that hand-written mixes in a file are mixed the same way the
    // program mixes them; every argument passes through unchanged.
    return [](const AirState& a, float airflowA, const AirState& b, float airflowB,
              Calculation calc) { return MixStates(a, airflowA, b, airflowB, calc); };
}

Project OpenProject(const QString& path)
{
    // Reading a named pipe or a device waits for a writer or never ends: only regular files are
    // read. A folder is refused by the reader, a missing file when it fails to open.
    const QFileInfo info(path);
    // A missing path skips this test because exists() is false, and it fails later when the reader
    // cannot open it.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        throw ProjectFileError("Cannot open \"" + QDir::toNativeSeparators(path).toStdString() +
                               "\": it is not a regular file");
    }
    return ReadProjectFile(path, ProjectMixer());
}

PointsLayer PointsLayerOf(const std::vector<ProjectPoint>& points,
                          const std::vector<ProjectProcess>& processes)
{
    PointsLayer layer;
    layer.points.reserve(points.size());
    for (const ProjectPoint& p : points)
        layer.points.push_back(OverlayPoint{.name = p.name, .Tdb = p.state.Tdb, .AH = p.state.AH});
    // Built from the same points that fill layer.points, so each process's from and to become
    // positions in that list.
    const PointNames names(points);
    layer.processes.reserve(processes.size());
    for (const ProjectProcess& process : processes)
        layer.processes.push_back(
            OverlayProcess{.from = names.IndexOf(process.from), .to = names.IndexOf(process.to)});
    return layer;
}

ChartScene SceneOf(const Project& project)
{
    ChartScene scene;
    BuildPressureTables(scene.tables, project.state.Patm, project.calculation);
    scene.window = RestoredChartWindow(project.window);
    // Zooming in is offered only while the half-width is above kMinHalfWidth; zooming out is
    // always offered here.
    scene.zoom = ZoomState{.canZoomIn = project.window.halfWidth > kMinHalfWidth, .canZoomOut = true};
    scene.state = project.state;
    scene.centralize = project.window.centralize;
    scene.families = project.families;
    scene.furniture.wetBulbLines = project.wetBulbLines;
    scene.units = project.units;
    SetLayer(scene, PointsLayerOf(project.points, project.processes));
    PlaceRoomLayer(scene, RoomLayerOf(project.points, project.calculation));
    return scene;
}

} // namespace dewvane
