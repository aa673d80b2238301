/*
 * Builds and runs the zones dialog. Each project zone becomes an Entry in entries_, sorted into
 * the comfort zone, built-in zones, editable bounds zones and others, and the list widget is
 * rebuilt from entries_ whenever entries are added or removed. Typing in the zone editor writes
 * straight into the current bounds entry's draft. The comfort editor writes into a single shared
 * comfort draft kept apart from the list, so typed values survive the comfort zone being hidden
 * and shown again. accept reads every draft back into zones and outlines each new or changed zone
 * over the chart's dry-bulb span; only if all succeed does it store the result and a notice about
 * zones that hold no state.
 */
#include "zone_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "number_text.h"
#include "units.h"
#include "zone_outline.h"

namespace dewvane {

namespace {

// The colours new zones take in turn; the user may choose another.
constexpr ZoneColour kNewZoneColours[] = {
    {.r = 32, .g = 128, .b = 64},  {.r = 160, .g = 40, .b = 160}, {.r = 0, .g = 130, .b = 160},
    {.r = 150, .g = 90, .b = 30},  {.r = 90, .g = 90, .b = 200},  {.r = 190, .g = 60, .b = 90},
};

// The dry bulbs the chart draws zones over, °C.
constexpr float kChartTdbMin = -40.0f, kChartTdbMax = 70.0f;

// Fills a 14-pixel square with the zone's colour. It is used as the list item's icon and rebuilt
// after a colour change.
QIcon Swatch(ZoneColour c)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(QColor(c.r, c.g, c.b));
    return QIcon(pixmap);
}

// The object name matters: Refuse finds a field by the name a DraftProblem carries, so names given
// here must match those the draft readers report.
QLineEdit* NewField(const QString& objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setMaximumWidth(80);
    return edit;
}

QString UnitText(UnitSystem units, Quantity quantity)
{
    // Reads the unit label for the quantity in the chosen system, given as UTF-8 text.
    return QString::fromUtf8(UnitsOf(units, quantity).unit);
}

} // namespace

ZoneDialog::ZoneDialog(const std::vector<ProjectZone>& zones, UnitSystem units,
                       const Relations& relations, QWidget* parent)
    : QDialog(parent), units_(units), relations_(relations), before_(zones)
{
    setObjectName(QStringLiteral("ZoneDialog"));
    setWindowTitle(QStringLiteral("Zones"));

    // Starts from the built-in comfort zone's name and colour, so a project without a comfort zone
    // still has one to show when the box is ticked. A comfort zone found in the project replaces
    // them in the loop below.
    const std::optional<ProjectZone> builtInComfort = BuiltInProjectZone("comfort");
    comfortNamed_ = builtInComfort->zone;
    // ComfortZoneIndex prefers a zone tagged as the built-in comfort zone, then the first untagged
    // zone with a comfort definition, and gives -1 when there is none.
    const int comfortAt = ComfortZoneIndex(zones);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // Each entry starts as Other with an empty draft. Only user bounds zones get a draft,
        // since only they are edited.
        Entry entry{.kind = Kind::Other, .original = zones[i], .draft = {}};
        if (static_cast<int>(i) == comfortAt) {
            entry.kind = Kind::Comfort;
            comfortNamed_ = zones[i].zone;
        } else if (!zones[i].builtIn.empty()) {
            entry.kind = Kind::BuiltIn;
        } else if (const auto* bounds = std::get_if<BoundsZone>(&zones[i].zone.definition)) {
            entry.kind = Kind::Bounds;
            // Formats the user zone's stored SI bounds as text in the dialog's units.
            entry.draft = DraftOf(zones[i].zone, *bounds, units);
        }
        entries_.push_back(std::move(entry));
    }
    // Keeps the comfort values as loaded, so accept can tell whether the user changed them and
    // keep the original zone untouched if not.
    comfortBefore_ = std::get<ComfortZone>(comfortNamed_.definition);
    comfort_ = DraftOf(comfortBefore_, units);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ZoneList"));
    list_->setMaximumWidth(220);
    add_ = new QPushButton(QStringLiteral("Add"), this);
    add_->setObjectName(QStringLiteral("AddZoneButton"));
    remove_ = new QPushButton(QStringLiteral("Remove"), this);
    remove_->setObjectName(QStringLiteral("RemoveZoneButton"));
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add_);
    listButtons->addWidget(remove_);
    listButtons->addStretch();
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(list_);
    listColumn->addLayout(listButtons);

    auto* editors = new QVBoxLayout;
    editors->addWidget(BuildZoneEditor());
    editors->addWidget(BuildComfortEditor());
    editors->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(listColumn);
    columns->addLayout(editors);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &ZoneDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ZoneDialog::reject);
    connect(add_, &QPushButton::clicked, this, &ZoneDialog::AddZone);
    connect(remove_, &QPushButton::clicked, this, &ZoneDialog::RemoveZone);
    // Changing the selected row reloads the editor from that entry. FillList blocks this signal
    // while it rebuilds, so callers of FillList set the row and call ShowEntry themselves.
    connect(list_, &QListWidget::currentRowChanged, this, &ZoneDialog::ShowEntry);

    FillList();
    ShowComfort();
    // Selects the first entry, or no row for an empty project. ShowEntry is then called by hand,
    // because the list was filled with signals blocked.
    list_->setCurrentRow(entries_.empty() ? -1 : 0);
    ShowEntry(list_->currentRow());
}

