/*
 * Builds one fixed table of column specs, indexed by ProcessColumn, and ProcessHeader and
 * ProcessCellText read it to write the titles and cells of both the window and the report. Each
 * cell comes either from the spec's text function or from its value function. A value is converted
 * from SI by the column's quantity and then formatted with the window's pattern for the chosen
 * unit system, or with the report's single pattern. Static asserts keep the table's length and
 * order matched to the enum, so ColumnOf can index it by the enumerator.
 */
#include "process_columns.h"

#include "number_text.h"
#include "units.h"

namespace dewvane {
namespace {

// Reads a plain float member of the row's loads through a pointer to member. A row without loads,
// where the process was refused, gives none, so every load column stays empty for it.
std::optional<float> Loads(const ProcessRow& row, float ProcessLoads::*member)
{
    if (!row.loads) return std::nullopt;
    return row.loads->*member;
}

// The overload for the optional members SHR, ADP and BF. The member's own none passes through
// unchanged, so a cell is empty both when there are no loads and when the value itself is absent.
std::optional<float> Loads(const ProcessRow& row, std::optional<float> ProcessLoads::*member)
{
    if (!row.loads) return std::nullopt;
    return row.loads->*member;
}

// The window patterns of the text columns. ProcessCellText returns through the text function
// before it reads any pattern, so these nulls are never formatted.
constexpr std::array<const char*, kUnitSystemCount> kNoPattern{nullptr, nullptr};

// The window shows loads to a hundredth of a kW (10 W) and of a kg/h, the mass flow to a gram
// per second, the ratios to three decimals, the dew point as the panel writes temperatures,
// and in IP whole cfm and lb/h.
constexpr ProcessColumnSpec kColumns[] = {
    {.column = ProcessColumn::From, .windowTitle = "From", .reportTitle = "from",
     .quantity = std::nullopt, .windowPattern = kNoPattern, .reportPattern = nullptr,
     .reportRoundsToFloat = false, .value = nullptr,
     .text = [](const ProcessRow& r) { return r.from; }},
    {.column = ProcessColumn::To, .windowTitle = "To", .reportTitle = "to",
     .quantity = std::nullopt, .windowPattern = kNoPattern, .reportPattern = nullptr,
     .reportRoundsToFloat = false, .value = nullptr,
     .text = [](const ProcessRow& r) { return r.to; }},
    {.column = ProcessColumn::Airflow, .windowTitle = "Airflow", .reportTitle = "airflow",
     .quantity = Quantity::VolumeFlow, .windowPattern = {"###0.###", "###0"},
     .reportPattern = "###0.###", .reportRoundsToFloat = false,
     .value = [](const ProcessRow& r) -> std::optional<float> { return r.airflow; },
     .text = nullptr},
    {.column = ProcessColumn::MassFlow, .windowTitle = "Dry air",
     .reportTitle = "dry-air mass flow", .quantity = Quantity::MassFlow,
     .windowPattern = {"###0.###", "###0"}, .reportPattern = "###0.####",
     .reportRoundsToFloat = false,
     .value = [](const ProcessRow& r) { return Loads(r, &ProcessLoads::massFlow); },
     .text = nullptr},
    {.column = ProcessColumn::Q, .windowTitle = "Q", .reportTitle = "total load",
     .quantity = Quantity::Power, .windowPattern = {"###0.##", "###0.##"},
     .reportPattern = "###0.###", .reportRoundsToFloat = false,
     .value = [](const ProcessRow& r) { return Loads(r, &ProcessLoads::Q); }, .text = nullptr},
    {.column = ProcessColumn::Qs, .windowTitle = "Qs", .reportTitle = "sensible load",
     .quantity = Quantity::Power, .windowPattern = {"###0.##", "###0.##"},
     .reportPattern = "###0.###", .reportRoundsToFloat = false,
     .value = [](const ProcessRow& r) { return Loads(r, &ProcessLoads::Qs); }, .text = nullptr},
    {.column = ProcessColumn::Ql, .windowTitle = "Ql", .reportTitle = "latent load",
     .quantity = Quantity::Power, .windowPattern = {"###0.##", "###0.##"},
     .reportPattern = "###0.###", .reportRoundsToFloat = false,
     .value = [](const ProcessRow& r) { return Loads(r, &ProcessLoads::Ql); }, .text = nullptr},
    {.column = ProcessColumn::SHR, .windowTitle = "SHR", .reportTitle = "sensible heat ratio",
     .quantity = std::nullopt, .windowPattern = {"###0.###", "###0.###"},
     .reportPattern = "0.###", .reportRoundsToFloat = false,
     .value = [](const ProcessRow& r) { return Loads(r, &ProcessLoads::SHR); }, .text = nullptr},
    {.column = ProcessColumn::Moisture, .windowTitle = "Moisture", .reportTitle = "moisture",
     .quantity = Quantity::MoistureFlow, .windowPattern = {"###0.##", "###0.##"},
     .reportPattern = "###0.###", .reportRoundsToFloat = false,
     .value = [](const ProcessRow& r) { return Loads(r, &ProcessLoads::moisture); },
     .text = nullptr},
    {.column = ProcessColumn::Kind, .windowTitle = "Kind", .reportTitle = "kind",
     .quantity = std::nullopt, .windowPattern = kNoPattern, .reportPattern = nullptr,
     .reportRoundsToFloat = false, .value = nullptr,
     .text = [](const ProcessRow& r) {
         // A refused process shows an empty kind rather than the default Adiabatic of a
         // ProcessLoads.
         return r.loads ? ProcessKindName(r.loads->kind) : std::string_view();
     }},
    {.column = ProcessColumn::ADP, .windowTitle = "ADP", .reportTitle = "apparatus dew point",
     .quantity = Quantity::Temperature, .windowPattern = {"###0.##", "###0.##"},
     .reportPattern = "###0.##", .reportRoundsToFloat = true,
     .value = [](const ProcessRow& r) { return Loads(r, &ProcessLoads::ADP); }, .text = nullptr},
    {.column = ProcessColumn::BF, .windowTitle = "BF", .reportTitle = "bypass factor",
     .quantity = std::nullopt, .windowPattern = {"###0.###", "###0.###"},
     .reportPattern = "0.###", .reportRoundsToFloat = false,
     .value = [](const ProcessRow& r) { return Loads(r, &ProcessLoads::BF); }, .text = nullptr},
};

// The table must hold one entry for each enumerator.
static_assert(std::size(kColumns) == kProcessColumnCount);

// Checks at compile time that entry i describes enumerator i. ColumnOf indexes the table by the
// enumerator's value, so a misplaced entry would hand out another column's spec.
constexpr bool InColumnOrder()
{
    for (std::size_t i = 0; i < std::size(kColumns); ++i)
        if (kColumns[i].column != static_cast<ProcessColumn>(i)) return false;
    return true;
}
static_assert(InColumnOrder());

} // namespace

std::span<const ProcessColumnSpec> ProcessColumns()
{
    return kColumns;
}

const ProcessColumnSpec& ColumnOf(ProcessColumn column)
{
    return kColumns[static_cast<std::size_t>(column)];
}

std::string ProcessHeader(ProcessColumn column, UnitSystem units, ColumnUse use)
{
    const ProcessColumnSpec& c = ColumnOf(column);
    const bool window = use == ColumnUse::Window;
    std::string header = window ? c.windowTitle : c.reportTitle;
    // Columns without a quantity (From, To, SHR, Kind and BF) keep their bare title with no unit.
    if (!c.quantity) return header;
    const QuantityUnits& u = UnitsOf(units, *c.quantity);
    // The window puts the unit on a second line and the report puts it in parentheses, for example
    // "Q\n(kW)" against "total load (kW)".
    return header + (window ? "\n(" : " (") + (window ? u.unit : u.plainUnit) + ")";
}

std::string ProcessCellText(ProcessColumn column, const ProcessRow& row, UnitSystem units,
                            ColumnUse use)
{
    const ProcessColumnSpec& c = ColumnOf(column);
    // The text columns (From, To and Kind) return their text here. Every other column has a value
    // function, which the next line calls without a null check.
    if (c.text) return std::string(c.text(row));
    const std::optional<float> v = c.value(row);
    if (!v) return {};
    // Converts from SI into the chosen unit system; the unitless ratios SHR and BF are written as
    // they are.
    long double shown = c.quantity ? FromSi(units, *c.quantity, *v) : *v;
    // The window picks its pattern by unit system: airflow is "###0.###" in the first system and
    // whole units ("###0") in the second.
    if (use == ColumnUse::Window)
        return FormatPattern(shown, c.windowPattern[static_cast<std::size_t>(units)]);
    // Only the ADP column rounds the converted long double to float, so the report's digits come
    // from the float value rather than from the extended one.
    if (c.reportRoundsToFloat) shown = static_cast<float>(shown);
    return FormatPattern(shown, c.reportPattern);
}

} // namespace dewvane
