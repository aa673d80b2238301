/*
 * Traces a zone's outline on the chart between two dry bulbs. ZoneShape gives the humidity-ratio
 * interval at evenly spaced dry bulbs, and each interval is clipped to between zero and
 * saturation. Runs of samples whose interval is non-empty become pieces, with each run's ends
 * found by bisection on the dry bulb. Each piece becomes one polygon, and the label goes inside
 * the piece of largest area.
 */
#include "zone_outline.h"

#include <algorithm>
#include <cmath>

namespace dewvane {

namespace {

// A span of 10 °C still gets 64 steps of about 0.156 °C.
constexpr int kMinSegments = 64;
constexpr int kEndIterations = 40;

struct Slice {
    float tdb;
    long double low, high; // clipped to the states that exist
    bool Holds() const { return low <= high; }
};

// A slice holds only where the clipped interval is non-empty, so edges extended below 0 or above
// saturation never reach the chart.
Slice SliceAt(const ZoneShape& shape, const Relations& relations, float tdb)
{
    const HumidityEdges e = shape.EdgesAt(tdb);
    return {.tdb = tdb,
            .low = std::max<long double>(e.low, 0),
            .high = std::min(e.high, SaturationHumidityRatio(relations, tdb))};
}

// Where the zone starts or stops between a dry bulb that holds part of it and one that does not.
Slice EndBetween(const ZoneShape& shape, const Relations& relations, Slice inside, Slice outside)
{
    for (int i = 0; i < kEndIterations; ++i) {
        const Slice mid = SliceAt(shape, relations, (inside.tdb + outside.tdb) / 2);
        // The float midpoint has rounded onto an end, so the two dry bulbs are adjacent floats and
        // no finer end exists.
        if (mid.tdb == inside.tdb || mid.tdb == outside.tdb) break;
        (mid.Holds() ? inside : outside) = mid;
    }
    // The inside end is returned, so the end slice added to a piece always holds.
    return inside;
}

std::vector<ChartVertex> Polygon(const std::vector<Slice>& piece)
{
    std::vector<ChartVertex> polygon;
    polygon.reserve(2 * piece.size());
    // The upper edge runs left to right, then the lower edge right to left, so the vertices go
    // round the piece once.
    for (const Slice& s : piece)
        polygon.push_back({.tdb = s.tdb, .w = static_cast<float>(s.high)});
    for (auto s = piece.rbegin(); s != piece.rend(); ++s)
        polygon.push_back({.tdb = s->tdb, .w = static_cast<float>(s->low)});
    return polygon;
}

long double Area(const std::vector<Slice>& piece)
{
    long double area = 0;
    for (size_t i = 1; i < piece.size(); ++i)
        area += (piece[i].tdb - piece[i - 1].tdb) *
                (piece[i].high - piece[i].low + piece[i - 1].high - piece[i - 1].low) / 2;
    return area;
}

} // namespace

ZoneOutline Outline(const Zone& zone, const Relations& relations, float tdbMin, float tdbMax)
{
    const ZoneShape shape(zone, relations);
    const float first = std::max(tdbMin, shape.MinDryBulb());
    const float last = std::min(tdbMax, shape.MaxDryBulb());
    ZoneOutline outline;
    // This is also false when a bound is NaN, which leaves no polygons and no label.
    if (!(first <= last)) return outline;

    const int segments =
        std::max(kMinSegments, static_cast<int>(std::ceil((last - first) / kOutlineStep)));
    std::vector<std::vector<Slice>> pieces;
    std::vector<Slice> piece;
    Slice previous = SliceAt(shape, relations, first);
    if (previous.Holds()) piece.push_back(previous);
    for (int i = 1; i <= segments; ++i) {
        // The last sample is last itself, since the float product may round just short of it.
        const float t = i == segments ? last
                                      : first + (last - first) * static_cast<float>(i) /
                                                    static_cast<float>(segments);
        const Slice s = SliceAt(shape, relations, t);
        if (s.Holds() && !previous.Holds()) {
            piece.push_back(EndBetween(shape, relations, s, previous));
        } else if (!s.Holds() && previous.Holds()) {
            piece.push_back(EndBetween(shape, relations, previous, s));
            pieces.push_back(std::move(piece));
            piece.clear();
        }
        if (s.Holds()) piece.push_back(s);
        previous = s;
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));

    const std::vector<Slice>* largest = nullptr;
    // Starting below zero means a piece of zero area is still chosen.
    long double largestArea = -1;
    for (const auto& p : pieces) {
        outline.polygons.push_back(Polygon(p));
        const long double area = Area(p);
        if (area > largestArea) {
            largestArea = area;
            largest = &p;
        }
    }
    if (largest) {
        // Each dry bulb of a piece holds one interval, so the middle of the middle slice is inside.
        const float middle = (largest->front().tdb + largest->back().tdb) / 2;
        const Slice& s = *std::min_element(largest->begin(), largest->end(),
                                           [&](const Slice& a, const Slice& b) {
                                               return std::fabs(a.tdb - middle) <
                                                      std::fabs(b.tdb - middle);
                                           });
        outline.label = {.tdb = s.tdb, .w = static_cast<float>((s.low + s.high) / 2)};
    }
    return outline;
}

} // namespace dewvane
