/*
 * Names the change between two design snapshots for the Edit menu, and keeps a list of snapshots
 * with an index to the current one. ChangeName checks the parts of the design in a fixed order and
 * hands the first that differs to a helper. The helper names a single add, delete, rename or swap
 * when it can find one, and a generic name otherwise. UndoHistory appends a snapshot after each
 * action and cuts off the redoable ones; StepBack and StepForward only move the index, and
 * Previous and Next give the designs they lead to. Lists shared between snapshots are compared by
 * pointer first and counted once toward the item bound.
 */
#include "undo_history.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "families.h"

namespace dewvane {

namespace {

QString Name(const std::string& name) { return QString::fromStdString(name); }

// Snapshots that share a list hold the same pointer, so an unchanged list compares at once. Two
// null lists are equal, while a null and a non-null list differ.
template <typename T>
bool SameList(const std::shared_ptr<const std::vector<T>>& a, const std::shared_ptr<const std::vector<T>>& b)
{
    if (a == b) return true;
    if (!a || !b) return false;
    return *a == *b;
}

// Data sets compare only by reference, not by the records read; lists of different lengths differ.
bool SameRefs(const std::vector<LoadedDataSet>& a, const std::vector<LoadedDataSet>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const LoadedDataSet& x, const LoadedDataSet& y) { return x.ref == y.ref; });
}

// The names of a list of points, looked up once per point of the other list: a project of
// thousands of points is compared in one pass.
std::unordered_set<std::string_view> NamesOf(const std::vector<ProjectPoint>& points)
{
    std::unordered_set<std::string_view> names;
    names.reserve(points.size());
    for (const ProjectPoint& p : points) names.insert(p.name);
    return names;
}

// A point is matched by name, not by position, when one is added or deleted. Anything it cannot
// name as one change is "Change points".
QString PointsChange(const std::vector<ProjectPoint>& before, const std::vector<ProjectPoint>& after)
{
    if (after.size() == before.size() + 1) {
        const auto names = NamesOf(before);
        for (const ProjectPoint& p : after) {
            if (!names.contains(p.name))
                return (p.mix ? QStringLiteral("Add mix %1") : QStringLiteral("Add point %1")).arg(Name(p.name));
        }
    }
    if (after.size() + 1 == before.size()) {
        const auto names = NamesOf(after);
        for (const ProjectPoint& p : before) {
            if (!names.contains(p.name)) return QStringLiteral("Delete point %1").arg(Name(p.name));
        }
    }
    // Example: before P1, P2, P3 and after P1, P3, P2 puts indices 1 and 2 in moved, since each
    // name was in the list. They are neighbours and after[1] is before[2], giving "Reorder points
    // P2 and P3". Before P1, P2 and after P1, Q gives "Rename point P2 to Q".
    if (after.size() == before.size()) {
        std::vector<std::size_t> renamed, moved;
        std::optional<std::unordered_set<std::string_view>> names; // made at the first name changed
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i].name != before[i].name) {
                // A name already somewhere in the old list is a point that moved; a name never
                // seen there is a rename.
                if (!names) names = NamesOf(before);
                (names->contains(after[i].name) ? moved : renamed).push_back(i);
            } else if (!(after[i] == before[i])) {
                moved.push_back(i); // the same place in the list: its state changed
            }
        }
        if (renamed.size() == 1 && moved.empty()) {
            const std::size_t i = renamed.front();
            return QStringLiteral("Rename point %1 to %2").arg(Name(before[i].name), Name(after[i].name));
        }
        // Two neighbours that swapped places.
        if (renamed.empty() && moved.size() == 2 && moved[1] == moved[0] + 1 &&
            after[moved[0]].name == before[moved[1]].name) {
            return QStringLiteral("Reorder points %1 and %2")
                .arg(Name(before[moved[0]].name), Name(before[moved[1]].name));
        }
        // A single point whose state changed at its own place also lands here and is named as
        // moved.
        if (renamed.empty() && moved.size() == 1)
            return QStringLiteral("Move point %1").arg(Name(after[moved.front()].name));
    }
    return QStringLiteral("Change points");
}

QString ProcessName(const ProjectProcess& p)
{
    return QStringLiteral(u"%1 → %2").arg(Name(p.from), Name(p.to));
}

