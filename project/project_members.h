// The member names of a state in a project file, shared by the reader and the writer.
#pragma once

#include <array>

#include "air_state.h"
#include "property_entry.h"

namespace dewvane::project_members {

struct StateMember {
    const char* name;
    float AirState::*field;
};

// Every property of a saved state, in the panel's order; the pressure is the project's.
// The degree of saturation is stored as the fraction the state holds, not the panel's percent.
inline constexpr std::array<StateMember, 11> kSaved{{
    {"Tdb", &AirState::Tdb}, {"RH", &AirState::RH}, {"Twb", &AirState::Twb},
    {"Tdp", &AirState::Tdp}, {"AH", &AirState::AH}, {"H", &AirState::H},
    {"SV", &AirState::SV}, {"Hfg", &AirState::Hfg}, {"DOS_fraction", &AirState::DOS},
    {"Pws", &AirState::Pws}, {"Pw", &AirState::Pw},
}};

// The members that only a saved state has: one of them marks the saved form.
inline constexpr std::array<const char*, 5> kSavedOnly{"H", "SV", "Hfg", "DOS_fraction", "Pws"};

struct EntryMember {
    const char* name;
    EntryField field;
};

// A state written by hand: Tdb and exactly one of these, typed as in the panel (DOS in %).
inline constexpr std::array<EntryMember, 6> kEntries{{
    {"RH", EntryField::RH}, {"Twb", EntryField::Twb}, {"Tdp", EntryField::Tdp},
    {"AH", EntryField::AH}, {"DOS", EntryField::DOS}, {"Pw", EntryField::Pw},
}};

} // namespace dewvane::project_members
