// Not a test: the classic air-handling example built forward in the window, for a screenshot of
// the whole screen, with the Points window open. Outdoor and return air are entered in the
// panel, the return air is the room with its loads, the mix, the coil by ADP and BF, the reheat
// and the room's supply air are made with the dialogs as a user makes them. Saves the project to
// PROJECT, writes READY_FILE once everything is shown and stays open until the process is ended.
#include <cstdio>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>

#include "file_actions.h"
#include "forward_dialog.h"
#include "points_window.h"
#include "project_document.h"
#include "property_entry.h"
#include "room_dialog.h"
#include "ui_test_support.h"

using namespace dewvane;

namespace {

void Type(QWidget& dialog, const char* field, const char* text)
{
    dialog.findChild<QLineEdit*>(QString::fromLatin1(field))->setText(QString::fromLatin1(text));
}

// A point entered in the panel: dry bulb, then the second property.
int Enter(MainWindow& form, const char* tdb, EntryField second, const char* value, const char* name)
{
    AirState s = form.Scene().state;
    ApplyEntry(EntryField::Tdb, s, tdb, form.CalculationMode());
    ApplyEntry(second, s, value, form.CalculationMode());
    form.UseState(s);
    form.AddPoint();
    const int index = static_cast<int>(form.Document()->Points().size()) - 1;
    form.Document()->RenamePoint(index, name);
    return index;
}

ForwardDialogHost HostOf(MainWindow& form)
{
    return ForwardDialogHost{.document = form.Document(),
                             .units = [&form] { return form.Units(); },
                             .calculation = [&form] { return form.CalculationMode(); },
                             .humidityRatio = [&form] { return form.HumidityRatio(); }};
}

// Builds forward from the point with the choice and the typed fields; names the new point.
bool Forward(MainWindow& form, int from, ForwardChoice choice, std::initializer_list<std::pair<const char*, const char*>> typed,
             const char* name, int supplyBy = -1)
{
    ForwardDialog dialog(HostOf(form), from);
    dialog.SetChoice(choice);
    if (supplyBy >= 0) dialog.findChild<QComboBox*>(QStringLiteral("ForwardSupplyByBox"))->setCurrentIndex(supplyBy);
    for (const auto& [field, text] : typed) Type(dialog, field, text);
    std::fprintf(stderr, "%s: %s\n", name, qPrintable(dialog.PreviewText()));
    if (!dialog.Build()) return false;
    form.Document()->RenamePoint(dialog.Added().front(), name);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    test::PinLocaleAndLook();
    if (argc < 3) {
        std::fprintf(stderr, "usage: forward_example_screenshot PROJECT.dewvane READY_FILE\n");
        return 2;
    }
    test::Windows w;
    if (!w.ShowActive()) return 1;
    MainWindow& form = *w.form;
    form.move(0, 0);
    // The exact relations, so that every figure can be checked by hand with the handbook's.
    form.SetCalculation(Calculation::Exact);

    const int oa = Enter(form, "35", EntryField::Twb, "24", "OA");
    const int ra = Enter(form, "24", EntryField::RH, "50", "RA");
    {
        RoomDialog room(RoomDialogHost{.document = form.Document(),
                                       .units = [&form] { return form.Units(); },
                                       .calculation = [&form] { return form.CalculationMode(); }},
                        ra);
        Type(room, "RoomSensibleEdit", "10");
        Type(room, "RoomLatentEdit", "2.5");
        if (!room.Apply()) return 1;
    }
    const int ma = form.Document()->AddMix(oa, 0.225f, ra, 0.675f, form.CalculationMode());
    form.Document()->RenamePoint(ma, "MA");
    if (!Forward(form, ma, ForwardChoice::CoilAdpBf, {{"ForwardAdpEdit", "11"}, {"ForwardBfEdit", "0.1"}, {"ForwardAirflowEdit", "0.9"}}, "C"))
        return 1;
    const int coil = static_cast<int>(form.Document()->Points().size()) - 1;
    if (!Forward(form, coil, ForwardChoice::Sensible, {{"ForwardTdbEdit", "15"}, {"ForwardAirflowEdit", "0.9"}}, "RH"))
        return 1;
    if (!Forward(form, ra, ForwardChoice::RoomSupply, {{"ForwardTdbEdit", "15"}}, "S", 0)) return 1;
    if (!form.Files()->SaveTo(QString::fromLocal8Bit(argv[1]))) return 1;

    form.OpenPointsWindow();
    const QString ready = QString::fromLocal8Bit(argv[2]);
    // Beside the main window once the window manager has placed it.
    QTimer::singleShot(300, [&form] { form.Points()->setGeometry(form.frameGeometry().right() + 10, 30, 1100, 420); });
    QTimer::singleShot(1000, [ready] {
        QFile flag(ready);
        if (flag.open(QIODevice::WriteOnly)) flag.write("ready\n");
    });
    return app.exec();
}
