// The main window's size: the chart drawn again when its scale changes, and the size and
// maximised state kept from one run to the next.
#include <QMenuBar>
#include <QScreen>

#include "chart_view.h"
#include "main_window.h"
#include "tool_dock.h"
#include "window_size.h"

namespace dewvane {

void MainWindow::ScaleChart(ChartScale scale)
{
    chart_->SetScale(scale);
    DrawChart();
}

void MainWindow::RestoreWindowSize()
{
    const std::optional<KeptWindowSize> kept = StoredWindowSize();
    if (!kept) return;
    const QScreen* screen = this->screen();
    const QSize room = screen ? screen->availableGeometry().size() : kept->size;
    resize(FittedToScreen(kept->size, room, minimumSizeHint()));
    if (kept->maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::StoreWindowSize() const
{
    const bool maximised = isMaximized();
    // A maximised window keeps the size it returns to.
    const QSize size = maximised ? normalGeometry().size() : this->size();
    dewvane::StoreWindowSize(KeptWindowSize{.size = size, .maximised = maximised});
    if (pointsDock_) pointsDock_->Store();
    if (dataDock_) dataDock_->Store();
}

} // namespace dewvane
