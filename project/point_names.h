// Finds a project's points by name in constant time: processes and mixes name their points, and
// a project may hold a hundred thousand of each.
#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "project.h"

namespace dewvane {

class PointNames {
public:
    // The points must outlive the look-up: it keeps views of their names.
    explicit PointNames(const std::vector<ProjectPoint>& points);
    // The index of the first point with that name, or -1.
    int IndexOf(std::string_view name) const;

private:
    std::unordered_map<std::string_view, int> index_;
};

} // namespace dewvane
