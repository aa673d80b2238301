#include "chart_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace dewvane {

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
    emit pointerMoved(scale_.ChartPixelAt(event->position()));
}

// A double click arrives as a press of its own (QWidget's double-click handler forwards it
// here), so every press picks.
void ChartView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pointerPressed(scale_.ChartPixelAt(event->position()));
}

} // namespace dewvane
