// The points built forward in a project: computed again in order after their sources, and
// described for the Points window and the report.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "project.h"
#include "project_file.h"
#include "unit_system.h"

namespace dewvane {

// Computes every forward point again from its recipe, each after the points it is made from;
// with a mixer, every mix too (a mix may be made from forward points and the reverse). A point
// whose recipe cannot be computed keeps the state it had (its source's state when it had
// none) and gives one notice,
// "point "C": <the reason>". Throws RangeError naming a point whose sources lead back to it, or
// a source that is not a point; then nothing is changed.
// recomputeMix, when given, chooses which mixes are computed (a saved mix keeps its state).
std::vector<std::string> RecomputeForwardPoints(
    std::vector<ProjectPoint>& points, Calculation calc, const Mixer* mixer = nullptr,
    const std::function<bool(const ProjectPoint&)>& recomputeMix = {});

// How the point was made, as the Points window shows it: "from MA: coil ADP 11 °C, BF 0.1".
std::string ForwardDescription(const ForwardRecipe& recipe, UnitSystem units);

} // namespace dewvane
