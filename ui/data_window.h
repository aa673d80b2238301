// The Data window: the project's data sets with, for the one selected, its style and filter on
// the chart, the hours it spends in each zone, what the hours outside a chosen zone need to reach
// it, and its design conditions. A tool window that also works inside a dock. The window shows;
// the chart follows through the owner, who hears of every change the user makes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "data_layer.h"
#include "design_conditions.h"
#include "hours.h"
#include "relations.h"
#include "zone.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableView;

namespace dewvane {

class DesignConditionsModel;
class ZoneHoursModel;

struct DataWindowSet {
    QString name; // shown in the list
    std::shared_ptr<const std::vector<DataRecord>> records;
    QString report;    // the import's report text
    DataFilter filter; // as the chart shows it
    DataStyle style;
};

// What the design-conditions block shows for a set without records.
inline constexpr const char* kNoRecordsText = "No records";

// The hours of the day from `from` to `to` (0..23, both included; from > to wraps past
// midnight) as the filter's bits.
std::uint32_t HourBits(int from, int to);
// The range HourBits would give these bits back from: the longest run of set hours, counted
// round the clock. All hours (or none) give 0 to 23.
std::pair<int, int> HourRange(std::uint32_t bits);

class DataWindow : public QWidget {
    Q_OBJECT
public:
    explicit DataWindow(QWidget* parent = nullptr);
    ~DataWindow() override;

    // Shows these sets and zones, keeping the selected set and the chosen zone where they still
    // exist. Emits nothing.
    void SetContent(std::vector<DataWindowSet> sets, std::vector<Zone> zones, Relations relations);

    // The selected set, or -1 when there is none.
    int SelectedSet() const;
    void SelectSet(int set);

    ZoneHoursModel* ZoneHours() const { return hoursModel_; }
    DesignConditionsModel* DesignConditionsRows() const { return designModel_; }
    // The CSV the Copy buttons put on the clipboard.
    QString ZoneHoursCsv() const;
    QString DesignConditionsCsv() const;

signals:
    void filterChanged(int set, DataFilter filter); // the user changed a set's filter
    void styleChanged(int set, DataStyle style);

private:
    void BuildControls();
    // The selected set's style and filter into the controls, without signals.
    void ShowSetControls();
    void OnStyleChosen();
    void OnMonthToggled();
    void OnHoursChanged();
    // Counts the selected set's shown records in the zones (and the chosen zone's needs).
    void RecomputeHours();
    void RecomputeDesignConditions();
    void ShowConditioning(const HoursResult& result);
    const DataWindowSet* Selected() const;

    std::vector<DataWindowSet> sets_;
    std::vector<Zone> zones_;
    Relations relations_;
    bool filling_ = false; // controls are being set from the content: no signals

    // The last design conditions worked out, and for which records and relations: the owner
    // hands the same records back on every change of filter or style, and sorting a million
    // records each time would make the window lag.
    struct DesignCache {
        // Held, so that the address is not reused by other records while the cache stands.
        std::shared_ptr<const std::vector<DataRecord>> records;
        Calculation calc = Calculation::Fitted;
        float patm = 0;
        std::vector<DesignRow> rows;
        QString message;
    };
    std::optional<DesignCache> designCache_;

    QListWidget* setList_;
    QLabel* report_;
    QComboBox* style_;
    std::array<QCheckBox*, 12> months_{};
    QSpinBox* hourFrom_;
    QSpinBox* hourTo_;
    QLabel* shown_;
    ZoneHoursModel* hoursModel_;
    QTableView* hoursTable_;
    QPushButton* copyHours_;
    QComboBox* conditioningZone_;
    QLabel* inside_;
    QLabel* heating_;
    QLabel* cooling_;
    QLabel* humidifying_;
    QLabel* dehumidifying_;
    DesignConditionsModel* designModel_;
    QTableView* designTable_;
    QLabel* designMessage_;
    QPushButton* copyDesign_;
};

} // namespace dewvane

Q_DECLARE_METATYPE(dewvane::DataFilter)
Q_DECLARE_METATYPE(dewvane::DataStyle)
