// Pictures of the Points window docked beside the chart in a maximised window, or floating
// beside the main window (built on demand, not a test): run under Xvfb with a window manager;
// once the windows are placed, `import -window root` takes the screen into the given file.
//   dock_screenshot docked|floating <file.png>
#include <QApplication>
#include <QProcess>
#include <QTimer>

#include "about.h"
#include "main_window.h"
#include "points_window.h"
#include "pressure_dialog.h"
#include "project_document.h"
#include "tool_dock.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const bool docked = QString::fromLocal8Bit(argv[1]) == QLatin1String("docked");
    const QString out = QString::fromLocal8Bit(argv[2]);
    dewvane::MainWindow window;
    dewvane::AboutBox about;
    dewvane::PressureDialog pressure;
    window.SetDialogs(&about, &pressure);
    if (docked) {
        window.showMaximized();
    } else {
        window.show();
    }
    // A few states along a cooling coil and a mix, so that the tables have rows.
    const dewvane::AirState start = window.State();
    window.Document()->AddPoint(start);
    window.StepUp();
    window.StepRight();
    window.Document()->AddPoint(window.State());
    window.StepLeft();
    window.StepLeft();
    window.StepDown();
    window.Document()->AddPoint(window.State());
    window.UseState(start);
    if (docked) {
        window.DockPointsAction()->trigger();
    } else {
        window.OpenPointsWindow();
    }
    // The window system places the windows at its own pace: the picture is taken after it.
    QTimer::singleShot(2000, &window, [&] {
        const int code = QProcess::execute(QStringLiteral("import"),
                                           {QStringLiteral("-window"), QStringLiteral("root"), out});
        QApplication::exit(code);
    });
    return app.exec();
}
