/*
 * Builds and drives the data window. It shows the list of data sets with the selected set's style
 * and month/hour filter, the hours each zone holds under that filter, and the counts needed to
 * reach a chosen zone. It also shows the selected set's design conditions. SetContent replaces
 * everything and refills the list and zone box while filling_ is set. The control handlers return
 * early under that flag, so refills neither recompute twice nor emit filterChanged or
 * styleChanged. User edits are written into sets_ and then emitted with the set's index. Design
 * conditions are cached per record vector and relations.
 */
#include "data_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "data_tables.h"
#include "errors.h"
#include "import_report.h"

namespace dewvane {

namespace {

struct StyleChoice {
    DataStyle style;
    const char* text;
};
// This order is the combo box's item order. ShowSetControls and OnStyleChosen map between item
// index and style through this array.
constexpr std::array<StyleChoice, 3> kStyleChoices{{
    {DataStyle::MonthDots, "Dots by month"},
    {DataStyle::Dots, "Dots in one colour"},
    {DataStyle::Density, "Density map"},
}};

RecordFilter ToRecordFilter(const DataFilter& f) { return {.months = f.months, .hours = f.hours}; }

QString CountText(std::size_t n) { return QString::fromStdString(GroupedCount(n)); }

// Tables are read-only, select whole rows and size columns to their content. With
// ActionsContextMenu, the actions NewCopyButton adds become the right-click menu.
QTableView* NewTable(QAbstractItemModel* model, const char* objectName, QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setObjectName(QString::fromLatin1(objectName));
    table->setModel(model);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    return table;
}

// A Copy button and the same action in the table's context menu.
QPushButton* NewCopyButton(QTableView* table, const char* objectName,
                           std::function<QString()> csv, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Copy"), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(QStringLiteral("Copy the table as CSV, to paste into a spreadsheet"));
    // The lambda calls csv at click time, so each copy reflects the model as it is then, not when
    // the button was made.
    const auto copy = [csv] { QApplication::clipboard()->setText(csv()); };
    // The button is the context object, so this connection ends when the button is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, copy);
    auto* action = new QAction(QStringLiteral("&Copy as CSV"), table);
    QObject::connect(action, &QAction::triggered, table, copy);
    table->addAction(action);
    return button;
}

QLabel* NewValueLabel(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// Sets bit h for each hour from from to to, both included, wrapping from 23 to 0. So 22 to 5 sets
// bits 22, 23 and 0–5, and from == to sets a single bit. The spin boxes keep both ends within
// 0..23.
std::uint32_t HourBits(int from, int to)
{
    std::uint32_t bits = 0;
    for (int h = from;; h = (h + 1) % 24) {
        bits |= 1u << h;
        if (h == to) break;
    }
    return bits;
}

std::pair<int, int> HourRange(std::uint32_t bits)
{
    // Bits above 23 are ignored. An empty mask and a full mask both show as 0 to 23.
    bits &= RecordFilter::kAllHours;
    if (bits == 0 || bits == RecordFilter::kAllHours) return {0, 23};
    // Hours are taken modulo 24, so set(-1) reads bit 23 and set(25) reads bit 1. A run across
    // midnight is then found as one run starting at its first hour.
    const auto set = [bits](int h) { return ((bits >> ((h + 24) % 24)) & 1u) != 0; };
    int bestFrom = 0, bestLength = 0;
    for (int h = 0; h < 24; ++h) {
        // Only run starts are measured: h starts a run when it is set and h - 1 is not.
        if (!set(h) || set(h - 1)) continue; // not the start of a run
        int length = 0;
        while (set(h + length)) ++length;
        // The longest run wins, and ties keep the earliest start. A mask holding two separate runs
        // shows only the longer one.
        if (length > bestLength) bestFrom = h, bestLength = length;
    }
    // For bits 22, 23 and 0–5, the run starts at 22 with length 8, so the end is (22 + 8 - 1) % 24
    // = 5.
    return {bestFrom, (bestFrom + bestLength - 1) % 24};
}

DataWindow::DataWindow(QWidget* parent)
    : QWidget(parent), relations_(Calculation::Fitted, 101.325f)
{
    setObjectName(QStringLiteral("DataWindow"));
    setWindowTitle(QStringLiteral("Data"));
    BuildControls();
    // Starting empty leaves every set control disabled and the tables empty.
    SetContent({}, {}, relations_);
}

DataWindow::~DataWindow() = default;

void DataWindow::BuildControls()
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("DataSplitter"));
    splitter->setChildrenCollapsible(false);
    auto* root = new QHBoxLayout(this);
    root->addWidget(splitter);

