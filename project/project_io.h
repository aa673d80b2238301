// How the program turns a project into what it shows and writes: opening a file with the
// program's mixing, the chart scene of a project, and the project's view of a chart scene.
#pragma once

#include <QString>

#include "calculation.h"
#include "chart_scene.h"
#include "project.h"
#include "project_file.h"

namespace dewvane {

// The mixing that a hand-written mix goes through (MixStates in the project's calculation).
Mixer ProjectMixer();

// Reads the project file at path (ReadProjectFile with ProjectMixer): its states in the
// relations the file names. Throws ProjectFileError, without reading, for anything that is
// not a regular file (a named pipe, a device, a socket).
Project OpenProject(const QString& path);

// The points and processes as the chart draws them over itself: a process names its points,
// the layer indexes them.
PointsLayer PointsLayerOf(const std::vector<ProjectPoint>& points,
                          const std::vector<ProjectProcess>& processes);

// The chart of a project as the window shows it: pressure tables at its pressure in its
// calculation, its window, state, families, centring and units, with the points layer.
// Throws DewvaneError when the tables cannot be built.
ChartScene SceneOf(const Project& project);

} // namespace dewvane
