// A picture of the Edit menu open after a point was deleted (built on demand, not a test): run
// under Xvfb; once the menu is shown, `import -window root` takes the screen into the given file.
#include <QApplication>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>

#include "about.h"
#include "main_window.h"
#include "pressure_dialog.h"
#include "project_document.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    dewvane::MainWindow window;
    dewvane::AboutBox about;
    dewvane::PressureDialog pressure;
    window.SetDialogs(&about, &pressure);
    window.show();
    window.Document()->AddPoint(window.State());
    QTimer::singleShot(0, &window, [&] {
        window.Document()->RemovePoint(0);
        QTimer::singleShot(0, &window, [&] {
            // The menu is drawn at the window system's pace: the picture is taken once it is shown.
            QObject::connect(window.EditMenu(), &QMenu::aboutToShow, &window, [&] {
                QTimer::singleShot(1000, &window, [&] {
                    const int code = QProcess::execute(QStringLiteral("import"),
                                                       {QStringLiteral("-window"), QStringLiteral("root"), out});
                    QApplication::exit(code);
                });
            });
            window.menuBar()->setActiveAction(window.EditMenu()->menuAction());
        });
    });
    return app.exec();
}
