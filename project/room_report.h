// The rooms of a design as the report lists them: each room point's loads and the supply air
// built for it on its load line, with the airflow that takes up the loads.
#pragma once

#include <vector>

#include "calculation.h"
#include "project.h"
#include "report.h"
#include "unit_system.h"

namespace dewvane {

// Header row and one row per room supply point (a room without one has a row with empty supply
// cells): room, its sensible and latent loads and sensible heat ratio, the supply point, its dry
// bulb, the supply airflow at the supply state and its dry-air mass flow. The points' states are
// taken as they are (compute the forward points first). A supply that cannot be computed has
// empty supply cells.
TextTable RoomsTable(const std::vector<ProjectPoint>& points, Calculation calc, UnitSystem units);

} // namespace dewvane
