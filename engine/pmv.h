// Fanger's predicted mean vote (PMV) and predicted percentage of dissatisfied (PPD), by the
// computer program ISO 7730 and ASHRAE Standard 55 publish: the clothing surface temperature is
// found by iteration, the external work is zero.
#pragma once

namespace dewvane {

struct PmvConditions {
    float airTemperature = 0;     // °C
    float radiantTemperature = 0; // mean radiant temperature, °C
    float airSpeed = 0;           // relative air speed, m/s
    float met = 0;                // metabolic rate, met (1 met = 58.15 W/m²)
    float clo = 0;                // clothing insulation, clo (1 clo = 0.155 m²K/W)
};

// At fixed temperatures, speed, activity and clothing the vote is a straight line in the vapour
// pressure: vote = atNoVapour + perPa × pa. The comfort zone's edges are found from this line.
struct PmvLine {
    long double atNoVapour = 0; // the vote at a vapour pressure of 0
    long double perPa = 0;      // its rise per pascal of vapour pressure, 1/Pa
    long double At(long double pa) const { return atNoVapour + perPa * pa; }
    // The vapour pressure at which the vote is `vote`, Pa.
    long double VapourPressureAt(long double vote) const { return (vote - atNoVapour) / perPa; }
};

// Throws RangeError when the clothing surface temperature does not converge (conditions far
// outside the model's range).
PmvLine PmvLineFor(const PmvConditions& conditions);

// The vote at the vapour pressure pa (Pa).
long double Pmv(const PmvConditions& conditions, long double pa);

// The percentage of dissatisfied for a vote, %.
long double Ppd(long double pmv);

// The vapour pressure of air at t (°C) and rh (%) by the standard program's own saturation
// relation, Pa: the published validation cases are given in relative humidity.
long double PmvVapourPressure(long double t, long double rh);

} // namespace dewvane
