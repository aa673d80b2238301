// The Chicago O'Hare typical year as data records, for the benchmarks and pictures of data
// layers: dry bulb and dew point from each hour's line, the humidity ratio at standard
// pressure. Only what these tools need; not a reader of weather files.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calculation.h"
#include "data_record.h"
#include "relations.h"

namespace dewvane::bench {

inline std::shared_ptr<const std::vector<DataRecord>> ChicagoRecords()
{
    std::ifstream in(DEWVANE_CHICAGO_EPW);
    if (!in) throw std::runtime_error("cannot open " DEWVANE_CHICAGO_EPW);
    const Relations relations(Calculation::Fitted, 101.325f);
    auto records = std::make_shared<std::vector<DataRecord>>();
    std::string line;
    for (int header = 0; header < 8 && std::getline(in, line); ++header) {
    }
    while (std::getline(in, line)) {
        std::vector<std::string> field;
        std::stringstream fields(line);
        for (std::string f; std::getline(fields, f, ',') && field.size() < 8;) field.push_back(f);
        if (field.size() < 8) continue;
        const float tdb = std::stof(field[6]), tdp = std::stof(field[7]);
        const float w = relations.HumidityRatioFromVapourPressure(relations.SaturationPressure(tdp));
        // The file's hour 1 is the hour that starts at midnight.
        records->push_back({.tdb = tdb, .w = w,
                            .time = {.year = static_cast<std::int16_t>(std::stoi(field[0])),
                                     .month = static_cast<std::uint8_t>(std::stoi(field[1])),
                                     .day = static_cast<std::uint8_t>(std::stoi(field[2])),
                                     .hour = static_cast<std::uint8_t>(std::stoi(field[3]) - 1)}});
    }
    return records;
}

} // namespace dewvane::bench
