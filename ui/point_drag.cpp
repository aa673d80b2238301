/*
 * Finds the point marker under a chart pixel, works out every point's state after one point moves,
 * and drives a drag from the chart view's mouse events. PointDrag filters the view's events. A
 * left press on a draggable marker stores index_, calls BeginPointDrag and starts a DragKeys watch
 * on the application's keys. Each move with the left button held calls DragPointTo with the
 * pointer kept inside the plot. The release, a move with the button already up, or Escape calls
 * Finish, which drops the key watch and calls EndPointDrag to keep or undo the move. An index_ of
 * -1 means no drag is running.
 */
#include "point_drag.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "chart_view.h"
#include "errors.h"
#include "forward_points.h"
#include "main_window.h"
#include "project_document.h"
#include "project_io.h"

namespace dewvane {

namespace {

// Both bounds are inclusive, so a marker exactly on the plot's edge pixel counts as drawn and can
// be found.
bool InPlot(const Pixel& p)
{
    return p.x >= 0 && p.x <= kPlotWidth && p.y >= 0 && p.y <= kPlotHeight;
}

// Whether the point is computed from a point of `names`.
bool MadeFrom(const ProjectPoint& point, const std::unordered_set<std::string>& names)
{
    // Only a point's direct sources are checked here; StatesAfterMove repeats the check to reach
    // points made through others.
    if (point.forward && (names.count(point.forward->from) || names.count(point.forward->other)))
        return true;
    return point.mix && (names.count(point.mix->a) || names.count(point.mix->b));
}

} // namespace

std::optional<int> PointAtPixel(const std::vector<ProjectPoint>& points, const ChartWindow& window,
                                QPoint pixel, const std::function<bool(const ProjectPoint&)>& eligible)
{
    std::optional<int> found;
    int nearest = kMarkerGrip; // the farthest still taken; an equal one later in the list wins
    for (std::size_t i = 0; i < points.size(); ++i) {
        const ProjectPoint& point = points[i];
        const Pixel at = ChartToPixel(window, point.state.Tdb, point.state.AH);
        if (!InPlot(at)) continue;
        // The distance is the larger of the two axis offsets, so the grip is a square. A marker at
        // (100, 50) and a press at (104, 47) give max(4, 3) = 4, which is inside kMarkerGrip of 5.
        const int distance = std::max(std::abs(at.x - pixel.x()), std::abs(at.y - pixel.y()));
        // The test is strictly greater, so a later marker at the same distance replaces an earlier
        // one. The eligible test comes after the distance test, and a skipped point does not
        // narrow nearest.
        if (distance > nearest || (eligible && !eligible(point))) continue;
        nearest = distance;
        found = static_cast<int>(i);
    }
    return found;
}

bool Draggable(const ProjectPoint& point) { return !point.mix && !point.forward; }

std::vector<AirState> StatesAfterMove(const std::vector<ProjectPoint>& points, int index,
                                      const AirState& state, Calculation calc)
{
    std::vector<AirState> states;
    states.reserve(points.size());
    for (const ProjectPoint& p : points) states.push_back(p.state);
    // at() throws for an index outside the list before any other work is done.
    states.at(static_cast<std::size_t>(index)) = state;

    // The points made from the moved one, through any number of others, in any order of the list.
    std::unordered_set<std::string> moved{points[static_cast<std::size_t>(index)].name};
    std::vector<bool> follows(points.size(), false);
    // Full passes repeat until one adds nothing, because a point may be listed before the point it
    // is made from. Example: A moves, B is forward from A, and C mixes B, with C listed before B.
    // Pass one skips C and marks B, pass two marks C, and pass three adds nothing.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (follows[i] || !MadeFrom(points[i], moved)) continue;
            follows[i] = true;
            moved.insert(points[i].name);
            grew = true;
        }
    }
    // When nothing is made from the point, the copied states with the one change are the answer
    // and no recompute runs.
    if (std::find(follows.begin(), follows.end(), true) == follows.end()) return states;

    // The recompute works on a copy, so if it throws, the returned states are the copies with only
    // the moved point changed.
    std::vector<ProjectPoint> next = points;
    next[static_cast<std::size_t>(index)].state = state;
    const Mixer mixer = ProjectMixer();
    try {
        // The callback picks points by name from moved, which holds the moved point and every
        // follower.
        RecomputeForwardPoints(next, calc, &mixer,
                               [&](const ProjectPoint& p) { return moved.count(p.name) > 0; });
    } catch (const DewvaneError&) {
        return states; // sources that lead back to themselves: nothing follows
    }
    // Only followers take recomputed states; every other entry stays exactly as copied.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (follows[i]) states[i] = next[i].state;
    return states;
}

