// The main window's status bar: two sunken panels of text, the first of a fixed width and the
// second running to the right end of the bar. It shows only what the program writes into it.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace dewvane {

class StatusBar : public QFrame {
    Q_OBJECT
public:
    StatusBar(int firstPanelWidth, QWidget* parent);

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    QLabel* Panel(int panel) const { return panels_[panel]; }
    // Lays the panels out for the bar's current width; also called on every resize.
    void PlacePanels();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int firstPanelWidth_;
    QLabel* panels_[2];
};

} // namespace dewvane
