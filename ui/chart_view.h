// The chart image `psychart`: shows the chart image one image pixel per screen pixel and
// reports pointer moves and button presses in chart pixels (the view's pixels divided by the
// chart's scale). It never takes the keyboard focus.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "chart_scale.h"

namespace dewvane {

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent);

    // The image shown; owned by the caller and alive as long as the view.
    void SetImage(const QImage* image);
    // The scale the chart is shown at; the view takes the size it gives.
    void SetScale(ChartScale scale) { scale_ = scale; }
    ChartScale Scale() const { return scale_; }

signals:
    void pointerMoved(QPoint pixel);
    void pointerPressed(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QImage* image_ = nullptr;
    ChartScale scale_;
};

} // namespace dewvane