    // The sets, and the selected set's style and filter.
    auto* setPane = new QWidget(splitter);
    auto* setLayout = new QVBoxLayout(setPane);
    setLayout->setContentsMargins(0, 0, 0, 0);
    setLayout->addWidget(new QLabel(QStringLiteral("Data sets"), setPane));
    setList_ = new QListWidget(setPane);
    setList_->setObjectName(QStringLiteral("DataSetList"));
    setList_->setWordWrap(true);
    setList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLayout->addWidget(setList_, 1);
    report_ = new QLabel(setPane);
    report_->setObjectName(QStringLiteral("DataReportLabel"));
    report_->setWordWrap(true);
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setLayout->addWidget(report_);

    auto* styleForm = new QFormLayout;
    style_ = new QComboBox(setPane);
    style_->setObjectName(QStringLiteral("DataStyleBox"));
    for (const StyleChoice& c : kStyleChoices) style_->addItem(QString::fromLatin1(c.text));
    styleForm->addRow(QStringLiteral("Show as"), style_);
    setLayout->addLayout(styleForm);

    auto* filterBox = new QGroupBox(QStringLiteral("Filter"), setPane);
    filterBox->setObjectName(QStringLiteral("DataFilterGroup"));
    auto* filterGrid = new QGridLayout(filterBox);
    for (int m = 1; m <= 12; ++m) {
        auto* box = new QCheckBox(MonthAbbreviation(m), filterBox);
        box->setObjectName(QStringLiteral("DataMonth%1").arg(m));
        filterGrid->addWidget(box, (m - 1) / 4, (m - 1) % 4);
        // Box m - 1 stands for bit m - 1 of the filter's month mask, which is month m.
        months_[static_cast<std::size_t>(m - 1)] = box;
        connect(box, &QCheckBox::toggled, this, &DataWindow::OnMonthToggled);
    }
    auto* hoursRow = new QHBoxLayout;
    hourFrom_ = new QSpinBox(filterBox);
    hourFrom_->setObjectName(QStringLiteral("DataHourFrom"));
    hourTo_ = new QSpinBox(filterBox);
    hourTo_->setObjectName(QStringLiteral("DataHourTo"));
    for (QSpinBox* spin : {hourFrom_, hourTo_}) {
        spin->setRange(0, 23);
        spin->setWrapping(true);
        spin->setToolTip(QStringLiteral("Records that start in these hours of the day, both "
                                        "included; 22 to 5 runs past midnight"));
        connect(spin, &QSpinBox::valueChanged, this, &DataWindow::OnHoursChanged);
    }
    hoursRow->addWidget(new QLabel(QStringLiteral("Hours from"), filterBox));
    hoursRow->addWidget(hourFrom_);
    hoursRow->addWidget(new QLabel(QStringLiteral("to"), filterBox));
    hoursRow->addWidget(hourTo_);
    hoursRow->addStretch(1);
    filterGrid->addLayout(hoursRow, 3, 0, 1, 4);
    setLayout->addWidget(filterBox);

    // Hours in the zones and what the hours outside one zone need.
    auto* hoursPane = new QWidget(splitter);
    auto* hoursLayout = new QVBoxLayout(hoursPane);
    hoursLayout->setContentsMargins(0, 0, 0, 0);
    auto* hoursBox = new QGroupBox(QStringLiteral("Hours in zones"), hoursPane);
    auto* hoursBoxLayout = new QVBoxLayout(hoursBox);
    shown_ = new QLabel(hoursBox);
    shown_->setObjectName(QStringLiteral("ShownRecordsLabel"));
    hoursBoxLayout->addWidget(shown_);
    hoursModel_ = new ZoneHoursModel(this);
    hoursTable_ = NewTable(hoursModel_, "ZoneHoursTable", hoursBox);
    hoursBoxLayout->addWidget(hoursTable_, 1);
    copyHours_ = NewCopyButton(hoursTable_, "CopyZoneHoursButton",
                               [this] { return ZoneHoursCsv(); }, hoursBox);
    hoursBoxLayout->addWidget(copyHours_, 0, Qt::AlignRight);
    hoursLayout->addWidget(hoursBox, 1);

