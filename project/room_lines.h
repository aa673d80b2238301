// The rooms of a design as the Points window describes them and as the chart draws them.
#pragma once

#include <string>
#include <vector>

#include "calculation.h"
#include "chart_scene.h"
#include "project.h"
#include "unit_system.h"

namespace dewvane {

// "room: 10 kW sensible, 2.5 kW latent, SHR 0.8", or "room: 12.5 kW total, SHR 0.8" for loads
// given by their total (kBtu/h in IP).
std::string RoomDescription(const RoomLoadsGiven& room, UnitSystem units);

// Every room's load line through its state and its supply points (the points built as its
// supply air), in the calculation given. Rooms whose loads give no line are left out.
RoomLayer RoomLayerOf(const std::vector<ProjectPoint>& points, Calculation calc);

// Puts the room layer just under the points layer, or takes it away when it has no rooms, so
// that a design without rooms draws as before.
void PlaceRoomLayer(ChartScene& scene, RoomLayer layer);

} // namespace dewvane
