/*
 * Routes each named moist-air relation through one private dispatcher. The dispatcher chooses the
 * exact or the fitted property routine by the calculation held at construction and passes a mode
 * with three float slots. Relations that need the atmospheric pressure put the held pressure in
 * the first slot, and unused slots are passed as 0.
 */
#include "relations.h"

#include "air_property.h"
#include "exact_property.h"

namespace dewvane {

float Relations::Property(int mode, float a, float b, float c) const
{
    // Only the exact routine receives the pressure as an argument of its own; the fitted one sees
    // it only where a mode passes it in a slot.
    return calc_ == Calculation::Exact ? AirPropertyExact(mode, a, b, c, patm_)
                                       : AirProperty(mode, a, b, c);
}

float Relations::SaturationPressure(float t) const
{
    return Property(PropertyMode::SatPressure, t, 0, 0);
}

float Relations::LatentHeat(float t) const
{
    return Property(PropertyMode::LatentHeat, t, 0, 0);
}

float Relations::VapourPressureFromRH(float pws, float rh) const
{
    return Property(PropertyMode::PwFromRH, pws, rh, 0);
}

float Relations::VapourPressureFromHumidityRatio(float w) const
{
    return Property(PropertyMode::PwFromAH, patm_, w, 0);
}

float Relations::RHFromVapourPressure(float pw, float pws) const
{
    return Property(PropertyMode::RHFromPw, pw, pws, 0);
}

float Relations::DegreeOfSaturation(float pws, float pw) const
{
    return Property(PropertyMode::DegreeOfSaturation, patm_, pws, pw);
}

float Relations::HumidityRatioFromVapourPressure(float pw) const
{
    return Property(PropertyMode::AHFromPw, patm_, pw, 0);
}

float Relations::DewPointFromVapourPressure(float tdb, float pw) const
{
    return Property(PropertyMode::DewPointFromPw, tdb, pw, 0);
}

float Relations::Enthalpy(float t, float w) const
{
    return Property(PropertyMode::Enthalpy, t, w, 0);
}

float Relations::SpecificVolume(float t, float w) const
{
    return Property(PropertyMode::SpecificVolume, patm_, t, w);
}

float Relations::WetBulbFromDewPoint(float tdb, float tdp) const
{
    return Property(PropertyMode::WetBulbFromDewPoint, tdb, tdp, 0);
}

float Relations::RHFromWetBulb(float tdb, float twb) const
{
    return Property(PropertyMode::RHFromWetBulb, tdb, twb, 0);
}

} // namespace dewvane