QWidget* ZoneDialog::BuildZoneEditor()
{
    auto* group = new QGroupBox(QStringLiteral("Zone"), this);
    zoneEditor_ = group;
    name_ = new QLineEdit(group);
    name_->setObjectName(QStringLiteral("ZoneName"));
    colour_ = new QPushButton(QStringLiteral(u"Colour…"), group);
    colour_->setObjectName(QStringLiteral("ZoneColour"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Name"), group));
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(colour_);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Minimum"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Maximum"), group), 0, 2);
    // One row per bound, in the order BoundProperties gives, so index i names the same bound in
    // min_, max_ and the draft. Field names join "Zone", the property's id and Min or Max (for
    // example "ZoneTdbMin"), which are the names ReadBoundsDraft reports.
    for (std::size_t i = 0; i < kBoundCount; ++i) {
        const BoundProperty& p = BoundProperties()[i];
        const QString id = QStringLiteral("Zone") + QLatin1String(p.objectId);
        const int row = static_cast<int>(i) + 1;
        min_[i] = NewField(id + QStringLiteral("Min"), group);
        max_[i] = NewField(id + QStringLiteral("Max"), group);
        grid->addWidget(new QLabel(QLatin1String(p.label), group), row, 0);
        grid->addWidget(min_[i], row, 1);
        grid->addWidget(max_[i], row, 2);
        grid->addWidget(new QLabel(UnitText(units_, p.quantity), group), row, 3);
        // textEdited fires only on typing, not on setText, so ShowEntry's reloads never write back
        // into a draft. Current is null on read-only rows, so text typed there is dropped.
        connect(min_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (Entry* e = Current()) e->draft.min[i].text = text;
        });
        connect(max_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (Entry* e = Current()) e->draft.max[i].text = text;
        });
    }
    auto* hint = new QLabel(QStringLiteral("An empty field sets no bound. A state is in the zone "
                                           "when it meets every bound given."),
                            group);
    hint->setWordWrap(true);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(nameRow);
    layout->addLayout(grid);
    layout->addWidget(hint);

    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        Entry* e = Current();
        if (!e) return;
        e->draft.name = text;
        // Renames the list item as the user types, so the list always shows the draft name.
        list_->currentItem()->setText(EntryText(*e));
    });
    connect(colour_, &QPushButton::clicked, this, &ZoneDialog::ChooseColour);
    return group;
}

