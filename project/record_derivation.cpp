#include "record_derivation.h"

#include <string_view>

#include "errors.h"
#include "panel_properties.h"
#include "relations.h"

namespace dewvane {
namespace {

// The panel refuses a value beyond its limits with "... is too high. Please reinput!!" (or too
// low); any other message (a wet bulb below freezing air in the fitted relations) means the
// entry has no state to give.
SkipReason RefusalReason(const EntryOutcome& outcome)
{
    return std::string_view(outcome.text).ends_with("Please reinput!!") ? SkipReason::OutOfRange
                                                                          : SkipReason::NoSolution;
}

} // namespace

RecordDerivation::RecordDerivation(float patm, Calculation calc) : calc_(calc)
{
    base_.Patm = patm;
    base_.Tdb = 20;
    base_.RH = 50;
    DerivePressureChain(base_, calc);
}

std::optional<SkipReason> RecordDerivation::Derive(float tdb, EntryField humidity, float value,
                                                   DataRecord& record) const
{
    // Typing the dry bulb derives a whole state, but the humidity entry that follows reads only
    // its dry bulb and saturation pressure (and the pressure): those two are stored directly,
    // after the dry-bulb field's limits, which halves the work and leaves the result the same.
    // The RH and wet-bulb entries compute the saturation pressure again themselves.
    const EntryLimits dryBulbLimits = PropertyOf(EntryField::Tdb).limits(base_, calc_);
    if (!(tdb >= dryBulbLimits.lower) || tdb > dryBulbLimits.upper) return SkipReason::OutOfRange;
    AirState s = base_;
    try {
        s.Tdb = tdb;
        if (humidity != EntryField::RH && humidity != EntryField::Twb)
            s.Pws = Relations(calc_, s.Patm).SaturationPressure(tdb);
        const EntryOutcome wet = ApplyEntryValue(humidity, s, value, false, calc_);
        if (wet.message == EntryOutcome::Message::Set) return RefusalReason(wet);
    } catch (const DewvaneError&) {
        // A floating-point fault or, in exact mode, a value without a solution.
        return SkipReason::NoSolution;
    }
    record.tdb = s.Tdb;
    record.w = s.AH;
    return std::nullopt;
}

} // namespace dewvane
