// The moist-air correlations: one pure function selected by a mode number.
#pragma once

namespace dewvane {

enum PropertyMode : int {
    SatPressure = 1,          // a = T (°C) -> saturation vapour pressure, kPa
    LatentHeat = 2,           // a = T (°C) -> heat of vaporisation, kJ/kg
    PwFromRH = 3,             // a = Pws (kPa), b = RH (%) -> Pw, kPa
    PwFromAH = 4,             // a = Patm (kPa), b = W (kg/kg) -> Pw, kPa
    RHFromPw = 5,             // a = Pw (kPa), b = Pws (kPa) -> RH, %
    DegreeOfSaturation = 6,   // a = Patm, b = Pws, c = Pw (kPa) -> DOS, fraction
    AHFromPw = 7,             // a = Patm (kPa), b = Pw (kPa) -> W, kg/kg dry air
    DewPointFromPw = 8,       // a = Tdb (°C), b = Pw (kPa) -> Tdp, °C
    Enthalpy = 9,             // a = T (°C), b = W (kg/kg) -> H, kJ/kg dry air
    SpecificVolume = 10,      // a = Patm (kPa), b = T (°C), c = W (kg/kg) -> SV, m³/kg dry air
    WetBulbFromDewPoint = 11, // a = Tdb, b = Tdp (°C) -> Twb, °C
    RHFromWetBulb = 12,       // a = Tdb, b = Twb (°C) -> RH, %
};

// One property of moist air from up to three others. Arguments and result are float; the
// arithmetic is extended precision. Arguments a mode does not read are ignored (pass 0).
// A mode outside 1..12 returns 0. Faults (a zero divisor, the logarithm of a non-positive
// vapour pressure, the root or logarithm of a non-positive dry bulb in mode 12) throw FloatFault.
float AirProperty(int mode, float a, float b, float c);

} // namespace dewvane
