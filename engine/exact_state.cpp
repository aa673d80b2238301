/*
 * Fills an AirState from its pressure, dry bulb and RH by the exact relations. It works on a copy
 * in double precision, rounds each result to float as it is stored, and assigns the copy back in
 * one step.
 */
#include "exact_state.h"

#include <algorithm>

#include "air_property.h"
#include "exact_psychrometrics.h"
#include "fp.h"

namespace dewvane {

void DeriveFromTdbRHExact(AirState& state)
{
    AirState s = state;
    const double patm = s.Patm;
    const double tdb = s.Tdb;
    const double pws = exact::SatPressure(tdb);
    const bool saturated = s.RH == 100.0f;
    const double pw = saturated ? pws : pws * static_cast<double>(s.RH) / 100;
    const double w = exact::HumidityRatio(pw, patm);
    // At saturation ws reuses w, so DOS comes out exactly 1.
    const double ws = saturated ? w : exact::HumidityRatio(pws, patm);

    s.Pws = fp::Single(pws);
    s.Pw = fp::Single(pw);
    s.AH = fp::Single(w);
    const double tdp = saturated ? tdb : exact::DewPoint(pw);
    s.Tdp = std::min(fp::Single(tdp), s.Tdb);
    s.Twb = saturated ? s.Tdb : fp::Single(exact::WetBulb(tdb, w, patm, tdp));
    s.SV = fp::Single(exact::SpecificVolume(tdb, w, patm));
    s.Hfg = AirProperty(LatentHeat, s.Tdb, 0, 0);
    s.DOS = fp::Single(w / ws);
    s.H = fp::Single(exact::Enthalpy(tdb, w));
    state = s;
}

} // namespace dewvane
