/*
 * Moves one tool widget between two homes: inside a QDockWidget on the main window's right or
 * bottom area, or as a free Qt::Tool window owned by the main window. Dock and Float do the
 * reparenting and keep docked_ in step. SetDocked, Restore and DockFloated switch homes and then
 * record the placement in QSettings. Floating the dock with its button or by dragging does not
 * leave a floating dock; DockFloated turns it into the tool window. placed_ marks that the tool
 * window has been given a frame, after which its live frame is the one stored.
 */
#include "tool_dock.h"

#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include "placement.h"

namespace dewvane {

namespace {

// Every value lives under docks/<key>/<name>; for example Key("chart", "open") gives
// "docks/chart/open".
QSettings UserSettings() { return QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")); }

QString Key(const QString& key, const char* name) { return QStringLiteral("docks/%1/%2").arg(key, QLatin1String(name)); }

// The room a window's frame adds to its content, as the main window's frame shows it (a window
// not yet shown has no frame to measure).
QSize FrameExtra(const QMainWindow* main)
{
    return main->frameGeometry().size() - main->size();
}

Qt::DockWidgetArea Area(bool bottom) { return bottom ? Qt::BottomDockWidgetArea : Qt::RightDockWidgetArea; }

} // namespace

// Missing keys read as false, 0 and an empty rect, so a tool never stored comes back floating,
// closed, on the right and without a kept frame.
KeptToolPlace StoredToolPlace(const QString& key)
{
    const QSettings settings = UserSettings();
    return KeptToolPlace{.docked = settings.value(Key(key, "docked")).toBool(),
                         .open = settings.value(Key(key, "open")).toBool(),
                         .bottom = settings.value(Key(key, "bottom")).toBool(),
                         .dockExtent = settings.value(Key(key, "dockExtent")).toInt(),
                         .floating = settings.value(Key(key, "floating")).toRect()};
}

void StoreToolPlace(const QString& key, const KeptToolPlace& kept)
{
    QSettings settings = UserSettings();
    settings.setValue(Key(key, "docked"), kept.docked);
    settings.setValue(Key(key, "open"), kept.open);
    settings.setValue(Key(key, "bottom"), kept.bottom);
    settings.setValue(Key(key, "dockExtent"), kept.dockExtent);
    settings.setValue(Key(key, "floating"), kept.floating);
}

// The floating size is the content's own size if it was ever resized, else its size hint.
ToolDock::ToolDock(QMainWindow* main, QWidget* content, const QString& dockName, const QString& key)
    : QObject(main), main_(main), content_(content), dock_(new QDockWidget(content->windowTitle(), main)),
      key_(key), keptFloating_(StoredToolPlace(key).floating),
      floatingSize_(content->testAttribute(Qt::WA_Resized) ? content->size() : content->sizeHint())
{
    dock_->setObjectName(dockName);
    dock_->setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    dock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                       QDockWidget::DockWidgetFloatable);
    dock_->hide();
    dock_->installEventFilter(this);
    // The dock's float button floats the window itself; a drag out of the dock area floats it
    // once the button is released (until then it may still land in the other area).
    connect(dock_, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        // Only a docked tool turning floating matters; the signal also fires when Dock calls
        // setFloating(false).
        if (!floating || !docked_) return;
        // No button held means the float button was used, so the switch runs at once, queued so
        // that the dock finishes its own change first. During a drag it waits for the release seen
        // in eventFilter.
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            QMetaObject::invokeMethod(this, &ToolDock::DockFloated, Qt::QueuedConnection);
        } else {
            draggedOut_ = true;
        }
    });
    // Moving the docked tool to the other area records the new area and its extent.
    connect(dock_, &QDockWidget::dockLocationChanged, this, [this] {
        if (docked_) Store();
    });
}

bool ToolDock::IsOpen() const { return docked_ ? !dock_->isHidden() : content_->isVisible(); }

void ToolDock::SetDocked(bool docked)
{
    if (docked == docked_) return;
    if (docked) {
        // Before docking, the floating window's last frame is kept, but only if the window was
        // ever placed.
        if (placed_) keptFloating_ = content_->frameGeometry();
        Dock(StoredToolPlace(key_).bottom);
        dock_->raise();
    } else {
        // The tool is shown as a window only if the dock was showing.
        Float(FloatingFrame(), !dock_->isHidden());
    }
    Store();
    emit dockedChanged(docked_);
}

