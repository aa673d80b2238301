#include "property_entry.h"

#include <utility>

#include "air_property.h"
#include "errors.h"
#include "fp.h"
#include "number_text.h"

namespace dewvane {
namespace {

using fp::Ext;
using fp::Single;

constexpr const char* kTdbPattern = "###0.##";
constexpr const char* kRhPattern = "##0.##";
constexpr const char* kTwbPattern = "###0.##";
constexpr const char* kTdpPattern = "###0.##";
constexpr const char* kAhPattern = "###0.####";
constexpr const char* kHPattern = "###0.###";
constexpr const char* kSvPattern = "###0.####";
constexpr const char* kHfgPattern = "###0.##";
constexpr const char* kDosPattern = "##0.##";
constexpr const char* kPwsPattern = "###0.####";
constexpr const char* kPwPattern = "###0.##";

// The relative humidity a typed 0 % is stored as, %: the dew point needs a positive vapour
// pressure, and the panel still shows it as "0".
constexpr float kLeastRH = 0.001f;

// The relative humidity of the lower limits of the wet-bulb and dew-point entries, %.
constexpr float kLimitRH = 0.01f;

// The wet-bulb fit takes the logarithm and root of the Celsius dry bulb.
constexpr const char* kTwbNeedsWarmAirText = "Twb input needs Tdb above 0 C.";

struct EntryRule {
    const char* pattern;  // pattern of the change test
    const char* tooHigh;
    const char* tooLow;
};

EntryRule RuleOf(EntryField field)
{
    switch (field) {
    case EntryField::Tdb:
        return {kTdbPattern, "Tdb is too high. Please reinput!!", "Tdb is too low. Please reinput!!"};
    case EntryField::RH:
        return {kRhPattern, "RH is too high. Please reinput!!", "RH is too low. Please reinput!!"};
    case EntryField::Twb:
        return {kTwbPattern, "Twb is too high. Please reinput!!", "Twb is too low. Please reinput!!"};
    case EntryField::Tdp:
        return {kTdpPattern, "Tdp is too high. Please reinput!!", "Tdp is too low. Please reinput!!"};
    case EntryField::AH:
        return {kAhPattern, "AH is too high. Please reinput!!", "AH is too low. Please reinput!!"};
    case EntryField::DOS:
        return {kDosPattern, "dos is too high. Please reinput!!", "dos is too low. Please reinput!!"};
    case EntryField::Pw:
        return {kPwPattern, "Pw is too high. Please reinput!!", "Pw is too low. Please reinput!!"};
    }
    return {kTdbPattern, "", ""};
}

struct Limits {
    float lower;
    float upper;
};

// The limits of an entry from the state as stored (the wet-bulb entry passes a state whose Pws
// it has just recomputed).
Limits LimitsOf(EntryField field, const AirState& s)
{
    switch (field) {
    case EntryField::Tdb: return {-40.0f, 70.0f};
    case EntryField::RH: return {0.0f, 100.0f};
    case EntryField::Twb: return {WetBulbLowerLimit(s), s.Tdb};
    case EntryField::Tdp: return {DewPointLowerLimit(s), s.Tdb};
    case EntryField::AH: return {0.0f, SaturationHumidityRatio(s)};
    case EntryField::DOS: return {0.0f, 100.0f};
    case EntryField::Pw: return {0.0f, s.Pws};
    }
    return {0.0f, 0.0f};
}

// The stored value of the entry's property as the change test formats it. The degree of
// saturation is multiplied by 100 without rounding the product to float, unlike the panel.
std::string StoredText(EntryField field, const AirState& s)
{
    const EntryRule rule = RuleOf(field);
    switch (field) {
    case EntryField::Tdb: return FormatPattern(s.Tdb, rule.pattern);
    case EntryField::RH: return FormatPattern(s.RH, rule.pattern);
    case EntryField::Twb: return FormatPattern(s.Twb, rule.pattern);
    case EntryField::Tdp: return FormatPattern(s.Tdp, rule.pattern);
    case EntryField::AH: return FormatPattern(s.AH, rule.pattern);
    case EntryField::DOS: return FormatPattern(static_cast<Ext>(s.DOS) * 100, rule.pattern);
    case EntryField::Pw: return FormatPattern(s.Pw, rule.pattern);
    }
    return {};
}

// RH = 100 × Pw / Pws, with no cap at 100.
float RelativeHumidityOf(const AirState& s)
{
    return Single(fp::Div(s.Pw, s.Pws) * 100);
}

// The dry-bulb chain. A relative humidity so small that its vapour pressure rounds to zero is
// treated like a typed 0: the dew point has no value at zero vapour pressure.
void DeriveDryBulbChain(AirState& s)
{
    const float pws = AirProperty(SatPressure, s.Tdb, 0, 0);
    if (s.RH != 100.0f && !(AirProperty(PwFromRH, pws, s.RH, 0) > 0)) s.RH = kLeastRH;
    DeriveFromTdbRH(s);
}

// Air with no vapour at all has no dew point: an entry that gives a zero vapour pressure leaves
// the state of the least relative humidity at the same dry bulb, as a typed 0 % does.
AirState DriestState(const AirState& s)
{
    AirState dry = s;
    dry.RH = kLeastRH;
    DeriveFromTdbRH(dry);
    return dry;
}

// An entry at the top of its range lands on saturation, but the chain's roundings can leave the
// vapour pressure a float step above the saturation pressure. Such a state is saturated air:
// stored as RH 100 at the same dry bulb, never above it.
bool PassesSaturation(const AirState& s)
{
    return s.Pw > s.Pws || s.RH > 100.0f || s.DOS > 1.0f;
}

AirState SaturatedState(const AirState& s)
{
    AirState saturated = s;
    saturated.RH = 100.0f;
    DeriveFromTdbRH(saturated);
    return saturated;
}

// The tail of the dew-point, humidity-ratio and vapour-pressure recipes once Pw, RH, AH and Tdp
// are stored.
void DeriveFromDewPointTail(AirState& s)
{
    s.SV = AirProperty(SpecificVolume, s.Patm, s.Tdb, s.AH);
    s.Twb = AirProperty(WetBulbFromDewPoint, s.Tdb, s.Tdp, 0);
    s.Hfg = AirProperty(LatentHeat, s.Tdb, 0, 0);
    s.DOS = AirProperty(DegreeOfSaturation, s.Patm, s.Pws, s.Pw);
    s.H = AirProperty(Enthalpy, s.Tdb, s.AH, 0);
}

// Stores v and re-derives the state by the entry's recipe, on the copy s.
void Recompute(EntryField field, AirState& s, float v)
{
    switch (field) {
    case EntryField::Tdb:
        s.Tdb = v;
        DeriveDryBulbChain(s);
        return;
    case EntryField::RH:
        s.RH = v == 0 ? kLeastRH : v;
        DeriveDryBulbChain(s);
        return;
    case EntryField::Twb:
        // The entered wet bulb stays; there is no saturation shortcut.
        s.Twb = v;
        s.RH = AirProperty(RHFromWetBulb, s.Tdb, s.Twb, 0);
        s.Pw = AirProperty(PwFromRH, s.Pws, s.RH, 0);
        if (!(s.Pw > 0)) {
            s = DriestState(s);
            return;
        }
        s.AH = AirProperty(AHFromPw, s.Patm, s.Pw, 0);
        s.Tdp = AirProperty(DewPointFromPw, s.Tdb, s.Pw, 0);
        s.SV = AirProperty(SpecificVolume, s.Patm, s.Tdb, s.AH);
        s.Hfg = AirProperty(LatentHeat, s.Tdb, 0, 0);
        s.DOS = AirProperty(DegreeOfSaturation, s.Patm, s.Pws, s.Pw);
        s.H = AirProperty(Enthalpy, s.Tdb, s.AH, 0);
        return;
    case EntryField::Tdp:
        s.Tdp = v;
        s.Pw = AirProperty(SatPressure, s.Tdp, 0, 0);
        if (!(s.Pw > 0)) {
            s = DriestState(s);
            return;
        }
        s.RH = RelativeHumidityOf(s);
        s.AH = AirProperty(AHFromPw, s.Patm, s.Pw, 0);
        DeriveFromDewPointTail(s);
        return;
    case EntryField::AH:
        s.AH = v;
        s.Pw = AirProperty(PwFromAH, s.Patm, s.AH, 0);
        if (!(s.Pw > 0)) {
            s = DriestState(s);
            return;
        }
        s.RH = RelativeHumidityOf(s);
        s.Tdp = AirProperty(DewPointFromPw, s.Tdb, s.Pw, 0);
        DeriveFromDewPointTail(s);
        return;
    case EntryField::DOS: {
        s.DOS = Single(0.01L * v);
        // The entered fraction of the saturation humidity ratio.
        s.AH = Single(fp::Div(0.62198 * static_cast<Ext>(s.Pws) * s.DOS,
                              static_cast<Ext>(s.Patm) - s.Pws));
        s.Pw = AirProperty(PwFromAH, s.Patm, s.AH, 0);
        if (!(s.Pw > 0)) {
            s = DriestState(s);
            return;
        }
        s.RH = RelativeHumidityOf(s);
        s.Tdp = AirProperty(DewPointFromPw, s.Tdb, s.Pw, 0);
        // The tail recomputes the degree of saturation, replacing the entered fraction.
        DeriveFromDewPointTail(s);
        return;
    }
    case EntryField::Pw:
        s.Pw = v;
        if (!(s.Pw > 0)) {
            s = DriestState(s);
            return;
        }
        s.RH = RelativeHumidityOf(s);
        s.AH = AirProperty(AHFromPw, s.Patm, s.Pw, 0);
        s.Tdp = AirProperty(DewPointFromPw, s.Tdb, s.Pw, 0);
        DeriveFromDewPointTail(s);
        return;
    }
}

EntryOutcome WithMessage(std::string text)
{
    EntryOutcome outcome;
    outcome.message = EntryOutcome::Message::Set;
    outcome.text = std::move(text);
    return outcome;
}

} // namespace

std::string PanelText(const AirState& s, PanelField field)
{
    switch (field) {
    case PanelField::Tdb: return FormatPattern(s.Tdb, kTdbPattern);
    case PanelField::RH: return FormatPattern(s.RH, kRhPattern);
    case PanelField::Twb: return FormatPattern(s.Twb, kTwbPattern);
    case PanelField::Tdp: return FormatPattern(s.Tdp, kTdpPattern);
    case PanelField::AH: return FormatPattern(s.AH, kAhPattern);
    case PanelField::H: return FormatPattern(s.H, kHPattern);
    case PanelField::SV: return FormatPattern(s.SV, kSvPattern);
    case PanelField::Hfg: return FormatPattern(s.Hfg, kHfgPattern);
    // The panel shows the percentage rounded to float.
    case PanelField::DOS: return FormatPattern(Single(static_cast<Ext>(s.DOS) * 100), kDosPattern);
    case PanelField::Pws: return FormatPattern(s.Pws, kPwsPattern);
    case PanelField::Pw: return FormatPattern(s.Pw, kPwPattern);
    }
    return {};
}

float DewPointLowerLimit(const AirState& s)
{
    const float p = AirProperty(PwFromRH, s.Pws, kLimitRH, 0);
    return AirProperty(DewPointFromPw, s.Tdb, p, 0);
}

float WetBulbLowerLimit(const AirState& s)
{
    return AirProperty(WetBulbFromDewPoint, s.Tdb, DewPointLowerLimit(s), 0);
}

float SaturationHumidityRatio(const AirState& s)
{
    return AirProperty(AHFromPw, s.Patm, s.Pws, 100);
}

EntryOutcome ApplyEntry(EntryField field, AirState& state, std::string_view text)
{
    const float v = ParseSingle(text);

    AirState next = state;
    // The wet-bulb entry recomputes the saturation pressure before its limits; with Tdb
    // unchanged it is the value already held.
    if (field == EntryField::Twb) next.Pws = AirProperty(SatPressure, next.Tdb, 0, 0);

    const EntryRule rule = RuleOf(field);
    const Limits limits = LimitsOf(field, next);
    if (v > limits.upper) return WithMessage(rule.tooHigh);
    if (!(v >= limits.lower)) return WithMessage(rule.tooLow);

    if (StoredText(field, next) == text) return {};

    if (field == EntryField::Twb && !(next.Tdb > 0)) return WithMessage(kTwbNeedsWarmAirText);

    Recompute(field, next, v);
    // A vapour pressure so small that the humidity ratio rounds to zero (a typed 1e-44 kPa) is
    // air without vapour too.
    if (!(next.Pw > 0) || !(next.AH > 0)) next = DriestState(next);
    if (PassesSaturation(next)) next = SaturatedState(next);
    state = next;

    EntryOutcome outcome;
    outcome.message = EntryOutcome::Message::Clear;
    outcome.changed = true;
    return outcome;
}

AirState StateFromTdbAH(const AirState& base, float tdb, float ah)
{
    AirState next = base;
    for (const auto& [field, v] : {std::pair{EntryField::Tdb, tdb}, std::pair{EntryField::AH, ah}}) {
        const EntryRule rule = RuleOf(field);
        const Limits limits = LimitsOf(field, next);
        if (v > limits.upper) throw RangeError(rule.tooHigh);
        if (!(v >= limits.lower)) throw RangeError(rule.tooLow);
        Recompute(field, next, v);
        if (!(next.Pw > 0) || !(next.AH > 0)) next = DriestState(next);
    }
    return next;
}

} // namespace dewvane
