#include "air_state.h"

#include <cmath>
#include <string>

#include "air_property.h"
#include "errors.h"
#include "number_text.h"

namespace dewvane {

namespace {

void DeriveFromTdbPwInPlace(AirState& s, float candidatePw)
{
    if (s.RH == 100.0f) {
        s.Pw = s.Pws;
        s.Tdp = s.Tdb;
        s.Twb = s.Tdb;
    } else {
        s.Pw = candidatePw;
        s.Tdp = AirProperty(DewPointFromPw, s.Tdb, s.Pw, 0);
        s.Twb = AirProperty(WetBulbFromDewPoint, s.Tdb, s.Tdp, 0);
    }
    s.AH = AirProperty(AHFromPw, s.Patm, s.Pw, 0);
    CompleteFromHumidityRatio(s);
}

} // namespace

bool AllFinite(const AirState& s)
{
    for (float v : {s.Patm, s.RH, s.Tdb, s.Pws, s.Pw, s.AH, s.Tdp, s.SV, s.Twb, s.Hfg, s.DOS, s.H})
        if (!std::isfinite(v)) return false;
    return true;
}

void CompleteFromHumidityRatio(AirState& s)
{
    s.SV = AirProperty(SpecificVolume, s.Patm, s.Tdb, s.AH);
    s.Hfg = AirProperty(LatentHeat, s.Tdb, 0, 0);
    s.DOS = AirProperty(DegreeOfSaturation, s.Patm, s.Pws, s.Pw);
    s.H = AirProperty(Enthalpy, s.Tdb, s.AH, 0);
}

AirState DriestState(const AirState& s)
{
    AirState dry = s;
    dry.RH = kLeastRH;
    DeriveFromTdbRH(dry);
    return dry;
}

void DeriveFromTdbPw(AirState& state, float candidatePw)
{
    AirState next = state;
    DeriveFromTdbPwInPlace(next, candidatePw);
    state = next;
}

void DeriveFromTdbRH(AirState& state)
{
    AirState next = state;
    next.Pws = AirProperty(SatPressure, next.Tdb, 0, 0);
    float candidate = 0;
    if (next.RH != 100.0f) candidate = AirProperty(PwFromRH, next.Pws, next.RH, 0);
    DeriveFromTdbPwInPlace(next, candidate);
    state = next;
}

void DerivePressureChain(AirState& state)
{
    AirState s = state;
    s.Pws = AirProperty(SatPressure, s.Tdb, 0, 0);
    s.Pw = AirProperty(PwFromRH, s.Pws, s.RH, 0);
    s.AH = AirProperty(AHFromPw, s.Patm, s.Pw, 0);
    s.Tdp = AirProperty(DewPointFromPw, s.Tdb, s.Pw, 0);
    s.Twb = AirProperty(WetBulbFromDewPoint, s.Tdb, s.Tdp, 0);
    CompleteFromHumidityRatio(s);
    state = s;
}

AirState StartupState()
{
    AirState s;
    s.Patm = 101.325f;
    s.Tdb = 20;
    s.RH = 50;
    DerivePressureChain(s);
    return s;
}

float MinPatmExclusive()
{
    return AirProperty(SatPressure, 70, 0, 0);
}

bool PatmAccepted(float patm)
{
    return std::isfinite(patm) && patm > MinPatmExclusive() && patm <= kMaxPatm;
}

AirState WithPressureText(const AirState& state, std::string_view text)
{
    const float patm = ParseSingle(text);
    if (!PatmAccepted(patm)) {
        throw RangeError("The atmospheric pressure must be above " +
                         FormatPattern(MinPatmExclusive(), "0.#####") + " kPa and at most " +
                         FormatPattern(kMaxPatm, "0") + " kPa");
    }
    AirState next = state;
    next.Patm = patm;
    DerivePressureChain(next);
    return next;
}

} // namespace dewvane
