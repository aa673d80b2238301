// Points built forward and the loads of rooms in a project file.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "errors.h"
#include "forward_points.h"
#include "json_read.h"
#include "process.h"
#include "project_keys.h"
#include "project_sections.h"

namespace dewvane::sections {
namespace {

using namespace json_read;

// One number of a recipe: its member in the file and its place in the recipe.
struct RecipeNumber {
    const char* member;
    // A pointer to the member of ForwardRecipe that receives the number read from the file.
    float ForwardRecipe::*field;
};

// One kind of recipe: its name in the file and the numbers it needs. Steam and a room's supply
// take exactly one of their alternatives instead (kAlternatives).
struct RecipeForm {
    ForwardKind kind;
    const char* name;
    std::vector<RecipeNumber> numbers;
    // A recovery recipe also requires the source point "other" and the recovery type, "sensible"
    // or "total".
    bool recovery = false; // also "other", "recovery"
};

// Built once on first use. Its order is also the order in which the error message for an unknown
// kind lists the kinds.
const std::vector<RecipeForm>& Forms()
{
    static const std::vector<RecipeForm> forms{
        {.kind = ForwardKind::Sensible, .name = "sensible", .numbers = {{keys::kTdbC, &ForwardRecipe::tdb}}},
        {.kind = ForwardKind::SensibleLoad, .name = "sensible_load",
         .numbers = {{keys::kLoadKW, &ForwardRecipe::load}, {keys::kAirflow, &ForwardRecipe::airflow}}},
        {.kind = ForwardKind::CoilAdpBf, .name = "coil",
         .numbers = {{keys::kAdpC, &ForwardRecipe::adp}, {keys::kBf, &ForwardRecipe::bf}}},
        {.kind = ForwardKind::CoilLeaving, .name = "coil_leaving",
         .numbers = {{keys::kTdbC, &ForwardRecipe::tdb}, {keys::kRhPct, &ForwardRecipe::rh}}},
        {.kind = ForwardKind::Steam, .name = "steam", .numbers = {}},
        {.kind = ForwardKind::Evaporative, .name = "evaporative",
         .numbers = {{keys::kEffectiveness, &ForwardRecipe::effectiveness}}},
        {.kind = ForwardKind::RecoverySupply, .name = "recovery_supply",
         .numbers = {{keys::kEffectiveness, &ForwardRecipe::effectiveness},
                     {keys::kAirflow, &ForwardRecipe::airflow},
                     {keys::kOtherAirflow, &ForwardRecipe::otherAirflow}},
         .recovery = true},
        {.kind = ForwardKind::RecoveryExhaust, .name = "recovery_exhaust",
         .numbers = {{keys::kEffectiveness, &ForwardRecipe::effectiveness},
                     {keys::kAirflow, &ForwardRecipe::airflow},
                     {keys::kOtherAirflow, &ForwardRecipe::otherAirflow}},
         .recovery = true},
        {.kind = ForwardKind::RoomSupply, .name = "room_supply", .numbers = {}},
    };
    return forms;
}

const RecipeForm& FormOf(ForwardKind kind)
{
    for (const RecipeForm& form : Forms())
        if (form.kind == kind) return form;
    // A kind that is missing from the table falls back to the first form, "sensible".
    return Forms().front();
}

struct Alternative {
    const char* member;
    float ForwardRecipe::*field;
    // Holds the enum value, as an int, that the recipe records when this member is the one given.
    int choice; // HumidityTarget or SupplyBy
};

// All three targets write to the same field, target; the recipe's steam value tells which kind of
// target it holds.
const std::array<Alternative, 3> kSteamTargets{{
    {keys::kTargetRh, &ForwardRecipe::target, static_cast<int>(HumidityTarget::RH)},
    {keys::kTargetTdp, &ForwardRecipe::target, static_cast<int>(HumidityTarget::DewPoint)},
    {keys::kTargetW, &ForwardRecipe::target, static_cast<int>(HumidityTarget::HumidityRatio)},
}};
// The supply given by airflow shares the file member kAirflow with the recipes that take an
// airflow.
const std::array<Alternative, 3> kSupplies{{
    {keys::kSupplyTdb, &ForwardRecipe::tdb, static_cast<int>(SupplyBy::DryBulb)},
    {keys::kSupplyDt, &ForwardRecipe::difference, static_cast<int>(SupplyBy::Difference)},
    {keys::kAirflow, &ForwardRecipe::airflow, static_cast<int>(SupplyBy::Airflow)},
}};

// Only steam and a room's supply have alternatives; any other kind gives null.
const std::array<Alternative, 3>* AlternativesOf(ForwardKind kind)
{
    if (kind == ForwardKind::Steam) return &kSteamTargets;
    if (kind == ForwardKind::RoomSupply) return &kSupplies;
    return nullptr;
}

// Requires a kind for which AlternativesOf is not null, because the pointer is dereferenced. A
// choice that is not found falls back to the first alternative.
const Alternative& ChosenOf(const ForwardRecipe& r)
{
    const std::array<Alternative, 3>& alternatives = *AlternativesOf(r.kind);
    const int choice = r.kind == ForwardKind::Steam ? static_cast<int>(r.steam) : static_cast<int>(r.supply);
    for (const Alternative& a : alternatives)
        if (a.choice == choice) return a;
    return alternatives.front();
}

} // namespace

// Registers every forward point's name, with the index it will take in the project's points (first
// + i), before any recipe is read. This lets a recipe or mix name a forward point that appears
// later in the array.
void PointsSection::RegisterForwardNames(const QJsonArray& forward, std::size_t first)
{
    forwardFirst_ = first;
    for (qsizetype i = 0; i < forward.size(); ++i) {
        const std::string at = std::string(keys::kForward) + "[" + std::to_string(i) + "]";
        const std::string name = PointName(ReadObject(forward[i], at), at);
        names_[name] = first + static_cast<std::size_t>(i);
    }
}

std::optional<RoomLoadsGiven> PointsSection::ReadRoom(const QJsonObject& object, const std::string& where) const
{
    if (!object.contains(QLatin1String(keys::kRoom))) return std::nullopt;
    const std::string at = where + ": " + Quoted(std::string(keys::kRoom));
    const QJsonObject room = ReadObject(object.value(QLatin1String(keys::kRoom)), at);
    RefuseUnknownMembers(room, {keys::kSensibleKW, keys::kLatentKW, keys::kTotalKW, keys::kShr}, at);
    RoomLoadsGiven given;
    // The presence of either total_kW or shr selects the total-and-ratio form, and both are then
    // required. Mixing the forms fails: {"shr": 0.8, "sensible_kW": 3} is refused.
    given.byShr = room.contains(QLatin1String(keys::kTotalKW)) || room.contains(QLatin1String(keys::kShr));
    if (given.byShr) {
        if (room.contains(QLatin1String(keys::kSensibleKW)) || room.contains(QLatin1String(keys::kLatentKW)))
            Fail(at, "give either sensible_kW and latent_kW or total_kW and shr");
        given.total = ReadFloat(Need(room, keys::kTotalKW, at), keys::kTotalKW, at);
        given.shr = ReadFloat(Need(room, keys::kShr, at), keys::kShr, at);
    } else {
        given.sensible = ReadFloat(Need(room, keys::kSensibleKW, at), keys::kSensibleKW, at);
        given.latent = ReadFloat(Need(room, keys::kLatentKW, at), keys::kLatentKW, at);
    }
    return given;
}

void PointsSection::AddRoom(JsonOut& object, const std::optional<RoomLoadsGiven>& room)
{
    // Writes back the same pair of members that was read, so a round trip keeps the form the user
    // chose.
    if (!room) return;
    JsonOut out = JsonOut::Object();
    if (room->byShr) {
        out.Add(keys::kTotalKW, JsonOut::Number(room->total)).Add(keys::kShr, JsonOut::Number(room->shr));
    } else {
        out.Add(keys::kSensibleKW, JsonOut::Number(room->sensible))
            .Add(keys::kLatentKW, JsonOut::Number(room->latent));
    }
    object.Add(keys::kRoom, std::move(out));
}

void PointsSection::ReadForward(const QJsonArray& forward, Project& project)
{
    for (qsizetype i = 0; i < forward.size(); ++i) {
        const std::string at = std::string(keys::kForward) + "[" + std::to_string(i) + "]";
        const QJsonObject object = ReadObject(forward[i], at);
        const std::string name = ReadName(Need(object, keys::kName, at), keys::kName, at);
        const std::string where = "point " + Quoted(name);

        ForwardRecipe recipe;
        const std::string kindName = ReadName(Need(object, keys::kKind, where), keys::kKind, where);
        const RecipeForm* form = nullptr;
        std::string kinds;
        // Builds the list of every kind name while searching, so the error message can quote each
        // kind.
        for (const RecipeForm& f : Forms()) {
            kinds += (kinds.empty() ? "" : ", ") + Quoted(std::string(f.name));
            if (kindName == f.name) form = &f;
        }
        if (!form) Fail(where, Quoted(std::string(keys::kKind)) + " must be one of " + kinds);
        recipe.kind = form->kind;

        // Starts with the state members and the fixed keys, then grows with each member this kind
        // reads. RefuseUnknownMembers rejects anything left over.
        std::set<std::string> allowed =
            StateMembers({keys::kName, keys::kKind, keys::kFrom, keys::kRoom});
        recipe.from = ReadName(Need(object, keys::kFrom, where), keys::kFrom, where);
        // Each number of the form is required and is stored through its member pointer.
        for (const RecipeNumber& n : form->numbers) {
            allowed.insert(n.member);
            recipe.*n.field = ReadFloat(Need(object, n.member, where), n.member, where);
        }
        if (form->recovery) {
            allowed.insert({keys::kOther, keys::kRecovery});
            recipe.other = ReadName(Need(object, keys::kOther, where), keys::kOther, where);
            const std::string kind = ReadName(Need(object, keys::kRecovery, where), keys::kRecovery, where);
            if (kind != keys::kSensible && kind != keys::kTotal)
                Fail(where, Quoted(std::string(keys::kRecovery)) + " must be \"sensible\" or \"total\"");
            recipe.recovery = kind == keys::kTotal ? RecoveryKind::Total : RecoveryKind::Sensible;
        }
        // Exactly one alternative must be present. For example, steam with both target_rh and
        // target_w fails, and steam with neither fails too.
        if (const auto* alternatives = AlternativesOf(recipe.kind)) {
            const Alternative* chosen = nullptr;
            std::string names;
            for (const Alternative& a : *alternatives) {
                allowed.insert(a.member);
                names += (names.empty() ? "" : ", ") + Quoted(std::string(a.member));
            }
            for (const Alternative& a : *alternatives) {
                if (!object.contains(QLatin1String(a.member))) continue;
                if (chosen) Fail(where, "give only one of " + names);
                chosen = &a;
            }
            if (!chosen) Fail(where, "one of " + names + " is missing");
            recipe.*chosen->field = ReadFloat(object.value(QLatin1String(chosen->member)), chosen->member, where);
            if (recipe.kind == ForwardKind::Steam) recipe.steam = static_cast<HumidityTarget>(chosen->choice);
            else recipe.supply = static_cast<SupplyBy>(chosen->choice);
        }
        RefuseUnknownMembers(object, allowed, where);
        // other stays empty unless the recipe is a recovery, so it is skipped for the other kinds.
        // Each source must be a registered name and must not be the point itself.
        for (const std::string* source : {&recipe.from, &recipe.other}) {
            if (source->empty()) continue;
            if (!names_.count(*source))
                Fail(where, Quoted(*source) + " is not a point");
            if (*source == name) Fail(where, "it is made from itself");
        }

        // A saved state is read only when some state member is present; otherwise the point keeps
        // a state with Patm 0, which marks it as not yet computed.
        bool anySaved = false;
        for (const keys::StateMember& member : keys::kStateMembers)
            anySaved = anySaved || (member.field && object.contains(QLatin1String(member.name)));
        AirState state; // none: Patm 0
        if (anySaved) state = ReadSaved(object, where);
        project.points.push_back({.name = name, .state = state, .mix = {},
                                  .forward = recipe, .room = ReadRoom(object, where)});
    }

    // Every forward point, and every mix written by hand that is made from one, in order.
    if (forward.isEmpty()) return;
    // Mixes written by hand that depend on forward points are computed in the same pass, in order;
    // the predicate tells RecomputeForwardPoints which points those are.
    const std::set<std::string> deferred = deferredMixes_;
    // An empty mixer_ is passed as a null pointer.
    const Mixer* mixer = mixer_ ? &mixer_ : nullptr;
    try {
        project.notices = RecomputeForwardPoints(
            project.points, calculation_, mixer,
            [&](const ProjectPoint& p) { return deferred.count(p.name) > 0; });
    } catch (const RangeError& error) {
        // A RangeError from the recomputation refuses the whole file, with no location in the
        // message.
        Fail("", error.what());
    }
    // A mix that cannot be made refuses the file, as every mix written by hand does.
    for (const ProjectPoint& p : project.points) {
        // A deferred mix whose state still has Patm 0 was not computed. Its notice, with the text
        // before the first ": " removed, becomes the failure under "mix <name>".
        if (!p.mix || !deferred.count(p.name) || p.state.Patm != 0) continue;
        for (const std::string& notice : project.notices)
            if (notice.rfind("point " + Quoted(p.name) + ": ", 0) == 0)
                Fail("mix " + Quoted(p.name), notice.substr(notice.find(": ") + 2));
    }
}

// Writes the members in the same order ReadForward reads them: name, kind, source, recovery
// members, numbers, the chosen alternative, room and state. Requires point.forward to be set.
JsonOut PointsSection::WriteForward(const ProjectPoint& point)
{
    const ForwardRecipe& r = *point.forward;
    const RecipeForm& form = FormOf(r.kind);
    JsonOut object = JsonOut::Object();
    object.Add(keys::kName, JsonOut::String(point.name))
        .Add(keys::kKind, JsonOut::String(form.name))
        .Add(keys::kFrom, JsonOut::String(r.from));
    if (form.recovery) {
        object.Add(keys::kOther, JsonOut::String(r.other))
            .Add(keys::kRecovery, JsonOut::String(r.recovery == RecoveryKind::Total ? keys::kTotal : keys::kSensible));
    }
    for (const RecipeNumber& n : form.numbers) object.Add(n.member, JsonOut::Number(r.*n.field));
    if (AlternativesOf(r.kind)) {
        const Alternative& chosen = ChosenOf(r);
        object.Add(chosen.member, JsonOut::Number(r.*chosen.field));
    }
    AddRoom(object, point.room);
    // The computed state is saved too; ReadForward reads it back only when some state member is
    // present.
    AddState(object, point.state);
    return object;
}

} // namespace dewvane::sections
