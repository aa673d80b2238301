// A point dragged on the chart of a maximised 1920 x 1080 window, on the widest window with all
// six families, 100 points (ten of them mixes of the dragged one) and 100 processes: one mouse
// move through the chart view, from the event to the finished image (the point and its mixes
// computed again, the chart redrawn). Runs in ui_bench.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include "chart_view.h"
#include "errors.h"
#include "main_window.h"
#include "pointer_state.h"
#include "project_document.h"

namespace {

using namespace dewvane;

constexpr int kPoints = 100;
constexpr int kMixes = 10;
// The main window's size, maximised on a 1920 x 1080 screen with a title bar and a panel.
constexpr QSize kMaximised{1920, 1050};

void SendMouse(ChartView* view, QEvent::Type type, QPoint chartPixel, Qt::MouseButtons buttons)
{
    const QPointF at = view->Scale().ViewPixelOf(chartPixel);
    QMouseEvent event(type, at, view->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

void BM_DragPointStep(benchmark::State& bench)
{
    MainWindow form;
    form.SetErrorDisplay([](const QString&) {});
    form.resize(kMaximised);
    form.show();
    auto* zoomOut = form.findChild<QPushButton*>(QStringLiteral("ZoomOut"));
    while (zoomOut->isEnabled()) zoomOut->click();
    for (const char* name : {"Check_T", "Check_RH", "Check_AH", "Check_Pw", "Check_H", "Check_SV"})
        form.findChild<QCheckBox*>(QString::fromLatin1(name))->setChecked(true);
    form.DrawChart();
    QCoreApplication::processEvents();

    // Points spread over the plot, the first the one dragged.
    ProjectDocument& doc = *form.Document();
    const int plain = kPoints - kMixes;
    for (int i = 0; i < plain; ++i) {
        // Warm and dry air of the widest chart (about 17 to 75 °C, below 0.02 kg/kg): mixes of the
        // first with the others are air, not fog.
        const QPoint pixel(260 + (i * 47) % 270, 420 + (i * 31) % 55);
        doc.AddPoint(*PointerState(form.State(), form.Window(), pixel.x(), pixel.y(), form.CalculationMode()));
    }
    // Mixes of the first point with others, skipping pairs whose mix would be fog.
    for (int partner = 1; static_cast<int>(doc.Points().size()) < kPoints && partner < plain; ++partner) {
        try {
            doc.AddMix(0, 1, partner, 1, form.CalculationMode());
        } catch (const DewvaneError&) {
        }
    }
    if (static_cast<int>(doc.Points().size()) != kPoints) {
        bench.SkipWithError("too few mixes");
        return;
    }
    for (int i = 0; i < kPoints; ++i) doc.AddProcess(i, (i + 1) % kPoints, 1);
    QCoreApplication::processEvents();

    ChartView* view = form.Chart();
    const AirState& first = doc.Points().front().state;
    const Pixel marker = ChartToPixel(form.Window(), first.Tdb, first.AH);
    SendMouse(view, QEvent::MouseButtonPress, {marker.x, marker.y}, Qt::LeftButton);
    if (!form.DraggingPoint()) {
        bench.SkipWithError("the press did not take the point");
        return;
    }
    int i = 0;
    for (auto _ : bench) {
        const QPoint to = i++ % 2 ? QPoint(300, 440) : QPoint(310, 430);
        SendMouse(view, QEvent::MouseMove, to, Qt::LeftButton);
    }
    SendMouse(view, QEvent::MouseButtonRelease, {310, 430}, Qt::NoButton);
    bench.counters["scale"] = view->Scale().factor;
}
BENCHMARK(BM_DragPointStep)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

} // namespace
