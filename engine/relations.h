// The moist-air relations of one calculation at one atmospheric pressure, each named by what it
// computes.
#pragma once

#include "calculation.h"

namespace dewvane {

// Each relation is AirProperty's (air_property.h) for Calculation::Fitted and
// AirPropertyExact's (exact_property.h) for Calculation::Exact, with the same arguments, result,
// roundings and faults. Relations that need the atmospheric pressure take the one held here.
// Both the calculation and the pressure are required: none is picked by default.
class Relations {
public:
    Relations(Calculation calc, float patm) : calc_(calc), patm_(patm) {}

    Calculation calc() const { return calc_; }
    float Patm() const { return patm_; } // kPa

    // Saturation vapour pressure at t (°C), kPa.
    float SaturationPressure(float t) const;
    // Heat of vaporisation at t (°C), kJ/kg.
    float LatentHeat(float t) const;
    // Vapour pressure from the saturation pressure pws (kPa) and the relative humidity rh (%),
    // kPa.
    float VapourPressureFromRH(float pws, float rh) const;
    // Vapour pressure from the humidity ratio w (kg/kg dry air), kPa.
    float VapourPressureFromHumidityRatio(float w) const;
    // Relative humidity from the vapour pressure pw and the saturation pressure pws (kPa), %.
    float RHFromVapourPressure(float pw, float pws) const;
    // Degree of saturation from the saturation pressure pws and the vapour pressure pw (kPa),
    // fraction.
    float DegreeOfSaturation(float pws, float pw) const;
    // Humidity ratio from the vapour pressure pw (kPa), kg/kg dry air.
    float HumidityRatioFromVapourPressure(float pw) const;
    // Dew point from the vapour pressure pw (kPa), at most the dry bulb tdb (°C), °C.
    float DewPointFromVapourPressure(float tdb, float pw) const;
    // Enthalpy at t (°C) and the humidity ratio w (kg/kg dry air), kJ/kg dry air.
    float Enthalpy(float t, float w) const;
    // Specific volume at t (°C) and the humidity ratio w (kg/kg dry air), m³/kg dry air.
    float SpecificVolume(float t, float w) const;
    // Wet bulb from the dry bulb tdb and the dew point tdp (°C), °C.
    float WetBulbFromDewPoint(float tdb, float tdp) const;
    // Relative humidity from the dry bulb tdb and the wet bulb twb (°C), %.
    float RHFromWetBulb(float tdb, float twb) const;

private:
    float Property(int mode, float a, float b, float c) const;

    Calculation calc_;
    float patm_; // kPa
};

} // namespace dewvane
