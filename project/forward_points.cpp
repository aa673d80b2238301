/*
 * Orders the project's points so that each comes after the points it is computed from, using a
 * depth-first search on an explicit stack. It then recomputes forward recipes, and mixes when a
 * mixer is given, in that order, collecting one notice per failing point instead of stopping.
 * ForwardDescription writes a recipe as text in SI or IP units through the small unit helpers
 * here.
 */
#include "forward_points.h"

#include <unordered_map>

#include "errors.h"
#include "number_text.h"
#include "units.h"

namespace dewvane {
namespace {

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The names a point is computed from.
std::vector<std::string> SourcesOf(const ProjectPoint& point, bool withMixes)
{
    // A forward point depends on from, and also on other when that is named. Mix sources count
    // only with a mixer; without one, mixes are left alone, so their sources need not exist.
    if (point.forward) {
        std::vector<std::string> sources{point.forward->from};
        if (!point.forward->other.empty()) sources.push_back(point.forward->other);
        return sources;
    }
    if (withMixes && point.mix) return {point.mix->a, point.mix->b};
    return {};
}

// Gives up to four decimals, as FormatPattern reads "0.####".
std::string Number(long double v) { return FormatPattern(v, "0.####"); }

std::string Temperature(UnitSystem units, float c)
{
    return units == UnitSystem::IP ? Number(FahrenheitFromCelsius(c)) + " °F" : Number(c) + " °C";
}

// A difference is scaled by 9/5 with no 32 offset: 10 K gives 18 °F.
std::string Difference(UnitSystem units, float k)
{
    return units == UnitSystem::IP ? Number(static_cast<long double>(k) * 9 / 5) + " °F"
                                   : Number(k) + " K";
}

std::string In(UnitSystem units, Quantity quantity, float si)
{
    return Number(FromSi(units, quantity, si)) + " " + UnitsOf(units, quantity).unit;
}

} // namespace

std::vector<std::string> RecomputeForwardPoints(
    std::vector<ProjectPoint>& points, Calculation calc, const Mixer* mixer,
    const std::function<bool(const ProjectPoint&)>& recomputeMix)
{
    // With duplicate names the last index wins, so every lookup finds the last point of that name.
    std::unordered_map<std::string, std::size_t> byName;
    for (std::size_t i = 0; i < points.size(); ++i) byName[points[i].name] = i;
    const bool withMixes = mixer != nullptr;

    // Each point after its sources, found without recursion: a chain may be long.
    enum class Mark { New, Open, Done };
    // Open marks the points on the current path, so reaching one again means a loop; Done marks
    // the points already placed in order.
    std::vector<Mark> marks(points.size(), Mark::New);
    std::vector<std::size_t> order;
    std::vector<std::pair<std::size_t, std::size_t>> path; // point, next source to visit
    for (std::size_t start = 0; start < points.size(); ++start) {
        if (marks[start] != Mark::New) continue;
        marks[start] = Mark::Open;
        path.push_back({start, 0});
        while (!path.empty()) {
            const std::size_t p = path.back().first;
            const std::vector<std::string> sources = SourcesOf(points[p], withMixes);
            if (path.back().second < sources.size()) {
                // The cursor moves on before the source is pushed, so returning to this point
                // resumes at its next source.
                const std::string& name = sources[path.back().second++];
                const auto found = byName.find(name);
                if (found == byName.end()) {
                    throw RangeError("point " + Quoted(points[p].name) + ": " + Quoted(name) +
                                     " is not a point");
                }
                const std::size_t n = found->second;
                if (marks[n] == Mark::Open) {
                    // The loop runs from n's place on the path to the path's end and is closed by
                    // n. With the path A, B, C and C naming A, the message ends "A" → "B" → "C" →
                    // "A".
                    std::string loop;
                    for (const auto& [q, next] : path)
                        if (q == n || !loop.empty()) loop += Quoted(points[q].name) + " → ";
                    throw RangeError("point " + Quoted(points[n].name) +
                                     ": its sources lead back to it: " + loop + Quoted(points[n].name));
                }
                if (marks[n] == Mark::New) {
                    marks[n] = Mark::Open;
                    path.push_back({n, 0});
                }
                continue;
            }
            // Every source of p is handled, so p goes into order after all of them.
            marks[p] = Mark::Done;
            order.push_back(p);
            path.pop_back();
        }
    }

    // The ordering pass throws before any state is touched; from here on, states change and each
    // failure becomes a notice instead.
    std::vector<std::string> notices;
    // Sources come earlier in order, so the states read here are already recomputed.
    for (const std::size_t p : order) {
        ProjectPoint& point = points[p];
        try {
            if (point.forward) {
                const ForwardRecipe& r = *point.forward;
                const ProjectPoint& from = points[byName.at(r.from)];
                const AirState other =
                    r.other.empty() ? AirState{} : points[byName.at(r.other)].state;
                const RoomLoadsGiven* room = from.room ? &*from.room : nullptr;
                point.state = ComputeForward(r, from.state, other, room, calc);
            } else if (withMixes && point.mix && (!recomputeMix || recomputeMix(point))) {
                const MixInputs& m = *point.mix;
                point.state = (*mixer)(points[byName.at(m.a)].state, m.airflowA,
                                       points[byName.at(m.b)].state, m.airflowB, calc);
            }
        } catch (const DewvaneError& error) {
            notices.push_back("point " + Quoted(point.name) + ": " + error.what());
            if (point.forward && point.state.Patm == 0)
                point.state = points[byName.at(point.forward->from)].state;
        }
    }
    return notices;
}

std::string ForwardDescription(const ForwardRecipe& r, UnitSystem units)
{
    // RoomSupply reads "supply of" the room, and every other kind reads "from" the source. In SI,
    // RoomSupply by Difference of 8 K from Office gives "supply of Office: ΔT 8 K".
    const std::string head = r.kind == ForwardKind::RoomSupply ? "supply of " + r.from + ": "
                                                               : "from " + r.from + ": ";
    const auto flow = [&](float airflow) { return In(units, Quantity::VolumeFlow, airflow); };
    switch (r.kind) {
    case ForwardKind::Sensible: return head + "sensible to " + Temperature(units, r.tdb);
    case ForwardKind::SensibleLoad:
        return head + "sensible " + In(units, Quantity::Power, r.load) + " at " + flow(r.airflow);
    case ForwardKind::CoilAdpBf:
        return head + "coil ADP " + Temperature(units, r.adp) + ", BF " + Number(r.bf);
    case ForwardKind::CoilLeaving:
        return head + "coil leaving " + Temperature(units, r.tdb) + ", " + Number(r.rh) + " %";
    case ForwardKind::Steam:
        switch (r.steam) {
        case HumidityTarget::RH: return head + "steam to " + Number(r.target) + " %";
        case HumidityTarget::DewPoint:
            return head + "steam to dew point " + Temperature(units, r.target);
        case HumidityTarget::HumidityRatio:
            return head + "steam to W " + In(units, Quantity::HumidityRatio, r.target);
        }
        break;
    case ForwardKind::Evaporative:
        return head + "evaporative, effectiveness " + Number(r.effectiveness);
    case ForwardKind::RecoverySupply:
    case ForwardKind::RecoveryExhaust:
        return head + (r.recovery == RecoveryKind::Sensible ? "sensible" : "total") +
               " heat recovery with " + r.other + ", effectiveness " + Number(r.effectiveness) +
               ", " + flow(r.airflow) + " and " + flow(r.otherAirflow) +
               (r.kind == ForwardKind::RecoverySupply ? " (supply side)" : " (exhaust side)");
    case ForwardKind::RoomSupply:
        switch (r.supply) {
        case SupplyBy::DryBulb: return head + "at " + Temperature(units, r.tdb);
        case SupplyBy::Difference: return head + "ΔT " + Difference(units, r.difference);
        case SupplyBy::Airflow: return head + flow(r.airflow);
        }
        break;
    }
    // A steam target or supply choice outside the listed cases breaks out to here, giving the head
    // alone.
    return head;
}

} // namespace dewvane
