/*
 * Keeps the open design's points and processes in two vectors, with a name-to-index map beside
 * them. Processes, mixes and forward points refer to other points by name, so each edit that adds,
 * removes, renames or reorders points also keeps byName_ and those names in step. Every change
 * ends in AnnouncePoints or AnnounceProcesses, which raise the revision before they emit.
 * Removing, renaming or replacing points lowers freeFrom_ back to 1, while adding reuses the start
 * that NextFreeName cached. Rederiving is split into a computation that changes nothing and a
 * commit, so a derive that throws leaves every point as it was.
 */
#include "project_document.h"

#include <cmath>
#include <utility>

#include <QString>

#include "errors.h"

namespace dewvane {

ProjectDocument::ProjectDocument(QObject* parent) : QObject(parent) {}

int ProjectDocument::IndexOf(const std::string& name) const
{
    const auto found = byName_.find(name);
    return found == byName_.end() ? -1 : found->second;
}

// Removing or replacing points shifts the indices that follow, so the whole map is built again.
// freeFrom_ returns to 1 because a lower name may now be free: with P1, P2 and P3, removing P2
// makes the next added point P2 again.
void ProjectDocument::IndexNames()
{
    byName_.clear();
    byName_.reserve(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i)
        byName_.emplace(points_[i].name, static_cast<int>(i));
    freeFrom_ = 1;
}

// Tries P<n> upward from freeFrom_ and caches the first free n. With P1 and P2 taken and freeFrom_
// at 1, it tries P1 and P2, returns P3 and stores 3. It stores n rather than n+1, so the next call
// checks P3 once more, in case the name was never used.
std::string ProjectDocument::NextFreeName() const
{
    for (int n = freeFrom_;; ++n) {
        std::string name = "P" + std::to_string(n);
        if (IndexOf(name) < 0) {
            freeFrom_ = n;
            return name;
        }
    }
}

int ProjectDocument::AddPoint(const AirState& state)
{
    // The name is taken before the push, so the new point's map entry is the last index, size-1.
    points_.push_back(ProjectPoint{.name = NextFreeName(), .state = state, .mix = std::nullopt});
    byName_.emplace(points_.back().name, static_cast<int>(points_.size()) - 1);
    AnnouncePoints();
    return static_cast<int>(points_.size()) - 1;
}

void ProjectDocument::RenamePoint(int index, const std::string& name)
{
    // Every check comes before any change, so a refusal leaves the point, the map and the
    // references as they were.
    if (name.empty()) throw RangeError(kEmptyNameText);
    const std::string old = points_.at(index).name;
    // Keeping the same name returns without a signal; without this, IndexOf would find the point
    // itself and refuse the name as a duplicate.
    if (name == old) return;
    if (IndexOf(name) >= 0)
        throw RangeError(QString::fromUtf8(kDuplicateNameText).arg(QString::fromStdString(name)).toStdString());
    points_[index].name = name;
    byName_.erase(old);
    byName_.emplace(name, index);
    // The old name may have been a P<n> below the cached start, and that name is free now.
    freeFrom_ = 1;
    // Forward recipes and mixes name their sources, so each reference to the old name is rewritten
    // in place.
    for (ProjectPoint& p : points_) {
        if (p.forward) {
            if (p.forward->from == old) p.forward->from = name;
            if (p.forward->other == old) p.forward->other = name;
        }
        if (!p.mix) continue;
        if (p.mix->a == old) p.mix->a = name;
        if (p.mix->b == old) p.mix->b = name;
    }
    // Records whether any process named the point, so processesChanged is emitted only when a
    // process actually changed.
    bool processes = false;
    for (ProjectProcess& process : processes_) {
        if (process.from == old) process.from = name, processes = true;
        if (process.to == old) process.to = name, processes = true;
    }
    AnnouncePoints();
    if (processes) AnnounceProcesses();
}

int ProjectDocument::ProcessesUsing(int index) const
{
    const std::string& name = points_.at(index).name;
    int count = 0;
    for (const ProjectProcess& process : processes_)
        if (process.from == name || process.to == name) ++count;
    return count;
}

void ProjectDocument::RemovePoint(int index)
{
    const std::string name = points_.at(index).name;
    // Indices after the removed point shift down by one, which is why IndexNames rebuilds the map
    // instead of erasing a single entry.
    points_.erase(points_.begin() + index);
    IndexNames();
    // A mix made from the removed point keeps its mixed state and becomes a plain point.
    for (ProjectPoint& p : points_)
        if (p.mix && (p.mix->a == name || p.mix->b == name)) p.mix.reset();
    // A point built from it keeps its state and becomes a plain point, as a mix does.
    for (ProjectPoint& p : points_)
        if (p.forward && (p.forward->from == name || p.forward->other == name)) p.forward.reset();
    // Comparing the sizes before and after tells whether the removal took any processes along,
    // which decides whether processesChanged is emitted.
    const auto before = processes_.size();
    std::erase_if(processes_, [&](const ProjectProcess& process) {
        return process.from == name || process.to == name;
    });
    AnnouncePoints();
    if (processes_.size() != before) AnnounceProcesses();
}

bool ProjectDocument::MovePoint(int index, int delta)
{
    // Any delta that lands inside the list is accepted. The two entries swap places, and only
    // their two map entries change because the names stay the same. For example, index 2 with
    // delta -1 swaps the points at 1 and 2.
    const int target = index + delta;
    if (index < 0 || target < 0 || index >= static_cast<int>(points_.size()) ||
        target >= static_cast<int>(points_.size()))
        return false;
    std::swap(points_[index], points_[target]);
    byName_[points_[index].name] = index;
    byName_[points_[target].name] = target;
    AnnouncePoints();
    return true;
}

void ProjectDocument::AddProcess(int from, int to, float airflow)
{
    // at() checks both indices before the same-point test. The process stores the names of the two
    // points, not their indices, so later moves do not break it.
    const ProjectPoint& a = points_.at(from);
    const ProjectPoint& b = points_.at(to);
    if (from == to) throw RangeError(kSamePointText);
    CheckProcessAirflow(airflow);
    processes_.push_back(ProjectProcess{.from = a.name, .to = b.name, .airflow = airflow});
    AnnounceProcesses();
}

void ProjectDocument::SetProcessAirflow(int index, float airflow)
{
    ProjectProcess& process = processes_.at(index);
    CheckProcessAirflow(airflow);
    // The airflow is checked before the equality test, so an invalid value throws even when it
    // matches. An equal value, compared exactly, returns without a signal.
    if (process.airflow == airflow) return;
    process.airflow = airflow;
    AnnounceProcesses();
}

void ProjectDocument::RemoveProcess(int index)
{
    processes_.erase(processes_.begin() + index);
    AnnounceProcesses();
}

ProcessLoads ProjectDocument::LoadsOf(int index, Calculation calc) const
{
    const ProjectProcess& process = processes_.at(index);
    // A name with no point gives -1 here, and points_.at then throws std::out_of_range.
    const int from = IndexOf(process.from);
    const int to = IndexOf(process.to);
    return ProcessBetween(points_.at(from).state, points_.at(to).state, process.airflow, calc);
}

int ProjectDocument::AddMix(int a, float airflowA, int b, float airflowB, Calculation calc)
{
    const ProjectPoint& pa = points_.at(a);
    const ProjectPoint& pb = points_.at(b);
    // The mix is computed before anything is stored, so a refusal from MixStates leaves the
    // document unchanged. The new point records the names and airflows of its inputs.
    const AirState mixed = MixStates(pa.state, airflowA, pb.state, airflowB, calc);
    points_.push_back(ProjectPoint{
        .name = NextFreeName(),
        .state = mixed,
        .mix = MixInputs{.a = pa.name, .b = pb.name, .airflowA = airflowA, .airflowB = airflowB}});
    byName_.emplace(points_.back().name, static_cast<int>(points_.size()) - 1);
    AnnouncePoints();
    return static_cast<int>(points_.size()) - 1;
}

std::vector<AirState> ProjectDocument::RederivedStates(
    const std::function<void(AirState&)>& derive) const
{
    std::vector<AirState> states;
    states.reserve(points_.size());
    // Each state is copied before derive sees it, so a throw partway through leaves points_ as it
    // was.
    for (const ProjectPoint& p : points_) {
        AirState s = p.state;
        derive(s);
        states.push_back(s);
    }
    return states;
}

void ProjectDocument::ReplacePointStates(const std::vector<AirState>& states)
{
    // A list of the wrong length, or an empty document, is ignored without a signal.
    if (states.size() != points_.size() || points_.empty()) return;
    for (std::size_t i = 0; i < states.size(); ++i) points_[i].state = states[i];
    AnnouncePoints();
    // processesChanged is emitted as well, because a process's loads are computed from the states
    // of its points.
    if (!processes_.empty()) AnnounceProcesses();
}

void ProjectDocument::Rederive(const std::function<void(AirState&)>& derive)
{
    // All states are derived first and only then committed, which makes the change all or nothing.
    ReplacePointStates(RederivedStates(derive));
}

void ProjectDocument::Reset(std::vector<ProjectPoint> points, std::vector<ProjectProcess> processes)
{
    points_ = std::move(points);
    processes_ = std::move(processes);
    IndexNames();
    // The revision rises, but only reset() is emitted; pointsChanged and processesChanged are not.
    ++revision_;
    emit reset();
}

void ProjectDocument::AnnouncePoints()
{
    // The revision rises before the emit, so a slot that reads Revision() already sees the new
    // count.
    ++revision_;
    emit pointsChanged();
}

void ProjectDocument::AnnounceProcesses()
{
    ++revision_;
    emit processesChanged();
}

} // namespace dewvane
