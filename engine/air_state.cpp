/*
 * Derives the fitted or exact moist-air state from dry bulb, relative humidity and pressure. The
 * public chains copy the state, fill the copy and assign it back only at the end, so a thrown
 * fault leaves the caller's state unchanged. The fitted paths end in CompleteFromHumidityRatio
 * once AH is known; exact mode hands off to DeriveFromTdbRHExact.
 */
#include "air_state.h"

#include <cmath>
#include <string>

#include "air_property.h"
#include "errors.h"
#include "exact_state.h"
#include "number_text.h"
#include "relations.h"

namespace dewvane {

namespace {

void DeriveFromTdbPwInPlace(AirState& s, float candidatePw, Calculation calc)
{
    const Relations relations(calc, s.Patm);
    // An exact float test: only RH of exactly 100 takes the saturated shortcut. That shortcut sets
    // dew point and wet bulb to the dry bulb without running the correlations.
    if (s.RH == 100.0f) {
        s.Pw = s.Pws;
        s.Tdp = s.Tdb;
        s.Twb = s.Tdb;
    } else {
        s.Pw = candidatePw;
        s.Tdp = relations.DewPointFromVapourPressure(s.Tdb, s.Pw);
        s.Twb = relations.WetBulbFromDewPoint(s.Tdb, s.Tdp);
    }
    // AH comes before the completion, because specific volume and enthalpy read it.
    s.AH = relations.HumidityRatioFromVapourPressure(s.Pw);
    CompleteFromHumidityRatio(s, calc);
}

} // namespace

bool AllFinite(const AirState& s)
{
    for (float v : {s.Patm, s.RH, s.Tdb, s.Pws, s.Pw, s.AH, s.Tdp, s.SV, s.Twb, s.Hfg, s.DOS, s.H})
        if (!std::isfinite(v)) return false;
    return true;
}

void CompleteFromHumidityRatio(AirState& s, Calculation calc)
{
    const Relations relations(calc, s.Patm);
    s.SV = relations.SpecificVolume(s.Tdb, s.AH);
    s.Hfg = relations.LatentHeat(s.Tdb);
    s.DOS = relations.DegreeOfSaturation(s.Pws, s.Pw);
    s.H = relations.Enthalpy(s.Tdb, s.AH);
}

AirState DriestState(const AirState& s, Calculation calc)
{
    // Keeps Patm and Tdb, so the driest state sits in the same column of the chart.
    AirState dry = s;
    dry.RH = kLeastRH;
    DeriveFromTdbRH(dry, calc);
    return dry;
}

void DeriveFromTdbPw(AirState& state, float candidatePw, Calculation calc)
{
    AirState next = state;
    DeriveFromTdbPwInPlace(next, candidatePw, calc);
    state = next;
}

void DeriveFromTdbRH(AirState& state, Calculation calc)
{
    if (calc == Calculation::Exact) return DeriveFromTdbRHExact(state);
    DeriveFromTdbRHFitted(state, AirProperty(SatPressure, state.Tdb, 0, 0));
}

void DeriveFromTdbRHFitted(AirState& state, float pws)
{
    AirState next = state;
    next.Pws = pws;
    float candidate = 0;
    // At RH 100 the candidate is ignored, so PwFromRH is not called and 0 is passed.
    if (next.RH != 100.0f) candidate = AirProperty(PwFromRH, next.Pws, next.RH, 0);
    DeriveFromTdbPwInPlace(next, candidate, Calculation::Fitted);
    state = next;
}

void DerivePressureChain(AirState& state, Calculation calc)
{
    if (calc == Calculation::Exact) return DeriveFromTdbRHExact(state);
    // It has no RH-100 test. At RH 100, Pw equals Pws, and DewPoint clamps the dew point to Tdb.
    // WetBulb then returns the dry bulb only when the two are within 0.001.
    AirState s = state;
    s.Pws = AirProperty(SatPressure, s.Tdb, 0, 0);
    s.Pw = AirProperty(PwFromRH, s.Pws, s.RH, 0);
    s.AH = AirProperty(AHFromPw, s.Patm, s.Pw, 0);
    s.Tdp = AirProperty(DewPointFromPw, s.Tdb, s.Pw, 0);
    s.Twb = AirProperty(WetBulbFromDewPoint, s.Tdb, s.Tdp, 0);
    CompleteFromHumidityRatio(s, Calculation::Fitted);
    state = s;
}

AirState StartupState()
{
    AirState s;
    s.Patm = 101.325f;
    s.Tdb = 20;
    s.RH = 50;
    DerivePressureChain(s, Calculation::Fitted);
    return s;
}

float MinPatmExclusive(Calculation calc)
{
    // The bound comes before any pressure: the saturation pressure reads none.
    return Relations(calc, 0).SaturationPressure(70);
}

bool PatmAccepted(float patm, Calculation calc)
{
    // isfinite rejects NaN and infinite parsed text. The lower bound is exclusive and kMaxPatm
    // itself is accepted.
    return std::isfinite(patm) && patm > MinPatmExclusive(calc) && patm <= kMaxPatm;
}

AirState WithPressureText(const AirState& state, std::string_view text, Calculation calc)
{
    const float patm = ParseSingle(text);
    if (!PatmAccepted(patm, calc)) {
        // Both bounds are formatted into the message: the lower one with up to five decimals, the
        // upper one as a whole number.
        throw RangeError("The atmospheric pressure must be above " +
                         FormatPattern(MinPatmExclusive(calc), "0.#####") + " kPa and at most " +
                         FormatPattern(kMaxPatm, "0") + " kPa");
    }
    AirState next = state;
    next.Patm = patm;
    DerivePressureChain(next, calc);
    return next;
}

} // namespace dewvane