    auto* needsBox = new QGroupBox(QStringLiteral("Needs to reach a zone"), hoursPane);
    needsBox->setObjectName(QStringLiteral("ConditioningGroup"));
    auto* needs = new QFormLayout(needsBox);
    conditioningZone_ = new QComboBox(needsBox);
    conditioningZone_->setObjectName(QStringLiteral("ConditioningZoneBox"));
    // The chosen zone only changes the conditioning counts, which CountHours works out, so hours
    // are recomputed. This is skipped while SetContent refills the box.
    connect(conditioningZone_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) RecomputeHours();
    });
    needs->addRow(QStringLiteral("Zone"), conditioningZone_);
    inside_ = NewValueLabel("ConditioningInside", needsBox);
    heating_ = NewValueLabel("ConditioningHeating", needsBox);
    cooling_ = NewValueLabel("ConditioningCooling", needsBox);
    humidifying_ = NewValueLabel("ConditioningHumidifying", needsBox);
    dehumidifying_ = NewValueLabel("ConditioningDehumidifying", needsBox);
    needs->addRow(QStringLiteral("Inside"), inside_);
    needs->addRow(QStringLiteral("Heating"), heating_);
    needs->addRow(QStringLiteral("Cooling"), cooling_);
    needs->addRow(QStringLiteral("Humidifying"), humidifying_);
    needs->addRow(QStringLiteral("Dehumidifying"), dehumidifying_);
    hoursLayout->addWidget(needsBox);

    // Design conditions: from every record of the set, as the climatic-design method takes a
    // whole year; the filter does not apply.
    auto* designBox = new QGroupBox(QStringLiteral("Design conditions (all records)"), splitter);
    auto* designLayout = new QVBoxLayout(designBox);
    designMessage_ = new QLabel(designBox);
    designMessage_->setObjectName(QStringLiteral("DesignConditionsMessage"));
    designMessage_->setWordWrap(true);
    designLayout->addWidget(designMessage_);
    designModel_ = new DesignConditionsModel(this);
    designTable_ = NewTable(designModel_, "DesignConditionsTable", designBox);
    designLayout->addWidget(designTable_, 1);
    copyDesign_ = NewCopyButton(designTable_, "CopyDesignConditionsButton",
                                [this] { return DesignConditionsCsv(); }, designBox);
    designLayout->addWidget(copyDesign_, 0, Qt::AlignRight);

    // The hours table has fifteen columns, the design table long names: both get their room.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 2);
    splitter->setSizes({250, 750, 500});

    // A new selection reloads the set's controls and both result panes. This is skipped during
    // SetContent, which does the same once at its end.
    connect(setList_, &QListWidget::currentRowChanged, this, [this] {
        if (filling_) return;
        ShowSetControls();
        RecomputeHours();
        RecomputeDesignConditions();
    });
    connect(style_, &QComboBox::currentIndexChanged, this, &DataWindow::OnStyleChosen);
}