QWidget* ZoneDialog::BuildComfortEditor()
{
    auto* group = new QGroupBox(QStringLiteral("Comfort zone (PMV)"), this);
    // Ticking adds the comfort entry to the list and unticking removes it, through
    // SetComfortShown.
    comfortShown_ = new QCheckBox(QStringLiteral("Show the comfort zone: |PMV| ≤ 0.5"), group);
    comfortShown_->setObjectName(QStringLiteral("ComfortShown"));
    comfortEditor_ = new QWidget(group);
    met_ = NewField(QStringLiteral("ComfortMet"), comfortEditor_);
    clo_ = NewField(QStringLiteral("ComfortClo"), comfortEditor_);
    airSpeed_ = NewField(QStringLiteral("ComfortAirSpeed"), comfortEditor_);
    radiantIsDryBulb_ = new QCheckBox(QStringLiteral("Same as dry bulb"), comfortEditor_);
    radiantIsDryBulb_->setObjectName(QStringLiteral("ComfortRadiantIsDryBulb"));
    radiant_ = NewField(QStringLiteral("ComfortRadiant"), comfortEditor_);
    maxW_ = NewField(QStringLiteral("ComfortMaxW"), comfortEditor_);
    // An empty field is read as no humidity limit.
    maxW_->setPlaceholderText(QStringLiteral("no limit"));

    const auto withUnit = [this](QWidget* field, const QString& unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(field);
        row->addWidget(new QLabel(unit, comfortEditor_));
        row->addStretch();
        return row;
    };
    auto* radiantRow = withUnit(radiant_, UnitText(units_, Quantity::Temperature));
    // Index 2 is after the field and its unit label but before the stretch, so the checkbox sits
    // beside the unit.
    radiantRow->insertWidget(2, radiantIsDryBulb_);
    auto* form = new QFormLayout(comfortEditor_);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Metabolic rate"), withUnit(met_, QStringLiteral("met")));
    form->addRow(QStringLiteral("Clothing"), withUnit(clo_, QStringLiteral("clo")));
    form->addRow(QStringLiteral("Air speed"), withUnit(airSpeed_, QStringLiteral("m/s")));
    form->addRow(QStringLiteral("Radiant temperature"), radiantRow);
    form->addRow(QStringLiteral("Max. humidity ratio"),
                 withUnit(maxW_, UnitText(units_, Quantity::HumidityRatio)));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(comfortShown_);
    layout->addWidget(comfortEditor_);

    connect(comfortShown_, &QCheckBox::toggled, this, &ZoneDialog::SetComfortShown);
    // These handlers write into comfort_ whatever row is selected, since there is one comfort
    // draft for the whole dialog.
    connect(met_, &QLineEdit::textEdited, this, [this](const QString& t) { comfort_.met.text = t; });
    connect(clo_, &QLineEdit::textEdited, this, [this](const QString& t) { comfort_.clo.text = t; });
    connect(airSpeed_, &QLineEdit::textEdited, this, [this](const QString& t) { comfort_.airSpeed.text = t; });
    connect(radiant_, &QLineEdit::textEdited, this, [this](const QString& t) { comfort_.radiant.text = t; });
    connect(maxW_, &QLineEdit::textEdited, this, [this](const QString& t) { comfort_.maxHumidityRatio.text = t; });
    // Ticking disables the radiant field but keeps its text, so unticking brings the typed value
    // back.
    connect(radiantIsDryBulb_, &QCheckBox::toggled, this, [this](bool same) {
        comfort_.radiantIsDryBulb = same;
        radiant_->setEnabled(!same);
    });
    return group;
}

// A comfort entry takes its name from comfortNamed_ rather than from original, because an entry
// added by the checkbox is built from comfortNamed_. Other entries fall through to the name they
// were loaded with.
QString ZoneDialog::EntryText(const Entry& entry) const
{
    switch (entry.kind) {
    case Kind::Bounds:
        return entry.draft.name;
    case Kind::Comfort:
        return QString::fromStdString(comfortNamed_.name);
    case Kind::BuiltIn:
        return QStringLiteral("%1 (built-in)").arg(QString::fromStdString(entry.original.zone.name));
    case Kind::Other:
        break;
    }
    return QString::fromStdString(entry.original.zone.name);
}

