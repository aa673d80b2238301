// The undo history of the open design: the design as it stood after each user action, with the
// name of that action, so that Undo and Redo step between whole designs.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QString>

#include "data_sets.h"
#include "project.h"

namespace dewvane {

// The design as a project file keeps it, with what the window holds beside it: the units the
// values are shown in, and the data sets' records as read, so that undoing their removal brings
// them back without reading the files again. A point or process list that did not change is
// shared with the design before it.
struct DesignSnapshot {
    Project settings; // pressure, state, view, families, step, calculation and units; no lists
    UnitSystem shownUnits = UnitSystem::SI;
    std::shared_ptr<const std::vector<ProjectPoint>> points;
    std::shared_ptr<const std::vector<ProjectProcess>> processes;
    std::vector<LoadedDataSet> dataSets;
    std::vector<ProjectZone> zones;
};

// Whether the two hold the same design (data sets compare by their references).
bool SameDesign(const DesignSnapshot& a, const DesignSnapshot& b);

// What changed from one design to the next, as the Edit menu names it: "Delete point P1",
// "Change pressure". A change of the state alone is "Use point P2" when the state became that
// point's, else `stateAction` ("Enter Tdb") or "Change state".
QString ChangeName(const DesignSnapshot& before, const DesignSnapshot& after,
                   const QString& stateAction = {});

inline constexpr std::size_t kMaxUndoSteps = 200;
// Points and processes held by the steps' lists (a list shared by several steps counts once):
// a point takes 160 bytes with a short name, so the lists hold at most about 320 MB, and with
// 100,000 points some twenty edits of them stay undoable.
inline constexpr std::size_t kMaxUndoItems = 2'000'000;

class UndoHistory {
public:
    explicit UndoHistory(std::size_t maxSteps = kMaxUndoSteps, std::size_t maxItems = kMaxUndoItems);

    // Forgets every step: `current` is the design from which the history starts.
    void Reset(DesignSnapshot current);
    const DesignSnapshot& Current() const { return entries_[current_].design; }
    // The design after an action named `name`; the steps that could be redone are dropped. A
    // step marked `merging` that follows one of the same name takes its place instead (an arrow
    // button clicked again and again is one step). The oldest steps go beyond the bounds; the
    // last one always stays.
    void Push(DesignSnapshot after, const QString& name, bool merging = false);
    // The current design as it was applied, in place of the one stored (after an undo or redo).
    void ReplaceCurrent(DesignSnapshot design) { entries_[current_].design = std::move(design); }

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < entries_.size(); }
    // The name of the step Undo takes back, and of the one Redo does again.
    QString UndoName() const;
    QString RedoName() const;
    // The designs Undo and Redo go to; only when they can.
    const DesignSnapshot& Previous() const { return entries_[current_ - 1].design; }
    const DesignSnapshot& Next() const { return entries_[current_ + 1].design; }
    void StepBack();
    void StepForward();
    // How many steps can be undone now.
    std::size_t UndoSteps() const { return current_; }

private:
    struct Entry {
        DesignSnapshot design;
        QString name; // of the action that led to this design; empty for the first
        bool merging = false;
    };
    std::size_t HeldItems() const;
    void Trim();

    std::size_t maxSteps_;
    std::size_t maxItems_;
    std::vector<Entry> entries_;
    std::size_t current_ = 0;
};

} // namespace dewvane
