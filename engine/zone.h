// Zones: named, coloured regions of the chart (the data-centre envelopes, the comfort zone by
// PMV, zones bounded by any of six properties) and whether a state lies in one.
//
// At a fixed dry bulb the relative humidity, dew point, wet bulb, humidity ratio and enthalpy
// all rise with the humidity ratio, and so does the comfort vote (through the vapour pressure)
// when the radiant temperature is fixed or equals the dry bulb. So every zone is, at each dry
// bulb, an interval of humidity ratio: ZoneShape computes its two edges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data_record.h"
#include "relations.h"

namespace dewvane {

struct ZoneColour {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const ZoneColour&) const = default;
};

// An optional lower and upper limit, both inclusive.
struct Limits {
    std::optional<float> min, max;
    bool operator==(const Limits&) const = default;
};

// The states that meet every limit given (the intersection).
struct BoundsZone {
    Limits tdb; // dry bulb, °C
    Limits rh;  // relative humidity, %
    Limits tdp; // dew point, °C
    Limits twb; // wet bulb, °C
    Limits w;   // humidity ratio, kg/kg dry air
    Limits h;   // enthalpy, kJ/kg dry air
    bool operator==(const BoundsZone&) const = default;
};

// The states where |PMV| <= 0.5 for one activity, clothing, air speed and radiant temperature.
struct ComfortZone {
    float met = 1.1f;      // metabolic rate, met
    float clo = 0.5f;      // clothing insulation, clo
    float airSpeed = 0.1f; // m/s
    std::optional<float> radiantTemperature; // °C; none: equal to the dry bulb
    std::optional<float> maxHumidityRatio;   // kg/kg dry air; none: no upper limit
    bool operator==(const ComfortZone&) const = default;
};

inline constexpr float kComfortVoteLimit = 0.5f;

struct Zone {
    std::string name;
    ZoneColour colour;
    std::variant<BoundsZone, ComfortZone> definition;
    bool operator==(const Zone&) const = default;
};

// A zone the program knows by a short, stable id (`recommended`, `A1` .. `A4`, `comfort`).
struct BuiltInZone {
    std::string_view id;
    Zone zone;
};

// The data-centre envelopes (recommended, A1 .. A4) and the comfort zone with its defaults.
const std::vector<BuiltInZone>& BuiltInZones();
// The built-in zone of that id (ids compare without regard to case), or none.
std::optional<Zone> FindBuiltInZone(std::string_view id);

// A zone's humidity-ratio interval at one dry bulb, kg/kg dry air. Empty when low > high. The
// edges are continuous in the dry bulb and may lie below 0 or above saturation: a limit that
// no state at this dry bulb reaches gives an edge beyond the states, extended smoothly.
struct HumidityEdges {
    long double low = 0, high = 0;
    bool Empty() const { return low > high; }
};

// A zone prepared for one calculation and pressure: the edges at any dry bulb and whether a
// state lies inside. Holds what does not depend on the dry bulb (the dew-point edges), so
// build it once and ask it many times.
class ZoneShape {
public:
    ZoneShape(const Zone& zone, const Relations& relations);

    // The dry bulbs the zone may hold at all, °C: its dry-bulb limits, or ± infinity.
    float MinDryBulb() const { return minTdb_; }
    float MaxDryBulb() const { return maxTdb_; }
    // The edges at tdb (°C) from every limit but the dry bulb's.
    HumidityEdges EdgesAt(float tdb) const;
    // Whether the state (tdb °C, w kg/kg) lies in the zone, each property derived from the
    // state as the panel derives it. A state whose properties cannot be derived is outside.
    bool Contains(float tdb, float w) const;

private:
    long double DewPointEdge(const std::optional<float>& tdp, bool belowZero,
                             long double none) const;
    long double WetBulbEdge(float tdb, float twb) const;
    long double EnthalpyEdge(float tdb, float h) const;
    long double HumidityRatioAtPa(long double pa) const;

    std::variant<BoundsZone, ComfortZone> definition_;
    Relations relations_;
    float minTdb_, maxTdb_;
    // Dew-point edges for dry bulbs at and above 0 °C and below it (the fitted dew point has a
    // relation for each).
    long double tdpLow_[2] = {0, 0}, tdpHigh_[2] = {0, 0};
};

// Whether the record lies in the zone (ZoneShape::Contains, for one state).
bool Contains(const Zone& zone, const DataRecord& record, const Relations& relations);

// The saturation humidity ratio at tdb (°C), kg/kg dry air.
long double SaturationHumidityRatio(const Relations& relations, float tdb);

} // namespace dewvane
