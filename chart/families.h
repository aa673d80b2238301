// The chart's six line families, listed once: the project file, the "Line && Curves" box and
// the tools all go through this table.
#pragma once

#include <array>
#include <string_view>

#include "psy_chart.h"

namespace dewvane {

struct FamilyRow {
    const char* name;    // key in project files and on command lines; check box "Check_" + name
    const char* caption; // the check box's caption
    bool Families::*shown;
};

// Top down as the check boxes stand, which is also the order files write them in.
inline constexpr std::array<FamilyRow, 6> kFamilyRows{{
    {.name = "T", .caption = "Temp.", .shown = &Families::T},
    {.name = "RH", .caption = "RH", .shown = &Families::RH},
    {.name = "AH", .caption = "AH", .shown = &Families::AH},
    {.name = "Pw", .caption = "Pw", .shown = &Families::Pw},
    {.name = "H", .caption = "H", .shown = &Families::H},
    {.name = "SV", .caption = "SV", .shown = &Families::SV},
}};

// No family drawn: the start for lists that name the families to draw.
constexpr Families NoFamilies()
{
    Families none;
    for (const FamilyRow& row : kFamilyRows) none.*row.shown = false;
    return none;
}

// The row of a family's name, or nullptr.
constexpr const FamilyRow* FamilyNamed(std::string_view name)
{
    for (const FamilyRow& row : kFamilyRows)
        if (name == row.name) return &row;
    return nullptr;
}

} // namespace dewvane
