// The menu on a point's marker on the chart: use the point as the current state, rename it,
// delete it, draw a process from it or build a point forward from it.
#pragma once

#include <functional>

#include <QString>

class QMenu;
class QWidget;

namespace dewvane {

// What each item does; each one runs for the point the menu was opened on.
struct PointMenuActions {
    std::function<void()> use;
    std::function<void()> rename;
    std::function<void()> remove;
    std::function<void()> processFrom;
    std::function<void()> forwardFrom;
};

// The menu, object name "PointMenu", its items named "PointUseAction", "PointRenameAction",
// "PointDeleteAction", "PointProcessAction" and "PointForwardAction". It deletes itself once
// closed.
QMenu* MakePointMenu(PointMenuActions actions, QWidget* parent);

// The question before a point that processes use is deleted with them; empty when none does.
QString DeletePointQuestion(const QString& name, int processes);

} // namespace dewvane
