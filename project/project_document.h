// The points, mixes and processes of the open design, with the edits the points window and the
// main window make on them. Every edit is checked first and changes all or nothing; a change is
// announced by a signal so that tables and the chart follow.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QObject>

#include "calculation.h"
#include "process.h"
#include "project.h"

namespace dewvane {

inline constexpr const char* kEmptyNameText = "A point needs a name.";
inline constexpr const char* kDuplicateNameText = "Another point is already named \"%1\".";

class ProjectDocument : public QObject {
    Q_OBJECT
public:
    explicit ProjectDocument(QObject* parent = nullptr);

    const std::vector<ProjectPoint>& Points() const { return points_; }
    const std::vector<ProjectProcess>& Processes() const { return processes_; }
    // The index of the point with that name, or -1.
    int IndexOf(const std::string& name) const;
    // Counts the changes: equal revisions mean equal points and processes.
    std::uint64_t Revision() const { return revision_; }

    // Stores the state as a new point under the next free name (P1, P2 ...); returns its index.
    int AddPoint(const AirState& state);
    // Throws RangeError for an empty name or one another point has; processes and mixes that
    // name the point follow the new name.
    void RenamePoint(int index, const std::string& name);
    // How many processes start or end at the point: deleting it deletes them too.
    int ProcessesUsing(int index) const;
    // Deletes the point and every process that uses it; a mix made from it keeps its state and
    // becomes a plain point.
    void RemovePoint(int index);
    // Moves the point one place up (-1) or down (+1) in the list; false at either end.
    bool MovePoint(int index, int delta);

    // Throws RangeError (kSamePointText, kAirflowText) and changes nothing on a refusal.
    void AddProcess(int from, int to, float airflow);
    void SetProcessAirflow(int index, float airflow);
    void RemoveProcess(int index);
    // The loads of a process at the points' states.
    ProcessLoads LoadsOf(int index, Calculation calc) const;

    // Mixes two points (MixStates) into a new point named after the next free name; returns its
    // index. Throws RangeError with the mixing's message and changes nothing on a refusal.
    int AddMix(int a, float airflowA, int b, float airflowB, Calculation calc);

    // Builds a point forward by the recipe (ComputeForward) under the next free name; returns its
    // index. Throws RangeError (the recipe's message, or a source that is not a point) and
    // changes nothing on a refusal.
    int AddForward(const ForwardRecipe& recipe, Calculation calc);
    // Gives the point a room's loads (or takes them away with nullopt) and recomputes the points
    // built from it. Throws RangeError for loads that are no numbers; nothing changes then.
    std::vector<std::string> SetRoom(int index, const std::optional<RoomLoadsGiven>& room,
                                     Calculation calc);
    // Computes every forward point again after its sources (after a point was moved or
    // re-entered, a pressure or a calculation change: after Rederive); returns the notices of
    // RecomputeForwardPoints for recipes that cannot be computed now.
    std::vector<std::string> RecomputeForward(Calculation calc);

    // Every point's state passed through `derive` (a pressure or calculation change): all or
    // nothing, so a point that cannot be derived leaves every point as it was and the error
    // goes to the caller.
    void Rederive(const std::function<void(AirState&)>& derive);
    // The points `derive` would give, without changing anything (the caller commits them with
    // ReplacePointStates together with its own change).
    std::vector<AirState> RederivedStates(const std::function<void(AirState&)>& derive) const;
    void ReplacePointStates(const std::vector<AirState>& states);

    // Replaces everything (New, Open) and announces it by reset() alone.
    void Reset(std::vector<ProjectPoint> points, std::vector<ProjectProcess> processes);

signals:
    // Points were added, removed, renamed, moved or re-derived.
    void pointsChanged();
    // Processes were added, removed or changed (also when a point's deletion took some along).
    void processesChanged();
    // Every point and process was replaced: whatever shows them reads them all again.
    void reset();

private:
    std::string NextFreeName() const;
    // Counts a change, then announces it.
    void AnnouncePoints();
    void AnnounceProcesses();

    // Rebuilds the name look-up after points were removed, renamed, moved or replaced.
    void IndexNames();

    std::vector<ProjectPoint> points_;
    std::vector<ProjectProcess> processes_;
    std::uint64_t revision_ = 0;
    // Each point's index by name, so that processes and mixes find their points in constant
    // time however many points there are.
    std::unordered_map<std::string, int> byName_;
    // No "P<n>" below this number is free: adding points one by one does not search from P1.
    mutable int freeFrom_ = 1;
};

} // namespace dewvane
