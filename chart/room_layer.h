// A room's load line on the chart: the states that, carried to the room, take up its sensible
// and latent loads in their ratio (LoadLineState), drawn through the room state across the plot
// as a thin line in its own colour and labelled with the sensible heat ratio ("SHR 0.80").
// Supply air made for the room lies on it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "air_state.h"
#include "calculation.h"
#include "canvas.h"
#include "chart_window.h"
#include "room_load.h"

namespace dewvane {

inline constexpr Rgb kRoomLineColor{200, 0, 120};

struct ChartRoom {
    std::vector<ChartPoint> line; // in order of dry bulb
    std::string label;            // "SHR 0.80"; drawn near the warm end of the line in view
};

struct RoomLayer {
    std::vector<ChartRoom> rooms;
};

// The load line of the room from the driest to the most humid state it reaches on the chart's
// -40..70 °C (none below zero humidity ratio, none above saturation), through the room state
// and through each of `onLine` (states already on it, such as the room's supply air), so that
// their points lie exactly on the drawn line. A room without a sensible load, or whose loads are
// no numbers, gives no line.
ChartRoom RoomLineOf(const AirState& room, const RoomLoads& loads, std::span<const AirState> onLine,
                     Calculation calc);

// Each room's line clipped to the plot, then its label.
void DrawRoomLines(Canvas& canvas, const ChartWindow& window, std::span<const ChartRoom> rooms);

} // namespace dewvane
