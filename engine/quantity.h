// What a number measures, for its unit and its conversion between unit systems.
#pragma once

#include <cstddef>

namespace dewvane {

// Percent and humidity ratio read the same in every system; latent heat is an enthalpy
// difference and so has no datum offset. The flows and loads are those of processes.
enum class Quantity {
    Temperature,
    Percent,
    HumidityRatio,
    Enthalpy,
    SpecificVolume,
    LatentHeat,
    Pressure,
    VolumeFlow,   // airflow, m³/s
    MassFlow,     // dry-air mass flow, kg/s
    MoistureFlow, // water added or removed, kg/h
    Power,        // load, kW
};
inline constexpr std::size_t kQuantityCount = 11;

} // namespace dewvane
