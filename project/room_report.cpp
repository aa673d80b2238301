/*
 * Builds the rooms report table: a header row, then, for each room point, one row per point whose
 * forward recipe is a room supply from that room. RoomCells gives the room's name, loads and
 * sensible heat ratio. Each supply row copies those cells and adds the supply's name, its computed
 * dry bulb, airflow and dry-air mass flow. An error from either computation blanks only the cells
 * that computation would fill.
 */
#include "room_report.h"

#include <string>

#include "errors.h"
#include "forward_recipe.h"
#include "number_text.h"
#include "units.h"

namespace dewvane {

namespace {

std::string Header(UnitSystem units, const char* quantity, Quantity q)
{
    return std::string(quantity) + " (" + UnitsOf(units, q).plainUnit + ")";
}

std::string Cell(UnitSystem units, Quantity q, float si, const char* pattern)
{
    return FormatPattern(FromSi(units, q, si), pattern);
}

std::vector<std::string> RoomCells(const ProjectPoint& room, UnitSystem units)
{
    const RoomLoads loads = LoadsOf(*room.room);
    const long double total = static_cast<long double>(loads.sensible) + loads.latent;
    // The ratio is sensible over the long double sum of sensible and latent, so 3 kW and 1 kW give
    // 0.75; a zero sum leaves the cell empty.
    return {room.name, Cell(units, Quantity::Power, loads.sensible, "0.###"),
            Cell(units, Quantity::Power, loads.latent, "0.###"),
            total == 0 ? std::string() : FormatPattern(loads.sensible / total, "0.###")};
}

} // namespace

TextTable RoomsTable(const std::vector<ProjectPoint>& points, Calculation calc, UnitSystem units)
{
    TextTable table{{"room", Header(units, "sensible load", Quantity::Power),
                     Header(units, "latent load", Quantity::Power), "sensible heat ratio", "supply",
                     Header(units, "supply Tdb", Quantity::Temperature),
                     Header(units, "supply airflow", Quantity::VolumeFlow),
                     Header(units, "dry-air mass flow", Quantity::MassFlow)}};
    for (const ProjectPoint& room : points) {
        if (!room.room) continue;
        std::vector<std::string> base;
        try {
            base = RoomCells(room, units);
        } catch (const DewvaneError&) {
            // Loads that cannot be computed still give the room a row, with its three load cells
            // empty.
            base = {room.name, "", "", ""};
        }
        bool supplied = false;
        for (const ProjectPoint& supply : points) {
            if (!supply.forward || supply.forward->kind != ForwardKind::RoomSupply ||
                supply.forward->from != room.name)
                continue;
            supplied = true;
            // Each supply row starts from a copy of the room cells, so a room with several
            // supplies repeats them on every row.
            std::vector<std::string> row = base;
            row.push_back(supply.name);
            try {
                const SupplyAir air = ComputeRoomSupply(*supply.forward, room.state, *room.room, calc);
                row.push_back(Cell(units, Quantity::Temperature, air.state.Tdb, "0.##"));
                row.push_back(Cell(units, Quantity::VolumeFlow, air.airflow, "0.####"));
                row.push_back(Cell(units, Quantity::MassFlow, air.massFlow, "0.####"));
            } catch (const DewvaneError&) {
                row.insert(row.end(), {"", "", ""});
            }
            table.push_back(std::move(row));
        }
        if (!supplied) {
            // A room with no supply gets four empty cells, so every row has the header's eight
            // columns.
            base.insert(base.end(), {"", "", "", ""});
            table.push_back(std::move(base));
        }
    }
    return table;
}

} // namespace dewvane
