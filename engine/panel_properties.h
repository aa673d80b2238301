// The eleven properties of the panel in one table: what each is called, how its number is
// written, whether it can be entered, and the texts of its hints and messages. The panel's
// texts, the entries, the pointer read-out and the hints all read this table, so a new
// property is one more row here and its derivation.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "air_state.h"
#include "quantity.h"
#include "unit_system.h"

namespace dewvane {

// The fields of the property panel, in the panel's visual (tab) order: the table's order.
enum class PanelField { Tdb, RH, Twb, Tdp, AH, H, SV, Hfg, DOS, Pws, Pw };

// The fields that take an entry.
enum class EntryField { Tdb, RH, Twb, Tdp, AH, DOS, Pw };

// Lowest and highest accepted entry, in the property's panel unit.
struct EntryLimits {
    float lower;
    float upper;
};

struct PanelProperty {
    PanelField field;
    const char* name;  // the panel's label and the read-out's key: "Tdb"
    Quantity quantity; // what the value measures: its unit label and conversion in each system
    // The value as the panel counts it (the degree of saturation in %), unrounded.
    long double (*value)(const AirState& state);
    const char* title;          // the first message line while the field has the focus
    const char* accessibleName; // what assistive tools read for the field

    // Entry: empty for the fields that only show a value.
    std::optional<EntryField> entry;
    // The state-dependent limits of the entry by the calculation's relations (the wet-bulb
    // entry passes a state whose Pws it has just recomputed).
    EntryLimits (*limits)(const AirState& state, Calculation calc);
    bool rangeFollowsTdb;    // the third line says the range is based on the current Tdb
    const char* messageName; // in "... is too high. Please reinput!!"
    // Stores the entered value v and re-derives the state from it by the calculation's
    // relations, on a copy.
    void (*derive)(AirState& state, float v, Calculation calc);
};

// Every panel property, in the panel's visual order.
std::span<const PanelProperty> PanelProperties();
inline constexpr std::size_t kPanelFieldCount = 11;

const PanelProperty& PropertyOf(PanelField field);
const PanelProperty& PropertyOf(EntryField field);

// How one unit system shows a panel property; the unit label and the conversion come from the
// property's quantity (units.h).
struct FieldPresentation {
    PanelField field;
    const char* pattern; // the number pattern of the field: "###0.##"
    // printf-style range line with the lower and upper limit in this system's unit, or the fixed
    // second line of a field without entry.
    const char* rangeLine;
    const char* readout; // the read-out's number format; nullptr: not read out
    // The read-out's value in its own unit (grains per pound); nullptr: the field's unit.
    long double (*readoutFromSi)(long double) = nullptr;
};

// Every unit system has one presentation per panel property.
const FieldPresentation& PresentationOf(UnitSystem units, PanelField field);

// The text a field shows for the state, in the field's number pattern (DOS shown × 100).
std::string PanelText(const AirState& state, PanelField field);

// The three message lines while a field has the focus.
struct PropertyHint {
    std::string name;   // what the property is
    std::string range;  // what may be entered
    std::string status; // what the range is based on, or empty
};
PropertyHint HintOf(PanelField field, const AirState& state,
                    Calculation calc);
// The same with the range in the given system's unit.
PropertyHint HintOf(UnitSystem units, PanelField field, const AirState& state, Calculation calc);

// Limits computed from the current state, each a float as produced.
// Dew point at 0.01 % RH, °C.
float DewPointLowerLimit(const AirState& state, Calculation calc);
// Wet bulb at that dew point, °C.
float WetBulbLowerLimit(const AirState& state, Calculation calc);
// kg/kg at Tdb and Patm.
float SaturationHumidityRatio(const AirState& state, Calculation calc);

} // namespace dewvane
