// The processes of the design as a table: from, to, the airflow (edited in place) and the loads
// the engine computes at the points' states, with the kind and, for a cooling coil, its
// apparatus dew point and bypass factor. Loads are computed once per change of the document,
// not per painted cell.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QAbstractTableModel>

#include "calculation.h"
#include "points_model.h"
#include "process.h"
#include "process_columns.h"

namespace dewvane {

class ProjectDocument;

class ProcessesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns of process_columns.h, in its order.
    enum Column { From, To, Airflow, MassFlow, Q, Qs, Ql, SHR, Moisture, Kind, ADP, BF, Count };
    // The raw value of a numeric cell (a double holding the stored float), for tests and export.
    static constexpr int kValueRole = Qt::UserRole;

    ProcessesModel(ProjectDocument* document, std::function<UnitSystem()> units,
                   std::function<Calculation()> calculation, ActionGuard guard,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Loads computed again and everything shown again.
    void Refresh();

private:
    ProcessRow RowOf(int row) const;
    QString Text(int row, int column) const;

    ProjectDocument* document_;
    std::function<UnitSystem()> units_;
    std::function<Calculation()> calculation_;
    ActionGuard guard_;
    struct Loads {
        bool known = false;                // computed since the last refresh
        std::optional<ProcessLoads> loads; // none where the engine refused
    };
    mutable std::vector<Loads> loads_;
    Calculation calc_ = Calculation::Fitted; // the calculation at the last refresh
};

} // namespace dewvane
