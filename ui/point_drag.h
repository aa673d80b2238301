// Points on the chart under the mouse: finding the marker under the pointer, moving a point with
// everything made from it, and the mouse and keys of a drag on the chart view.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QPoint>

#include "air_state.h"
#include "calculation.h"
#include "chart_window.h"
#include "project.h"

class QWidget;

namespace dewvane {

class MainWindow;

// How far from a marker's centre a press still takes the point, chart pixels (the marker's
// square reaches 3 pixels out from its centre).
inline constexpr int kMarkerGrip = 5;

// The point whose marker is under chart pixel (x, y) in `window` (the window of the last
// redraw): the nearest within kMarkerGrip pixels on either axis, of equally near ones the last
// in the list (drawn on top); only points that are `eligible`, when given. Markers outside the
// plot are not drawn and not found.
std::optional<int> PointAtPixel(const std::vector<ProjectPoint>& points, const ChartWindow& window,
                                QPoint pixel,
                                const std::function<bool(const ProjectPoint&)>& eligible = {});

// Whether the point can be dragged: mixes and points built forward are computed from their
// sources and follow them instead.
bool Draggable(const ProjectPoint& point);

// Every point's state after point `index` takes `state`: the mixes and forward points made from
// it, directly or through others, computed again; every other point keeps its state exactly. A
// point whose recipe cannot be computed at the new state keeps the state it had.
std::vector<AirState> StatesAfterMove(const std::vector<ProjectPoint>& points, int index,
                                      const AirState& state, Calculation calc);

// The chart pixel a dragged point goes to: the pointer, kept inside the plot.
QPoint DragPixel(QPoint pointer);

// The mouse on the chart view of a main window: a left press on a point's marker drags the
// point, a right press on it opens the point's menu; presses elsewhere go on to the view, which
// picks. During a drag Escape puts the point back and other keys do nothing.
class PointDrag : public QObject {
    Q_OBJECT
public:
    explicit PointDrag(MainWindow& window);

    bool Dragging() const { return index_ >= 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Press(QWidget* view, QEvent* event);
    void Finish(bool keep);

    MainWindow& window_;
    int index_ = -1;           // the point being dragged; -1 when none is
    QObject* keys_ = nullptr; // watches the keys while dragging
};

} // namespace dewvane
