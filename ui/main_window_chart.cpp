// The main window's chart handlers: the pointer read-out and pick, the crosshair steps and the
// zoom.
#include "main_window.h"

#include <QPushButton>
#include <QSlider>

#include "chart_view.h"
#include "crosshair_box.h"
#include "errors.h"
#include "pointer_state.h"
#include "qt_image_canvas.h"
#include "status_bar.h"
#include "units.h"

namespace dewvane {

// ---- Chart pointer ----

void MainWindow::ShowReadoutAt(int x, int y)
{
    // The read-out reports nothing: a position whose state cannot be computed shows nothing.
    try {
        if (const std::optional<AirState> pointer = PointerState(scene_.state, scene_.window, x, y, calculation_)) {
            statusBar_->SetPanelText(1, QString::fromStdString(ReadoutTextIn(scene_.units, humidityRatio_, *pointer)) +
                                            NearestRecordText(x, y));
        }
    } catch (const DewvaneError&) {
    }
}

QString MainWindow::NearestRecordText(int x, int y)
{
    // The record of a data set under the pointer (within a few pixels), after the read-out.
    constexpr int kRadius = 4;
    const std::optional<RecordHit> hit = NearestRecord(scene_, chartCaches_, x, y, kRadius);
    if (!hit) return {};
    const auto& layer = std::get<DataLayer>(scene_.layers[hit->layer]);
    const DataRecord& record = (*layer.records)[hit->record];
    QString text = QStringLiteral("   %1").arg(QString::fromStdString(layer.name));
    if (HasTime(record.time)) {
        text += QStringLiteral(" %1-%2-%3 %4:%5")
                    .arg(record.time.year, 4, 10, QLatin1Char('0'))
                    .arg(record.time.month, 2, 10, QLatin1Char('0'))
                    .arg(record.time.day, 2, 10, QLatin1Char('0'))
                    .arg(record.time.hour, 2, 10, QLatin1Char('0'))
                    .arg(record.time.minute, 2, 10, QLatin1Char('0'));
    }
    const QuantityUnits& t = UnitsOf(scene_.units, Quantity::Temperature);
    // Four decimals of kg/kg or lb/lb, two of g/kg, one of grains/lb.
    const int wDecimals = humidityRatio_ == HumidityRatioShown::PerMass ? 4
                          : scene_.units == UnitSystem::IP              ? 1
                                                                        : 2;
    text += QStringLiteral(": %1 %2, %3 %4")
                .arg(QString::number(static_cast<double>(FromSi(scene_.units, Quantity::Temperature, record.tdb)), 'f', 1),
                     QString::fromUtf8(t.unit),
                     QString::number(static_cast<double>(HumidityRatioIn(scene_.units, humidityRatio_, record.w)), 'f', wDecimals),
                     QString::fromUtf8(HumidityRatioUnitText(scene_.units, humidityRatio_)));
    return text;
}

void MainWindow::PickAt(int x, int y)
{
    Guard([&] {
        const std::optional<AirState> pointer = PointerState(scene_.state, scene_.window, x, y, calculation_);
        if (!pointer) return;
        statusBar_->SetPanelText(0, QString::fromStdString(PickSummaryIn(scene_.units, pointer->Tdb, pointer->RH)));
        scene_.state = *pointer;
        RefreshPanel();
    });
}

// ---- Crosshair and zoom ----

void MainWindow::CrosshairStep(const std::function<std::optional<StepResult>()>& step)
{
    Guard([&] {
        const std::optional<StepResult> result = step();
        if (!result) return;
        statusBar_->SetPanelText(
            0, QString::fromStdString(PickSummaryIn(scene_.units, result->state.Tdb, result->rh)));
        scene_.state = result->state;
        RefreshPanel();
    });
}

void MainWindow::StepUp()
{
    CrosshairStep([this] { return VerticalStep(scene_.state, scene_.window, -1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::StepDown()
{
    CrosshairStep([this] { return VerticalStep(scene_.state, scene_.window, +1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::StepLeft()
{
    CrosshairStep([this] { return HorizontalStep(scene_.state, scene_.window, -1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::StepRight()
{
    CrosshairStep([this] { return HorizontalStep(scene_.state, scene_.window, +1, crosshair_->StepPixels(), calculation_); });
}

void MainWindow::Zoom(void (*change)(ChartWindow&, ZoomState&))
{
    Guard([&] {
        ChartScene next = scene_;
        change(next.window, next.zoom);
        Redraw(std::move(next));
    });
}

void MainWindow::ZoomOut() { Zoom(dewvane::ZoomOut); }

void MainWindow::ZoomIn() { Zoom(dewvane::ZoomIn); }

void MainWindow::ResetZoomAndCentre()
{
    Guard([&] {
        ChartScene next = scene_;
        dewvane::ResetZoomAndCentre(next.window, next.zoom, next.state.Tdb);
        Redraw(std::move(next));
    });
}

void MainWindow::DrawChart()
{
    Guard([&] { Redraw(scene_); });
}

void MainWindow::Redraw(ChartScene next)
{
    PaintBack(next);
    ShowPainted(std::move(next));
}

void MainWindow::SizeBackImage()
{
    const ChartScale scale = chart_->Scale();
    const qreal screenRatio = chart_->devicePixelRatioF();
    const QSize size = scale.ImageSize(screenRatio);
    const qreal ratio = scale.ImageRatio(screenRatio);
    if (backImage_.size() != size || backImage_.devicePixelRatio() != ratio) {
        backImage_ = QImage(size, QImage::Format_RGB32);
        backImage_.setDevicePixelRatio(ratio);
    }
}

void MainWindow::PaintBack(ChartScene& scene)
{
    // Painted at the chart's scale and the screen's resolution: a larger chart or a
    // high-density screen gives the image more device pixels while every drawing call stays in
    // chart pixels.
    SizeBackImage();
    Furnish(scene);
    // The furniture places its labels around every text under it, the state's too: with it on,
    // the whole chart is drawn again.
    if (scene.furniture == ChartFurniture{}) {
        chartRedraw_.Draw(backImage_, chartSprites_, chartCaches_, scene);
    } else {
        QtImageCanvas canvas(backImage_, chartSprites_);
        DrawScene(canvas, chartCaches_, scene);
    }
}

void MainWindow::ShowPainted(ChartScene drawn)
{
    scene_ = std::move(drawn);
    image_.swap(backImage_);
    chart_->update();
    crosshair_->ShowZoom(scene_.zoom);
    emit chartRedrawn();
}

} // namespace dewvane
