/*
 * Converts zone definitions kept in SI to and from the text fields the zones dialog edits. DraftOf
 * formats a bounds or comfort zone into FieldText values that remember the SI number they were
 * shown from. ReadBoundsDraft and ReadComfortDraft parse the fields back and return either a zone
 * or one DraftProblem, holding a message and the object name of the field to focus. A field whose
 * text still matches its shown text returns the stored SI value, so opening and accepting the
 * dialog does not pass values through a unit conversion round trip. ComfortZoneIndex and
 * ComfortProjectZone find the comfort zone and rebuild it against the built-in one.
 */
#include "zone_drafts.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "errors.h"
#include "number_text.h"
#include "units.h"

namespace dewvane {

namespace {

// std::to_chars with no format gives the shortest text that reads back as the same float, so
// stored values show without trailing digits.
QString ShortestText(float value)
{
    // Negative zero compares equal to 0, and assigning 0 replaces it with positive zero.
    if (value == 0) value = 0; // never "-0"
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return QString::fromLatin1(text, static_cast<qsizetype>(end - text));
}

QString Capitalised(QString text)
{
    // Upper-cases the first letter so a name that starts a message begins a sentence.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// A field read as a value in SI: none when empty; `what` names it in a message ("the dry bulb
// minimum of zone "Office""). Without a quantity the number is the same in every system.
struct ValueReading {
    std::optional<float> value;
    std::optional<DraftProblem> problem;
};

// Empty or blank text gives neither a value nor a problem, so callers decide whether an empty
// field is allowed.
ValueReading ReadValue(const FieldText& field, UnitSystem units, std::optional<Quantity> quantity,
                       const QString& what, const QString& objectName)
{
    const QString text = field.text.trimmed();
    if (text.isEmpty()) return {};
    // Rebuilds the text the field would have shown for its stored value. Unitless fields are shown
    // as the plain number.
    const FieldText shown = quantity ? ShownField(field.shownFrom, units, *quantity)
                                     : FieldText{.text = field.shownFrom ? ShortestText(*field.shownFrom)
                                                                         : QString(),
                                                 .shownFrom = field.shownFrom};
    // Unchanged text returns the exact stored value rather than the typed number converted back to
    // SI, which might differ in its last bits.
    if (field.shownFrom && text == shown.text) return {.value = field.shownFrom, .problem = {}};
    long double typed = 0;
    try {
        typed = ParseNumber(text.toStdString());
    } catch (const ConvertError&) {
        return {.value = {},
                .problem = DraftProblem{
                    .message = QStringLiteral("%1 is not a number: \"%2\".").arg(Capitalised(what), text),
                    .field = objectName}};
    }
    // Fields without a quantity (metabolic rate, clothing, air speed) are taken as typed.
    const long double si = quantity ? ToSi(units, *quantity, typed) : typed;
    // The negated test also refuses NaN, since NaN fails the comparison, as well as infinities and
    // values beyond float's largest.
    if (!(std::fabs(si) <= std::numeric_limits<float>::max())) {
        return {.value = {},
                .problem = DraftProblem{
                    .message = QStringLiteral("%1 is out of range: \"%2\".").arg(Capitalised(what), text),
                    .field = objectName}};
    }
    return {.value = static_cast<float>(si), .problem = {}};
}

QString RangeText(float low, float high)
{
    return QStringLiteral("from %1 to %2").arg(ShortestText(low), ShortestText(high));
}

} // namespace

// Each row points at its BoundsZone member through a pointer to member, so loops can read and
// write any bound by index.
const std::array<BoundProperty, kBoundCount>& BoundProperties()
{
    static const std::array<BoundProperty, kBoundCount> properties{{
        {.name = "dry bulb", .label = "Dry bulb", .objectId = "Tdb",
         .quantity = Quantity::Temperature, .limits = &BoundsZone::tdb},
        {.name = "relative humidity", .label = "Relative humidity", .objectId = "RH",
         .quantity = Quantity::Percent, .limits = &BoundsZone::rh},
        {.name = "dew point", .label = "Dew point", .objectId = "Tdp",
         .quantity = Quantity::Temperature, .limits = &BoundsZone::tdp},
        {.name = "wet bulb", .label = "Wet bulb", .objectId = "Twb",
         .quantity = Quantity::Temperature, .limits = &BoundsZone::twb},
        {.name = "humidity ratio", .label = "Humidity ratio", .objectId = "W",
         .quantity = Quantity::HumidityRatio, .limits = &BoundsZone::w},
        {.name = "enthalpy", .label = "Enthalpy", .objectId = "H",
         .quantity = Quantity::Enthalpy, .limits = &BoundsZone::h},
    }};
    return properties;
}

// No stored value gives empty text and no shownFrom, which ReadValue reads as an empty field.
FieldText ShownField(std::optional<float> si, UnitSystem units, Quantity quantity)
{
    if (!si) return {};
    return {.text = ShortestText(static_cast<float>(FromSi(units, quantity, *si))), .shownFrom = si};
}

BoundsDraft DraftOf(const Zone& zone, const BoundsZone& bounds, UnitSystem units)
{
    BoundsDraft draft{.name = QString::fromStdString(zone.name), .colour = zone.colour, .min = {}, .max = {}};
    for (std::size_t i = 0; i < kBoundCount; ++i) {
        const BoundProperty& p = BoundProperties()[i];
        draft.min[i] = ShownField((bounds.*p.limits).min, units, p.quantity);
        draft.max[i] = ShownField((bounds.*p.limits).max, units, p.quantity);
    }
    return draft;
}

ComfortDraft DraftOf(const ComfortZone& comfort, UnitSystem units)
{
    // Metabolic rate, clothing and air speed are unitless and shown as stored. The radiant box is
    // ticked when no radiant temperature is stored.
    return {.met = {.text = ShortestText(comfort.met), .shownFrom = comfort.met},
            .clo = {.text = ShortestText(comfort.clo), .shownFrom = comfort.clo},
            .airSpeed = {.text = ShortestText(comfort.airSpeed), .shownFrom = comfort.airSpeed},
            .radiantIsDryBulb = !comfort.radiantTemperature,
            .radiant = ShownField(comfort.radiantTemperature, units, Quantity::Temperature),
            .maxHumidityRatio = ShownField(comfort.maxHumidityRatio, units, Quantity::HumidityRatio)};
}

BoundsReading ReadBoundsDraft(const BoundsDraft& draft, const std::vector<QString>& otherNames,
                              UnitSystem units)
{
    // Names are trimmed on both sides of the comparison, so "Office " and "office" clash.
    const QString name = draft.name.trimmed();
    const auto refuse = [](QString message, QString field) {
        return BoundsReading{.zone = {}, .problem = DraftProblem{.message = std::move(message),
                                                                 .field = std::move(field)}};
    };
    if (name.isEmpty()) return refuse(QStringLiteral("A zone has no name: give each zone a name."),
                                      QStringLiteral("ZoneName"));
    for (const QString& other : otherNames) {
        if (other.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return refuse(QStringLiteral("The name \"%1\" is already used by another zone.").arg(name),
                          QStringLiteral("ZoneName"));
    }
    BoundsZone bounds;
    bool any = false;
    for (std::size_t i = 0; i < kBoundCount; ++i) {
        const BoundProperty& p = BoundProperties()[i];
        const QString id = QStringLiteral("Zone") + QLatin1String(p.objectId);
        const QString of = QStringLiteral(" of zone \"%1\"").arg(name);
        const ValueReading min = ReadValue(draft.min[i], units, p.quantity,
                                           QStringLiteral("the %1 minimum").arg(QLatin1String(p.name)) + of,
                                           id + QStringLiteral("Min"));
        if (min.problem) return {.zone = {}, .problem = min.problem};
        const ValueReading max = ReadValue(draft.max[i], units, p.quantity,
                                           QStringLiteral("the %1 maximum").arg(QLatin1String(p.name)) + of,
                                           id + QStringLiteral("Max"));
        if (max.problem) return {.zone = {}, .problem = max.problem};
        // A minimum equal to its maximum is allowed. Focus goes to the minimum field.
        if (min.value && max.value && *min.value > *max.value)
            return refuse(QStringLiteral("The %1 minimum%2 is above its maximum.").arg(QLatin1String(p.name), of),
                          id + QStringLiteral("Min"));
        (bounds.*p.limits) = Limits{.min = min.value, .max = max.value};
        any = any || min.value || max.value;
    }
    // With every field empty, focus goes to the first field, the dry bulb minimum.
    if (!any)
        return refuse(QStringLiteral("Zone \"%1\" has no bound: give at least one minimum or maximum.").arg(name),
                      QStringLiteral("ZoneTdbMin"));
    // The zone takes the trimmed name.
    return {.zone = Zone{.name = name.toStdString(), .colour = draft.colour, .definition = bounds},
            .problem = {}};
}

ComfortReading ReadComfortDraft(const ComfortDraft& draft, UnitSystem units)
{
    const auto refuse = [](QString message, const char* field) {
        return ComfortReading{.comfort = {}, .problem = DraftProblem{.message = std::move(message),
                                                                     .field = QLatin1String(field)}};
    };
    // Describes each required ranged value with the member it fills, so the three are read by one
    // loop.
    struct Ranged {
        const FieldText& text;
        const char* what;
        const char* field;
        float low, high;
        const char* unit;
        float ComfortZone::*member;
    };
    const Ranged ranged[] = {
        {draft.met, "the metabolic rate", "ComfortMet", kMinMet, kMaxMet, "met", &ComfortZone::met},
        {draft.clo, "the clothing insulation", "ComfortClo", kMinClo, kMaxClo, "clo", &ComfortZone::clo},
        {draft.airSpeed, "the air speed", "ComfortAirSpeed", kMinAirSpeed, kMaxAirSpeed, "m/s",
         &ComfortZone::airSpeed},
    };
    ComfortZone comfort;
    for (const Ranged& r : ranged) {
        const ValueReading read = ReadValue(r.text, units, std::nullopt, QLatin1String(r.what),
                                            QLatin1String(r.field));
        if (read.problem) return {.comfort = {}, .problem = read.problem};
        // These three fields are required, so an empty one gets the same "must be from low to
        // high" message as a value outside its range.
        if (!read.value || !(*read.value >= r.low && *read.value <= r.high)) {
            return refuse(QStringLiteral("%1 must be %2 %3.")
                              .arg(Capitalised(QLatin1String(r.what)), RangeText(r.low, r.high),
                                   QLatin1String(r.unit)),
                          r.field);
        }
        comfort.*r.member = *read.value;
    }
    // The radiant temperature is read only when it is not taken as the dry bulb; otherwise this
    // function leaves it unset.
    if (!draft.radiantIsDryBulb) {
        const ValueReading read = ReadValue(draft.radiant, units, Quantity::Temperature,
                                            QStringLiteral("the radiant temperature"),
                                            QStringLiteral("ComfortRadiant"));
        if (read.problem) return {.comfort = {}, .problem = read.problem};
        if (!read.value)
            return refuse(QStringLiteral("The radiant temperature is empty: give one, or take it "
                                         "the same as the dry bulb."),
                          "ComfortRadiant");
        comfort.radiantTemperature = read.value;
    }
    const ValueReading maxW = ReadValue(draft.maxHumidityRatio, units, Quantity::HumidityRatio,
                                        QStringLiteral("the maximum humidity ratio"),
                                        QStringLiteral("ComfortMaxW"));
    if (maxW.problem) return {.comfort = {}, .problem = maxW.problem};
    // An empty field means no limit. Zero or a negative value is refused.
    if (maxW.value && !(*maxW.value > 0))
        return refuse(QStringLiteral("The maximum humidity ratio must be above 0."), "ComfortMaxW");
    comfort.maxHumidityRatio = maxW.value;
    return {.comfort = comfort, .problem = {}};
}

int ComfortZoneIndex(const std::vector<ProjectZone>& zones)
{
    // A zone tagged as the built-in comfort zone wins over any user comfort zone, wherever it sits
    // in the list.
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (zones[i].builtIn == "comfort") return static_cast<int>(i);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (zones[i].builtIn.empty() && std::holds_alternative<ComfortZone>(zones[i].zone.definition))
            return static_cast<int>(i);
    }
    return -1;
}

ProjectZone ComfortProjectZone(const Zone& named, const ComfortZone& comfort)
{
    const std::optional<ProjectZone> builtIn = BuiltInProjectZone("comfort");
    const Zone zone{.name = named.name, .colour = named.colour, .definition = comfort};
    // When the name, colour and values all equal the built-in comfort zone, the built-in
    // ProjectZone is returned with its tag, so an untouched default stays built-in. Any difference
    // gives an untagged user zone.
    if (builtIn && builtIn->zone == zone) return *builtIn;
    return ProjectZone{.builtIn = {}, .zone = zone};
}

} // namespace dewvane
