// The options of --export-chart beyond the file names: the PNG scale, the framing, the state,
// the title and the size, read from their command-line texts. Qt Core only: the drawing itself
// happens in the window library.
#pragma once

#include <optional>
#include <string>

#include <QString>

namespace dewvane {

// What the window library draws; the range is in the project's units (°C and kg/kg, or °F and
// lb/lb), converted where the project is read.
struct ChartExportOptions {
    enum class Frame { View, Fit, Range };
    enum class Size { Chart, Pixels, Millimetres };
    int scale = 1; // PNG pixels per chart pixel, Size::Chart only
    Frame frame = Frame::View;
    double tdbMin = 0, tdbMax = 0, wMax = 0; // Frame::Range
    bool showState = true;
    std::string title;
    Size size = Size::Chart;
    double width = 0, height = 0; // pixels or mm
    int dpi = 96;
};

// The options' texts as given; nullopt: not given.
struct ExportArguments {
    QString scale = QStringLiteral("1");
    bool scaleSet = false;
    std::optional<QString> frame, title, size, sizeMm, dpi;
    bool noState = false;
};

// Throws DewvaneError with the one-line message that names the option and what it takes.
ChartExportOptions ExportOptionsOf(const ExportArguments& arguments);

} // namespace dewvane
