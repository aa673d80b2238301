/*
 * A table model over the document's processes whose loads are computed per row on first use and
 * cached until the next Refresh. Refresh runs on each of the document's change signals: it resets
 * the cache to one empty entry per process and takes the calculation once for all rows. Cells are
 * formatted by the process column functions in the current units. Only the airflow column can be
 * edited, through the action guard.
 */
#include "processes_model.h"

#include "errors.h"
#include "number_text.h"
#include "process_columns.h"
#include "project_document.h"

namespace dewvane {

// Keeps the Column enum the same length as the column table it indexes.
static_assert(ProcessesModel::Count == static_cast<int>(kProcessColumnCount));

ProcessesModel::ProcessesModel(ProjectDocument* document, std::function<UnitSystem()> units,
                               std::function<Calculation()> calculation, ActionGuard guard,
                               QObject* parent)
    : QAbstractTableModel(parent), document_(document), units_(std::move(units)),
      calculation_(std::move(calculation)), guard_(std::move(guard))
{
    // A point's new state or name changes the loads and the names shown.
    connect(document_, &ProjectDocument::pointsChanged, this, &ProcessesModel::Refresh);
    connect(document_, &ProjectDocument::processesChanged, this, &ProcessesModel::Refresh);
    connect(document_, &ProjectDocument::reset, this, &ProcessesModel::Refresh);
    Refresh();
}

void ProcessesModel::Refresh()
{
    // The loads of a row are computed when the row is first shown or asked for: a project of a
    // hundred thousand processes refreshes without computing them all.
    beginResetModel();
    const std::size_t n = document_->Processes().size();
    // Every entry starts unknown. The row count is taken from this vector, so the rows match the
    // document as of the last refresh.
    loads_.assign(n, Loads{});
    // One calculation serves every row until the next refresh.
    calc_ = calculation_();
    endResetModel();
}

int ProcessesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(loads_.size());
}

int ProcessesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count;
}

// Computes a row's loads on first use; row must be below rowCount. A refusal leaves the loads
// empty but marked known, so it is not retried before the next refresh. The pointer in the result
// points into loads_ and lasts only until the next refresh.
ProcessRow ProcessesModel::RowOf(int row) const
{
    const ProjectProcess& process = document_->Processes()[static_cast<std::size_t>(row)];
    Loads& cached = loads_[static_cast<std::size_t>(row)];
    if (!cached.known) {
        try {
            cached.loads = document_->LoadsOf(row, calc_);
        } catch (const DewvaneError&) {
        }
        cached.known = true;
    }
    const std::optional<ProcessLoads>& loads = cached.loads;
    return ProcessRow{.from = process.from, .to = process.to, .airflow = process.airflow,
                      .loads = loads ? &*loads : nullptr};
}

QString ProcessesModel::Text(int row, int column) const
{
    return QString::fromStdString(ProcessCellText(static_cast<ProcessColumn>(column), RowOf(row),
                                                  units_(), ColumnUse::Window));
}

QVariant ProcessesModel::data(const QModelIndex& index, int role) const
{
    // The row check here is the precondition of RowOf.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return Text(index.row(), column);
    case Qt::EditRole:
        // The airflow edits as its shortest exact text, so an unchanged edit stores the same float.
        if (column == Airflow && units_() == UnitSystem::SI) {
            return QString::fromStdString(
                FormatGeneral(document_->Processes()[static_cast<std::size_t>(index.row())].airflow));
        }
        // In IP, and for any other column, the editor starts from the shown text.
        return Text(index.row(), column);
    case kValueRole: {
        const ProcessColumnSpec& shown = ColumnOf(static_cast<ProcessColumn>(column));
        // Columns with no value function, and rows for which it finds no value, give an empty
        // QVariant.
        if (!shown.value) return {};
        if (const std::optional<float> v = shown.value(RowOf(index.row())))
            return static_cast<double>(*v);
        return {};
    }
    case Qt::TextAlignmentRole:
        // The from, to and kind columns keep the default alignment; the numbers are right-aligned.
        if (column != From && column != To && column != Kind)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant ProcessesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    // Row headers number the processes from 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= Count) return {};
    return QString::fromStdString(
        ProcessHeader(static_cast<ProcessColumn>(section), units_(), ColumnUse::Window));
}

Qt::ItemFlags ProcessesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Airflow) f |= Qt::ItemIsEditable;
    return f;
}

bool ProcessesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != Airflow || role != Qt::EditRole) return false;
    const QString text = value.toString();
    // An unchanged text returns true without touching the document, so opening and closing the
    // editor stores nothing.
    if (text == data(index, Qt::EditRole).toString()) return true;
    // The guard's result tells the view whether the edit was taken.
    return guard_([&] {
        document_->SetProcessAirflow(index.row(), AirflowFromText(text, units_(), kAirflowText));
    });
}

} // namespace dewvane
