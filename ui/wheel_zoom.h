// The mouse wheel over the chart zooms as the magnifier buttons do: one notch away from the
// user zooms in, one towards the user zooms out, each exactly one step of the buttons; a step
// whose button is disabled (at the narrowest or widest window) does nothing.
#pragma once

#include <QObject>

class QWidget;

namespace dewvane {

class MainWindow;

// Counts the wheel's turns over a widget in whole notches (a notch is 120 eighths of a degree;
// fine-grained wheels and touchpads send parts of one, which add up).
class WheelNotches : public QObject {
    Q_OBJECT
public:
    explicit WheelNotches(QWidget* watched);

signals:
    // Positive away from the user, negative towards.
    void turned(int notches);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int eighths_ = 0; // turned but not yet a whole notch, 1/8 degree
};

// Zooms the window's chart by the wheel.
void ZoomByWheel(MainWindow& window);

} // namespace dewvane
