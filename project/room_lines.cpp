/*
 * Describes a room's loads as text and builds the chart layer of room load lines. RoomLayerOf
 * takes each room point's loads, gathers the states of points whose forward recipe is a room
 * supply from that room, and hands them to RoomLineOf, keeping only lines of at least two points.
 * PlaceRoomLayer then swaps that layer into a scene.
 */
#include "room_lines.h"

#include <algorithm>
#include <cmath>

#include "errors.h"
#include "number_text.h"
#include "units.h"

namespace dewvane {
namespace {

std::string Power(UnitSystem units, float kw)
{
    return FormatPattern(FromSi(units, Quantity::Power, kw), "0.####") + " " + UnitsOf(units, Quantity::Power).unit;
}

std::string Ratio(long double shr)
{
    return FormatPattern(shr, "0.###");
}

} // namespace

std::string RoomDescription(const RoomLoadsGiven& room, UnitSystem units)
{
    if (room.byShr) return "room: " + Power(units, room.total) + " total, SHR " + Ratio(room.shr);
    std::string text = "room: " + Power(units, room.sensible) + " sensible, " + Power(units, room.latent) + " latent";
    const long double total = static_cast<long double>(room.sensible) + room.latent;
    // The SHR is added only for a nonzero, finite sum, so a room with no load gets no ratio; 10 kW
    // sensible and 2.5 kW latent give 10 / 12.5 = 0.8.
    if (total != 0 && std::isfinite(total)) text += ", SHR " + Ratio(room.sensible / total);
    return text;
}

RoomLayer RoomLayerOf(const std::vector<ProjectPoint>& points, Calculation calc)
{
    RoomLayer layer;
    for (const ProjectPoint& room : points) {
        if (!room.room) continue;
        RoomLoads loads;
        try {
            loads = LoadsOf(*room.room);
        } catch (const DewvaneError&) {
            continue;
        }
        std::vector<AirState> supplies;
        for (const ProjectPoint& p : points) {
            if (p.forward && p.forward->kind == ForwardKind::RoomSupply && p.forward->from == room.name)
                supplies.push_back(p.state);
        }
        ChartRoom line = RoomLineOf(room.state, loads, supplies, calc);
        if (line.line.size() >= 2) layer.rooms.push_back(std::move(line));
    }
    return layer;
}

void PlaceRoomLayer(ChartScene& scene, RoomLayer layer)
{
    // Any earlier room layer is removed first, so calling this again replaces it rather than
    // adding a second one.
    std::erase_if(scene.layers, [](const ChartLayer& each) { return std::holds_alternative<RoomLayer>(each); });
    if (layer.rooms.empty()) return;
    const auto points = std::find_if(scene.layers.begin(), scene.layers.end(), [](const ChartLayer& each) {
        return std::holds_alternative<PointsLayer>(each);
    });
    // Inserting before the points layer draws the rooms under the points; with no points layer,
    // find_if gives end and the rooms go last.
    scene.layers.insert(points, std::move(layer));
}

} // namespace dewvane
