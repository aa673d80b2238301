// The CSV import dialog: the first rows of a log as the current settings split them, and a
// control for every setting, prefilled with the guess from the log's first bytes. OK is enabled
// once a dry-bulb and a humidity column are chosen; the caller then reads the settings.
#pragma once

#include <QByteArray>
#include <QDialog>

#include "humidity_ratio_shown.h"
#include "log_import.h"
#include "unit_system.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace dewvane {

class LogImportDialog : public QDialog {
    Q_OBJECT
public:
    // head: the first bytes of the log; complete: they are the whole file.
    LogImportDialog(const QByteArray& head, bool complete, QWidget* parent = nullptr);

    // The settings the controls show.
    LogImportSettings Settings() const;
    void SetSettings(const LogImportSettings& settings);
    // A humidity-ratio column whose heading names no unit is read in the unit chosen under
    // Units (kg/kg or g/kg; lb/lb or grains/lb in IP); the per-mass unit is named as in `units`.
    void FollowHumidityRatioChoice(UnitSystem units, HumidityRatioShown shown);

    // How many rows the preview shows at most.
    static constexpr int kPreviewRows = 20;

    QTableWidget* PreviewTable() const { return preview_; }
    QComboBox* SeparatorBox() const { return separator_; }
    QCheckBox* DecimalCommaBox() const { return decimalComma_; }
    QSpinBox* HeaderRowsBox() const { return headerRows_; }
    QComboBox* DryBulbColumnBox() const { return dryBulbColumn_; }
    QComboBox* DryBulbUnitBox() const { return dryBulbUnit_; }
    QComboBox* HumidityColumnBox() const { return humidityColumn_; }
    QComboBox* HumidityKindBox() const { return humidityKind_; }
    QComboBox* HumidityUnitBox() const { return humidityUnit_; }
    QComboBox* TimeColumnBox() const { return timeColumn_; }
    QComboBox* TimeFormatBox() const { return timeFormat_; }
    QComboBox* PressureColumnBox() const { return pressureColumn_; }
    QComboBox* PressureUnitBox() const { return pressureUnit_; }
    QPushButton* OkButton() const;
    QPushButton* CancelButton() const;

private:
    // Splits the head again and refreshes the table and the column lists (keeping the chosen
    // columns where they still exist).
    void RefreshPreview();
    void FillColumnBoxes(int columns);
    void FillHumidityUnits();
    void UpdateOk();

    QByteArray head_;
    bool complete_;
    bool refreshing_ = false;
    std::vector<std::vector<std::string>> rows_; // the preview as split now
    // The humidity unit box shows the unit of the chosen kind; both are kept.
    TemperatureUnit humidityTemperatureUnit_ = TemperatureUnit::Celsius;
    HumidityRatioUnit humidityRatioUnit_ = HumidityRatioUnit::KgPerKg;
    UnitSystem units_ = UnitSystem::SI; // names the per-mass unit: kg/kg or lb/lb

    QTableWidget* preview_;
    QComboBox* separator_;
    QCheckBox* decimalComma_;
    QSpinBox* headerRows_;
    QComboBox* dryBulbColumn_;
    QComboBox* dryBulbUnit_;
    QComboBox* humidityColumn_;
    QComboBox* humidityKind_;
    QComboBox* humidityUnit_;
    QComboBox* timeColumn_;
    QComboBox* timeFormat_;
    QComboBox* pressureColumn_;
    QComboBox* pressureUnit_;
    QDialogButtonBox* buttons_;
};

} // namespace dewvane
