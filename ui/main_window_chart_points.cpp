// The main window's part in points on the chart: a point dragged by its marker, with the mixes
// and forward points made from it following, and the menu on a point's marker.
#include <algorithm>
#include <cstring>
#include <variant>

#include <QComboBox>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTableView>

#include "chart_view.h"
#include "error_display.h"
#include "main_window.h"
#include "point_drag.h"
#include "point_menu.h"
#include "pointer_state.h"
#include "points_model.h"
#include "points_window.h"
#include "project_document.h"
#include "qt_image_canvas.h"

namespace dewvane {

void MainWindow::WatchPointsOnChart()
{
    new PointDrag(*this);
    // The point shown in the Points window, with the dialog that builds forward from it.
    forwardFrom_ = [this](int index) {
        ShowPointInPointsWindow(index);
        BuildForwardFrom(index);
    };
}

void MainWindow::BeginPointDrag(int)
{
    // A change still waiting is a step of its own, before the drag's.
    if (undoStepPending_) RecordUndoStep();
    draggingPoint_ = true;
    dragFrom_.clear();
    for (const ProjectPoint& p : document_->Points()) dragFrom_.push_back(p.state);
    Guard([&] { PaintDragBase(); });
}

namespace {

// The first layer a moved point changes: the points, or a room's load line drawn under them.
std::size_t PointsLayerIndex(const ChartScene& scene)
{
    const auto found = std::find_if(scene.layers.begin(), scene.layers.end(), [](const ChartLayer& layer) {
        return std::holds_alternative<PointsLayer>(layer) || std::holds_alternative<RoomLayer>(layer);
    });
    return static_cast<std::size_t>(found - scene.layers.begin());
}

} // namespace

void MainWindow::PaintDragBase()
{
    ChartScene under = scene_;
    const std::size_t first = PointsLayerIndex(scene_);
    Furnish(under);
    if (under.furniture == ChartFurniture{}) {
        dragUnder_.reset();
        under.layers.resize(first);
        PaintBack(under);
    } else {
        // The furniture is laid out around every point at each step: the base is the chart, the
        // wet-bulb lines and the layers under the points, with the texts they drew.
        SizeBackImage();
        QtImageCanvas canvas(backImage_, chartSprites_);
        dragUnder_ = DrawFurnishedUnder(canvas, chartCaches_, under, first);
    }
    dragBase_ = backImage_.copy();
}

void MainWindow::PaintDragStep(const ChartScene& scene)
{
    const std::size_t first = PointsLayerIndex(scene);
    // The chart drawn whole where the view's size or resolution, or the furniture, changed
    // since the drag began.
    const ChartScale scale = chart_->Scale();
    const qreal screenRatio = chart_->devicePixelRatioF();
    const bool furnished = !(scene.furniture == ChartFurniture{});
    if (dragBase_.isNull() || first >= scene.layers.size() || furnished != dragUnder_.has_value() ||
        (dragUnder_ && dragUnder_->first != first) || dragBase_.size() != scale.ImageSize(screenRatio) ||
        dragBase_.devicePixelRatio() != scale.ImageRatio(screenRatio)) {
        ChartScene whole = scene;
        PaintBack(whole);
        return;
    }
    if (backImage_.size() != dragBase_.size() || backImage_.format() != dragBase_.format()) {
        backImage_ = QImage(dragBase_.size(), dragBase_.format());
    }
    backImage_.setDevicePixelRatio(dragBase_.devicePixelRatio());
    // Into the buffer the back image already has: no new image of several megabytes each step.
    std::memcpy(backImage_.bits(), dragBase_.constBits(), static_cast<std::size_t>(dragBase_.sizeInBytes()));
    QtImageCanvas canvas(backImage_, chartSprites_);
    if (dragUnder_) {
        DrawFurnishedOver(canvas, chartCaches_, scene, *dragUnder_);
    } else {
        DrawLayersFrom(canvas, chartCaches_, scene, first);
    }
}

void MainWindow::DragPointTo(int index, QPoint pixel)
{
    if (!draggingPoint_ || index < 0 || static_cast<std::size_t>(index) >= document_->Points().size()) return;
    Guard([&] {
        const std::optional<AirState> state = PointerState(scene_.state, scene_.window, pixel.x(), pixel.y(), calculation_);
        if (!state || *state == document_->Points()[static_cast<std::size_t>(index)].state) return;
        {
            // The points and the processes announce their change; the chart is drawn once.
            const QScopedValueRollback<bool> own(ownEdit_, true);
            document_->ReplacePointStates(StatesAfterMove(document_->Points(), index, *state, calculation_));
        }
        PaintDragStep(scene_);
        // The scene stays as it is but for the points layer, already in it: shown without a copy.
        ShowPainted(std::move(scene_));
    });
}

void MainWindow::EndPointDrag(int index, bool keep)
{
    if (!draggingPoint_) return;
    if (!keep && dragFrom_.size() == document_->Points().size()) {
        const QScopedValueRollback<bool> own(ownEdit_, true);
        document_->ReplacePointStates(dragFrom_);
    }
    draggingPoint_ = false;
    dragFrom_.clear();
    dragBase_ = QImage();
    dragUnder_.reset();
    if (!keep) {
        DrawChart();
        return;
    }
    if (index >= 0 && static_cast<std::size_t>(index) < document_->Points().size())
        undoHint_ = QStringLiteral("Move point %1").arg(QString::fromStdString(document_->Points()[static_cast<std::size_t>(index)].name));
    ScheduleUndoStep();
}

void MainWindow::OpenPointMenu(int index, QPoint globalPosition)
{
    // The actions find the point by name: the list may change while the menu is open.
    const std::string name = document_->Points().at(static_cast<std::size_t>(index)).name;
    const auto with = [this, name](void (MainWindow::*act)(int)) {
        return [this, name, act] {
            if (const int i = document_->IndexOf(name); i >= 0) (this->*act)(i);
        };
    };
    QMenu* menu = MakePointMenu(
        PointMenuActions{
            .use = [this, name] {
                if (const int i = document_->IndexOf(name); i >= 0) UseState(document_->Points()[static_cast<std::size_t>(i)].state);
            },
            .rename = with(&MainWindow::AskRenamePoint),
            .remove = with(&MainWindow::AskDeletePoint),
            .processFrom = with(&MainWindow::ProcessFromPoint),
            .forwardFrom = [this, name] {
                if (const int i = document_->IndexOf(name); i >= 0 && forwardFrom_) forwardFrom_(i);
            }},
        this);
    menu->setFont(font());
    menu->popup(globalPosition);
}

void MainWindow::AskRenamePoint(int index)
{
    const QString old = QString::fromStdString(document_->Points()[static_cast<std::size_t>(index)].name);
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("RenamePointDialog"));
    dialog.setWindowTitle(ApplicationTitle());
    dialog.setLabelText(QStringLiteral("New name of point %1:").arg(old));
    dialog.setTextValue(old);
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string name = dialog.textValue().toStdString();
    Guard([&] {
        const int i = document_->IndexOf(old.toStdString());
        if (i < 0 || name == old.toStdString()) return;
        document_->RenamePoint(i, name);
        // The mixes and processes that name the point change too: the step is named for the rename.
        undoHint_ = QStringLiteral("Rename point %1 to %2").arg(old, dialog.textValue());
    });
}

void MainWindow::AskDeletePoint(int index)
{
    const std::string name = document_->Points()[static_cast<std::size_t>(index)].name;
    const QString question = DeletePointQuestion(QString::fromStdString(name), document_->ProcessesUsing(index));
    if (!question.isEmpty() &&
        QMessageBox::question(this, ApplicationTitle(), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    Guard([&] {
        if (const int i = document_->IndexOf(name); i >= 0) document_->RemovePoint(i);
    });
}

void MainWindow::ProcessFromPoint(int index)
{
    ShowPointInPointsWindow(index);
    PointsWindow* window = Points();
    window->FromBox()->setCurrentIndex(index);
    // The "to" point is what is left to choose.
    window->ToBox()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ShowPointInPointsWindow(int index)
{
    OpenPointsWindow();
    QTableView* table = Points()->PointsTable();
    table->setCurrentIndex(Points()->Points()->index(index, PointsModel::kNameColumn));
    table->scrollTo(table->currentIndex());
}

} // namespace dewvane
