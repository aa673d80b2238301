// The chart written to files: PNG at a multiple of the chart's pixels, SVG and PDF as vector
// drawings (lines, circles and text, never an embedded image); the SVG groups each layer.
#pragma once

#include <QImage>
#include <QString>

#include "chart_scene.h"

namespace dewvane {

// The chart image at `ratio` device pixels per chart pixel, drawn exactly as the window draws
// its chart on a screen of that density.
QImage SceneImage(ChartScene scene, qreal ratio);

// Each draws in memory and then replaces the file through QSaveFile: when the file cannot be
// written the old one stays whole and DewvaneError names the file and the system's reason.
void WriteScenePng(const ChartScene& scene, qreal ratio, const QString& path);
void WriteSceneSvg(const ChartScene& scene, const QString& path);
void WriteScenePdf(const ChartScene& scene, const QString& path);

// Replaces the file with `bytes` through QSaveFile; throws DewvaneError naming the file and the
// system's reason when it cannot, leaving the old file whole.
void CommitChartFile(const QString& path, const QByteArray& bytes);

// By the file name's ending (.png, .svg, .pdf; PNG at `ratio`). Throws DewvaneError for
// another ending.
void WriteSceneFile(const ChartScene& scene, const QString& path, qreal ratio = 1);

} // namespace dewvane
