/*
 * Builds a two-item exclusive submenu for the humidity-ratio unit and keeps the choice in the
 * user's QSettings. Select(UnitSystem) relabels both items, and Select(HumidityRatioShown) checks
 * one item without emitting anything. Only triggering an item emits humidityRatioChosen.
 * StoredHumidityRatio and StoreHumidityRatio read and write the same key, storing "grams" or
 * "perMass".
 */
#include "humidity_ratio_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QSettings>

namespace dewvane {
namespace {

const char* const kHumidityRatioKey = "humidityRatio";

// A fresh QSettings is made on each call; both functions reach the same store because they pass
// the same organisation and application names.
QSettings UserSettings() { return QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")); }

} // namespace

HumidityRatioMenu::HumidityRatioMenu(QWidget* parent)
    : QMenu(QStringLiteral("Humidity ratio"), parent)
{
    setObjectName(QStringLiteral("HumidityRatioMenu"));
    // An exclusive group makes checking one item uncheck the other; the group is owned by the
    // menu.
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    // Created with empty text; Select(UnitSystem::SI) below supplies the labels.
    perMassAction_ = addAction(QString());
    perMassAction_->setObjectName(QStringLiteral("HumidityRatioKgPerKgAction"));
    gramsAction_ = addAction(QString());
    gramsAction_->setObjectName(QStringLiteral("HumidityRatioGramsAction"));
    for (QAction* action : {perMassAction_, gramsAction_}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    perMassAction_->setChecked(true);
    Select(UnitSystem::SI);
    // Connected to triggered rather than toggled, so the setChecked calls in Select do not emit
    // the signal.
    connect(perMassAction_, &QAction::triggered, this,
            [this] { emit humidityRatioChosen(HumidityRatioShown::PerMass); });
    connect(gramsAction_, &QAction::triggered, this,
            [this] { emit humidityRatioChosen(HumidityRatioShown::Grams); });
}

void HumidityRatioMenu::Select(UnitSystem units)
{
    // Every system other than IP gets the SI labels.
    const bool ip = units == UnitSystem::IP;
    perMassAction_->setText(ip ? QStringLiteral("lb/lb") : QStringLiteral("kg/kg"));
    gramsAction_->setText(ip ? QStringLiteral("grains/lb") : QStringLiteral("g/kg"));
}

void HumidityRatioMenu::Select(HumidityRatioShown humidityRatio)
{
    (humidityRatio == HumidityRatioShown::Grams ? gramsAction_ : perMassAction_)->setChecked(true);
}

HumidityRatioShown StoredHumidityRatio()
{
    // Any stored value other than "grams", including a missing key, gives PerMass.
    return UserSettings().value(QString::fromLatin1(kHumidityRatioKey)).toString() ==
                   QStringLiteral("grams")
               ? HumidityRatioShown::Grams
               : HumidityRatioShown::PerMass;
}

void StoreHumidityRatio(HumidityRatioShown humidityRatio)
{
    UserSettings().setValue(QString::fromLatin1(kHumidityRatioKey),
                            humidityRatio == HumidityRatioShown::Grams ? QStringLiteral("grams")
                                                                       : QStringLiteral("perMass"));
}

} // namespace dewvane