void ZoneDialog::FillList()
{
    // Blocks currentRowChanged while the list is cleared and refilled, so ShowEntry does not run
    // on rows that are half rebuilt.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const Entry& entry : entries_) {
        // A user zone's colour comes from its draft, so colour changes show before OK is pressed.
        const ZoneColour colour = entry.kind == Kind::Bounds    ? entry.draft.colour
                                  : entry.kind == Kind::Comfort ? comfortNamed_.colour
                                                                : entry.original.zone.colour;
        list_->addItem(new QListWidgetItem(Swatch(colour), EntryText(entry)));
    }
}

// Returns the selected entry only when it is a user bounds zone, so edit handlers and ChooseColour
// ignore read-only rows. It returns null when no row is selected.
ZoneDialog::Entry* ZoneDialog::Current()
{
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size())) return nullptr;
    Entry& entry = entries_[static_cast<std::size_t>(row)];
    return entry.kind == Kind::Bounds ? &entry : nullptr;
}

void ZoneDialog::ShowEntry(int row)
{
    const Entry* entry = row >= 0 && row < static_cast<int>(entries_.size())
                             ? &entries_[static_cast<std::size_t>(row)]
                             : nullptr;
    // A built-in envelope shows its bounds without letting them change.
    BoundsDraft shown;
    if (entry && entry->kind == Kind::Bounds) {
        // A user zone shows its live draft, including text that cannot yet be read.
        shown = entry->draft;
    } else if (entry) {
        if (const auto* bounds = std::get_if<BoundsZone>(&entry->original.zone.definition)) {
            // A read-only bounds zone is formatted fresh from its stored values each time it is
            // shown.
            shown = DraftOf(entry->original.zone, *bounds, units_);
        } else {
            // The comfort zone and other zones show only their name, and every bound field is
            // empty.
            shown.name = EntryText(*entry);
        }
    }
    name_->setText(shown.name);
    for (std::size_t i = 0; i < kBoundCount; ++i) {
        min_[i]->setText(shown.min[i].text);
        max_[i]->setText(shown.max[i].text);
    }
    // Only user zones can be edited. Remove is enabled for any selected row, including built-in
    // zones and the comfort zone.
    zoneEditor_->setEnabled(entry && entry->kind == Kind::Bounds);
    remove_->setEnabled(entry != nullptr);
}

void ZoneDialog::ShowComfort()
{
    // Whether a comfort entry is in the list decides the box. The signal is blocked so setting the
    // box does not run SetComfortShown and add or remove an entry.
    const bool shown = std::any_of(entries_.begin(), entries_.end(),
                                   [](const Entry& e) { return e.kind == Kind::Comfort; });
    {
        const QSignalBlocker quiet(comfortShown_);
        comfortShown_->setChecked(shown);
    }
    met_->setText(comfort_.met.text);
    clo_->setText(comfort_.clo.text);
    airSpeed_->setText(comfort_.airSpeed.text);
    // This may fire the box's toggled handler, which writes the same value back into comfort_ and
    // sets the radiant field's state again just below.
    radiantIsDryBulb_->setChecked(comfort_.radiantIsDryBulb);
    radiant_->setText(comfort_.radiant.text);
    radiant_->setEnabled(!comfort_.radiantIsDryBulb);
    maxW_->setText(comfort_.maxHumidityRatio.text);
    comfortEditor_->setEnabled(shown);
}

