#include "wet_bulb_entry.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "air_property.h"
#include "fp.h"

namespace dewvane {
namespace {

// The relative humidity of the wet-bulb entry's lower limit, %.
constexpr float kLimitRH = 0.01f;

// The wet bulb the panel shows for air at tdb with vapour pressure pw, °C.
float ShownWetBulb(float tdb, float pw)
{
    return AirProperty(WetBulbFromDewPoint, tdb, AirProperty(DewPointFromPw, tdb, pw, 0), 0);
}

// The vapour pressure in [low, high], both positive, whose shown wet bulb is nearest twb.
// Bisects over the floats in between (their bit patterns are ordered as their values).
float SolveVapourPressure(float tdb, float twb, float low, float high)
{
    if (!(ShownWetBulb(tdb, high) > twb)) return high;
    if (!(ShownWetBulb(tdb, low) < twb)) return low;
    std::uint32_t below = std::bit_cast<std::uint32_t>(low);  // shown wet bulb < twb
    std::uint32_t above = std::bit_cast<std::uint32_t>(high); // shown wet bulb > twb, or equal
    while (above - below > 1) {
        const std::uint32_t middle = below + (above - below) / 2;
        if (ShownWetBulb(tdb, std::bit_cast<float>(middle)) < twb) {
            below = middle;
        } else {
            above = middle;
        }
    }
    const float pBelow = std::bit_cast<float>(below);
    const float pAbove = std::bit_cast<float>(above);
    const fp::Ext missBelow = static_cast<fp::Ext>(twb) - ShownWetBulb(tdb, pBelow);
    const fp::Ext missAbove = static_cast<fp::Ext>(ShownWetBulb(tdb, pAbove)) - twb;
    return missBelow < missAbove ? pBelow : pAbove;
}

} // namespace

void SettleFittedWetBulbHumidity(AirState& s)
{
    if (s.RH > 0 && s.Pw > 0 &&
        std::fabs(static_cast<fp::Ext>(ShownWetBulb(s.Tdb, s.Pw)) - s.Twb) <= kWetBulbEntryTolerance)
        return;
    const float low = AirProperty(PwFromRH, s.Pws, kLimitRH, 0);
    s.Pw = SolveVapourPressure(s.Tdb, s.Twb, low, s.Pws);
    s.RH = fp::Single(fp::Div(s.Pw, s.Pws) * 100);
}

} // namespace dewvane
