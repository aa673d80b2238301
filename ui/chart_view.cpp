#include "chart_view.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace dewvane {

namespace {

// Image pixel under the pointer: the pixel that contains the position, also left of or above
// the image, where a held button still reports positions.
QPoint PixelAt(const QMouseEvent& event)
{
    const QPointF p = event.position();
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

} // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::SetImage(const QImage* image)
{
    image_ = image;
    update();
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_ && !image_->isNull()) {
        painter.drawImage(rect(), *image_);
    } else {
        painter.fillRect(rect(), Qt::white);
    }
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    emit pointerMoved(PixelAt(*event));
}

// A double click arrives as a press of its own (QWidget's double-click handler forwards it
// here), so every press picks.
void ChartView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pointerPressed(PixelAt(*event));
}

} // namespace dewvane
