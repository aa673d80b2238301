// The edits of the open design that build points forward and give rooms their loads.
#include <algorithm>

#include "errors.h"
#include "forward_points.h"
#include "project_document.h"

namespace dewvane {

int ProjectDocument::AddForward(const ForwardRecipe& recipe, Calculation calc)
{
    // Works on a copy, so a refusal leaves points_ and byName_ untouched. The new point starts
    // with an empty state, which RecomputeForwardPoints fills in.
    std::vector<ProjectPoint> points = points_;
    points.push_back(ProjectPoint{.name = NextFreeName(), .state = {}, .mix = {}, .forward = recipe});
    const std::vector<std::string> notices = RecomputeForwardPoints(points, calc);
    // Notices begin with point "<name>": , and only the new point's own notice is thrown, with
    // that prefix removed. A notice about another point is dropped here.
    for (const std::string& notice : notices) {
        // Only the new point's own recipe refuses; the others were computed before.
        const std::string own = "point \"" + points.back().name + "\": ";
        if (notice.rfind(own, 0) == 0) throw RangeError(notice.substr(own.size()));
    }
    points_ = std::move(points);
    byName_.emplace(points_.back().name, static_cast<int>(points_.size()) - 1);
    AnnouncePoints();
    if (!processes_.empty()) AnnounceProcesses();
    return static_cast<int>(points_.size()) - 1;
}

std::vector<std::string> ProjectDocument::SetRoom(int index, const std::optional<RoomLoadsGiven>& room,
                                                  Calculation calc)
{
    // The loads are computed only for their check, and the result is discarded. A refusal throws
    // before anything is copied.
    if (room) dewvane::LoadsOf(*room);
    std::vector<ProjectPoint> points = points_;
    points.at(index).room = room;
    // Notices about recipes that cannot be computed are returned to the caller, not thrown; the
    // change is committed regardless.
    const std::vector<std::string> notices = RecomputeForwardPoints(points, calc);
    points_ = std::move(points);
    AnnouncePoints();
    if (!processes_.empty()) AnnounceProcesses();
    return notices;
}

std::vector<std::string> ProjectDocument::RecomputeForward(Calculation calc)
{
    const bool any = std::any_of(points_.begin(), points_.end(),
                                 [](const ProjectPoint& p) { return p.forward.has_value(); });
    // With no forward point, nothing is recomputed and no signal is emitted.
    if (!any) return {};
    std::vector<ProjectPoint> points = points_;
    const std::vector<std::string> notices = RecomputeForwardPoints(points, calc);
    points_ = std::move(points);
    AnnouncePoints();
    if (!processes_.empty()) AnnounceProcesses();
    return notices;
}

} // namespace dewvane
