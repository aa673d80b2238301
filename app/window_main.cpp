// The window library's entries, loaded by the executable only when it draws: the window (the
// application, the main window, the About box and the pressure dialog, the project given on the
// command line, and the event loop until the main window closes), the chart file of
// --export-chart and the report of --print-report.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <time.h>

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "about.h"
#include "app_style.h"
#include "chart_export.h"
#include "chart_view.h"
#include "export_picture.h"
#include "units.h"
#include "data_sets.h"
#include "error_display.h"
#include "file_actions.h"
#include "main_window.h"
#include "pressure_dialog.h"
#include "project_io.h"
#include "report_document.h"
#include "weather_file.h"
#include "window_library.h"

namespace {

// For start-up measurements: with DEWVANE_EXIT_AFTER_FIRST_PAINT set, the program prints the
// monotonic clock at the chart's first paint and its peak resident memory, then quits.
class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // Report once the paint itself has been handled.
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-paint-ns %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                QFile status(QStringLiteral("/proc/self/status"));
                if (status.open(QIODevice::ReadOnly)) {
                    for (const QByteArray& line : status.readAll().split('\n')) {
                        if (line.startsWith("VmHWM:")) {
                            std::printf("vmhwm-kb %s\n",
                                        line.mid(6).trimmed().split(' ').value(0).constData());
                        }
                    }
                }
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

} // namespace

extern "C" DEWVANE_WINDOW_EXPORT int dewvane_window_main(int argc, char* argv[],
                                                        const char* projectPath)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dewvane"));
    // One look on every desktop: the control sizes were laid out for this style.
    QApplication::setStyle(dewvane::NewAppStyle());
    try {
        dewvane::MainWindow mainWindow;
        dewvane::AboutBox aboutBox;
        dewvane::PressureDialog pressureDialog;
        mainWindow.SetDialogs(&aboutBox, &pressureDialog);

        FirstPaintProbe probe;
        if (qEnvironmentVariableIsSet("DEWVANE_EXIT_AFTER_FIRST_PAINT")) {
            mainWindow.Chart()->installEventFilter(&probe);
        }

        mainWindow.show();
        const QString project = QString::fromUtf8(projectPath);
        if (!project.isEmpty()) mainWindow.Files()->OpenFile(project);
        return app.exec();
    } catch (const std::exception& e) {
        dewvane::ShowErrorBox(dewvane::ErrorBoxText(QString::fromStdString(e.what())));
        return EXIT_FAILURE;
    }
}

namespace {

// The project's data sets (read at its pressure and calculation, paths relative to its folder)
// and zones drawn as the window draws them. A data set that cannot be read is named in the
// returned text, and nothing is written: a chart without the user's data would pass unnoticed.
std::string AddDataLayers(dewvane::ChartScene& scene, const dewvane::Project& project, const QDir& folder)
{
    using namespace dewvane;
    const Relations relations(project.calculation, project.state.Patm);
    std::vector<LoadedDataSet> sets;
    std::string problems;
    for (ProjectDataSet ref : project.dataSets) {
        ref.path = QDir::cleanPath(folder.absoluteFilePath(QString::fromStdString(ref.path))).toStdString();
        LoadedDataSet loaded{.ref = ref, .records = nullptr, .report = {}};
        try {
            const QString file = QString::fromStdString(ref.path);
            std::vector<DataRecord> records;
            if (ref.kind == DataFileKind::Weather) {
                records = std::move(ReadWeatherFile(file, relations.Patm(), relations.calc())->records);
            } else {
                records = std::move(ReadLog(file, *ref.log, relations.Patm(), relations.calc())->records);
            }
            loaded.records = std::make_shared<const std::vector<DataRecord>>(std::move(records));
        } catch (const std::exception& e) {
            problems += (problems.empty() ? "" : " ") + std::string("Data set \"") + ref.name + "\": " + e.what();
        }
        sets.push_back(std::move(loaded));
    }
    ReplaceDataLayers(scene, DataLayersOf(sets, project.zones, relations));
    return problems;
}

} // namespace

