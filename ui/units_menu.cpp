#include "units_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QSettings>

namespace dewvane {
namespace {

const char* const kUnitsKey = "units";
const char* const kHumidityRatioKey = "humidityRatio";

QSettings UserSettings() { return QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")); }

} // namespace

UnitsMenu::UnitsMenu(QWidget* parent) : QMenu(QStringLiteral("Units"), parent)
{
    setObjectName(QStringLiteral("UnitsMenu"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    siAction_ = addAction(QStringLiteral("SI"));
    siAction_->setObjectName(QStringLiteral("SiUnitsAction"));
    ipAction_ = addAction(QStringLiteral("IP (inch-pound)"));
    ipAction_->setObjectName(QStringLiteral("IpUnitsAction"));
    for (QAction* action : {siAction_, ipAction_}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    siAction_->setChecked(true);
    connect(siAction_, &QAction::triggered, this, [this] { emit unitsChosen(UnitSystem::SI); });
    connect(ipAction_, &QAction::triggered, this, [this] { emit unitsChosen(UnitSystem::IP); });

    addSeparator();
    auto* humidityRatio = new QActionGroup(this);
    humidityRatio->setExclusive(true);
    perMassAction_ = addAction(QString());
    perMassAction_->setObjectName(QStringLiteral("HumidityRatioKgPerKgAction"));
    gramsAction_ = addAction(QString());
    gramsAction_->setObjectName(QStringLiteral("HumidityRatioGramsAction"));
    for (QAction* action : {perMassAction_, gramsAction_}) {
        action->setCheckable(true);
        humidityRatio->addAction(action);
    }
    perMassAction_->setChecked(true);
    Select(UnitSystem::SI);
    connect(perMassAction_, &QAction::triggered, this,
            [this] { emit humidityRatioChosen(HumidityRatioShown::PerMass); });
    connect(gramsAction_, &QAction::triggered, this,
            [this] { emit humidityRatioChosen(HumidityRatioShown::Grams); });
}

void UnitsMenu::Select(UnitSystem units)
{
    (units == UnitSystem::IP ? ipAction_ : siAction_)->setChecked(true);
    const bool ip = units == UnitSystem::IP;
    perMassAction_->setText(ip ? QStringLiteral("Humidity ratio in lb/lb")
                               : QStringLiteral("Humidity ratio in kg/kg"));
    gramsAction_->setText(ip ? QStringLiteral("Humidity ratio in grains/lb")
                             : QStringLiteral("Humidity ratio in g/kg"));
}

void UnitsMenu::Select(HumidityRatioShown humidityRatio)
{
    (humidityRatio == HumidityRatioShown::Grams ? gramsAction_ : perMassAction_)->setChecked(true);
}

UnitSystem StoredUnits()
{
    return UserSettings().value(QString::fromLatin1(kUnitsKey)).toString() == QStringLiteral("IP")
               ? UnitSystem::IP
               : UnitSystem::SI;
}

void StoreUnits(UnitSystem units)
{
    UserSettings().setValue(QString::fromLatin1(kUnitsKey),
                            units == UnitSystem::IP ? QStringLiteral("IP") : QStringLiteral("SI"));
}

HumidityRatioShown StoredHumidityRatio()
{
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
