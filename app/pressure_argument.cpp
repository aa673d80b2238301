/*
 * Reads a command-line pressure by splitting the text into a trailing run of letters (the unit)
 * and the number before it, then routing it by unit. kPa and psia texts go straight to the
 * pressure dialog's text entries, so they get the same range checks and messages as typed input.
 * hPa and inHg are converted to kPa first and entered as a kPa text. An elevation is turned into a
 * kPa pressure by the standard atmosphere and entered the same way.
 */
#include "pressure_argument.h"

#include <cctype>
#include <string>

#include "elevation_units.h"
#include "fp.h"
#include "number_text.h"
#include "units.h"

namespace dewvane {

namespace {

// Case-insensitive comparison of equal-length texts, so "KPA" or "inhg" match their units.
bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A pressure in kPa rounded to float once, then entered as the dialog enters a kPa text (range
// check and message in kPa).
AirState WithKPa(const AirState& state, long double kPa, Calculation calc)
{
    // Going through the kPa text keeps the range check and its message in kPa whatever unit was
    // given.
    return WithPressureText(state, SiEntryText(fp::Single(kPa)), calc);
}

} // namespace

AirState WithPressureArgument(const AirState& state, std::string_view text, UnitSystem units,
                              Calculation calc)
{
    // Trailing spaces are dropped, then the unit is the longest run of letters before them; for
    // "1013 hPa " the unit is "hPa" and the number "1013 ", the space between kept.
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    std::size_t unitStart = end;
    while (unitStart > 0 && std::isalpha(static_cast<unsigned char>(text[unitStart - 1])))
        --unitStart;
    const std::string_view unit = text.substr(unitStart, end - unitStart);
    const std::string_view number = text.substr(0, unitStart);

    // A bare number takes the unit of the dialog in the chosen system.
    if (unit.empty()) {
        return units == UnitSystem::IP ? WithIpPressureText(state, number, calc)
                                       : WithPressureText(state, number, calc);
    }
    if (SameLetters(unit, "kPa")) return WithPressureText(state, number, calc);
    if (SameLetters(unit, "psia")) return WithIpPressureText(state, number, calc);
    // 1 kPa is 10 hPa: 1013 hPa enters as 101.3 kPa.
    if (SameLetters(unit, "hPa")) return WithKPa(state, ParseNumber(number) / 10, calc);
    if (SameLetters(unit, "inHg")) return WithKPa(state, KPaFromInHg(ParseNumber(number)), calc);
    throw PressureUnitError("\"" + std::string(unit) + "\" is not a unit of pressure: give " +
                     kPressureUnitsText + " after the number");
}

AirState WithElevationArgument(const AirState& state, std::string_view text, UnitSystem units,
                               Calculation calc)
{
    return WithKPa(state, StandardAtmospherePressureIn(units, ParseNumber(text)), calc);
}

} // namespace dewvane