namespace dewvane {

// The command line's options as the export draws them: a typed range in the project's units.
ExportRequest ExportRequestOf(const ChartExportOptions& o, UnitSystem units)
{
    const bool ip = units == UnitSystem::IP;
    const auto celsius = [ip](double t) { return static_cast<float>(ip ? CelsiusFromFahrenheit(t) : t); };
    ExportRequest request;
    request.frame.kind = o.frame == ChartExportOptions::Frame::Fit     ? FrameKind::Fit
                         : o.frame == ChartExportOptions::Frame::Range ? FrameKind::Range
                                                                       : FrameKind::View;
    request.frame.range = {.tdbMin = celsius(o.tdbMin), .tdbMax = celsius(o.tdbMax),
                           .wMax = static_cast<float>(o.wMax)};
    request.showState = o.showState;
    request.title = o.title;
    request.size = {.unit = o.size == ChartExportOptions::Size::Pixels        ? PictureSize::Unit::Pixels
                            : o.size == ChartExportOptions::Size::Millimetres ? PictureSize::Unit::Millimetres
                                                                              : PictureSize::Unit::ChartPixels,
                    .width = o.width,
                    .height = o.height,
                    .dpi = o.dpi};
    request.ratio = o.scale;
    // A picture framed, titled or sized for a reader gets the chart's furniture; a plain
    // export stays the window's picture.
    request.furnished = request.frame.kind != FrameKind::View || !request.showState ||
                        !request.title.empty() || request.size.unit != PictureSize::Unit::ChartPixels;
    return request;
}

} // namespace dewvane

extern "C" DEWVANE_WINDOW_EXPORT int dewvane_export_chart(int argc, char* argv[],
                                                         const char* projectPath,
                                                         const char* outPath,
                                                         const dewvane::ChartExportOptions* options,
                                                         char* error, std::size_t errorSize)
{
    QGuiApplication app(argc, argv);
    try {
        const QString path = QString::fromUtf8(projectPath);
        const dewvane::Project project = dewvane::OpenProject(path);
        dewvane::ChartScene scene = dewvane::SceneOf(project);
        const std::string problems = AddDataLayers(scene, project, QFileInfo(path).absoluteDir());
        if (!problems.empty()) throw std::runtime_error(problems);
        dewvane::WriteExport(scene, dewvane::ExportRequestOf(*options, scene.units),
                             QString::fromUtf8(outPath));
        return 0;
    } catch (const std::exception& e) {
        std::snprintf(error, errorSize, "%s", e.what());
        return 2;
    }
}

// The report of --print-report: the chart drawn as --export-chart draws it (with the project's
// data layers), the tables in the project's own units and calculation, A4, dated today.
extern "C" DEWVANE_WINDOW_EXPORT int dewvane_print_report(int argc, char* argv[],
                                                         const char* projectPath,
                                                         const char* outPath, int landscape,
                                                         char* error, std::size_t errorSize)
{
    QGuiApplication app(argc, argv);
    try {
        const QString path = QString::fromUtf8(projectPath);
        const dewvane::Project project = dewvane::OpenProject(path);
        dewvane::ChartScene scene = dewvane::SceneOf(project);
        const std::string problems = AddDataLayers(scene, project, QFileInfo(path).absoluteDir());
        if (!problems.empty()) throw std::runtime_error(problems);
        const dewvane::ReportContent content = dewvane::ReportContentOf(
            project, path, QDate::currentDate(), dewvane::HumidityRatioShown::PerMass);
        dewvane::WriteReportPdf(QString::fromUtf8(outPath), content, scene, landscape != 0);
        return 0;
    } catch (const std::exception& e) {
        std::snprintf(error, errorSize, "%s", e.what());
        return 2;
    }
}
