// The chart image `psychart`: shows the chart image one image pixel per screen pixel and
// reports pointer moves and button presses in image pixels. It never takes the keyboard focus.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

namespace dewvane {

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent);

    // The image shown; owned by the caller and alive as long as the view.
    void SetImage(const QImage* image);

signals:
    void pointerMoved(QPoint pixel);
    void pointerPressed(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QImage* image_ = nullptr;
};

} // namespace dewvane