void ZoneDialog::SetComfortShown(bool shown)
{
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [](const Entry& e) { return e.kind == Kind::Comfort; });
    // Showing appends a comfort entry at the end, built from comfortNamed_ and the loaded values.
    // Hiding removes it, while comfort_ keeps what was typed.
    if (shown && at == entries_.end()) {
        entries_.push_back(Entry{.kind = Kind::Comfort,
                                 .original = ComfortProjectZone(comfortNamed_, comfortBefore_),
                                 .draft = {}});
    } else if (!shown && at != entries_.end()) {
        entries_.erase(at);
    }
    const int row = list_->currentRow();
    FillList();
    // Keeps the same row where it still exists. After removing the last of four rows, row 3
    // becomes min(3, 2) = 2, and an emptied list gives -1.
    list_->setCurrentRow(std::min(row, static_cast<int>(entries_.size()) - 1));
    ShowEntry(list_->currentRow());
    comfortEditor_->setEnabled(shown);
}

void ZoneDialog::AddZone()
{
    QString name;
    // Takes the first "Zone n" that matches no listed entry's text, compared case-insensitively.
    // With "Zone 1" and "zone 2" listed, the new zone is "Zone 3".
    for (int n = 1;; ++n) {
        name = QStringLiteral("Zone %1").arg(n);
        const bool used = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return EntryText(e).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!used) break;
    }
    const std::size_t added = static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.kind == Kind::Bounds; }));
    // The colour cycles by the number of user zones before this one. With seven user zones, the
    // new one takes index 7 % 6 = 1.
    const ZoneColour colour = kNewZoneColours[added % std::size(kNewZoneColours)];
    entries_.push_back(Entry{.kind = Kind::Bounds,
                             .original = {},
                             .draft = {.name = name, .colour = colour, .min = {}, .max = {}}});
    FillList();
    list_->setCurrentRow(static_cast<int>(entries_.size()) - 1);
    // Focuses the name field and selects its text, so typing at once replaces the default name.
    name_->setFocus();
    name_->selectAll();
}

void ZoneDialog::RemoveZone()
{
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    // The comfort entry is removed by unticking the box, whose handler takes it out of the list
    // and disables the comfort editor.
    if (entries_[static_cast<std::size_t>(row)].kind == Kind::Comfort) {
        comfortShown_->setChecked(false);
        return;
    }
    // Built-in and other zones are removed the same way as user zones, and accept leaves them out.
    entries_.erase(entries_.begin() + row);
    FillList();
    list_->setCurrentRow(std::min(row, static_cast<int>(entries_.size()) - 1));
    ShowEntry(list_->currentRow());
}

void ZoneDialog::ChooseColour()
{
    Entry* entry = Current();
    if (!entry) return;
    const ZoneColour c = entry->draft.colour;
    const QColor chosen = QColorDialog::getColor(QColor(c.r, c.g, c.b), this, QStringLiteral("Zone colour"));
    // A cancelled colour dialog returns an invalid colour, which leaves the draft as it was.
    if (!chosen.isValid()) return;
    entry->draft.colour = {.r = static_cast<std::uint8_t>(chosen.red()),
                           .g = static_cast<std::uint8_t>(chosen.green()),
                           .b = static_cast<std::uint8_t>(chosen.blue())};
    list_->currentItem()->setIcon(Swatch(entry->draft.colour));
}

void ZoneDialog::Refuse(const DraftProblem& problem, int row)
{
    // Comfort problems pass -1 and keep the current selection. Otherwise the faulty row is
    // selected first, so the named field holds that entry's text before it is focused.
    if (row >= 0) list_->setCurrentRow(row);
    if (auto* field = findChild<QLineEdit*>(problem.field)) {
        field->setFocus();
        field->selectAll();
    }
    const QString text = ErrorBoxText(problem.message);
    // A display set through SetErrorDisplay replaces the standard box.
    if (showError_) {
        showError_(text);
    } else {
        ShowErrorBox(text);
    }
}

