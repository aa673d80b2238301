// What a redraw keeps for the next ones: values that depend only on the pressure, the relations
// and the pressure tables, worked out again only where one of those changed. The owner of a
// chart (the main window, an export, a benchmark) holds one and passes it to every redraw; each
// entry records what it was made from, so a stale entry is never used.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "calculation.h"
#include "chart_tables.h"
#include "data_projection.h"

namespace dewvane {

// The right edge's profile is taken in hundredths of its saturation humidity ratio.
inline constexpr int kSlantedEdgeSteps = 100;

// A slanted family's property (enthalpy or specific volume) along the dry baseline and the
// saturation curve at each whole degree, and up the right edge.
struct SlantedProfiles {
    bool made = false; // false: nothing below is valid
    Calculation calc = Calculation::Fitted;
    std::uint32_t patmBits = 0;
    std::array<float, kTemperatureIndexMax + 1> dry{}, sat{}; // the rows they were worked out from
    int filledTo = -1;                    // base and saturated hold 0..filledTo
    std::array<float, kTemperatureIndexMax + 1> base{}, saturated{};
    int edgeRight = -1;                   // the right edge `edge` belongs to; -1: none
    std::array<float, kSlantedEdgeSteps + 1> edge{};
};

// The label texts of a slanted family's members: the saturated value at each whole degree.
struct SlantedLabelTexts {
    Calculation calc = Calculation::Fitted;
    float patm = std::numeric_limits<float>::quiet_NaN(); // kPa; NaN: none made yet
    std::bitset<kTemperatureIndexMax + 1> known;
    std::array<std::string, kTemperatureIndexMax + 1> text;
};

struct SlantedFamilyCache {
    SlantedProfiles profiles;
    SlantedLabelTexts labels;
};

struct ChartCaches {
    SlantedFamilyCache enthalpy;
    SlantedFamilyCache volume;
    std::vector<DataProjection> data; // one per data layer of the scene, in the layers' order
};

} // namespace dewvane