void DataWindow::SetContent(std::vector<DataWindowSet> sets, std::vector<Zone> zones,
                            Relations relations)
{
    // This is read before sets_ is replaced, because SelectedSet checks the row against the
    // current sets_.
    const int previousSet = SelectedSet();
    // The zone is kept by name when the new list still has it, and otherwise by its old index.
    const QString previousZone = conditioningZone_->currentText();
    const int previousZoneIndex = conditioningZone_->currentIndex();
    sets_ = std::move(sets);
    zones_ = std::move(zones);
    relations_ = relations;

    // Clearing and refilling fire currentRowChanged and currentIndexChanged. The flag stops those
    // handlers from recomputing against half-filled controls.
    filling_ = true;
    setList_->clear();
    for (const DataWindowSet& set : sets_) {
        const std::size_t n = set.records ? set.records->size() : 0;
        auto* item = new QListWidgetItem(
            QStringLiteral("%1\n%2 records").arg(set.name, CountText(n)), setList_);
        item->setToolTip(set.report);
    }
    // The previous row is kept while it is still in range, otherwise the first set is selected. An
    // empty list leaves no selection.
    if (!sets_.empty())
        setList_->setCurrentRow(previousSet >= 0 && previousSet < static_cast<int>(sets_.size())
                                    ? previousSet
                                    : 0);

    conditioningZone_->clear();
    for (const Zone& z : zones_) conditioningZone_->addItem(QString::fromStdString(z.name));
    int zone = conditioningZone_->findText(previousZone);
    // Suppose the old zone is gone, its old index was 3 and there are now two zones: min(3, 1)
    // gives 1. With no zones, min gives -1, and the max below leaves no selection. With zones
    // present, an earlier -1 becomes 0.
    if (zone < 0) zone = std::min(previousZoneIndex, conditioningZone_->count() - 1);
    conditioningZone_->setCurrentIndex(std::max(zone, zones_.empty() ? -1 : 0));
    filling_ = false;

    // With filling_ cleared, the controls and results update once, explicitly.
    ShowSetControls();
    RecomputeHours();
    RecomputeDesignConditions();
}

int DataWindow::SelectedSet() const
{
    const int row = setList_->currentRow();
    // Returns -1 when nothing is selected, or when the list row has no matching entry in sets_.
    return row >= 0 && row < static_cast<int>(sets_.size()) ? row : -1;
}

void DataWindow::SelectSet(int set) { setList_->setCurrentRow(set); }

const DataWindowSet* DataWindow::Selected() const
{
    const int row = SelectedSet();
    // Points into sets_, so the pointer is valid only until SetContent replaces the vector.
    return row < 0 ? nullptr : &sets_[static_cast<std::size_t>(row)];
}

QString DataWindow::ZoneHoursCsv() const { return TableCsv(*hoursModel_); }
QString DataWindow::DesignConditionsCsv() const { return TableCsv(*designModel_); }

void DataWindow::ShowSetControls()
{
    const DataWindowSet* set = Selected();
    const bool any = set != nullptr;
    // The flag stops the setChecked, setValue and setCurrentIndex calls below from writing back
    // into the set or emitting signals.
    filling_ = true;
    report_->setText(any ? set->report : QString());
    report_->setVisible(any && !set->report.isEmpty());
    style_->setEnabled(any);
    hourFrom_->setEnabled(any);
    hourTo_->setEnabled(any);
    // With no set, the default filter decides what the disabled checks and hours show.
    const DataFilter filter = any ? set->filter : DataFilter{};
    for (std::size_t m = 0; m < months_.size(); ++m) {
        months_[m]->setEnabled(any);
        // Bit m of the mask is month m + 1.
        months_[m]->setChecked(((filter.months >> m) & 1u) != 0);
    }
    const auto [from, to] = HourRange(filter.hours);
    hourFrom_->setValue(from);
    hourTo_->setValue(to);
    // A style not among the choices leaves the combo box on its previous item.
    for (std::size_t i = 0; i < kStyleChoices.size(); ++i)
        if (any && kStyleChoices[i].style == set->style) style_->setCurrentIndex(static_cast<int>(i));
    filling_ = false;
}

void DataWindow::OnStyleChosen()
{
    const int set = SelectedSet();
    const int choice = style_->currentIndex();
    if (filling_ || set < 0 || choice < 0) return;
    const DataStyle style = kStyleChoices[static_cast<std::size_t>(choice)].style;
    // The style is stored before the emit, so receivers reading the window already see the new
    // one.
    sets_[static_cast<std::size_t>(set)].style = style;
    emit styleChanged(set, style);
}

void DataWindow::OnMonthToggled()
{
    const int set = SelectedSet();
    if (filling_ || set < 0) return;
    // The mask is rebuilt from all twelve boxes, not flipped for the one that changed, so it
    // always matches the boxes.
    DataFilter& filter = sets_[static_cast<std::size_t>(set)].filter;
    filter.months = 0;
    for (std::size_t m = 0; m < months_.size(); ++m)
        if (months_[m]->isChecked()) filter.months |= static_cast<std::uint16_t>(1u << m);
    // This copy stays valid even if a receiver of filterChanged calls SetContent, which replaces
    // sets_ and the reference into it.
    const DataFilter changed = filter;
    RecomputeHours();
    emit filterChanged(set, changed);
}