void ToolDock::Open()
{
    if (docked_) {
        dock_->show();
        dock_->raise();
        content_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only the first opening places the window, so later openings keep wherever the user moved it.
    if (!placed_) {
        PlaceFrame(FloatingFrame());
        placed_ = true;
    }
    content_->show();
    content_->raise();
    content_->activateWindow();
}

void ToolDock::Restore()
{
    const KeptToolPlace kept = StoredToolPlace(key_);
    // Applies only a stored docked state, and only while the tool is floating.
    if (!kept.docked || docked_) return;
    Dock(kept.bottom);
    // The extent is a height for the bottom area and a width for the right one, matching what
    // Store saved.
    if (kept.dockExtent > 0)
        main_->resizeDocks({dock_}, {kept.dockExtent}, kept.bottom ? Qt::Vertical : Qt::Horizontal);
    // Dock always shows the dock, so one stored as closed is hidden again.
    if (!kept.open) dock_->hide();
    emit dockedChanged(true);
}

void ToolDock::Store() const
{
    // While floating, the stored area and extent are carried over unchanged, so the next docking
    // returns to them.
    const bool bottom = docked_ ? main_->dockWidgetArea(dock_) == Qt::BottomDockWidgetArea
                                : StoredToolPlace(key_).bottom;
    StoreToolPlace(key_, KeptToolPlace{.docked = docked_,
                                       .open = IsOpen(),
                                       .bottom = bottom,
                                       .dockExtent = docked_ ? (bottom ? dock_->height() : dock_->width())
                                                             : StoredToolPlace(key_).dockExtent,
                                       .floating = placed_ && !docked_ ? content_->frameGeometry()
                                                                       : keptFloating_});
}

bool ToolDock::eventFilter(QObject* watched, QEvent* event)
{
    // The release may come through the title bar of a floating dock, which is a non-client area.
    if (watched == dock_ && draggedOut_ &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::NonClientAreaMouseButtonRelease)) {
        draggedOut_ = false;
        QMetaObject::invokeMethod(this, &ToolDock::DockFloated, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ToolDock::Dock(bool bottom)
{
    // Keeps the size the tool had as a window so that floating it again restores that size.
    if (!docked_ && content_->isWindow()) floatingSize_ = content_->size();
    dock_->setWidget(content_); // the tool window becomes the dock's content, and is shown in it
    main_->addDockWidget(Area(bottom), dock_);
    dock_->setFloating(false);
    dock_->show();
    docked_ = true;
}

void ToolDock::Float(QRect frame, bool show)
{
    // The dock is hidden before it is emptied. setParent with Qt::Tool makes the content a
    // top-level tool window, which is shown only when asked.
    dock_->hide();
    dock_->setWidget(nullptr);
    content_->setParent(main_, Qt::Tool);
    docked_ = false;
    PlaceFrame(frame);
    placed_ = true;
    if (show) {
        content_->show();
        content_->raise();
        content_->activateWindow();
    }
}

void ToolDock::DockFloated()
{
    // Stale queued calls do nothing, for instance when the dock landed back in an area before this
    // ran.
    if (!docked_ || !dock_->isFloating()) return;
    const QRect frame = dock_->frameGeometry();
    dock_->hide();
    dock_->setFloating(false);
    // Where the user let it go, at the size it has as a floating window.
    QRect placed(frame.topLeft(), floatingSize_ + FrameExtra(main_));
    if (const QScreen* screen = main_->screen()) placed = WithinScreen(placed, screen->availableGeometry());
    Float(placed, true);
    Store();
    emit dockedChanged(false);
}

// A kept frame is reused, moved onto the screen. Otherwise a frame of floatingSize_ plus the
// window frame is placed beside the main window. With no screen there is no clamping, and a tool
// with no kept frame starts at (0,0).
QRect ToolDock::FloatingFrame() const
{
    const QScreen* screen = main_->screen();
    const QSize frameSize = floatingSize_ + FrameExtra(main_);
    if (!screen) return {keptFloating_.isEmpty() ? QPoint() : keptFloating_.topLeft(), frameSize};
    const QRect room = screen->availableGeometry();
    if (!keptFloating_.isEmpty()) return WithinScreen(keptFloating_, room);
    return PlaceBeside(frameSize, main_->frameGeometry(), room);
}

void ToolDock::PlaceFrame(QRect frame)
{
    // The window never takes less than its least size: where that is more than the frame
    // given, the larger frame is moved back onto the screen.
    const QSize extra = FrameExtra(main_);
    // For example, a frame of 300×200 with 16×39 of extra gives content of 284×161. If the least
    // size is 320×180, the frame grows to 336×219 before it is moved back onto the screen.
    const QSize size = (frame.size() - extra).expandedTo(content_->minimumSizeHint());
    QRect placed(frame.topLeft(), size + extra);
    if (const QScreen* screen = main_->screen()) placed = WithinScreen(placed, screen->availableGeometry());
    content_->resize(size);
    content_->move(placed.topLeft());
}

} // namespace dewvane
