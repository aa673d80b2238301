// States, points, mixes and processes in a project file.
#include <array>
#include <utility>
#include <vector>

#include "errors.h"
#include "json_read.h"
#include "number_text.h"
#include "process.h"
#include "state_check.h"
#include "project_keys.h"
#include "project_sections.h"

namespace dewvane::sections {
namespace {

using namespace json_read;

// Finds the first member of kStateMembers that holds the field, for error messages. The DOS field
// gives DOS_fraction, since the typed DOS has no field. A field with no member is a programming
// error, so it throws logic_error rather than reporting a file fault.
const keys::StateMember& MemberOf(float AirState::*field)
{
    for (const keys::StateMember& member : keys::kStateMembers)
        if (member.field == field) return member;
    throw std::logic_error("a state field without a member");
}

// True when the object holds a member that only a saved state has.
bool HasSavedMember(const QJsonObject& object)
{
    // Only H, SV, Hfg, DOS_fraction and Pws have a field but no entry, so any one of them marks
    // the saved form.
    for (const keys::StateMember& member : keys::kStateMembers)
        if (member.field && !member.entry && object.contains(QLatin1String(member.name))) return true;
    return false;
}

std::string AboveBound(const char* airflow)
{
    return Quoted(std::string(airflow)) + " must be at most " + FormatPattern(kMaxAirflow, "0") + " m³/s";
}

// "a" or "a and b"
std::string Both(const std::vector<std::string>& names)
{
    // Needs at least one name; any name past the second is ignored.
    return names.size() == 1 ? names[0] : names[0] + " and " + names[1];
}

// "a, b or c"
std::string Alternatives(const std::vector<std::string>& choices)
{
    std::string text;
    // For a, b and c: i = 0 adds "a", i = 1 adds ", b", and the last adds " or c". A single choice
    // gives just that choice.
    for (std::size_t i = 0; i < choices.size(); ++i)
        text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return text;
}

} // namespace

// Adds every state member name, both saved and typed, to the given names, giving everything a
// point object may hold.
std::set<std::string> PointsSection::StateMembers(std::set<std::string> extra)
{
    for (const keys::StateMember& member : keys::kStateMembers) extra.insert(member.name);
    return extra;
}

AirState PointsSection::ReadSaved(const QJsonObject& object, const std::string& where) const
{
    for (const keys::StateMember& member : keys::kStateMembers) {
        // The typed DOS member has no field, so it is refused inside a saved state, and the
        // message points to DOS_fraction instead.
        if (!member.field && object.contains(QLatin1String(member.name))) {
            const keys::StateMember& saved = MemberOf(&AirState::DOS);
            Fail(where, "a saved state holds " + Quoted(std::string(saved.name)) + ", not " +
                            Quoted(std::string(member.name)));
        }
    }
    AirState state;
    // No member carries the pressure, so it is taken from typedBase_.
    state.Patm = typedBase_.Patm;
    for (const keys::StateMember& member : keys::kStateMembers) {
        // Each of the eleven members with a field is read through Need.
        if (member.field)
            state.*member.field = ReadFloat(Need(object, member.name, where), member.name, where);
    }
    // These four may be zero but not negative, while Pws must be strictly positive. The !(x > 0)
    // form also refuses NaN.
    for (float AirState::*field : {&AirState::RH, &AirState::Pw, &AirState::AH, &AirState::DOS}) {
        if (state.*field < 0)
            Fail(where, Quoted(std::string(MemberOf(field).name)) + " must not be negative");
    }
    if (!(state.Pws > 0)) Fail(where, Quoted(std::string(MemberOf(&AirState::Pws).name)) + " must be above 0");
    // FaultOf checks the members against each other under calculation_. A fault with an empty
    // against list breaks a bound on its own; otherwise the message names the one or two members
    // it contradicts.
    if (const std::optional<StateFault> fault = FaultOf(state, calculation_)) {
        const std::string name = Quoted(std::string(MemberOf(fault->member).name));
        if (fault->against.empty()) Fail(where, name + " is " + fault->bound);
        std::vector<std::string> others;
        for (float AirState::*other : fault->against) others.push_back(Quoted(std::string(MemberOf(other).name)));
        Fail(where, name + " contradicts " + Both(others));
    }
    return state;
}

// Derived as typing the values into the panel would: Tdb first, then the other property.
AirState PointsSection::ReadTyped(const QJsonObject& object, const std::string& where) const
{
    const keys::StateMember& first = keys::kTypedFirst;
    const double firstValue = ReadNumber(Need(object, first.name, where), first.name, where);
    const keys::StateMember* entry = nullptr;
    std::vector<std::string> choices;
    // Collects each typed property other than Tdb as a choice for the missing-property message,
    // and refuses a second one that is present.
    for (const keys::StateMember& member : keys::kStateMembers) {
        // Skips the saved-only members, which have no entry, and Tdb itself.
        if (!member.entry || &member == &first) continue;
        choices.push_back(Quoted(std::string(member.name)));
        if (!object.contains(QLatin1String(member.name))) continue;
        if (entry) {
            Fail(where, "both " + Quoted(std::string(entry->name)) + " and " +
                            Quoted(std::string(member.name)) +
                            " are given; a state written by hand gives Tdb and one other property");
        }
        entry = &member;
    }
    if (!entry) Fail(where, "one of " + Alternatives(choices) + " is missing");
    // Reads the value directly because the loop has already found the member present.
    const double value = ReadNumber(object.value(QLatin1String(entry->name)), entry->name, where);

    // Starts from typedBase_ and applies the entries in order, Tdb before the other property, as
    // typing into the panel would.
    AirState state = typedBase_;
    const auto type = [&](EntryField field, double number) {
        try {
            // The number goes through DoubleText so that ApplyEntry takes it as typed text. An
            // outcome whose message is Set is reported as a failure with its text, and a
            // DewvaneError becomes a failure located at where.
            const EntryOutcome outcome = ApplyEntry(field, state, DoubleText(number), calculation_);
            if (outcome.message == EntryOutcome::Message::Set) Fail(where, outcome.text);
        } catch (const DewvaneError& error) {
            Fail(where, error.what());
        }
    };
    type(*first.entry, firstValue);
    type(*entry->entry, value);
    return state;
}

AirState PointsSection::ReadState(const QJsonObject& object, const std::string& where) const
{
    // Any saved-only member selects the saved form. Otherwise the object is read as typed by hand
    // and then needs Tdb and exactly one other property.
    return HasSavedMember(object) ? ReadSaved(object, where) : ReadTyped(object, where);
}

void PointsSection::AddState(JsonOut& object, const AirState& state)
{
    // Writes the eleven members with a field, in kStateMembers order; the typed DOS is left out
    // because DOS_fraction carries it.
    for (const keys::StateMember& member : keys::kStateMembers)
        if (member.field) object.Add(member.name, JsonOut::Number(state.*member.field));
}

JsonOut PointsSection::WriteState(const AirState& state)
{
    JsonOut object = JsonOut::Object();
    AddState(object, state);
    return object;
}

std::string PointsSection::PointName(const QJsonObject& object, const std::string& where) const
{
    const std::string name = ReadName(Need(object, keys::kName, where), keys::kName, where);
    // names_ is shared by points, mixes and forward names, so a name is refused if anything
    // already registered uses it; this failure has an empty location.
    if (names_.count(name)) Fail("", "two points are named " + Quoted(name));
    return name;
}

void PointsSection::ReadPoints(const QJsonArray& points, Project& project)
{
    for (qsizetype i = 0; i < points.size(); ++i) {
        const std::string at = std::string(keys::kPoints) + "[" + std::to_string(i) + "]";
        const QJsonObject object = ReadObject(points[i], at);
        const std::string name = PointName(object, at);
        const std::string where = "point " + Quoted(name);
        // A point may hold its name, a room and any state member; any other member is refused.
        RefuseUnknownMembers(object, StateMembers({keys::kName, keys::kRoom}), where);
        project.points.push_back({.name = name, .state = ReadState(object, where), .mix = {},
                                  .forward = {}, .room = ReadRoom(object, where)});
        // Maps the name to its index in project.points so that later mixes and processes can find
        // it.
        names_[name] = project.points.size() - 1;
    }
}

void PointsSection::ReadMixes(const QJsonArray& mixes, Project& project)
{
    // A mix allows its inputs, their airflows and the eleven saved members but none of the typed
    // ones, so it is either computed or given in full.
    const std::set<std::string> allowed = [] {
        std::set<std::string> members{keys::kName, keys::kMixA, keys::kMixB, keys::kAirflowA,
                                      keys::kAirflowB};
        for (const keys::StateMember& member : keys::kStateMembers)
            if (member.field) members.insert(member.name);
        return members;
    }();
    // Every name is known before any mix is read: a mix may name a mix listed after it, as the
    // user's order of points decides where each mix is written.
    const std::size_t first = project.points.size();
    std::vector<QJsonObject> objects;
    objects.reserve(static_cast<std::size_t>(mixes.size()));
    for (qsizetype i = 0; i < mixes.size(); ++i) {
        const std::string at = std::string(keys::kMixes) + "[" + std::to_string(i) + "]";
        objects.push_back(ReadObject(mixes[i], at));
        const std::string name = PointName(objects.back(), at);
        // Pushed with a default state and empty MixInputs so that its index exists now; the inputs
        // are filled below, and the state is set by ReadSaved or by mixing.
        project.points.push_back({.name = name, .state = {}, .mix = MixInputs{}});
        names_[name] = project.points.size() - 1;
    }

    struct Mix {
        std::array<std::size_t, 2> inputs; // indices in Project::points
        bool computed;                     // written by hand: mixed from its inputs
    };
    std::vector<Mix> read(objects.size());
    const auto whereOf = [&](std::size_t m) { return "mix " + Quoted(project.points[first + m].name); };
    for (std::size_t m = 0; m < objects.size(); ++m) {
        const QJsonObject& object = objects[m];
        const std::string where = whereOf(m);
        RefuseUnknownMembers(object, allowed, where);

        // points[first + m] is the entry pushed for objects[m] above.
        MixInputs& inputs = *project.points[first + m].mix;
        const char* members[2] = {keys::kMixA, keys::kMixB};
        std::string* names[2] = {&inputs.a, &inputs.b};
        for (std::size_t k = 0; k < 2; ++k) {
            *names[k] = ReadName(Need(object, members[k], where), members[k], where);
            const auto found = names_.find(*names[k]);
            if (found == names_.end()) {
                Fail(where, Quoted(std::string(members[k])) + " names " + Quoted(*names[k]) +
                                ", which is not a point");
            }
            // Only a mix naming itself is caught here; longer loops are found by the walk below.
            if (found->second == first + m)
                Fail(where, Quoted(std::string(members[k])) + " names the mix itself");
            read[m].inputs[k] = found->second;
        }
        inputs.airflowA = ReadFloat(Need(object, keys::kAirflowA, where), keys::kAirflowA, where);
        inputs.airflowB = ReadFloat(Need(object, keys::kAirflowB, where), keys::kAirflowB, where);
        if (inputs.airflowA < 0 || inputs.airflowB < 0)
            Fail(where, "an airflow must not be negative");
        for (auto [member, airflow] : {std::pair{keys::kAirflowA, inputs.airflowA}, {keys::kAirflowB, inputs.airflowB}})
            if (airflow > kMaxAirflow) Fail(where, AboveBound(member));
        // Summed in double; at least one airflow must be positive, so 0 and 0.5 pass while 0 and 0
        // fail.
        if (!(static_cast<double>(inputs.airflowA) + inputs.airflowB > 0))
            Fail(where, "the total airflow must be above 0");

        // Any saved member means the mix was saved in full, and then all eleven are required. None
        // means the mix is computed from its inputs.
        bool anySaved = false;
        for (const keys::StateMember& member : keys::kStateMembers)
            anySaved = anySaved || (member.field && object.contains(QLatin1String(member.name)));
        read[m].computed = !anySaved;
        if (anySaved) {
            for (const keys::StateMember& member : keys::kStateMembers) {
                if (member.field && !object.contains(QLatin1String(member.name)))
                    Fail(where, Quoted(std::string(member.name)) +
                                    " is missing; a mix gives no properties or all eleven");
            }
            project.points[first + m].state = ReadSaved(object, where);
        } else if (!mixer_) {
            Fail(where, "no mixing is available to compute it");
        }
    }

    // Mixed after their inputs, whatever the order they are listed in; only a mix whose inputs
    // lead back to it is refused. Walked without recursion: a chain of mixes may be long.
    enum class Mark { New, Open, Done };
    // Depth-first walk: Open marks a mix on the current path and Done marks one already mixed or
    // deferred. Meeting an Open input means a loop.
    std::vector<Mark> marks(read.size(), Mark::New);
    std::vector<std::pair<std::size_t, std::size_t>> path; // mix, next input to visit
    for (std::size_t start = 0; start < read.size(); ++start) {
        if (marks[start] != Mark::New) continue;
        marks[start] = Mark::Open;
        path.push_back({start, 0});
        while (!path.empty()) {
            const std::size_t m = path.back().first;
            // Visits input 0 and then input 1; the post-increment advances the pair before any
            // push.
            if (path.back().second < 2) {
                const std::size_t input = read[m].inputs[path.back().second++];
                // Inputs below first are plain points, which are already read. Inputs at or above
                // forwardFirst_ are forward points, which are read after the mixes.
                if (input < first || input >= forwardFirst_) continue; // a forward point: later
                const std::size_t n = input - first;
                if (marks[n] == Mark::Open) {
                    // Builds the loop text from where n sits on the path to its end. For example,
                    // path A, B, C with C naming A gives A → B → C → A.
                    std::string loop;
                    for (auto it = path.begin(); it != path.end(); ++it) {
                        if (it->first == n || !loop.empty())
                            loop += Quoted(project.points[first + it->first].name) + " → ";
                    }
                    Fail(whereOf(n), "its inputs lead back to it: " + loop +
                                         Quoted(project.points[first + n].name));
                }
                // A Done input has already been mixed or deferred and is not walked again.
                if (marks[n] == Mark::New) {
                    marks[n] = Mark::Open;
                    path.push_back({n, 0});
                }
                continue;
            }
            // A mix made from a forward point waits for it: both are computed in order once
            // every forward point is read.
            bool deferred = false;
            // Deferral spreads: a mix using a deferred mix is deferred too. This works because
            // every input is finished before the mix that uses it is popped.
            for (const std::size_t input : read[m].inputs) {
                deferred = deferred || input >= forwardFirst_ ||
                           (input >= first && deferredMixes_.count(project.points[input].name));
            }
            // A saved mix keeps its read state and is never added to deferredMixes_, even when its
            // inputs are deferred.
            if (read[m].computed && deferred) deferredMixes_.insert(project.points[first + m].name);
            if (read[m].computed && !deferred) {
                const MixInputs& inputs = *project.points[first + m].mix;
                // Both input states are final here: plain points were read earlier, and input
                // mixes were finished before this one.
                const AirState a = project.points[read[m].inputs[0]].state;
                const AirState b = project.points[read[m].inputs[1]].state;
                try {
                    project.points[first + m].state =
                        mixer_(a, inputs.airflowA, b, inputs.airflowB, calculation_);
                } catch (const DewvaneError& error) {
                    Fail(whereOf(m), error.what());
                }
            }
            marks[m] = Mark::Done;
            path.pop_back();
        }
    }
}

void PointsSection::ReadProcesses(const QJsonArray& processes, Project& project)
{
    for (qsizetype i = 0; i < processes.size(); ++i) {
        const std::string where = std::string(keys::kProcesses) + "[" + std::to_string(i) + "]";
        const QJsonObject object = ReadObject(processes[i], where);
        RefuseUnknownMembers(object, {keys::kFrom, keys::kTo, keys::kAirflow}, where);
        ProjectProcess process;
        for (auto [member, name] : {std::pair{keys::kFrom, &process.from}, {keys::kTo, &process.to}}) {
            *name = ReadName(Need(object, member, where), member, where);
            if (!names_.count(*name))
                Fail(where, Quoted(std::string(member)) + " names " + Quoted(*name) + ", which is not a point");
        }
        // Comparing names is enough because every name is unique.
        if (process.from == process.to) Fail(where, "a process joins two different points");
        const QJsonValue airflow = object.value(QLatin1String(keys::kAirflow));
        // Without an airflow member, the default in ProjectProcess is kept and is still checked
        // against both bounds.
        if (!airflow.isUndefined()) process.airflow = ReadFloat(airflow, keys::kAirflow, where);
        if (!(process.airflow > 0)) Fail(where, Quoted(std::string(keys::kAirflow)) + " must be above 0");
        if (process.airflow > kMaxAirflow) Fail(where, AboveBound(keys::kAirflow));
        project.processes.push_back(process);
    }
}

void PointsSection::Read(const QJsonObject& root, Project& project)
{
    const QJsonArray mixes = ReadArray(root, keys::kMixes);
    const QJsonArray forward = ReadArray(root, keys::kForward);
    ReadPoints(ReadArray(root, keys::kPoints), project);
    // The forward names are registered with indices that start after all points and mixes, before
    // any mix is read, so a mix can name a forward point.
    RegisterForwardNames(forward, project.points.size() + static_cast<std::size_t>(mixes.size()));
    ReadMixes(mixes, project);
    ReadForward(forward, project);
    // Processes come last because they may name any point, mix or forward point.
    ReadProcesses(ReadArray(root, keys::kProcesses), project);
}

void PointsSection::Write(JsonOut& root, const Project& project)
{
    JsonOut points = JsonOut::Array();
    JsonOut mixes = JsonOut::Array();
    JsonOut forward = JsonOut::Array();
    bool anyForward = false;
    // Each point goes to one array by kind: forward points through WriteForward, mixes to mixes
    // and the rest to points. Within each array the order of project.points is kept.
    for (const ProjectPoint& point : project.points) {
        if (point.forward) {
            forward.Append(WriteForward(point));
            anyForward = true;
            continue;
        }
        JsonOut object = JsonOut::Object();
        object.Add(keys::kName, JsonOut::String(point.name));
        if (point.mix) {
            object.Add(keys::kMixA, JsonOut::String(point.mix->a))
                .Add(keys::kMixB, JsonOut::String(point.mix->b))
                .Add(keys::kAirflowA, JsonOut::Number(point.mix->airflowA))
                .Add(keys::kAirflowB, JsonOut::Number(point.mix->airflowB));
        }
        AddRoom(object, point.room);
        // A mix writes its inputs together with its full saved state, so reading it back takes the
        // saved path and does not mix again.
        AddState(object, point.state);
        (point.mix ? mixes : points).Append(std::move(object));
    }
    JsonOut processes = JsonOut::Array();
    for (const ProjectProcess& process : project.processes) {
        JsonOut object = JsonOut::Object();
        object.Add(keys::kFrom, JsonOut::String(process.from))
            .Add(keys::kTo, JsonOut::String(process.to))
            .Add(keys::kAirflow, JsonOut::Number(process.airflow));
        processes.Append(std::move(object));
    }
    root.Add(keys::kPoints, std::move(points))
        .Add(keys::kMixes, std::move(mixes))
        .Add(keys::kProcesses, std::move(processes));
    // The forward member is written only when some point is built forward.
    if (anyForward) root.Add(keys::kForward, std::move(forward));
}

} // namespace dewvane::sections