void ZoneDialog::accept()
{
    // Names a user zone may not take: every other zone's, and every built-in zone's, which the
    // Zones menu may add at any time.
    std::vector<QString> reserved;
    for (const BuiltInZone& builtIn : BuiltInZones()) reserved.push_back(QString::fromStdString(builtIn.zone.name));
    for (const Entry& e : entries_) {
        if (e.kind != Kind::Bounds)
            reserved.push_back(QString::fromStdString(e.kind == Kind::Comfort ? comfortNamed_.name
                                                                              : e.original.zone.name));
    }

    std::vector<ProjectZone> zones;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const int row = static_cast<int>(i);
        if (entry.kind == Kind::Bounds) {
            // A user zone also may not repeat another user zone's draft name. Its own name is left
            // out so it is not compared with itself.
            std::vector<QString> others = reserved;
            for (std::size_t j = 0; j < entries_.size(); ++j)
                if (j != i && entries_[j].kind == Kind::Bounds) others.push_back(entries_[j].draft.name);
            const BoundsReading read = ReadBoundsDraft(entry.draft, others, units_);
            // The first zone that cannot be read stops accept, selects its row and leaves the
            // dialog open with no result stored.
            if (read.problem) return Refuse(*read.problem, row);
            zones.push_back(ProjectZone{.builtIn = {}, .zone = *read.zone});
        } else if (entry.kind == Kind::Comfort) {
            const ComfortReading read = ReadComfortDraft(comfort_, units_);
            if (read.problem) return Refuse(*read.problem, -1);
            // An unchanged comfort zone keeps its original ProjectZone, tag included, so it still
            // equals an entry of before_ and is not outlined again. A changed one is rebuilt
            // through ComfortProjectZone.
            zones.push_back(*read.comfort == comfortBefore_ && entry.original.zone == comfortNamed_
                                ? entry.original
                                : ComfortProjectZone(comfortNamed_, *read.comfort));
        } else {
            zones.push_back(entry.original);
        }
    }

    // Each zone new or changed is outlined as the chart will draw it: a comfort vote that has no
    // solution is refused; a zone that holds no state is kept, and the user is told.
    QStringList empty;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // Zones identical to one loaded are skipped. Since one zone is pushed per entry, i is also
        // the list row used below.
        if (std::find(before_.begin(), before_.end(), zones[i]) != before_.end()) continue;
        try {
            // Outlines the zone over -40 to 70 °C. No polygons means the zone holds no state
            // there; it is kept but named in the notice.
            if (Outline(zones[i].zone, relations_, kChartTdbMin, kChartTdbMax).polygons.empty())
                empty << QStringLiteral("\"%1\"").arg(QString::fromStdString(zones[i].zone.name));
        } catch (const std::exception& e) {
            return Refuse({.message = QStringLiteral("Zone \"%1\": %2")
                                          .arg(QString::fromStdString(zones[i].zone.name),
                                               QString::fromUtf8(e.what())),
                           .field = {}},
                          static_cast<int>(i));
        }
    }
    notice_.clear();
    if (!empty.isEmpty()) {
        // Formats the project pressure in the window's units for the notice.
        const QString pressure = QString::fromStdString(
            FormatPattern(FromSi(units_, Quantity::Pressure, relations_.Patm()), "###0.###"));
        // With one empty zone "A", the notice reads: The zone "A" holds no state at the pressure
        // and unit, followed by "kept, but not drawn on the chart". Two or more zones are joined
        // with commas and take "hold".
        notice_ = QStringLiteral("%1 %2 no state at %3 %4: kept, but not drawn on the chart.")
                      .arg(empty.size() == 1 ? QStringLiteral("The zone ") + empty.front()
                                             : QStringLiteral("The zones ") + empty.join(QStringLiteral(", ")),
                           empty.size() == 1 ? QStringLiteral("holds") : QStringLiteral("hold"), pressure,
                           UnitText(units_, Quantity::Pressure));
    }
    // The result is stored only once every zone has been read and outlined. QDialog::accept then
    // closes the dialog as accepted.
    result_ = std::move(zones);
    QDialog::accept();
}

} // namespace dewvane