void DataWindow::OnHoursChanged()
{
    const int set = SelectedSet();
    if (filling_ || set < 0) return;
    DataFilter& filter = sets_[static_cast<std::size_t>(set)].filter;
    // Both spin boxes are read, so changing either end rebuilds the whole hour mask.
    filter.hours = HourBits(hourFrom_->value(), hourTo_->value());
    const DataFilter changed = filter;
    RecomputeHours();
    emit filterChanged(set, changed);
}

void DataWindow::RecomputeHours()
{
    const DataWindowSet* set = Selected();
    // With no set or no records, the span stays empty and CountHours gets nothing to count.
    std::span<const DataRecord> records;
    if (set && set->records) records = *set->records;
    // A current index of -1 means no zone is chosen, and it becomes nullopt for the conditioning
    // counts.
    const std::optional<std::size_t> chosen =
        conditioningZone_->currentIndex() >= 0
            ? std::optional<std::size_t>(static_cast<std::size_t>(conditioningZone_->currentIndex()))
            : std::nullopt;
    HoursResult result = CountHours(records, zones_, relations_,
                                    ToRecordFilter(set ? set->filter : DataFilter{}), chosen);
    shown_->setText(set ? QStringLiteral("Records shown: %1 of %2")
                              .arg(CountText(static_cast<std::size_t>(result.shown)),
                                   CountText(records.size()))
                        : QStringLiteral("No data set"));
    ShowConditioning(result);
    // ShowConditioning reads the result before it is moved into the model, together with a copy of
    // zones_.
    hoursModel_->SetResult(zones_, std::move(result));
}

void DataWindow::ShowConditioning(const HoursResult& result)
{
    // Counts show only with a zone chosen and at least one record shown, which also keeps the
    // division below from dividing by zero.
    const bool known = conditioningZone_->currentIndex() >= 0 && result.shown > 0;
    const auto text = [&](std::int64_t n) {
        if (!known) return QStringLiteral("—");
        // For example, 1752 hours of 8760 shown gives 20.0 %.
        const double percent = 100.0 * static_cast<double>(n) / static_cast<double>(result.shown);
        return QStringLiteral("%1 (%2 %)").arg(CountText(static_cast<std::size_t>(n)),
                                               PercentText(percent));
    };
    const ConditioningHours& c = result.conditioning;
    inside_->setText(text(c.inside));
    heating_->setText(text(c.heating));
    cooling_->setText(text(c.cooling));
    humidifying_->setText(text(c.humidifying));
    dehumidifying_->setText(text(c.dehumidifying));
}

void DataWindow::RecomputeDesignConditions()
{
    const DataWindowSet* set = Selected();
    std::vector<DesignRow> rows;
    QString message;
    // With no set, the cache is dropped and the table is left empty, with no message.
    if (!set) {
        designCache_.reset();
    } else if (!set->records || set->records->empty()) {
        // An empty set shows a message and keeps the cache, so going back to an earlier set can
        // still reuse it.
        message = QString::fromLatin1(kNoRecordsText);
    } else if (designCache_ && designCache_->records == set->records &&
               designCache_->calc == relations_.calc() && designCache_->patm == relations_.Patm()) {
        rows = designCache_->rows;
        message = designCache_->message;
    } else {
        // A DewvaneError becomes the shown message and leaves no rows. The failure is cached too,
        // so it is not retried until the records or relations change.
        try {
            rows = DesignConditions(*set->records, relations_);
        } catch (const DewvaneError& e) {
            message = QString::fromUtf8(e.what());
        }
        designCache_ = DesignCache{.records = set->records,
                                   .calc = relations_.calc(),
                                   .patm = relations_.Patm(),
                                   .rows = rows,
                                   .message = message};
    }
    designMessage_->setText(message);
    designMessage_->setVisible(!message.isEmpty());
    // The rows move into the model, which resets itself so the table rereads every row.
    designModel_->SetRows(std::move(rows));
}

} // namespace dewvane