// A process is known by its from and to points. Only a new process appended at the end is named as
// an add, and in a list of the same length only the first airflow change found is named.
QString ProcessesChange(const std::vector<ProjectProcess>& before, const std::vector<ProjectProcess>& after)
{
    const auto absent = [](const std::vector<ProjectProcess>& list, const ProjectProcess& p) {
        return std::none_of(list.begin(), list.end(), [&](const ProjectProcess& q) {
            return q.from == p.from && q.to == p.to;
        });
    };
    if (after.size() == before.size() + 1 && absent(before, after.back()))
        return QStringLiteral("Add process %1").arg(ProcessName(after.back()));
    if (after.size() + 1 == before.size()) {
        for (const ProjectProcess& p : before)
            if (absent(after, p)) return QStringLiteral("Delete process %1").arg(ProcessName(p));
    }
    if (after.size() == before.size()) {
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i].from == before[i].from && after[i].to == before[i].to &&
                after[i].airflow != before[i].airflow)
                return QStringLiteral("Change airflow of %1").arg(ProcessName(after[i]));
        }
    }
    return QStringLiteral("Change processes");
}

// Removing some but not all data sets, or adding more than one, falls to "Change data sets".
QString DataChange(const std::vector<LoadedDataSet>& before, const std::vector<LoadedDataSet>& after)
{
    if (after.empty()) return QStringLiteral("Remove data sets");
    if (after.size() == before.size() + 1) return QStringLiteral("Import %1").arg(Name(after.back().ref.name));
    if (after.size() == before.size()) {
        for (std::size_t i = 0; i < after.size(); ++i)
            if (!(after[i].ref == before[i].ref))
                return QStringLiteral("Change data set %1").arg(Name(after[i].ref.name));
    }
    return QStringLiteral("Change data sets");
}

// Zones compare as whole values, so a zone whose value changed reads as "Show" of its new value,
// since it is missing from the old list.
QString ZonesChange(const std::vector<ProjectZone>& before, const std::vector<ProjectZone>& after)
{
    const auto absent = [](const std::vector<ProjectZone>& list, const ProjectZone& zone) {
        return std::find(list.begin(), list.end(), zone) == list.end();
    };
    for (const ProjectZone& zone : after)
        if (absent(before, zone)) return QStringLiteral("Show zone %1").arg(Name(zone.zone.name));
    for (const ProjectZone& zone : before)
        if (absent(after, zone)) return QStringLiteral("Hide zone %1").arg(Name(zone.zone.name));
    return QStringLiteral("Change zones");
}

// Rows are tried in the table's order, and the first family whose shown flag differs names the
// change; any other difference falls to the generic name.
QString FamiliesChange(const Families& before, const Families& after)
{
    for (const FamilyRow& row : kFamilyRows) {
        if (before.*row.shown != after.*row.shown)
            return (after.*row.shown ? QStringLiteral("Show %1 lines") : QStringLiteral("Hide %1 lines"))
                .arg(QLatin1String(row.name));
    }
    return QStringLiteral("Change line families");
}

// When the new state equals some point's state, the first such point names the change; a null
// point list skips that search.
QString StateChange(const DesignSnapshot& after, const QString& stateAction)
{
    if (after.points) {
        for (const ProjectPoint& p : *after.points)
            if (p.state == after.settings.state) return QStringLiteral("Use point %1").arg(Name(p.name));
    }
    return stateAction.isEmpty() ? QStringLiteral("Change state") : stateAction;
}

} // namespace

// The settings, shown units, lists and zones must all be equal, with the lists compared by pointer
// before content.
bool SameDesign(const DesignSnapshot& a, const DesignSnapshot& b)
{
    return a.settings == b.settings && a.shownUnits == b.shownUnits && SameList(a.points, b.points) &&
           SameList(a.processes, b.processes) && SameRefs(a.dataSets, b.dataSets) && a.zones == b.zones;
}

