// Not a test: draws the main window in IP units at 75 °F, 50 % RH and 14.696 psia into a PNG and
// prints the panel's texts, for the README. Settings stay in Qt's test location.
#include <cstdio>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

#include "panel_properties.h"
#include "ui_test_support.h"

using namespace dewvane;

int main(int argc, char* argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    test::PinLocaleAndLook();
    if (argc < 2) {
        std::fprintf(stderr, "usage: ip_screenshot OUT.png\n");
        return 2;
    }
    test::Windows w;
    w.form->SetUnits(UnitSystem::IP);
    if (!w.ShowActive()) return 1;
    w.form->ApplyPressure(QStringLiteral("14.696"));
    for (const auto& [field, text] : {std::pair{PanelField::Tdb, "75"}, std::pair{PanelField::RH, "50"}}) {
        QLineEdit* edit = w.form->Panel()->Field(field);
        edit->setFocus(Qt::TabFocusReason);
        edit->setText(QString::fromLatin1(text));
        w.form->Panel()->Field(PanelField::Tdp)->setFocus(Qt::TabFocusReason);
    }
    // The humidity-ratio and enthalpy lines in IP too.
    w.form->FamilyChecks()->AH()->setChecked(true);
    w.form->FamilyChecks()->H()->setChecked(true);
    if (argc > 2) w.form->FamilyChecks()->SV()->setChecked(true);
    w.form->DrawChart();
    // The state's own place on the chart for the read-out, and the enthalpy lines shown too.
    w.form->ShowReadoutAt(ChartToPixel(w.form->Window(), w.form->State().Tdb, w.form->State().AH).x,
                          ChartToPixel(w.form->Window(), w.form->State().Tdb, w.form->State().AH).y);
    for (const PanelProperty& p : PanelProperties()) {
        std::printf("%-4s %-10s %s\n", p.name, qPrintable(w.form->Panel()->Field(p.field)->text()),
                    qPrintable(w.form->Panel()->UnitLabel(p.field)->text()));
    }
    std::printf("status0 %s\nstatus1 %s\nrange %s\n", qPrintable(w.form->Status()->PanelText(0)),
                qPrintable(w.form->Status()->PanelText(1)),
                qPrintable(w.form->Messages()->RangeLine()->text()));
    QCoreApplication::processEvents();
    const bool saved = w.form->grab().save(QString::fromLocal8Bit(argv[1]));
    w.form->SetUnits(UnitSystem::SI); // leaves the test settings as a first start finds them
    return saved ? 0 : 1;
}
