// The member names of a project file, each written once; the reader and the writer both use them.
#pragma once

#include <array>
#include <optional>

#include "air_state.h"
#include "property_entry.h"

namespace dewvane::keys {

// The file
inline constexpr const char* kFormat = "format";
inline constexpr const char* kVersion = "version";
inline constexpr const char* kPressure = "pressure_kPa";
inline constexpr const char* kCalculation = "calculation";
inline constexpr const char* kUnits = "units";
inline constexpr const char* kState = "state";
inline constexpr const char* kWindow = "window";
inline constexpr const char* kFamilies = "families"; // members: kFamilyRows' names
inline constexpr const char* kWetBulbLines = "wet_bulb"; // in kFamilies, written only when shown
inline constexpr const char* kStep = "step_px";
inline constexpr const char* kPoints = "points";
inline constexpr const char* kMixes = "mixes";
inline constexpr const char* kProcesses = "processes";
inline constexpr const char* kDataSets = "data_sets";
inline constexpr const char* kZones = "zones";

// The values of kCalculation and kUnits
inline constexpr const char* kFitted = "design";
inline constexpr const char* kExact = "exact";
inline constexpr const char* kSi = "si";
inline constexpr const char* kIp = "ip";

// The chart window
inline constexpr const char* kHalfWidth = "half_width_C";
inline constexpr const char* kCentre = "centre_C";
inline constexpr const char* kCentralize = "centralize";

// Points, mixes and processes
inline constexpr const char* kName = "name";
inline constexpr const char* kMixA = "a";
inline constexpr const char* kMixB = "b";
inline constexpr const char* kAirflowA = "airflow_a_m3s";
inline constexpr const char* kAirflowB = "airflow_b_m3s";
inline constexpr const char* kFrom = "from";
inline constexpr const char* kTo = "to";
inline constexpr const char* kAirflow = "airflow_m3s";

// Points built forward and rooms
inline constexpr const char* kForward = "forward";
inline constexpr const char* kRoom = "room";
inline constexpr const char* kOther = "other";
inline constexpr const char* kRecovery = "recovery"; // kSensible or kTotal
inline constexpr const char* kSensible = "sensible";
inline constexpr const char* kTotal = "total";
inline constexpr const char* kTdbC = "tdb_C";
inline constexpr const char* kRhPct = "rh_pct";
inline constexpr const char* kLoadKW = "load_kW";
inline constexpr const char* kAdpC = "adp_C";
inline constexpr const char* kBf = "bf";
inline constexpr const char* kTargetRh = "target_rh_pct";
inline constexpr const char* kTargetTdp = "target_tdp_C";
inline constexpr const char* kTargetW = "target_w_kgkg";
inline constexpr const char* kEffectiveness = "effectiveness";
inline constexpr const char* kOtherAirflow = "other_airflow_m3s";
inline constexpr const char* kSupplyTdb = "supply_tdb_C";
inline constexpr const char* kSupplyDt = "supply_dt_K";
inline constexpr const char* kSensibleKW = "sensible_kW";
inline constexpr const char* kLatentKW = "latent_kW";
inline constexpr const char* kTotalKW = "total_kW";
inline constexpr const char* kShr = "shr";

// Data sets
inline constexpr const char* kPath = "path";
inline constexpr const char* kKind = "kind"; // kWeather or kLog
inline constexpr const char* kWeather = "weather";
inline constexpr const char* kLog = "log";   // also the member holding a log's reading settings
inline constexpr const char* kSha256 = "sha256";
inline constexpr const char* kStyle = "style"; // kMonthDots, kDots or kDensity
inline constexpr const char* kMonthDots = "month_dots";
inline constexpr const char* kDots = "dots";
inline constexpr const char* kDensity = "density";
inline constexpr const char* kMonths = "months"; // bit m - 1 shows month m
inline constexpr const char* kHours = "hours";   // bit h shows hour h of the day

// Zones
inline constexpr const char* kColour = "colour"; // "#rrggbb"
inline constexpr const char* kBuiltIn = "builtin";
inline constexpr const char* kBounds = "bounds";
inline constexpr const char* kComfort = "comfort";
inline constexpr const char* kMin = "min";
inline constexpr const char* kMax = "max";
inline constexpr const char* kMet = "met";
inline constexpr const char* kClo = "clo";
inline constexpr const char* kAirSpeed = "air_speed_ms";
inline constexpr const char* kRadiant = "radiant_C";
inline constexpr const char* kMaxHumidityRatio = "max_humidity_ratio";

// A member of a state. A saved state holds every member with a field; a state written by hand
// holds Tdb and one other member with an entry, typed as in the panel.
struct StateMember {
    const char* name;
    float AirState::*field;          // nullptr: only a state written by hand has it
    std::optional<EntryField> entry; // none: only a saved state has it
};

// In the order Save writes them (the panel's order; the pressure is the project's). The degree of
// saturation is saved as the fraction the state holds and typed as the panel's percent.
inline constexpr std::array<StateMember, 12> kStateMembers{{
    {.name = "Tdb", .field = &AirState::Tdb, .entry = EntryField::Tdb},
    {.name = "RH", .field = &AirState::RH, .entry = EntryField::RH},
    {.name = "Twb", .field = &AirState::Twb, .entry = EntryField::Twb},
    {.name = "Tdp", .field = &AirState::Tdp, .entry = EntryField::Tdp},
    {.name = "AH", .field = &AirState::AH, .entry = EntryField::AH},
    {.name = "H", .field = &AirState::H, .entry = std::nullopt},
    {.name = "SV", .field = &AirState::SV, .entry = std::nullopt},
    {.name = "Hfg", .field = &AirState::Hfg, .entry = std::nullopt},
    {.name = "DOS_fraction", .field = &AirState::DOS, .entry = std::nullopt},
    {.name = "Pws", .field = &AirState::Pws, .entry = std::nullopt},
    {.name = "DOS", .field = nullptr, .entry = EntryField::DOS},
    {.name = "Pw", .field = &AirState::Pw, .entry = EntryField::Pw},
}};

// The member that a state written by hand types first.
inline constexpr const StateMember& kTypedFirst = kStateMembers[0];

} // namespace dewvane::keys
