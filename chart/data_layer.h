// A data set on the chart: the records of a weather file or a sensor log, filtered by month and
// hour of the day, drawn as dots (coloured by month or in one colour) or as a density map (the
// records in each small cell of the chart, on a colour scale from light to dark).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "data_record.h"

namespace dewvane {

struct DataFilter {
    std::uint16_t months = 0x0fff;    // bit m - 1 shows month m
    std::uint32_t hours = 0x00ffffff; // bit h shows the records that start in hour h of the day
    bool operator==(const DataFilter&) const = default;
};

// Records without a time pass every filter: a log without a time column is shown whole.
inline bool PassesFilter(const DataFilter& filter, const RecordTime& time)
{
    if (!HasTime(time)) return true;
    if (time.month < 1 || time.month > 12 || time.hour > 23) return false;
    return (filter.months >> (time.month - 1) & 1u) != 0 && (filter.hours >> time.hour & 1u) != 0;
}

enum class DataStyle { MonthDots, Dots, Density };

struct DataLayer {
    std::string name;
    // Shared, never changed: a scene copy (an export, an undo step) costs a pointer.
    std::shared_ptr<const std::vector<DataRecord>> records;
    DataFilter filter;
    DataStyle style = DataStyle::MonthDots;
    Rgb color = kTeal; // the dots of DataStyle::Dots
};

// A dot is a square of chart pixels centred on the record's pixel as a marker is, scaled with
// the device pixel ratio as the markers are.
inline constexpr int kDotSize = 3;
// Density cells: squares of chart pixels from the plot's top-left corner.
inline constexpr int kDensityCell = 5;

// One colour a month, January first: winter blues, spring greens, summer oranges and reds,
// autumn purples; each dark enough to read on white.
inline constexpr std::array<Rgb, 12> kMonthColors{{
    {31, 59, 153}, {59, 111, 209}, {26, 150, 150}, {46, 158, 62}, {122, 165, 28}, {176, 136, 0},
    {224, 96, 0}, {208, 32, 27}, {160, 24, 62}, {138, 63, 168}, {91, 58, 140}, {68, 68, 68}}};
inline constexpr Rgb kNoMonthColor = kGray; // records without a time, coloured by month

// The density scale, fewest records first.
inline constexpr std::array<Rgb, 6> kDensityColors{{
    {199, 233, 180}, {127, 205, 187}, {65, 182, 196}, {29, 145, 192}, {34, 94, 168}, {12, 44, 132}}};

// The level of the density scale of a cell holding `count` records (1..most) when the fullest
// cell holds `most`: level k holds the counts above most·k/6 up to most·(k+1)/6.
inline int DensityLevel(std::uint32_t count, std::uint32_t most)
{
    const std::uint64_t levels = kDensityColors.size();
    return static_cast<int>((count * levels + most - 1) / most) - 1;
}

struct DataProjection;

// Draws the layer's shown records as its style asks, then its legend at the plot's top-left
// corner, moved right by `legendSlot` legend widths so that several data layers keep theirs apart.
void DrawDataLayer(Canvas& canvas, const DataLayer& layer, const DataProjection& projection,
                   int legendSlot = 0);

} // namespace dewvane
