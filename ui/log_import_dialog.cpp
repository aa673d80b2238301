/*
 * Lets the user set how a CSV log is split and which columns hold dry bulb, humidity, time and
 * pressure, previewing the first rows of the stored head as they choose. The constructor builds
 * the boxes, then applies the settings SniffLog guesses. Each change reruns RefreshPreview, which
 * re-splits the head with the current Settings(), rebuilds the column boxes, refills the table and
 * gates OK through CanImport. The refreshing_ flag keeps box refills from setting off nested
 * handlers. The chosen dew-point/wet-bulb temperature unit and humidity-ratio unit live in
 * members, so switching the humidity kind does not lose them.
 */
#include "log_import_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "log_sniff.h"

namespace dewvane {
namespace {

// Item data of a column box: the column, or -1 for none.
constexpr int kNoColumn = -1;

QComboBox* NewBox(const char* objectName, const QString& accessibleName, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(accessibleName);
    return box;
}

void AddTemperatureUnits(QComboBox* box)
{
    box->addItem(QStringLiteral("°C"), static_cast<int>(TemperatureUnit::Celsius));
    box->addItem(QStringLiteral("°F"), static_cast<int>(TemperatureUnit::Fahrenheit));
    box->addItem(QStringLiteral("K"), static_cast<int>(TemperatureUnit::Kelvin));
}

// Selects the item whose data is value; the first when none is.
void SelectData(QComboBox* box, int value)
{
    // findData gives -1 when no item carries the value, and that falls back to index 0. In the
    // column boxes, index 0 is the "none" item.
    const int at = box->findData(value);
    box->setCurrentIndex(at >= 0 ? at : 0);
}

// An empty box has no current data, and this then returns 0. That is why FillColumnBoxes checks
// the count before calling it.
int Data(const QComboBox* box) { return box->currentData().toInt(); }

} // namespace

LogImportDialog::LogImportDialog(const QByteArray& head, bool complete, QWidget* parent)
    : QDialog(parent), head_(head), complete_(complete)
{
    setObjectName(QStringLiteral("LogImportDialog"));
    setWindowTitle(QStringLiteral("Import a CSV log"));

    preview_ = new QTableWidget(this);
    preview_->setObjectName(QStringLiteral("LogPreviewTable"));
    preview_->setAccessibleName(QStringLiteral("First rows of the log"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    // Rows are one line of text plus 4 px high.
    preview_->verticalHeader()->setDefaultSectionSize(preview_->fontMetrics().height() + 4);

    separator_ = NewBox("LogSeparatorBox", QStringLiteral("Separator"), this);
    // The item data is the separator's character code; Settings casts it back to char.
    separator_->addItem(QStringLiteral("Comma"), int{','});
    separator_->addItem(QStringLiteral("Semicolon"), int{';'});
    separator_->addItem(QStringLiteral("Tab"), int{'\t'});
    decimalComma_ = new QCheckBox(QStringLiteral("Decimal comma (21,5)"), this);
    decimalComma_->setObjectName(QStringLiteral("LogDecimalCommaBox"));
    headerRows_ = new QSpinBox(this);
    headerRows_->setObjectName(QStringLiteral("LogHeaderRowsBox"));
    headerRows_->setAccessibleName(QStringLiteral("Header rows"));
    // The number of header rows can be at most the number of rows the preview shows.
    headerRows_->setRange(0, kPreviewRows);

    // The column boxes start empty; FillColumnBoxes fills them during the first RefreshPreview.
    dryBulbColumn_ = NewBox("LogDryBulbColumnBox", QStringLiteral("Dry-bulb column"), this);
    dryBulbUnit_ = NewBox("LogDryBulbUnitBox", QStringLiteral("Dry-bulb unit"), this);
    AddTemperatureUnits(dryBulbUnit_);
    humidityColumn_ = NewBox("LogHumidityColumnBox", QStringLiteral("Humidity column"), this);
    humidityKind_ = NewBox("LogHumidityKindBox", QStringLiteral("Humidity kind"), this);
    humidityKind_->addItem(QStringLiteral("Relative humidity, %"), static_cast<int>(HumidityKind::RHPercent));
    humidityKind_->addItem(QStringLiteral("Relative humidity, fraction"), static_cast<int>(HumidityKind::RHFraction));
    humidityKind_->addItem(QStringLiteral("Dew point"), static_cast<int>(HumidityKind::DewPoint));
    humidityKind_->addItem(QStringLiteral("Wet bulb"), static_cast<int>(HumidityKind::WetBulb));
    humidityKind_->addItem(QStringLiteral("Humidity ratio"), static_cast<int>(HumidityKind::HumidityRatio));
    // Its items depend on the humidity kind, so FillHumidityUnits fills it.
    humidityUnit_ = NewBox("LogHumidityUnitBox", QStringLiteral("Humidity unit"), this);
    timeColumn_ = NewBox("LogTimeColumnBox", QStringLiteral("Time column"), this);
    timeFormat_ = NewBox("LogTimeFormatBox", QStringLiteral("Time format"), this);
    timeFormat_->addItem(QStringLiteral("Automatic"), static_cast<int>(TimeFormat::Automatic));
    timeFormat_->addItem(QStringLiteral("YYYY-MM-DDTHH:MM[:SS] (ISO 8601)"), static_cast<int>(TimeFormat::Iso8601));
    timeFormat_->addItem(QStringLiteral("YYYY-MM-DD HH:MM"), static_cast<int>(TimeFormat::YmdHm));
    timeFormat_->addItem(QStringLiteral("DD.MM.YYYY HH:MM"), static_cast<int>(TimeFormat::DmyDotted));
    timeFormat_->addItem(QStringLiteral("MM/DD/YYYY HH:MM"), static_cast<int>(TimeFormat::MdySlashed));
    pressureColumn_ = NewBox("LogPressureColumnBox", QStringLiteral("Pressure column"), this);
    pressureUnit_ = NewBox("LogPressureUnitBox", QStringLiteral("Pressure unit"), this);
    pressureUnit_->addItem(QStringLiteral("kPa"), static_cast<int>(PressureUnit::KPa));
    pressureUnit_->addItem(QStringLiteral("Pa"), static_cast<int>(PressureUnit::Pa));
    pressureUnit_->addItem(QStringLiteral("hPa"), static_cast<int>(PressureUnit::HPa));
    pressureUnit_->addItem(QStringLiteral("psi"), static_cast<int>(PressureUnit::Psi));
    pressureUnit_->addItem(QStringLiteral("inHg"), static_cast<int>(PressureUnit::InHg));

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkButton()->setObjectName(QStringLiteral("LogImportOkButton"));
    CancelButton()->setObjectName(QStringLiteral("LogImportCancelButton"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* file = new QFormLayout;
    file->addRow(QStringLiteral("Separator"), separator_);
    file->addRow(QString(), decimalComma_);
    file->addRow(QStringLiteral("Header rows"), headerRows_);
    auto* columns = new QFormLayout;
    // The first widget gets stretch 2 and the second 1, so a column box takes two thirds of its
    // row.
    const auto pair = [](QWidget* a, QWidget* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(a, 2);
        row->addWidget(b, 1);
        return row;
    };
    columns->addRow(QStringLiteral("Dry bulb"), pair(dryBulbColumn_, dryBulbUnit_));
    columns->addRow(QStringLiteral("Humidity"), pair(humidityColumn_, humidityKind_));
    columns->addRow(QStringLiteral("Humidity unit"), humidityUnit_);
    columns->addRow(QStringLiteral("Time"), pair(timeColumn_, timeFormat_));
    columns->addRow(QStringLiteral("Pressure"), pair(pressureColumn_, pressureUnit_));
    auto* fileBox = new QGroupBox(QStringLiteral("File"), this);
    fileBox->setLayout(file);
    auto* columnsBox = new QGroupBox(QStringLiteral("Columns"), this);
    columnsBox->setLayout(columns);
    auto* settingsRow = new QHBoxLayout;
    settingsRow->addWidget(fileBox);
    settingsRow->addWidget(columnsBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview_, 1);
    layout->addLayout(settingsRow);
    layout->addWidget(buttons_);
    resize(760, 520);

    // The guessed settings are applied before any signal is connected, so setting the boxes here
    // runs no handlers; SetSettings refreshes the preview itself.
    SetSettings(SniffLog(std::string_view(head_.constData(), static_cast<std::size_t>(head_.size())),
                         complete_));

    // File settings change how rows split, so every change to them re-reads the preview.
    // RefreshPreview's own guard stops it from running nested.
    const auto changed = [this] { RefreshPreview(); };
    connect(separator_, &QComboBox::currentIndexChanged, this, changed);
    connect(decimalComma_, &QCheckBox::toggled, this, changed);
    connect(headerRows_, &QSpinBox::valueChanged, this, changed);
    for (QComboBox* box : {dryBulbColumn_, humidityColumn_, timeColumn_, pressureColumn_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!refreshing_) RefreshPreview();
        });
    connect(humidityKind_, &QComboBox::currentIndexChanged, this, [this] { FillHumidityUnits(); });
    connect(humidityUnit_, &QComboBox::currentIndexChanged, this, [this] {
        // When the box is refilled, clear leaves index -1 and the first addItem selects item 0.
        // Without this guard, that first item would overwrite the remembered unit.
        if (refreshing_ || humidityUnit_->currentIndex() < 0) return;
        const auto kind = static_cast<HumidityKind>(Data(humidityKind_));
        // The box's data is read as a temperature unit for dew point or wet bulb and as a ratio
        // unit for humidity ratio. The relative-humidity kinds store nothing.
        if (kind == HumidityKind::DewPoint || kind == HumidityKind::WetBulb)
            humidityTemperatureUnit_ = static_cast<TemperatureUnit>(Data(humidityUnit_));
        else if (kind == HumidityKind::HumidityRatio)
            humidityRatioUnit_ = static_cast<HumidityRatioUnit>(Data(humidityUnit_));
    });
}

QPushButton* LogImportDialog::OkButton() const { return buttons_->button(QDialogButtonBox::Ok); }
QPushButton* LogImportDialog::CancelButton() const
{
    return buttons_->button(QDialogButtonBox::Cancel);
}

LogImportSettings LogImportDialog::Settings() const
{
    // Every field comes from a widget except the two humidity units, which come from the members,
    // so a unit survives while another kind is shown.
    return LogImportSettings{
        .separator = static_cast<char>(Data(separator_)),
        .decimalComma = decimalComma_->isChecked(),
        .headerRows = headerRows_->value(),
        .dryBulbColumn = Data(dryBulbColumn_),
        .dryBulbUnit = static_cast<TemperatureUnit>(Data(dryBulbUnit_)),
        .humidityColumn = Data(humidityColumn_),
        .humidityKind = static_cast<HumidityKind>(Data(humidityKind_)),
        .humidityTemperatureUnit = humidityTemperatureUnit_,
        .humidityRatioUnit = humidityRatioUnit_,
        .timeColumn = Data(timeColumn_),
        .timeFormat = static_cast<TimeFormat>(Data(timeFormat_)),
        .pressureColumn = Data(pressureColumn_),
        .pressureUnit = static_cast<PressureUnit>(Data(pressureUnit_)),
    };
}

void LogImportDialog::SetSettings(const LogImportSettings& s)
{
    // Guards the handlers while several boxes change, so they do not run part-way through.
    refreshing_ = true;
    SelectData(separator_, s.separator);
    decimalComma_->setChecked(s.decimalComma);
    headerRows_->setValue(s.headerRows);
    SelectData(dryBulbUnit_, static_cast<int>(s.dryBulbUnit));
    humidityTemperatureUnit_ = s.humidityTemperatureUnit;
    humidityRatioUnit_ = s.humidityRatioUnit;
    SelectData(humidityKind_, static_cast<int>(s.humidityKind));
    SelectData(timeFormat_, static_cast<int>(s.timeFormat));
    SelectData(pressureUnit_, static_cast<int>(s.pressureUnit));
    refreshing_ = false;
    // FillHumidityUnits sets and clears refreshing_ itself, so it must run after the reset. It
    // selects from the members assigned above.
    FillHumidityUnits();
    // This first refresh builds the column boxes from rows split with the new file settings; only
    // then can the column choices below find their items.
    RefreshPreview();
    // A column beyond those found selects the "none" item. Each change here sets off the column
    // handler's refresh.
    SelectData(dryBulbColumn_, s.dryBulbColumn);
    SelectData(humidityColumn_, s.humidityColumn);
    SelectData(timeColumn_, s.timeColumn);
    SelectData(pressureColumn_, s.pressureColumn);
    RefreshPreview();
}

// Records the unit system. If the log does not name its ratio unit, the dialog follows the display
// choice instead. For example, a remembered KgPerKg with heading "w g/kg" counts as unnamed, so in
// SI with Grams shown it becomes GramsPerKg. A heading "W (KG/KG)" keeps KgPerKg.
void LogImportDialog::FollowHumidityRatioChoice(UnitSystem units, HumidityRatioShown shown)
{
    units_ = units;
    const LogImportSettings now = Settings();
    std::string heading;
    // The heading is read only with at least one header row and a chosen column inside the first
    // preview row; otherwise it stays empty and counts as not naming a unit.
    if (now.headerRows > 0 && now.humidityColumn >= 0 && !rows_.empty() &&
        static_cast<std::size_t>(now.humidityColumn) < rows_[0].size())
        heading = QString::fromStdString(rows_[0][static_cast<std::size_t>(now.humidityColumn)]).toLower().toStdString();
    const bool named = now.humidityRatioUnit != HumidityRatioUnit::KgPerKg ||
                       heading.find("kg/kg") != std::string::npos || heading.find("lb/lb") != std::string::npos;
    if (!named) {
        if (shown == HumidityRatioShown::PerMass)
            humidityRatioUnit_ = HumidityRatioUnit::KgPerKg;
        else
            humidityRatioUnit_ = units == UnitSystem::IP ? HumidityRatioUnit::GrainsPerLb : HumidityRatioUnit::GramsPerKg;
    }
    // Refills the box so its first item's label follows units_ and the selection shows the new
    // unit.
    FillHumidityUnits();
}

void LogImportDialog::FillHumidityUnits()
{
    // clear and addItem emit currentIndexChanged; the flag keeps the unit handler from storing
    // those passing selections.
    refreshing_ = true;
    humidityUnit_->clear();
    const auto kind = static_cast<HumidityKind>(Data(humidityKind_));
    if (kind == HumidityKind::DewPoint || kind == HumidityKind::WetBulb) {
        AddTemperatureUnits(humidityUnit_);
        SelectData(humidityUnit_, static_cast<int>(humidityTemperatureUnit_));
    } else if (kind == HumidityKind::HumidityRatio) {
        // The per-mass item carries KgPerKg in both systems because kg/kg and lb/lb are the same
        // mass ratio; only its label changes.
        humidityUnit_->addItem(units_ == UnitSystem::IP ? QStringLiteral("lb/lb") : QStringLiteral("kg/kg"),
                               static_cast<int>(HumidityRatioUnit::KgPerKg));
        humidityUnit_->addItem(QStringLiteral("g/kg"), static_cast<int>(HumidityRatioUnit::GramsPerKg));
        humidityUnit_->addItem(QStringLiteral("grains/lb"), static_cast<int>(HumidityRatioUnit::GrainsPerLb));
        SelectData(humidityUnit_, static_cast<int>(humidityRatioUnit_));
    } else {
        humidityUnit_->addItem(kind == HumidityKind::RHPercent ? QStringLiteral("%")
                                                               : QStringLiteral("fraction"));
    }
    // The box is enabled only when there is a real choice.
    humidityUnit_->setEnabled(humidityUnit_->count() > 1);
    refreshing_ = false;
}

// With header rows, the first preview row names the columns. For example, a first row "Time,T"
// gives "1: Time" and "2: T"; with no header rows, or a blank name, the item reads "Column 1".
void LogImportDialog::FillColumnBoxes(int columns)
{
    const int headerRows = headerRows_->value();
    QStringList names;
    for (int c = 0; c < columns; ++c) {
        QString name;
        if (headerRows > 0 && !rows_.empty() && c < static_cast<int>(rows_[0].size()))
            name = QString::fromStdString(rows_[0][static_cast<std::size_t>(c)]).trimmed();
        names << (name.isEmpty() ? QStringLiteral("Column %1").arg(c + 1)
                                 : QStringLiteral("%1: %2").arg(c + 1).arg(name));
    }
    // Dry bulb and humidity must be chosen, while time and pressure are optional, hence the two
    // captions; both "none" items carry kNoColumn.
    const struct {
        QComboBox* box;
        const char* none;
    } boxes[] = {{dryBulbColumn_, "(choose a column)"}, {humidityColumn_, "(choose a column)"},
                 {timeColumn_, "(none)"}, {pressureColumn_, "(none)"}};
    for (const auto& [box, none] : boxes) {
        // The choice is read before clearing; an empty box (the first fill) counts as none. A
        // choice past the new column count, say 4 with 3 columns, falls back to none.
        const int chosen = box->count() > 0 ? Data(box) : kNoColumn;
        box->clear();
        box->addItem(QString::fromLatin1(none), kNoColumn);
        for (int c = 0; c < columns; ++c) box->addItem(names[c], c);
        SelectData(box, chosen < columns ? chosen : kNoColumn);
    }
}

void LogImportDialog::RefreshPreview()
{
    // Filling the boxes and the table re-enters through their signals; this return stops the
    // nested refresh.
    if (refreshing_) return;
    refreshing_ = true;
    // The stored head is split again from scratch with the current settings, at most kPreviewRows
    // rows.
    rows_ = PreviewRows(std::string_view(head_.constData(), static_cast<std::size_t>(head_.size())),
                        complete_, Settings(), kPreviewRows);
    int columns = 0;
    // The table is as wide as the longest row, so shorter rows leave empty cells.
    for (const auto& r : rows_) columns = std::max(columns, static_cast<int>(r.size()));
    FillColumnBoxes(columns);

    // Each column is headed by its role once chosen; header rows are shown greyed.
    preview_->clear();
    preview_->setRowCount(static_cast<int>(rows_.size()));
    preview_->setColumnCount(columns);
    QStringList headings;
    for (int c = 0; c < columns; ++c) {
        // Headings count from 1. For example, column 1 chosen for dry bulb reads "2 dry bulb", and
        // a column chosen for two roles lists both. Unchosen boxes hold -1, which matches no
        // column.
        QString heading = QStringLiteral("%1").arg(c + 1);
        if (c == Data(dryBulbColumn_)) heading += QStringLiteral(" dry bulb");
        if (c == Data(humidityColumn_)) heading += QStringLiteral(" humidity");
        if (c == Data(timeColumn_)) heading += QStringLiteral(" time");
        if (c == Data(pressureColumn_)) heading += QStringLiteral(" pressure");
        headings << heading;
    }
    preview_->setHorizontalHeaderLabels(headings);
    const int headerRows = headerRows_->value();
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows_[static_cast<std::size_t>(r)].size()); ++c) {
            auto* item = new QTableWidgetItem(
                QString::fromStdString(rows_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
            // Header rows use the dialog palette's disabled text colour.
            if (r < headerRows) item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            preview_->setItem(r, c, item);
        }
    }
    preview_->resizeColumnsToContents();
    // The flag is cleared before UpdateOk so that later changes refresh again.
    refreshing_ = false;
    UpdateOk();
}

void LogImportDialog::UpdateOk()
{
    // OK is enabled only when CanImport accepts the settings as the boxes now stand.
    OkButton()->setEnabled(CanImport(Settings()));
}

} // namespace dewvane
