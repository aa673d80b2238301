/*
 * Checks a whole stored air state against its calculation's relations at the state's own pressure
 * and returns the first property out of bounds or in contradiction. Each check feeds stored inputs
 * through a relation. It asks whether the stored result lies within the spread the relation shows
 * when each input moves a fixed number of float steps either way, plus that many steps of the
 * result itself. The saturation pressure is checked first, because the bounds on vapour pressure
 * and humidity ratio compare with it. A dew point or wet bulb passes when either direction of
 * derivation agrees.
 */
#include "state_check.h"

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "air_property.h"
#include "errors.h"
#include "exact_property.h"
#include "relations.h"

namespace dewvane {
namespace {

using Ext = long double;

// What an input may be off by: kAgreementSteps float steps of its value, or of its kelvins for
// a Celsius temperature (a temperature near 0 °C is no more precise than one near 20 °C).
struct Input {
    float value;
    bool celsius;
};

// One float step upward at |value|, or at |value| + 273.15 for Celsius. At 20 °C the base is
// 293.15f, whose step is 2^-15 ≈ 3.05e-5, instead of the 2^-19 ≈ 1.9e-6 that 20f alone would give.
Ext Step(float value, bool celsius)
{
    const float base = celsius ? std::fabs(value) + 273.15f : std::fabs(value);
    const float up = std::nextafter(base, std::numeric_limits<float>::infinity());
    return static_cast<Ext>(up) - base;
}

// Lets lambdas over any of the Relations methods be passed with N float inputs.
template <std::size_t N>
using Relation = std::function<float(const std::array<float, N>&)>;

// The relation's result, or none where it has none (a fault or a value beyond floats).
template <std::size_t N>
std::optional<Ext> Evaluate(const Relation<N>& relation, const std::array<float, N>& x)
{
    // A DewvaneError, NaN or infinity counts as no result at these inputs; other exceptions still
    // propagate.
    try {
        const float r = relation(x);
        if (std::isfinite(r)) return r;
    } catch (const DewvaneError&) {
    }
    return std::nullopt;
}

template <std::size_t N>
bool Agrees(float stored, const Relation<N>& relation, const std::array<Input, N>& inputs)
{
    std::array<float, N> x{};
    for (std::size_t i = 0; i < N; ++i) x[i] = inputs[i].value;
    const std::optional<Ext> centre = Evaluate(relation, x);
    // A relation with no result at the stored inputs leaves nothing to agree with.
    if (!centre) return false;
    // The result's own allowance is measured on its value, never on kelvins.
    Ext spread = kAgreementSteps * Step(stored, false);
    for (std::size_t i = 0; i < N; ++i) {
        Ext widest = 0;
        for (const int sign : {-1, 1}) {
            std::array<float, N> y = x;
            // Each input moves alone, held in long double and rounded back to float. For example,
            // Tdb = 20 °C moves by 16 × 3.05e-5 ≈ 4.9e-4 K; a nudge with no result adds nothing.
            y[i] = static_cast<float>(x[i] + sign * kAgreementSteps * Step(x[i], inputs[i].celsius));
            if (const std::optional<Ext> r = Evaluate(relation, y))
                widest = std::max(widest, std::fabs(*r - *centre));
        }
        // Each input's widest effect is summed, so the tolerance covers all inputs being off at
        // once.
        spread += widest;
    }
    return std::fabs(stored - *centre) <= spread;
}

} // namespace

std::optional<StateFault> FaultOf(const AirState& s, Calculation calc)
{
    const float patm = s.Patm;
    const Relations relations(calc, patm);
    const auto sat = [&](float t, float, float) { return relations.SaturationPressure(t); };
    const auto bound = [](float AirState::*member, const char* text) {
        return StateFault{.member = member, .against = {}, .bound = text};
    };
    const auto contradiction = [](float AirState::*member, std::vector<float AirState::*> against) {
        return StateFault{.member = member, .against = std::move(against), .bound = {}};
    };

    // Comes first because the bounds below measure Pw and AH against the stored Pws.
    if (!Agrees<1>(s.Pws, [&](const auto& x) { return sat(x[0], 0, 0); }, {{{s.Tdb, true}}}))
        return contradiction(&AirState::Pws, {&AirState::Tdb});

    // The bounds are strict: exactly 100 %, Pws or 1 passes.
    if (s.RH > 100) return bound(&AirState::RH, "above 100 %");
    if (s.Pw > s.Pws) return bound(&AirState::Pw, "above saturation");
    if (s.DOS > 1) return bound(&AirState::DOS, "above 1");
    const auto ahFromPw = [&](float, float pw, float) {
        return relations.HumidityRatioFromVapourPressure(pw);
    };
    // An AH above the one derived from Pws is a fault only if it also falls outside that
    // relation's spread, so saturated air whose AH rounded slightly high passes.
    if (s.AH > ahFromPw(patm, s.Pws, 0) &&
        !Agrees<1>(s.AH, [&](const auto& x) { return ahFromPw(patm, x[0], 0); }, {{{s.Pws, false}}}))
        return bound(&AirState::AH, "above saturation");

    const auto pwFromRH = [&](float pws, float rh, float) {
        return relations.VapourPressureFromRH(pws, rh);
    };
    if (!Agrees<2>(s.Pw, [&](const auto& x) { return pwFromRH(x[0], x[1], 0); },
                   {{{s.Pws, false}, {s.RH, false}}}))
        return contradiction(&AirState::RH, {&AirState::Pw});
    if (!Agrees<1>(s.AH, [&](const auto& x) { return ahFromPw(patm, x[0], 0); }, {{{s.Pw, false}}}))
        return contradiction(&AirState::AH, {&AirState::Pw});
    const auto dos = [&](float, float pws, float pw) { return relations.DegreeOfSaturation(pws, pw); };
    if (!Agrees<2>(s.DOS, [&](const auto& x) { return dos(patm, x[0], x[1]); },
                   {{{s.Pws, false}, {s.Pw, false}}}))
        return contradiction(&AirState::DOS, {&AirState::Pw});
    const auto latent = [&](float t, float, float) { return relations.LatentHeat(t); };
    if (!Agrees<1>(s.Hfg, [&](const auto& x) { return latent(x[0], 0, 0); }, {{{s.Tdb, true}}}))
        return contradiction(&AirState::Hfg, {&AirState::Tdb});
    const auto enthalpy = [&](float t, float w, float) { return relations.Enthalpy(t, w); };
    if (!Agrees<2>(s.H, [&](const auto& x) { return enthalpy(x[0], x[1], 0); },
                   {{{s.Tdb, true}, {s.AH, false}}}))
        return contradiction(&AirState::H, {&AirState::Tdb, &AirState::AH});
    const auto volume = [&](float, float t, float w) { return relations.SpecificVolume(t, w); };
    if (!Agrees<2>(s.SV, [&](const auto& x) { return volume(patm, x[0], x[1]); },
                   {{{s.Tdb, true}, {s.AH, false}}}))
        return contradiction(&AirState::SV, {&AirState::Tdb, &AirState::AH});

    // A dew point is derived from the vapour pressure, or typed and the vapour pressure derived
    // from it; saturated air holds its dry bulb.
    const bool saturated = s.RH == 100;
    const auto dewPoint = [&](float tdb, float pw, float) {
        return relations.DewPointFromVapourPressure(tdb, pw);
    };
    // There are three ways to agree: saturated air with Tdp equal to Tdb, Tdp derived from Pw, or
    // Pw as the saturation pressure at Tdp.
    const bool dewPointAgrees =
        (saturated && s.Tdp == s.Tdb) ||
        Agrees<2>(s.Tdp, [&](const auto& x) { return dewPoint(x[0], x[1], 0); },
                  {{{s.Tdb, true}, {s.Pw, false}}}) ||
        Agrees<1>(s.Pw, [&](const auto& x) { return sat(x[0], 0, 0); }, {{{s.Tdp, true}}});
    if (!dewPointAgrees) return contradiction(&AirState::Tdp, {&AirState::Pw});

    // Likewise the wet bulb: derived from the dew point, or typed and the humidity derived from it.
    const auto wetBulb = [&](float tdb, float tdp, float) { return relations.WetBulbFromDewPoint(tdb, tdp); };
    const auto rhFromWetBulb = [&](float tdb, float twb, float) { return relations.RHFromWetBulb(tdb, twb); };
    // The last alternative checks the stored RH against the one the relations derive from Tdb and
    // Twb.
    const bool wetBulbAgrees =
        (saturated && s.Twb == s.Tdb) ||
        Agrees<2>(s.Twb, [&](const auto& x) { return wetBulb(x[0], x[1], 0); },
                  {{{s.Tdb, true}, {s.Tdp, true}}}) ||
        Agrees<2>(s.RH, [&](const auto& x) { return rhFromWetBulb(x[0], x[1], 0); },
                  {{{s.Tdb, true}, {s.Twb, true}}});
    if (!wetBulbAgrees) return contradiction(&AirState::Twb, {&AirState::Tdp});
    return std::nullopt;
}

} // namespace dewvane
