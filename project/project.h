// A design kept in a project file: the pressure, the current state, the chart's view and the
// named points, mixes and processes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "air_state.h"
#include "calculation.h"
#include "forward_recipe.h"
#include "project_data.h"
#include "psy_chart.h"
#include "unit_system.h"

namespace dewvane {

// What the chart window needs to be shown again as it was; the edges and scales follow from
// these at the next redraw.
struct ProjectWindow {
    std::int32_t halfWidth = 10; // ZoomHalfWidth, whole °C: 5..60 in steps of 5
    std::int32_t centre = 20;    // WinCentre, whole °C (used while centralize is off)
    bool centralize = true;      // the "Centralize" check box

    bool operator==(const ProjectWindow&) const = default;
};

inline constexpr std::int32_t kMinHalfWidth = 5;  // whole °C
inline constexpr std::int32_t kMaxHalfWidth = 60; // whole °C
inline constexpr std::int32_t kHalfWidthStep = 5; // whole °C
inline constexpr int kMinStep = 1;               // crosshair step, chart pixels
inline constexpr int kMaxStep = 10;              // crosshair step, chart pixels
inline constexpr int kStartupStep = 2;           // crosshair step, chart pixels

// The two inputs of a mixed point and their airflows.
struct MixInputs {
    std::string a;         // name of the first point
    std::string b;         // name of the second point
    float airflowA = 0;    // m³/s at a's state
    float airflowB = 0;    // m³/s at b's state

    bool operator==(const MixInputs&) const = default;
};

// A named state; a mixed point also keeps its inputs, a point built forward its recipe, and a
// room its loads.
struct ProjectPoint {
    std::string name;
    AirState state;
    std::optional<MixInputs> mix;
    std::optional<ForwardRecipe> forward = std::nullopt;
    std::optional<RoomLoadsGiven> room = std::nullopt;

    bool operator==(const ProjectPoint&) const = default;
};

struct ProjectProcess {
    std::string from;    // name of the point where the process starts
    std::string to;      // name of the point where it ends
    float airflow = 1;   // m³/s at the "from" state

    bool operator==(const ProjectProcess&) const = default;
};

struct Project {
    float pressure = 101.325f; // atmospheric pressure, kPa; every state is at this pressure
    AirState state = StartupState();
    ProjectWindow window;
    Families families;
    bool wetBulbLines = false; // the chart's constant wet-bulb lines (View of the Set menu)
    int step = kStartupStep; // crosshair step, chart pixels (kMinStep..kMaxStep)
    Calculation calculation = Calculation::Fitted;
    UnitSystem units = UnitSystem::SI;
    // Plain points and mixes, in the order they are listed; a mix names points before it.
    std::vector<ProjectPoint> points;
    std::vector<ProjectProcess> processes;
    std::vector<ProjectDataSet> dataSets; // drawn first to last, under the zones' names
    std::vector<ProjectZone> zones;
    // What opening found but did not stop it (a recipe that could not be computed, naming the
    // point); never saved.
    std::vector<std::string> notices;

    // Member by member, as the values compare (0 equals -0); the file tests compare bits.
    bool operator==(const Project&) const = default;
};

// The chart window before the redraw that shows a restored window: the redraw's window step
// fills in the edges and scales. The zoom buttons follow from the half-width: zoom in is
// disabled at kMinHalfWidth, and the window step disables zoom out at kMaxHalfWidth.
ChartWindow RestoredChartWindow(const ProjectWindow& window);

} // namespace dewvane
