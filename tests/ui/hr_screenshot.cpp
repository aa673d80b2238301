// Not a test: under an X server (xvfb-run), shows the Set menu with its Humidity ratio submenu
// open, then the pressure dialog with an elevation, and saves the whole screen of each with
// ImageMagick's import, for the README. Settings stay in Qt's test location.
#include <cstdio>

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "humidity_ratio_menu.h"
#include "points_window.h"
#include "pressure_dialog.h"
#include "ui_test_support.h"

using namespace dewvane;

namespace {

bool SaveScreen(const QString& path)
{
    // Everything painted first: waits until the event queue is empty a few times over.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(25);
    }
    return QProcess::execute(QStringLiteral("import"),
                             {QStringLiteral("-window"), QStringLiteral("root"), path}) == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    test::PinLocaleAndLook();
    if (argc < 3) {
        std::fprintf(stderr, "usage: hr_screenshot MENU.png DIALOG.png\n");
        return 2;
    }
    test::Windows w;
    if (!w.ShowActive()) return 1;
    w.form->move(10, 10);
    w.form->SetHumidityRatio(HumidityRatioShown::Grams);
    w.form->AddPoint();

    QMenu* set = w.form->SettingsMenu();
    set->popup(w.form->mapToGlobal(QPoint(0, w.form->menuBar()->height())));
    if (!QTest::qWaitForWindowExposed(set)) return 1;
    set->setActiveAction(w.form->HumidityRatioChoice()->menuAction());
    w.form->HumidityRatioChoice()->popup(set->mapToGlobal(
        set->actionGeometry(w.form->HumidityRatioChoice()->menuAction()).topRight()));
    if (!QTest::qWaitForWindowExposed(w.form->HumidityRatioChoice())) return 1;
    const bool menuSaved = SaveScreen(QString::fromLocal8Bit(argv[1]));
    w.form->HumidityRatioChoice()->hide();
    set->hide();

    PressureDialog& dialog = *w.pressureDialog;
    dialog.show();
    dialog.move(w.form->geometry().topRight() + QPoint(-200, 120));
    if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
    dialog.ShowElevation(true);
    dialog.ElevationEdit()->setText(QStringLiteral("1500"));
    dialog.UseElevationButton()->click();
    const bool dialogSaved = SaveScreen(QString::fromLocal8Bit(argv[2]));
    dialog.reject();
    w.form->SetHumidityRatio(HumidityRatioShown::PerMass); // the test settings as a first start finds them
    return menuSaved && dialogSaved ? 0 : 1;
}
