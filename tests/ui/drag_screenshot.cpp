// A picture of a point being dragged in a maximised window, a process and a mix following it
// (built on demand, not a test): run under Xvfb with a window manager; once the window is
// maximised and the point half-way, `import -window root` takes the screen into the given file.
#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>

#include "about.h"
#include "chart_view.h"
#include "main_window.h"
#include "pointer_state.h"
#include "pressure_dialog.h"
#include "project_document.h"

namespace {

void SendMouse(dewvane::ChartView* view, QEvent::Type type, QPoint chartPixel)
{
    const QPointF at = view->Scale().ViewPixelOf(chartPixel);
    QMouseEvent event(type, at, view->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    dewvane::MainWindow window;
    dewvane::AboutBox about;
    dewvane::PressureDialog pressure;
    window.SetDialogs(&about, &pressure);
    window.showMaximized();
    QTimer::singleShot(1500, &window, [&] {
        dewvane::ProjectDocument& doc = *window.Document();
        const auto at = [&](int x, int y) {
            return *dewvane::PointerState(window.State(), window.Window(), x, y, window.CalculationMode());
        };
        doc.AddPoint(at(150, 330));
        doc.AddPoint(at(420, 240));
        doc.RenamePoint(0, "OA");
        doc.RenamePoint(1, "RA");
        doc.AddMix(0, 1, 1, 3, window.CalculationMode());
        doc.RenamePoint(2, "MA");
        doc.AddProcess(2, 1, 1);
        doc.AddProcess(0, 2, 1);
        dewvane::ChartView* view = window.Chart();
        const dewvane::AirState& oa = doc.Points()[0].state;
        const dewvane::Pixel p = dewvane::ChartToPixel(window.Window(), oa.Tdb, oa.AH);
        SendMouse(view, QEvent::MouseButtonPress, {p.x, p.y});
        SendMouse(view, QEvent::MouseMove, {p.x + 30, p.y - 40});
        SendMouse(view, QEvent::MouseMove, {p.x + 60, p.y - 90});
        QTimer::singleShot(1000, &window, [&] {
            const int code = QProcess::execute(QStringLiteral("import"),
                                               {QStringLiteral("-window"), QStringLiteral("root"), out});
            QApplication::exit(code);
        });
    });
    return app.exec();
}
