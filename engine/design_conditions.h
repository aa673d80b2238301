// Climatic design conditions of a data set, after the method of the ASHRAE Handbook of
// Fundamentals (climatic design information) applied to the records given: annual percentiles
// of the hourly values and the means of other properties coincident with them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "data_record.h"
#include "relations.h"

namespace dewvane {

struct DesignRow {
    std::string name; // stable, for the command line's CSV
    double value = 0;
    std::string unit;
};

// The value of `values` exceeded by the fraction `fraction` of them: the (fraction × n)-th
// highest, interpolated linearly between neighbouring ranks. `values` is sorted in place.
double ExceededBy(std::vector<float>& values, double fraction);

// The value at or below which the fraction `fraction` of `values` lie: the (fraction × n)-th
// lowest, interpolated likewise. `values` is sorted in place.
double AtOrBelow(std::vector<float>& values, double fraction);

// Half the width of the window of values around a design value whose hours the coincident
// means are taken over, K.
inline constexpr double kCoincidentHalfWindow = 0.5;

// Rows, in this order:
//  hours                                   records used
//  cooling_db_{0.4,1,2}, _mcwb             dry bulb exceeded by 0.4/1/2 % of the hours, mean
//                                          coincident wet bulb
//  cooling_wb_{0.4,1,2}, _mcdb             wet bulb likewise, mean coincident dry bulb
//  dew_point_{0.4,1,2}, _mcdb, _hr         dew point likewise, mean coincident dry bulb, and
//                                          the humidity ratio at that dew point
//  heating_db_{99.6,99}                    dry bulb exceeded by 99.6/99 % of the hours: the
//                                          value 0.4/1 % of the hours are at or below
//  month_MM_db_{min,mean,max,daily_range}  for each month present; the daily range is the mean
//                                          over the month's days of each day's highest less
//                                          lowest dry bulb (records with a time only)
// Records whose wet bulb or dew point cannot be derived are left out of the figures that need
// them. Throws RangeError when there are no records.
std::vector<DesignRow> DesignConditions(std::span<const DataRecord> records,
                                        const Relations& relations);

} // namespace dewvane
