#include "zone.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "errors.h"
#include "pmv.h"

namespace dewvane {

namespace {

// Edges of a side that has no limit: any value below 0 or far above saturation.
constexpr long double kNoLowEdge = -1;
constexpr long double kNoHighEdge = 10;
constexpr long double kMolarMassRatio = 0.621945L;

// The data-centre envelopes of the thermal guidelines for data processing environments (2021).
// A2 .. A4 share A1's lower limit: a dew point of -12 °C and 8 % RH.
BoundsZone Envelope(float tdbMin, float tdbMax, std::optional<float> tdpMin, float tdpMax,
                    std::optional<float> rhMin, float rhMax)
{
    return BoundsZone{.tdb = {.min = tdbMin, .max = tdbMax},
                      .rh = {.min = rhMin, .max = rhMax},
                      .tdp = {.min = tdpMin, .max = tdpMax},
                      .twb = {},
                      .w = {},
                      .h = {}};
}

std::vector<BuiltInZone> MakeBuiltIns()
{
    return {
        {.id = "recommended",
         .zone = {.name = "Data centre recommended",
                  .colour = {.r = 0, .g = 140, .b = 70},
                  .definition = Envelope(18, 27, -9.0f, 15, std::nullopt, 70)}},
        {.id = "A1",
         .zone = {.name = "Data centre A1",
                  .colour = {.r = 40, .g = 110, .b = 200},
                  .definition = Envelope(15, 32, -12.0f, 17, 8.0f, 80)}},
        {.id = "A2",
         .zone = {.name = "Data centre A2",
                  .colour = {.r = 120, .g = 80, .b = 190},
                  .definition = Envelope(10, 35, -12.0f, 21, 8.0f, 80)}},
        {.id = "A3",
         .zone = {.name = "Data centre A3",
                  .colour = {.r = 210, .g = 130, .b = 20},
                  .definition = Envelope(5, 40, -12.0f, 24, 8.0f, 85)}},
        {.id = "A4",
         .zone = {.name = "Data centre A4",
                  .colour = {.r = 200, .g = 50, .b = 50},
                  .definition = Envelope(5, 45, -12.0f, 24, 8.0f, 90)}},
        {.id = "comfort",
         .zone = {.name = "Comfort (PMV)",
                  .colour = {.r = 230, .g = 160, .b = 0},
                  .definition = ComfortZone{}}},
    };
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool Within(float v, const Limits& l)
{
    return (!l.min || v >= *l.min) && (!l.max || v <= *l.max);
}

bool Any(const Limits& l) { return l.min || l.max; }

// The x in [lo, hi] where the increasing function f reaches target (Illinois false position).
// Beyond the bracket the straight line through its ends continues f, so that the edge moves
// smoothly past the states a limit can reach.
template <typename F>
long double Invert(F f, long double target, long double lo, long double hi)
{
    long double flo = f(lo), fhi = f(hi);
    if (!(fhi > flo)) return target <= flo ? lo : hi;
    const long double slope = (fhi - flo) / (hi - lo);
    if (target <= flo) return lo - (flo - target) / slope;
    if (target >= fhi) return hi + (target - fhi) / slope;
    flo -= target;
    fhi -= target;
    int side = 0;
    long double x = lo;
    for (int i = 0; i < 100; ++i) {
        x = (lo * fhi - hi * flo) / (fhi - flo);
        const long double fx = f(x) - target;
        // The relations round to float: closer than a few of its steps is as close as it gets.
        if (std::fabs(fx) <= 1e-6L * (1 + std::fabs(target)) || hi - lo < 1e-12L * (1 + std::fabs(x)))
            break;
        if ((fx > 0) == (fhi > 0)) {
            hi = x;
            fhi = fx;
            if (side == -1) flo /= 2;
            side = -1;
        } else {
            lo = x;
            flo = fx;
            if (side == 1) fhi /= 2;
            side = 1;
        }
    }
    return x;
}

} // namespace

const std::vector<BuiltInZone>& BuiltInZones()
{
    static const std::vector<BuiltInZone> zones = MakeBuiltIns();
    return zones;
}

std::optional<Zone> FindBuiltInZone(std::string_view id)
{
    for (const BuiltInZone& b : BuiltInZones())
        if (EqualNoCase(b.id, id)) return b.zone;
    return std::nullopt;
}

long double SaturationHumidityRatio(const Relations& relations, float tdb)
{
    try {
        const float pws = relations.SaturationPressure(tdb);
        if (pws >= 0.9f * relations.Patm()) return kNoHighEdge;
        return relations.HumidityRatioFromVapourPressure(pws);
    } catch (const DewvaneError&) {
        return kNoHighEdge;
    }
}

ZoneShape::ZoneShape(const Zone& zone, const Relations& relations)
    : definition_(zone.definition), relations_(relations),
      minTdb_(-std::numeric_limits<float>::infinity()),
      maxTdb_(std::numeric_limits<float>::infinity())
{
    if (const auto* b = std::get_if<BoundsZone>(&definition_)) {
        if (b->tdb.min) minTdb_ = *b->tdb.min;
        if (b->tdb.max) maxTdb_ = *b->tdb.max;
        for (int belowZero = 0; belowZero < 2; ++belowZero) {
            tdpLow_[belowZero] = DewPointEdge(b->tdp.min, belowZero, kNoLowEdge);
            tdpHigh_[belowZero] = DewPointEdge(b->tdp.max, belowZero, kNoHighEdge);
        }
    }
}

// The humidity ratio of a vapour pressure, continued as a straight line below 0 and kept
// finite far above saturation.
long double ZoneShape::HumidityRatioAtPa(long double pw) const
{
    const long double patm = relations_.Patm();
    if (pw <= 0) return kMolarMassRatio * pw / patm;
    if (pw >= 0.9L * patm) return kNoHighEdge + pw;
    try {
        return relations_.HumidityRatioFromVapourPressure(static_cast<float>(pw));
    } catch (const DewvaneError&) {
        return kNoHighEdge + pw;
    }
}

// The dew point depends on the vapour pressure alone, so its edges hold at every dry bulb of
// one sign (the fitted relation changes at 0 °C).
long double ZoneShape::DewPointEdge(const std::optional<float>& tdp, bool belowZero,
                                    long double none) const
{
    if (!tdp) return none;
    const float ceiling = belowZero ? -1e-30f : 1e4f;
    // The fitted relation for dry bulbs at and above 0 °C is a parabola in ln(pw) whose lowest
    // point lies near 2.2 Pa (a dew point near -37 °C): the search starts above it.
    const long double lowest = belowZero ? 1e-7L : 2.5e-3L; // kPa
    const auto dewPoint = [&](long double pw) {
        return relations_.DewPointFromVapourPressure(ceiling, static_cast<float>(pw));
    };
    const long double pw = Invert(dewPoint, *tdp, lowest, 0.5L * relations_.Patm());
    return HumidityRatioAtPa(pw);
}

long double ZoneShape::WetBulbEdge(float tdb, float twb) const
{
    const auto wetBulb = [&](long double w) {
        const float pw = relations_.VapourPressureFromHumidityRatio(static_cast<float>(w));
        return relations_.WetBulbFromDewPoint(tdb, relations_.DewPointFromVapourPressure(tdb, pw));
    };
    return Invert(wetBulb, twb, 2e-5L, SaturationHumidityRatio(relations_, tdb));
}

long double ZoneShape::EnthalpyEdge(float tdb, float h) const
{
    const auto enthalpy = [&](long double w) {
        return relations_.Enthalpy(tdb, static_cast<float>(w));
    };
    return Invert(enthalpy, h, 0, 0.1L);
}

HumidityEdges ZoneShape::EdgesAt(float tdb) const
{
    try {
        if (const auto* c = std::get_if<ComfortZone>(&definition_)) {
            const PmvLine line = PmvLineFor(
                {.airTemperature = tdb,
                 .radiantTemperature = c->radiantTemperature.value_or(tdb),
                 .airSpeed = c->airSpeed,
                 .met = c->met,
                 .clo = c->clo});
            HumidityEdges e{
                .low = HumidityRatioAtPa(line.VapourPressureAt(-kComfortVoteLimit) / 1000),
                .high = HumidityRatioAtPa(line.VapourPressureAt(kComfortVoteLimit) / 1000)};
            if (c->maxHumidityRatio) e.high = std::min<long double>(e.high, *c->maxHumidityRatio);
            return e;
        }
        const BoundsZone& b = std::get<BoundsZone>(definition_);
        const int sign = tdb < 0 ? 1 : 0;
        HumidityEdges e{.low = tdpLow_[sign], .high = tdpHigh_[sign]};
        // The dew point never exceeds the dry bulb: below a lower limit no state qualifies, at or
        // below an upper one every state does, whatever the fitted relation gives near saturation.
        if (b.tdp.min && tdb < *b.tdp.min)
            e.low = std::max(e.low, SaturationHumidityRatio(relations_, tdb) * (1 + 1e-6L));
        if (b.tdp.max && tdb <= *b.tdp.max)
            e.high = std::max(e.high, SaturationHumidityRatio(relations_, tdb) * (1 + 1e-6L));
        if (b.w.min) e.low = std::max<long double>(e.low, *b.w.min);
        if (b.w.max) e.high = std::min<long double>(e.high, *b.w.max);
        if (Any(b.rh)) {
            const float pws = relations_.SaturationPressure(tdb);
            const auto atRH = [&](float rh) {
                return HumidityRatioAtPa(relations_.VapourPressureFromRH(pws, rh));
            };
            if (b.rh.min) e.low = std::max(e.low, atRH(*b.rh.min));
            if (b.rh.max) e.high = std::min(e.high, atRH(*b.rh.max));
        }
        if (b.twb.min) e.low = std::max(e.low, WetBulbEdge(tdb, *b.twb.min));
        if (b.twb.max) e.high = std::min(e.high, WetBulbEdge(tdb, *b.twb.max));
        if (b.h.min) e.low = std::max(e.low, EnthalpyEdge(tdb, *b.h.min));
        if (b.h.max) e.high = std::min(e.high, EnthalpyEdge(tdb, *b.h.max));
        return e;
    } catch (const DewvaneError&) {
        return {.low = 1, .high = 0};
    }
}

bool ZoneShape::Contains(float tdb, float w) const
{
    if (!(tdb >= minTdb_ && tdb <= maxTdb_)) return false;
    try {
        if (const auto* c = std::get_if<ComfortZone>(&definition_)) {
            if (c->maxHumidityRatio && w > *c->maxHumidityRatio) return false;
            const long double pa = 1000.0L * relations_.VapourPressureFromHumidityRatio(w);
            const long double vote =
                Pmv({.airTemperature = tdb,
                     .radiantTemperature = c->radiantTemperature.value_or(tdb),
                     .airSpeed = c->airSpeed,
                     .met = c->met,
                     .clo = c->clo},
                    pa);
            return std::fabs(vote) <= kComfortVoteLimit;
        }
        const BoundsZone& b = std::get<BoundsZone>(definition_);
        if (!Within(w, b.w)) return false;
        if (Any(b.h) && !Within(relations_.Enthalpy(tdb, w), b.h)) return false;
        if (!Any(b.rh) && !Any(b.tdp) && !Any(b.twb)) return true;
        const float pw = relations_.VapourPressureFromHumidityRatio(w);
        if (Any(b.rh) && !Within(relations_.RHFromVapourPressure(pw, relations_.SaturationPressure(tdb)), b.rh))
            return false;
        if (!Any(b.tdp) && !Any(b.twb)) return true;
        const float tdp = relations_.DewPointFromVapourPressure(tdb, pw);
        if (!Within(tdp, b.tdp)) return false;
        return !Any(b.twb) || Within(relations_.WetBulbFromDewPoint(tdb, tdp), b.twb);
    } catch (const DewvaneError&) {
        return false;
    }
}

bool Contains(const Zone& zone, const DataRecord& record, const Relations& relations)
{
    return ZoneShape(zone, relations).Contains(record.tdb, record.w);
}

} // namespace dewvane
