/*
 * Maps each point's name to its index once, so IndexOf finds a point in constant time. The map
 * keeps views into the given names.
 */
#include "point_names.h"

namespace dewvane {

PointNames::PointNames(const std::vector<ProjectPoint>& points)
{
    index_.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        index_.emplace(points[i].name, static_cast<int>(i)); // the first of equal names stays
}

int PointNames::IndexOf(std::string_view name) const
{
    const auto found = index_.find(name);
    return found == index_.end() ? -1 : found->second;
}

} // namespace dewvane
