// The points of the design as a table: the name, the panel properties in the panel's
// number patterns and units, and for a mixed point the inputs it was mixed from. Names are
// edited in place; a refused name is shown through the window's guard and changes nothing.
#pragma once

#include <functional>

#include <QAbstractTableModel>

#include "humidity_ratio_shown.h"
#include "panel_properties.h"
#include "unit_system.h"

namespace dewvane {

class ProjectDocument;

// Runs one user action and shows the error it throws; returns whether it ran to its end.
using ActionGuard = std::function<bool(const std::function<void()>& action)>;

class PointsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kFirstPropertyColumn = 1; // then the panel fields in panel order
    static constexpr int kMixColumn = kFirstPropertyColumn + static_cast<int>(kPanelFieldCount);
    static constexpr int kColumnCount = kMixColumn + 1;

    PointsModel(ProjectDocument* document, std::function<UnitSystem()> units, ActionGuard guard,
                QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Everything shown again (the unit system changed).
    void Refresh();
    // The humidity-ratio column in this unit (per mass, as the panel, until set).
    void SetHumidityRatio(HumidityRatioShown humidityRatio);
    HumidityRatioShown HumidityRatio() const { return humidityRatio_; }

private:
    ProjectDocument* document_;
    std::function<UnitSystem()> units_;
    ActionGuard guard_;
    HumidityRatioShown humidityRatio_ = HumidityRatioShown::PerMass;
};

// "OA 0.6 m³/s + RA 1.4 m³/s": the inputs of a mixed point.
QString MixText(const std::string& a, float airflowA, const std::string& b, float airflowB,
                UnitSystem units);
// An airflow as the tables write it: m³/s ("###0.###"), or ft³/min in IP ("###0").
QString AirflowText(float airflow, UnitSystem units);
// The unit of airflows: "m³/s", or "cfm" in IP.
QString AirflowUnit(UnitSystem units);
// A typed airflow in the system's unit as m³/s, rounded to float once; text that is no number
// is refused with `message`.
float AirflowFromText(const QString& text, UnitSystem units, const char* message);

} // namespace dewvane
