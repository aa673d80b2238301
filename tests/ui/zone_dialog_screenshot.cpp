// Not a test: the main window with a project opened and the zones dialog over it, its user zone
// selected, for a screenshot of the whole screen. Writes READY_FILE once the dialog is shown and
// stays open until the process is ended. Settings stay in Qt's test location.
#include <cstdio>

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include "file_actions.h"
#include "ui_test_support.h"
#include "zone_dialog.h"

using namespace dewvane;

int main(int argc, char* argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    test::PinLocaleAndLook();
    if (argc < 4) {
        std::fprintf(stderr, "usage: zone_dialog_screenshot PROJECT.dewvane ZONE_ROW READY_FILE\n");
        return 2;
    }
    test::Windows w;
    if (!w.ShowActive()) return 1;
    w.form->move(0, 0); // the dialog to its right leaves the middle of the chart in view
    if (!w.form->Files()->OpenFile(QString::fromLocal8Bit(argv[1]))) return 1;
    const int row = QString::fromLocal8Bit(argv[2]).toInt();
    const QString ready = QString::fromLocal8Bit(argv[3]);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<ZoneDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        poll.stop();
        dialog->findChild<QListWidget*>(QStringLiteral("ZoneList"))->setCurrentRow(row);
        const QSize screen = QGuiApplication::primaryScreen()->availableSize();
        dialog->move(screen.width() - dialog->frameGeometry().width(), screen.height() - dialog->frameGeometry().height());
        QTimer::singleShot(0, [ready] {
            QFile flag(ready);
            if (flag.open(QIODevice::WriteOnly)) flag.write("ready\n");
        });
    });
    poll.start(20);
    QTimer::singleShot(0, [&] { w.form->findChild<QAction*>(QStringLiteral("EditZonesAction"))->trigger(); });
    return app.exec();
}
