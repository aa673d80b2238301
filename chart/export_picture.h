// An exported picture of the chart: framed as chosen, with or without the state, under a title,
// at a size in pixels or in millimetres at a resolution, written as PNG, SVG or PDF.
#pragma once

#include <QFont>
#include <QString>

#include <string>

#include "chart_scene.h"
#include "export_frame.h"

namespace dewvane {

// The band above the chart that holds the title, in chart pixels.
inline constexpr int kTitleBand = 32;
QFont TitleFont();
// The title's baseline in the band, chart pixels from its top.
int TitleBaseline();

struct PictureSize {
    enum class Unit {
        ChartPixels, // the chart's own size (times the PNG ratio), the band added
        Pixels,      // width × height pixels (a PDF page at `dpi`)
        Millimetres, // width × height mm; a PNG has `dpi` pixels an inch
    };
    Unit unit = Unit::ChartPixels;
    double width = 0;  // pixels or mm
    double height = 0; // pixels or mm
    int dpi = 96;      // pixels an inch
};

inline constexpr int kPictureMinPixels = 16;
inline constexpr int kPictureMaxPixels = 20000;
inline constexpr double kPictureMinMm = 10;
inline constexpr double kPictureMaxMm = 2000;
inline constexpr int kMinDpi = 10;
inline constexpr int kMaxDpi = 2400;

struct ExportRequest {
    FrameChoice frame;
    bool showState = true;
    std::string title; // empty: no title band
    PictureSize size;
    double ratio = 1; // PNG pixels per chart pixel with PictureSize::Unit::ChartPixels
    // Axis titles, the humidity-ratio scale, round labels, a legend and names placed clear of
    // each other: a picture for a reader who was not at the screen.
    bool furnished = false;
};

// Throws DewvaneError naming a size or resolution outside what can be written.
void CheckPictureSize(const PictureSize& size);

// The PNG's width and height in pixels.
QSize PngPixels(const ExportRequest& request);

// Writes the picture to `path` (its ending names the format: .png, .svg or .pdf) through
// QSaveFile. Throws DewvaneError for a frame that cannot be drawn, a size out of range, another
// ending, or a file that cannot be written; the old file then stays whole.
void WriteExport(const ChartScene& scene, const ExportRequest& request, const QString& path);

} // namespace dewvane