// Only the first difference in this order is named: a pressure change made together with a new
// point reads "Change pressure".
QString ChangeName(const DesignSnapshot& before, const DesignSnapshot& after, const QString& stateAction)
{
    const Project& a = before.settings;
    const Project& b = after.settings;
    // A pressure or calculation change derives every point again: it is named first.
    if (a.pressure != b.pressure || a.state.Patm != b.state.Patm) return QStringLiteral("Change pressure");
    if (a.calculation != b.calculation) return QStringLiteral("Change calculation");
    if (a.units != b.units || before.shownUnits != after.shownUnits) return QStringLiteral("Change units");
    if (!SameList(before.points, after.points)) return PointsChange(*before.points, *after.points);
    if (!SameList(before.processes, after.processes))
        return ProcessesChange(*before.processes, *after.processes);
    if (!SameRefs(before.dataSets, after.dataSets)) return DataChange(before.dataSets, after.dataSets);
    if (before.zones != after.zones) return ZonesChange(before.zones, after.zones);
    if (a.families != b.families) return FamiliesChange(a.families, b.families);
    if (a.wetBulbLines != b.wetBulbLines)
        return b.wetBulbLines ? QStringLiteral("Show wet-bulb lines") : QStringLiteral("Hide wet-bulb lines");
    if (!(a.state == b.state)) return StateChange(after, stateAction);
    // A smaller halfWidth is a narrower window, so a change from 20 to 10 reads "Zoom in".
    if (a.window.halfWidth != b.window.halfWidth)
        return b.window.halfWidth < a.window.halfWidth ? QStringLiteral("Zoom in") : QStringLiteral("Zoom out");
    if (a.window.centralize != b.window.centralize)
        return b.window.centralize ? QStringLiteral("Check Centralize") : QStringLiteral("Uncheck Centralize");
    if (!(a.window == b.window)) return QStringLiteral("Move view");
    if (a.step != b.step) return QStringLiteral("Change step");
    return QStringLiteral("Change");
}

// At least one step is always allowed, and the history starts from an empty design until Reset
// gives it the open one.
UndoHistory::UndoHistory(std::size_t maxSteps, std::size_t maxItems)
    : maxSteps_(std::max<std::size_t>(maxSteps, 1)), maxItems_(maxItems)
{
    entries_.push_back(Entry{.design = {}, .name = {}, .merging = false});
}

void UndoHistory::Reset(DesignSnapshot current)
{
    entries_.clear();
    entries_.push_back(Entry{.design = std::move(current), .name = {}, .merging = false});
    current_ = 0;
}

void UndoHistory::Push(DesignSnapshot after, const QString& name, bool merging)
{
    // Dropping every entry after the current one discards the redo steps before the new design is
    // added.
    entries_.resize(current_ + 1);
    Entry& top = entries_.back();
    // The test current_ > 0 keeps the first, unnamed design from being merged into. The step
    // before must itself have been pushed as merging, under the same name.
    if (merging && current_ > 0 && top.merging && top.name == name) {
        top.design = std::move(after);
        return;
    }
    entries_.push_back(Entry{.design = std::move(after), .name = name, .merging = merging});
    ++current_;
    Trim();
}

QString UndoHistory::UndoName() const { return CanUndo() ? entries_[current_].name : QString(); }

QString UndoHistory::RedoName() const { return CanRedo() ? entries_[current_ + 1].name : QString(); }

void UndoHistory::StepBack()
{
    if (CanUndo()) --current_;
}

void UndoHistory::StepForward()
{
    if (CanRedo()) ++current_;
}

// A list held by several snapshots counts once, by its address; data sets and zones are not
// counted.
std::size_t UndoHistory::HeldItems() const
{
    std::unordered_set<const void*> seen;
    std::size_t items = 0;
    for (const Entry& entry : entries_) {
        if (entry.design.points && seen.insert(entry.design.points.get()).second)
            items += entry.design.points->size();
        if (entry.design.processes && seen.insert(entry.design.processes.get()).second)
            items += entry.design.processes->size();
    }
    return items;
}

void UndoHistory::Trim()
{
    // Only called after a push: the current design is the last, and the oldest go first.
    const auto over = [this] { return entries_.size() - 1 > maxSteps_ || HeldItems() > maxItems_; };
    // At least two entries stay, the new design and the one before it, so the action just pushed
    // stays undoable even past maxItems_. Example: with maxSteps_ 200, 202 entries make 201 steps,
    // which is over the bound. The oldest entry goes, leaving 200 undo steps.
    while (entries_.size() > 2 && over()) {
        entries_.erase(entries_.begin());
        // The current design is the last entry, so current_ follows the erased front and stays on
        // it.
        --current_;
    }
}

} // namespace dewvane
