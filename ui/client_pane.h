// The main window's client area. The chart takes the room at the top left, scaled as a whole;
// the panel's group boxes keep their size at the top right; the status bar spans the bottom.
// At 792 x 523 every control stands where the fixed window had it.
#pragma once

#include <vector>

#include <QWidget>

#include "chart_scale.h"

namespace dewvane {

class ClientPane : public QWidget {
    Q_OBJECT
public:
    explicit ClientPane(QWidget* parent);

    // The client area of the fixed window, and the least one: the panel's full height beside a
    // chart at half its size.
    static QSize DesignSize();
    static QSize LeastSize();

    // The widgets it places. Those of the right column keep their distance from the right edge
    // as they stand now, placed for the design size.
    void Arrange(QWidget* chartFrame, QWidget* chart, std::vector<QWidget*> rightColumn, QWidget* statusBar);

    // The room the chart may take, and the chart's scale in it.
    QSize ChartArea() const;
    ChartScale Scale() const { return scale_; }

    QSize sizeHint() const override { return DesignSize(); }
    QSize minimumSizeHint() const override { return LeastSize(); }

signals:
    // The chart's scale changed with the area's size: the chart must be drawn again.
    void scaleChanged(ChartScale scale);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();

    QWidget* chartFrame_ = nullptr;
    QWidget* chart_ = nullptr;
    QWidget* statusBar_ = nullptr;
    struct Anchored {
        QWidget* widget;
        int fromRight; // left edge's distance from the right edge of the area, pixels
    };
    std::vector<Anchored> rightColumn_;
    ChartScale scale_;
};

} // namespace dewvane