QPoint DragPixel(QPoint pointer)
{
    // Each axis is clamped separately, so the point stops on the nearest plot edge: a pointer at
    // (-12, 40) becomes (0, 40).
    return {std::clamp(pointer.x(), 0, kPlotWidth), std::clamp(pointer.y(), 0, kPlotHeight)};
}

namespace {

// The keys during a drag: Escape ends it with the point put back; every other key and shortcut
// waits until the button is released.
class DragKeys : public QObject {
public:
    explicit DragKeys(std::function<void()> cancel, QObject* parent)
        : QObject(parent), cancel_(std::move(cancel))
    {
        // A filter on the application object sees key events for every widget and window, so
        // nothing else reacts to keys mid-drag. Finish removes it.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            event->accept(); // taken here: no shortcut fires
            return true;
        case QEvent::KeyPress:
            // Escape calls cancel_, which PointDrag sets to Finish(false). Every key press is
            // swallowed either way.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) cancel_();
            return true;
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }

private:
    std::function<void()> cancel_;
};

} // namespace

PointDrag::PointDrag(MainWindow& window) : QObject(window.Chart()), window_(window)
{
    // The filter object is a child of the chart view, so it goes away with the view.
    window.Chart()->installEventFilter(this);
}

bool PointDrag::eventFilter(QObject* watched, QEvent* event)
{
    auto* view = qobject_cast<ChartView*>(watched);
    // Only ChartView objects are handled; events for anything else pass through.
    if (!view) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A double-click is handled as a press, so the second click of a quick pair also starts a
        // drag or opens the menu.
        return Press(view, event);
    case QEvent::MouseMove: {
        if (!Dragging()) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pixel = view->Scale().ChartPixelAt(mouse->position());
        // With the left button already up, this move is not applied; the point stays where the
        // previous move put it.
        if (!(mouse->buttons() & Qt::LeftButton)) {
            Finish(true); // the release went elsewhere
        } else {
            window_.DragPointTo(index_, DragPixel(pixel));
        }
        return false; // the read-out follows the pointer as always
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Outside a drag, every release passes on. During a drag, the release of any other button
        // is swallowed.
        if (!Dragging() || mouse->button() != Qt::LeftButton) return Dragging();
        // The release position is applied before Finish, so the point ends exactly where the
        // button came up.
        window_.DragPointTo(index_, DragPixel(view->Scale().ChartPixelAt(mouse->position())));
        Finish(true);
        return true;
    }
    default:
        return false;
    }
}

bool PointDrag::Press(QWidget* widget, QEvent* event)
{
    // Another button pressed while dragging does nothing.
    if (Dragging()) return true;
    // The cast is sound because eventFilter only calls Press for a ChartView.
    auto* view = static_cast<ChartView*>(widget);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Middle and other buttons pass on to the view.
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) return false;
    const QPoint pixel = view->Scale().ChartPixelAt(mouse->position());
    const std::vector<ProjectPoint>& points = window_.Document()->Points();
    const ChartWindow& chartWindow = window_.Scene().window;
    if (mouse->button() == Qt::RightButton) {
        // A right press opens the menu for any point, mixes and forward points included, so no
        // eligible test is given.
        const std::optional<int> hit = PointAtPixel(points, chartWindow, pixel);
        if (!hit) return false;
        window_.OpenPointMenu(*hit, view->mapToGlobal(mouse->position().toPoint()));
        return true;
    }
    // A left press takes only draggable points; a press on a mix or a forward point goes on to the
    // view.
    const std::optional<int> hit = PointAtPixel(points, chartWindow, pixel, Draggable);
    if (!hit) return false;
    index_ = *hit;
    window_.BeginPointDrag(index_);
    // The key watch is a child of this object, and its cancel puts the point back through
    // Finish(false).
    keys_ = new DragKeys([this] { Finish(false); }, this);
    return true;
}

void PointDrag::Finish(bool keep)
{
    if (!Dragging()) return;
    // index_ is cleared first, so Dragging() is already false during EndPointDrag and a second
    // Finish returns at once.
    const int index = std::exchange(index_, -1);
    // Escape ends the drag from within the key watch's own filter: it goes once that returns.
    qApp->removeEventFilter(keys_);
    keys_->deleteLater();
    keys_ = nullptr;
    // keep is false only when Escape ended the drag.
    window_.EndPointDrag(index, keep);
}

} // namespace dewvane
