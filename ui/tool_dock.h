// A tool window of the main window (the Points window, the data window) that floats beside the
// main window or docks beside the chart, at the right or at the bottom. Floating, it is the tool
// window it always was; docked, the same widget sits in a dock of the main window, so that its
// content, object names and state go with it. The user docks it with a menu command and floats
// it again with that command or the dock's float button. The choice, the dock's side and size
// and where the floating window was are kept for the next run.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QDockWidget;
class QMainWindow;

namespace dewvane {

// What is kept of a tool window's place between runs.
struct KeptToolPlace {
    bool docked = false;
    bool open = false;         // shown when the program closed (only a docked window reopens)
    bool bottom = false;       // docked at the bottom rather than at the right
    int dockExtent = 0;        // the dock's width at the right or height at the bottom, pixels
    QRect floating;            // the floating window's frame, pixels; empty when never placed
};

KeptToolPlace StoredToolPlace(const QString& key);
void StoreToolPlace(const QString& key, const KeptToolPlace& kept);

class ToolDock : public QObject {
    Q_OBJECT
public:
    // `content` is the tool window (floating when made); the dock is named `dockName`; `key`
    // names what is kept in the user's settings.
    ToolDock(QMainWindow* main, QWidget* content, const QString& dockName, const QString& key);

    QWidget* Content() const { return content_; }
    QDockWidget* Dock() const { return dock_; }
    bool IsDocked() const { return docked_; }
    // Whether the window is open, docked or floating.
    bool IsOpen() const;

    // Docks the window (and shows it: docking is asked for to see it beside the chart) or
    // floats it again beside the main window, shown if it was shown. The choice is kept.
    void SetDocked(bool docked);
    // Shows the window where it is, and gives it the focus. The first time it floats in a run it
    // opens where it was left in the last run or beside the main window, wholly on the screen.
    void Open();
    // Docks the window again if it was docked in the last run, open if it was open.
    void Restore();
    // Keeps where the window is for the next run.
    void Store() const;

signals:
    void dockedChanged(bool docked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Dock(bool bottom);
    // The content becomes a floating tool window again at `frame` (pixels, frame included),
    // shown when `show` is set.
    void Float(QRect frame, bool show);
    // The dock was floated by its button or dragged out: the content floats in its place.
    void DockFloated();
    // Where the floating window opens: the frame kept or placed beside the main window.
    QRect FloatingFrame() const;
    void PlaceFrame(QRect frame);

    QMainWindow* main_;
    QWidget* content_;
    QDockWidget* dock_;
    QString key_;
    bool docked_ = false;
    bool placed_ = false;       // the floating window has been placed in this run
    bool draggedOut_ = false;   // the dock is floating under a drag not yet released
    QRect keptFloating_;        // the floating frame from the last run
    QSize floatingSize_;        // the window's size when floating, frame excluded, pixels
};

} // namespace dewvane
