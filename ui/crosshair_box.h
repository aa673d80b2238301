// The "Crosshair" group: the four step arrows around the reset button, the step size slider
// with its label, and the two zoom buttons. The main window connects the buttons; Enter
// presses the focused button, as Space does.
#pragma once

#include <QGroupBox>

#include "chart_window.h"

class QLabel;
class QPushButton;
class QSlider;

namespace dewvane {

class CrosshairBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CrosshairBox(QWidget* parent);

    QPushButton* UpButton() const { return up_; }
    QPushButton* DownButton() const { return down_; }
    QPushButton* LeftButton() const { return left_; }
    QPushButton* RightButton() const { return right_; }
    QPushButton* ResetButton() const { return reset_; }
    QPushButton* ZoomOutButton() const { return zoomOut_; }
    QPushButton* ZoomInButton() const { return zoomIn_; }
    QSlider* StepSlider() const { return stepSlider_; }
    QLabel* StepLabel() const { return stepLabel_; }
    QLabel* StepCaption() const { return stepCaption_; }

    int StepPixels() const;
    void ShowZoom(const ZoomState& zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStepPixels();

    QLabel* stepCaption_;
    QLabel* stepLabel_;
    QPushButton* left_;
    QPushButton* right_;
    QPushButton* reset_;
    QPushButton* zoomOut_;
    QPushButton* zoomIn_;
    QPushButton* up_;
    QPushButton* down_;
    QSlider* stepSlider_;
};

} // namespace dewvane
