#include "client_pane.h"

#include <QResizeEvent>

#include "chart_window.h"

namespace dewvane {

namespace {

constexpr int kDesignWidth = 792;
constexpr int kDesignHeight = 523;
constexpr int kStatusBarHeight = 20;
// The strip between the chart and the status bar, pixels.
constexpr int kStatusGap = kDesignHeight - kImageHeight - kStatusBarHeight;
// The right column beside the chart: the design width less the chart's, pixels.
constexpr int kColumnWidth = kDesignWidth - kImageWidth;

} // namespace

ClientPane::ClientPane(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(LeastSize());
    // Until the window lays it out, the area has the design's size: the controls placed for it
    // stand where they belong.
    resize(DesignSize());
}

QSize ClientPane::DesignSize() { return {kDesignWidth, kDesignHeight}; }

QSize ClientPane::LeastSize() { return {kColumnWidth + (kImageWidth + 1) / 2, kDesignHeight}; }

void ClientPane::Arrange(QWidget* chartFrame, QWidget* chart, std::vector<QWidget*> rightColumn,
                         QWidget* statusBar)
{
    chartFrame_ = chartFrame;
    chart_ = chart;
    statusBar_ = statusBar;
    rightColumn_.clear();
    for (QWidget* w : rightColumn) rightColumn_.push_back({.widget = w, .fromRight = kDesignWidth - w->x()});
    Place();
}

QSize ClientPane::ChartArea() const
{
    return {width() - kColumnWidth, height() - kStatusGap - kStatusBarHeight};
}

void ClientPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Place();
}

void ClientPane::Place()
{
    if (!chart_) return;
    for (const Anchored& a : rightColumn_) a.widget->move(width() - a.fromRight, a.widget->y());
    statusBar_->setGeometry(0, height() - kStatusBarHeight, width(), kStatusBarHeight);
    const ChartScale scale = ChartScale::Fitting(ChartArea());
    const QRect view(QPoint(0, 0), scale.ViewSize());
    chartFrame_->setGeometry(view);
    chart_->setGeometry(view);
    if (scale == scale_) return;
    scale_ = scale;
    emit scaleChanged(scale);
}

} // namespace dewvane
