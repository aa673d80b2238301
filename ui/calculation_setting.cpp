/*
 * Keeps the chosen calculation under one key in the user's settings for "Dewvane", as the word
 * "exact" or "design". Reading compares only against "exact", so a missing key or any other word
 * gives the fitted relations.
 */
#include "calculation_setting.h"

#include <QSettings>

namespace dewvane {
namespace {

const char* const kCalculationKey = "calculation";
// The words a project file uses for the two calculations.
const char* const kExactWord = "exact";
const char* const kFittedWord = "design";

QSettings UserSettings() { return QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")); }

} // namespace

Calculation StoredCalculation()
{
    return UserSettings().value(QLatin1String(kCalculationKey)).toString() ==
                   QLatin1String(kExactWord)
               ? Calculation::Exact
               : Calculation::Fitted;
}

void StoreCalculation(Calculation calc)
{
    UserSettings().setValue(QLatin1String(kCalculationKey),
                            QLatin1String(calc == Calculation::Exact ? kExactWord : kFittedWord));
}

} // namespace dewvane
