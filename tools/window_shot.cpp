// Saves the main window as a PNG after typing a dry bulb and a relative humidity into the panel
// and choosing a calculation, for the README's screenshots.
//   window_shot OUT.png TDB RH [exact]
#include <QApplication>
#include <QLineEdit>

#include "about.h"
#include "app_style.h"
#include "main_window.h"
#include "pressure_dialog.h"
#include "property_panel.h"

using namespace dewvane;

namespace {

// Types text into a field and moves the focus on, which takes the entry as Tab does.
void Type(MainWindow& window, PanelField field, const QString& text)
{
    QLineEdit* edit = window.Panel()->Field(field);
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    edit->setText(text);
    edit->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    QApplication::setStyle(NewAppStyle());
    MainWindow window;
    AboutBox about;
    PressureDialog pressure;
    window.SetDialogs(&about, &pressure);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    Type(window, PanelField::Tdb, QString::fromLocal8Bit(argv[2]));
    Type(window, PanelField::RH, QString::fromLocal8Bit(argv[3]));
    if (argc > 4 && QString::fromLocal8Bit(argv[4]) == QLatin1String("exact"))
        window.SetCalculation(Calculation::Exact);
    QApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
