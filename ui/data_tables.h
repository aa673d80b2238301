// The data window's two tables as models: the hours in each zone (total, share of the records
// shown, by month) and the design conditions of a data set. Each model is given a result and
// resets itself; a table copies as CSV for a spreadsheet.
#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QString>

#include "design_conditions.h"
#include "hours.h"
#include "humidity_ratio_shown.h"
#include "unit_system.h"
#include "zone.h"

namespace dewvane {

class ZoneHoursModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kTotalColumn = 1;
    static constexpr int kPercentColumn = 2;
    static constexpr int kFirstMonthColumn = 3; // January, then one column a month
    static constexpr int kColumnCount = kFirstMonthColumn + 12;

    using QAbstractTableModel::QAbstractTableModel;

    // The zones' names and colours, and their hours in the same order.
    void SetResult(std::vector<Zone> zones, HoursResult result);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<Zone> zones_;
    HoursResult result_;
};

// The rows DesignConditions returns, each named for a reader with its stable id as the tooltip.
// Temperatures and temperature differences show one decimal, hours whole, other values (the
// humidity ratio) four significant digits.
class DesignConditionsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kValueColumn = 1;
    static constexpr int kUnitColumn = 2;
    static constexpr int kColumnCount = 3;

    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<DesignRow> rows);
    const std::vector<DesignRow>& Rows() const { return rows_; }
    // Humidity ratios in g/kg or grains/lb when so chosen (kg/kg until set); the other rows
    // keep their units.
    void SetHumidityRatio(UnitSystem units, HumidityRatioShown humidityRatio);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // The row's value and unit as shown.
    std::pair<double, std::string> Shown(const DesignRow& row) const;

    std::vector<DesignRow> rows_;
    UnitSystem units_ = UnitSystem::SI;
    HumidityRatioShown humidityRatio_ = HumidityRatioShown::PerMass;
};

// "cooling_db_0.4_mcwb" → "Cooling dry bulb 0.4 %, mean coincident wet bulb"; an id it does
// not know is returned as it is.
QString ReadableDesignName(const std::string& id);
// A design value as the table shows it (see DesignConditionsModel); "—" for a value that could
// not be worked out (no hours coincident with it).
QString DesignValueText(double value, const std::string& unit);
// The share of the records shown, one decimal: "27.3".
QString PercentText(double percent);
// "Jan" .. "Dec" for 1..12.
QString MonthAbbreviation(int month);

// The model's header and cells as shown, one line each, comma-separated; a field holding a
// comma, a quote or a line end is quoted.
QString TableCsv(const QAbstractItemModel& model);

} // namespace dewvane
