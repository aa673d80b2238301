// The zones dialog's texts and their reading back: a user zone's bounds and the comfort zone's
// parameters as the user types them in the window's units, turned into zones in SI with a
// message naming the field that cannot be used. No widgets.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>

#include "project_data.h"
#include "quantity.h"
#include "unit_system.h"

namespace dewvane {

// One limit of a bounds zone, in the order the dialog lists them.
struct BoundProperty {
    const char* name;     // in messages: "dry bulb"
    const char* label;    // beside the fields: "Dry bulb"
    const char* objectId; // of the fields: "Tdb" gives ZoneTdbMin and ZoneTdbMax
    Quantity quantity;
    Limits BoundsZone::*limits;
};
inline constexpr std::size_t kBoundCount = 6;
const std::array<BoundProperty, kBoundCount>& BoundProperties();

// A field's text and the stored value it was shown from: the text left as shown gives that
// value back exactly, so that a dialog closed with OK and nothing typed changes nothing.
struct FieldText {
    QString text;
    std::optional<float> shownFrom; // SI
};

// The text a stored SI value shows in the units: the shortest text that reads back to the
// same float in those units; empty for none.
FieldText ShownField(std::optional<float> si, UnitSystem units, Quantity quantity);

struct BoundsDraft {
    QString name;
    ZoneColour colour;
    std::array<FieldText, kBoundCount> min, max;
};

struct ComfortDraft {
    FieldText met, clo, airSpeed; // met, clo, m/s in any units
    bool radiantIsDryBulb = true;
    FieldText radiant;          // in the window's temperature unit
    FieldText maxHumidityRatio; // kg/kg (lb/lb: the same number); empty: no limit
};

BoundsDraft DraftOf(const Zone& zone, const BoundsZone& bounds, UnitSystem units);
ComfortDraft DraftOf(const ComfortZone& comfort, UnitSystem units);

// Why a draft cannot become a zone: the message, and the field to put the cursor in (an
// object name of the dialog's controls, "ZoneName", "ZoneTdbMin", "ComfortMet" ...).
struct DraftProblem {
    QString message;
    QString field;
};

// A zone from a draft, or the first problem in the order the fields are shown. The name is
// trimmed; `otherNames` are those of every other zone the project would hold.
struct BoundsReading {
    std::optional<Zone> zone;
    std::optional<DraftProblem> problem;
};
BoundsReading ReadBoundsDraft(const BoundsDraft& draft, const std::vector<QString>& otherNames,
                              UnitSystem units);

struct ComfortReading {
    std::optional<ComfortZone> comfort;
    std::optional<DraftProblem> problem;
};
ComfortReading ReadComfortDraft(const ComfortDraft& draft, UnitSystem units);

// The ranges of the comfort vote's model (ISO 7730): outside them the vote means nothing.
inline constexpr float kMinMet = 0.8f, kMaxMet = 4.0f;       // met
inline constexpr float kMinClo = 0.0f, kMaxClo = 2.0f;       // clo
inline constexpr float kMinAirSpeed = 0.0f, kMaxAirSpeed = 1.0f; // m/s

// The project's comfort zone: the built-in one, or else the first zone defined by the vote;
// -1 when there is none.
int ComfortZoneIndex(const std::vector<ProjectZone>& zones);

// The comfort zone as the project keeps it: with the built-in name, colour and default
// parameters it is the built-in zone; otherwise a zone of its own with these parameters.
ProjectZone ComfortProjectZone(const Zone& named, const ComfortZone& comfort);

} // namespace dewvane
