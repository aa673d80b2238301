// The sections of a project file, each read beside where it is written.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <QJsonArray>
#include <QJsonObject>

#include "json_text.h"
#include "project.h"
#include "project_file.h"

namespace dewvane::sections {

// The whole file. ReadProject throws json_read::Problem.
Project ReadProject(const QJsonObject& root, const Mixer& mixer);
JsonOut WriteProject(const Project& project);

// The "data_sets" and "zones" of the file, written only when the project has any.
void ReadDataSection(const QJsonObject& root, Project& project);
void WriteDataSection(JsonOut& root, const Project& project);

// States, and the points, mixes and processes that hold and join them. A state written by hand
// derives as typing it into the panel would, from the start-up state at the project's pressure,
// in the project's calculation.
class PointsSection {
public:
    PointsSection(const Mixer& mixer, const AirState& typedBase, Calculation calculation)
        : mixer_(mixer), typedBase_(typedBase), calculation_(calculation)
    {
    }

    // Every member a state may hold, and extra.
    static std::set<std::string> StateMembers(std::set<std::string> extra);
    AirState ReadState(const QJsonObject& object, const std::string& where) const;
    static JsonOut WriteState(const AirState& state);

    // The "points", "mixes" and "processes" of the file.
    void Read(const QJsonObject& root, Project& project);
    static void Write(JsonOut& root, const Project& project);

private:
    AirState ReadSaved(const QJsonObject& object, const std::string& where) const;
    AirState ReadTyped(const QJsonObject& object, const std::string& where) const;
    static void AddState(JsonOut& object, const AirState& state);
    std::string PointName(const QJsonObject& object, const std::string& where) const;
    void ReadPoints(const QJsonArray& points, Project& project);
    void ReadMixes(const QJsonArray& mixes, Project& project);
    void ReadProcesses(const QJsonArray& processes, Project& project);
    // Points built forward (project_forward.cpp). Their names are known before the mixes are
    // read, so that a mix may be made from one; such a mix is computed with them.
    void RegisterForwardNames(const QJsonArray& forward, std::size_t first);
    void ReadForward(const QJsonArray& forward, Project& project);
    std::optional<RoomLoadsGiven> ReadRoom(const QJsonObject& object, const std::string& where) const;
    static void AddRoom(JsonOut& object, const std::optional<RoomLoadsGiven>& room);
    static JsonOut WriteForward(const ProjectPoint& point);

    const Mixer& mixer_;
    AirState typedBase_;
    Calculation calculation_;
    std::map<std::string, std::size_t> names_; // point name → index in Project::points
    std::size_t forwardFirst_ = SIZE_MAX; // index of the first forward point in Project::points
    std::set<std::string> deferredMixes_; // written by hand, made from forward points
};

} // namespace dewvane::sections
