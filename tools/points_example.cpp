// Builds the mixed-air cooling example (outdoor 35 °C / 40 %, return 24 °C / 50 %, mixed
// 0.6 + 1.4 m³/s, a coil to 13 °C / 95 %, 2 m³/s through the coil) in the main window and the
// Points window, and writes both windows side by side to a PNG, for the documentation.
//
//   points_example out.png        (QT_QPA_PLATFORM=offscreen needs no display)
#include <cstdio>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>

#include "app_style.h"
#include "main_window.h"
#include "points_model.h"
#include "points_window.h"
#include "project_document.h"
#include "property_entry.h"

using namespace dewvane;

namespace {

void AddPoint(MainWindow& form, const char* tdb, const char* rh, const char* name)
{
    AirState s = form.State();
    ApplyEntry(EntryField::Tdb, s, tdb, Calculation::Fitted);
    ApplyEntry(EntryField::RH, s, rh, Calculation::Fitted);
    form.UseState(s);
    form.AddPointAction()->trigger();
    PointsModel& points = *form.Points()->Points();
    points.setData(points.index(points.rowCount() - 1, 0), QString::fromLatin1(name));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: points_example out.png\n");
        return 2;
    }
    QLocale::setDefault(QLocale::c());
    QApplication::setStyle(NewAppStyle());
    MainWindow form;
    form.SetErrorDisplay([](const QString& text) {
        std::fprintf(stderr, "refused: %s\n", qPrintable(text));
    });
    form.show();
    PointsWindow& window = *form.Points();

    AddPoint(form, "35", "40", "OA");
    AddPoint(form, "24", "50", "RA");
    window.MixBoxA()->setCurrentIndex(0);
    window.MixAirflowFieldA()->setText(QStringLiteral("0.6"));
    window.MixBoxB()->setCurrentIndex(1);
    window.MixAirflowFieldB()->setText(QStringLiteral("1.4"));
    window.Mix();
    PointsModel& points = *window.Points();
    points.setData(points.index(2, 0), QStringLiteral("MA"));
    AddPoint(form, "13", "95", "CO");
    window.FromBox()->setCurrentIndex(2);
    window.ToBox()->setCurrentIndex(3);
    window.AirflowField()->setText(QStringLiteral("2"));
    window.AddProcess();
    form.UseState(form.Document()->Points()[2].state);
    form.ZoomOut(); // from 15 °C to 45 °C: every point in view

    window.resize(1180, form.height());
    window.show();
    window.PointsTable()->selectRow(2);
    window.ProcessesTable()->selectRow(0);
    QApplication::processEvents();

    const QPixmap left = form.grab();
    const QPixmap right = window.grab();
    constexpr int kGap = 8;
    QImage out(left.width() + kGap + right.width(), std::max(left.height(), right.height()),
               QImage::Format_RGB32);
    out.fill(Qt::darkGray);
    {
        QPainter painter(&out);
        painter.drawPixmap(0, 0, left);
        painter.drawPixmap(left.width() + kGap, 0, right);
    }
    if (!out.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
