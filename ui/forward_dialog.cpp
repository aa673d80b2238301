/*
 * Builds forward processes from one chosen point of the project document. The user picks a kind,
 * ShowRows shows only that kind's rows, and every change reruns Compute to fill the preview.
 * BaseRecipe reads only the chosen kind's fields, converts them to SI and narrows them to float;
 * Compute turns that recipe into steps, each a point to add with the process that links it, plus
 * the preview text. OK runs Build, which adds the steps to the document all or nothing, and the
 * dialog closes only when every step was accepted.
 */
#include "forward_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "error_display.h"
#include "errors.h"
#include "fp.h"
#include "number_text.h"
#include "panel_properties.h"
#include "points_model.h"
#include "project_document.h"
#include "units.h"

namespace dewvane {
namespace {

QString Degrees(UnitSystem units)
{
    // Temperatures are shown in °F for IP and in °C otherwise.
    return units == UnitSystem::IP ? QStringLiteral(u"°F") : QStringLiteral(u"°C");
}

QString UnitText(UnitSystem units, Quantity quantity)
{
    return QString::fromUtf8(UnitsOf(units, quantity).unit);
}

// The number typed in the field, refused with the field's caption when it is none.
long double Typed(const QLineEdit* field, const QString& caption)
{
    // Surrounding spaces are dropped first; the parser's ConvertError becomes a RangeError naming
    // the field, e.g. "The dry bulb must be a number.", which the preview shows in red.
    try {
        return ParseNumber(field->text().trimmed().toStdString());
    } catch (const ConvertError&) {
        throw RangeError(QStringLiteral("The %1 must be a number.").arg(caption).toStdString());
    }
}

float Stored(long double si, const QString& caption)
{
    try {
        // Narrowing to float can fail for a value beyond float's range, reported with the field's
        // caption.
        return fp::Single(si);
    } catch (const FloatFault&) {
        throw RangeError(QStringLiteral("The %1 is out of range.").arg(caption).toStdString());
    }
}

QString StateText(UnitSystem units, HumidityRatioShown shown, const AirState& s)
{
    // Dry bulb with its degree sign, relative humidity in percent, then the humidity ratio in the
    // chosen display with its unit, separated by commas.
    return QStringLiteral("%1 %2, %3 %, %4 %5")
        .arg(QString::fromStdString(PanelTextIn(units, s, PanelField::Tdb)), Degrees(units),
             QString::fromStdString(PanelTextIn(units, s, PanelField::RH)),
             QString::fromStdString(HumidityRatioText(units, shown, s)),
             QString::fromUtf8(HumidityRatioUnitText(units, shown)));
}

QString Number(long double v)
{
    // Used for the mass flow in the room-supply preview.
    return QString::fromStdString(FormatPattern(v, "0.###"));
}

} // namespace

ForwardDialog::ForwardDialog(ForwardDialogHost host, int fromIndex, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), from_(fromIndex)
{
    setObjectName(QStringLiteral("ForwardDialog"));
    setWindowTitle(QStringLiteral("Forward process"));
    const UnitSystem units = host_.units();
    // at() throws when fromIndex is not a point of the document.
    const ProjectPoint& from = host_.document->Points().at(static_cast<std::size_t>(from_));

    auto* layout = new QVBoxLayout(this);
    auto* fromLabel = new QLabel(QStringLiteral("From point %1").arg(QString::fromStdString(from.name)), this);
    fromLabel->setObjectName(QStringLiteral("ForwardFromLabel"));
    layout->addWidget(fromLabel);
    form_ = new QFormLayout;
    layout->addLayout(form_);

    kindBox_ = new QComboBox(this);
    kindBox_->setObjectName(QStringLiteral("ForwardKindBox"));
    // Each item holds its ForwardChoice as item data, so the list's order need not follow the
    // enum; SetChoice and Choice both go through that data.
    const std::pair<ForwardChoice, QString> kinds[] = {
        {ForwardChoice::Sensible, QStringLiteral("Sensible heating or cooling to a dry bulb")},
        {ForwardChoice::SensibleLoad, QStringLiteral("Sensible heating or cooling by a load")},
        {ForwardChoice::CoilAdpBf, QStringLiteral("Cooling coil by apparatus dew point and bypass factor")},
        {ForwardChoice::CoilLeaving, QStringLiteral("Cooling coil by leaving dry bulb and RH")},
        {ForwardChoice::Steam, QStringLiteral("Steam humidification")},
        {ForwardChoice::Evaporative, QStringLiteral("Evaporative humidification")},
        {ForwardChoice::Recovery, QStringLiteral("Heat recovery with a second airstream")},
        {ForwardChoice::RoomSupply, QStringLiteral("Supply air of this room")},
    };
    for (const auto& [choice, caption] : kinds) kindBox_->addItem(caption, static_cast<int>(choice));
    form_->addRow(QStringLiteral("&Kind"), kindBox_);

    const auto box = [this](const char* name, std::initializer_list<QString> items, const QString& caption) {
        auto* b = new QComboBox(this);
        b->setObjectName(QString::fromLatin1(name));
        for (const QString& item : items) b->addItem(item);
        form_->addRow(caption, b);
        return b;
    };
    // Combo boxes made by box are form rows of their own, while AddField wraps each line edit with
    // a unit label in a row widget.
    supplyByBox_ = box("ForwardSupplyByBox",
                       {QStringLiteral("Supply dry bulb"), QStringLiteral("Room minus supply temperature"),
                        QStringLiteral("Supply airflow")},
                       QStringLiteral("Supply given by"));
    tdbEdit_ = AddField("ForwardTdbEdit", QStringLiteral("Dry bulb"));
    rhEdit_ = AddField("ForwardRhEdit", QStringLiteral("Relative humidity"));
    loadEdit_ = AddField("ForwardLoadEdit", QStringLiteral("Load (heating +, cooling −)"));
    adpEdit_ = AddField("ForwardAdpEdit", QStringLiteral("Apparatus dew point"));
    bfEdit_ = AddField("ForwardBfEdit", QStringLiteral("Bypass factor"));
    steamKindBox_ = box("ForwardSteamKindBox",
                        {QStringLiteral("Relative humidity"), QStringLiteral("Dew point"),
                         QStringLiteral("Humidity ratio")},
                        QStringLiteral("Humidify to"));
    targetEdit_ = AddField("ForwardTargetEdit", QStringLiteral("Target"));
    recoveryKindBox_ = box("ForwardRecoveryKindBox",
                           {QStringLiteral("Sensible"), QStringLiteral("Total (enthalpy)")},
                           QStringLiteral("Recovery"));
    effectivenessEdit_ = AddField("ForwardEffectivenessEdit", QStringLiteral("Effectiveness"));
    otherBox_ = box("ForwardOtherBox", {}, QStringLiteral("Other airstream"));
    differenceEdit_ = AddField("ForwardDifferenceEdit", QStringLiteral("Room minus supply"));
    airflowEdit_ = AddField("ForwardAirflowEdit", QStringLiteral("Airflow"));
    // Both airflows start at 1 so that a fresh dialog's preview is not refused for an empty
    // airflow.
    airflowEdit_->setText(QStringLiteral("1"));
    otherAirflowEdit_ = AddField("ForwardOtherAirflowEdit", QStringLiteral("Airflow of the other"));
    otherAirflowEdit_->setText(QStringLiteral("1"));
    for (const ProjectPoint& p : host_.document->Points()) otherBox_->addItem(QString::fromStdString(p.name));
    // The other airstream starts on a point other than the starting one where there is one: the
    // second point when the process starts at the first, else the first. With a single point it is
    // the starting point itself, which Compute refuses for heat recovery.
    otherBox_->setCurrentIndex(host_.document->Points().size() > 1 && from_ == 0 ? 1 : 0);

    UnitLabel(tdbEdit_)->setText(Degrees(units));
    UnitLabel(rhEdit_)->setText(QStringLiteral("%"));
    UnitLabel(loadEdit_)->setText(UnitText(units, Quantity::Power));
    UnitLabel(adpEdit_)->setText(Degrees(units));
    // A temperature difference shows in K for SI and in °F for IP; BaseRecipe scales the IP value
    // to kelvin.
    UnitLabel(differenceEdit_)->setText(units == UnitSystem::IP ? QStringLiteral(u"°F") : QStringLiteral("K"));
    for (QLineEdit* f : {airflowEdit_, otherAirflowEdit_}) UnitLabel(f)->setText(AirflowUnit(units));

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("ForwardPreview"));
    preview_->setWordWrap(true);
    preview_->setMinimumHeight(3 * fontMetrics().height());
    layout->addWidget(preview_);

    auto* buttons = new QDialogButtonBox(this);
    okButton_ = buttons->addButton(QDialogButtonBox::Ok);
    okButton_->setObjectName(QStringLiteral("ForwardOkBtn"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("ForwardCancelBtn"));
    layout->addWidget(buttons);

    // OK accepts only after Build succeeds; otherwise the dialog stays open with the error in the
    // preview.
    connect(okButton_, &QPushButton::clicked, this, [this] {
        if (Build()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A new kind or sub-choice can show other rows and captions, so ShowRows runs before the
    // preview; typed text only updates the preview.
    for (QComboBox* b : {kindBox_, supplyByBox_, steamKindBox_, recoveryKindBox_, otherBox_})
        connect(b, &QComboBox::currentIndexChanged, this, [this] {
            ShowRows();
            ShowPreview();
        });
    // fields_ holds only the line edits made by AddField; the combo boxes are connected above.
    for (QLineEdit* f : fields_) connect(f, &QLineEdit::textChanged, this, &ForwardDialog::ShowPreview);
    ShowRows();
    ShowPreview();
}

// The unit label is named after the field with "Unit" appended so that UnitLabel can find it
// later, and the caption becomes the form's label for the row widget.
QLineEdit* ForwardDialog::AddField(const char* name, const QString& caption)
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(row);
    edit->setObjectName(QString::fromLatin1(name));
    auto* unit = new QLabel(row);
    unit->setObjectName(QString::fromLatin1(name) + QStringLiteral("Unit"));
    h->addWidget(edit);
    h->addWidget(unit);
    form_->addRow(caption, row);
    fields_.push_back(edit);
    return edit;
}

QLabel* ForwardDialog::UnitLabel(QLineEdit* field) const
{
    // Looks in the field's row widget for the label AddField named after it; the ownership by the
    // row matters, as that is the field's parent.
    return field->parentWidget()->findChild<QLabel*>(field->objectName() + QStringLiteral("Unit"));
}

void ForwardDialog::SetChoice(ForwardChoice choice)
{
    kindBox_->setCurrentIndex(kindBox_->findData(static_cast<int>(choice)));
}

ForwardChoice ForwardDialog::Choice() const
{
    return static_cast<ForwardChoice>(kindBox_->currentData().toInt());
}

void ForwardDialog::ShowRows()
{
    const ForwardChoice c = Choice();
    // The index is cast straight to SupplyBy, so the supply box's items must keep the enum's
    // order; the steam box relies on HumidityTarget in the same way.
    const auto by = static_cast<SupplyBy>(supplyByBox_->currentIndex());
    const bool room = c == ForwardChoice::RoomSupply;
    const auto show = [this](QWidget* field, bool shown) {
        // A line edit is shown or hidden through its row widget, which is the form's field; a
        // combo box is the field itself.
        QWidget* row = qobject_cast<QLineEdit*>(field) ? field->parentWidget() : field;
        form_->setRowVisible(row, shown);
    };
    show(supplyByBox_, room);
    show(tdbEdit_, c == ForwardChoice::Sensible || c == ForwardChoice::CoilLeaving ||
                       (room && by == SupplyBy::DryBulb));
    show(rhEdit_, c == ForwardChoice::CoilLeaving);
    show(loadEdit_, c == ForwardChoice::SensibleLoad);
    show(adpEdit_, c == ForwardChoice::CoilAdpBf);
    show(bfEdit_, c == ForwardChoice::CoilAdpBf);
    show(steamKindBox_, c == ForwardChoice::Steam);
    show(targetEdit_, c == ForwardChoice::Steam);
    show(recoveryKindBox_, c == ForwardChoice::Recovery);
    show(effectivenessEdit_, c == ForwardChoice::Evaporative || c == ForwardChoice::Recovery);
    show(otherBox_, c == ForwardChoice::Recovery);
    show(otherAirflowEdit_, c == ForwardChoice::Recovery);
    show(differenceEdit_, room && by == SupplyBy::Difference);
    // Airflow is a row for every kind but room supply, where it shows only for a supply given by
    // airflow; for most kinds it only sets the airflow of the process Compute makes.
    show(airflowEdit_, !room || by == SupplyBy::Airflow);

    const UnitSystem units = host_.units();
    // The form label is found through the row widget, as the form holds that and not the edit.
    const auto caption = [this](QLineEdit* field, const QString& text) {
        if (auto* label = qobject_cast<QLabel*>(form_->labelForField(field->parentWidget())))
            label->setText(text);
    };
    caption(tdbEdit_, room ? QStringLiteral("Supply dry bulb") : c == ForwardChoice::CoilLeaving
                                                                   ? QStringLiteral("Leaving dry bulb")
                                                                   : QStringLiteral("Dry bulb"));
    caption(airflowEdit_, room                          ? QStringLiteral("Supply airflow")
                          : c == ForwardChoice::Recovery ? QStringLiteral("Airflow of this airstream")
                                                         : QStringLiteral("Airflow"));
    // The target's unit follows the steam kind by index: percent, degrees, then the humidity-ratio
    // unit of the chosen display.
    switch (steamKindBox_->currentIndex()) {
    case 0: UnitLabel(targetEdit_)->setText(QStringLiteral("%")); break;
    case 1: UnitLabel(targetEdit_)->setText(Degrees(units)); break;
    default:
        UnitLabel(targetEdit_)->setText(QString::fromUtf8(HumidityRatioUnitText(units, host_.humidityRatio())));
    }
}

ForwardRecipe ForwardDialog::BaseRecipe() const
{
    const UnitSystem units = host_.units();
    // A temperature goes through ToSi for the unit system and is then narrowed to float, with the
    // caption named in either error.
    const auto temperature = [&](QLineEdit* f, const QString& caption) {
        return Stored(ToSi(units, Quantity::Temperature, Typed(f, caption)), caption);
    };
    const auto plain = [&](QLineEdit* f, const QString& caption) { return Stored(Typed(f, caption), caption); };
    const auto airflow = [&](QLineEdit* f) {
        return Stored(ToSi(units, Quantity::VolumeFlow, Typed(f, QStringLiteral("airflow"))),
                      QStringLiteral("airflow"));
    };
    // Only the fields of the chosen kind are read below, so a bad number in a hidden row never
    // refuses; the recipe's other members keep their defaults.
    ForwardRecipe r{.from = host_.document->Points().at(static_cast<std::size_t>(from_)).name};
    switch (Choice()) {
    case ForwardChoice::Sensible:
        r.kind = ForwardKind::Sensible;
        r.tdb = temperature(tdbEdit_, QStringLiteral("dry bulb"));
        break;
    case ForwardChoice::SensibleLoad:
        r.kind = ForwardKind::SensibleLoad;
        r.load = Stored(ToSi(units, Quantity::Power, Typed(loadEdit_, QStringLiteral("load"))),
                        QStringLiteral("load"));
        r.airflow = airflow(airflowEdit_);
        break;
    case ForwardChoice::CoilAdpBf:
        r.kind = ForwardKind::CoilAdpBf;
        r.adp = temperature(adpEdit_, QStringLiteral("apparatus dew point"));
        r.bf = plain(bfEdit_, QStringLiteral("bypass factor"));
        break;
    case ForwardChoice::CoilLeaving:
        r.kind = ForwardKind::CoilLeaving;
        r.tdb = temperature(tdbEdit_, QStringLiteral("leaving dry bulb"));
        r.rh = plain(rhEdit_, QStringLiteral("relative humidity"));
        break;
    case ForwardChoice::Steam: {
        r.kind = ForwardKind::Steam;
        r.steam = static_cast<HumidityTarget>(steamKindBox_->currentIndex());
        const QString caption = QStringLiteral("target");
        if (r.steam == HumidityTarget::DewPoint) {
            r.target = temperature(targetEdit_, caption);
        } else if (r.steam == HumidityTarget::HumidityRatio) {
            // Dividing by what 1 kg/kg is shown as gives kg/kg: if that is 1000, a typed 8 becomes
            // 0.008.
            r.target = Stored(Typed(targetEdit_, caption) / HumidityRatioIn(units, host_.humidityRatio(), 1),
                              caption);
        } else {
            r.target = plain(targetEdit_, caption);
        }
        break;
    }
    case ForwardChoice::Evaporative:
        r.kind = ForwardKind::Evaporative;
        r.effectiveness = plain(effectivenessEdit_, QStringLiteral("effectiveness"));
        break;
    case ForwardChoice::Recovery:
        r.kind = ForwardKind::RecoverySupply;
        // Index 0 is sensible recovery; any other index is total.
        r.recovery = recoveryKindBox_->currentIndex() == 0 ? RecoveryKind::Sensible : RecoveryKind::Total;
        r.effectiveness = plain(effectivenessEdit_, QStringLiteral("effectiveness"));
        r.other = otherBox_->currentText().toStdString();
        r.airflow = airflow(airflowEdit_);
        r.otherAirflow = airflow(otherAirflowEdit_);
        break;
    case ForwardChoice::RoomSupply:
        r.kind = ForwardKind::RoomSupply;
        r.supply = static_cast<SupplyBy>(supplyByBox_->currentIndex());
        if (r.supply == SupplyBy::DryBulb) r.tdb = temperature(tdbEdit_, QStringLiteral("supply dry bulb"));
        if (r.supply == SupplyBy::Airflow) r.airflow = airflow(airflowEdit_);
        if (r.supply == SupplyBy::Difference) {
            const long double typed = Typed(differenceEdit_, QStringLiteral("temperature difference"));
            // An IP difference in °F is scaled by 5/9 with no offset, as it is a difference: 18 °F
            // gives 10 K.
            r.difference = Stored(units == UnitSystem::IP ? typed * 5 / 9 : typed,
                                  QStringLiteral("temperature difference"));
        }
        break;
    }
    return r;
}

ForwardDialog::Outcome ForwardDialog::Compute() const
{
    const ProjectDocument& document = *host_.document;
    const UnitSystem units = host_.units();
    const HumidityRatioShown shown = host_.humidityRatio();
    const Calculation calc = host_.calculation();
    const ProjectPoint& from = document.Points().at(static_cast<std::size_t>(from_));
    const ForwardRecipe r = BaseRecipe();
    Outcome out;
    const QString leaving = QStringLiteral("Leaving air: ");

    if (r.kind == ForwardKind::RecoverySupply) {
        const int other = document.IndexOf(r.other);
        // The other airstream is found by the name in its box; a name not found, or the starting
        // point itself, is refused.
        if (other < 0 || other == from_)
            throw RangeError("The heat recovery needs a second point: the other airstream.");
        const AirState& exhaustIn = document.Points()[static_cast<std::size_t>(other)].state;
        const RecoveryOutcome o =
            HeatRecovery(from.state, r.airflow, exhaustIn, r.otherAirflow, r.recovery, r.effectiveness, calc);
        // The exhaust recipe mirrors the supply one: it starts at the other point, names this
        // point as its other stream, and swaps the two airflows.
        ForwardRecipe exhaust = r;
        exhaust.kind = ForwardKind::RecoveryExhaust;
        exhaust.from = r.other;
        exhaust.other = r.from;
        exhaust.airflow = r.otherAirflow;
        exhaust.otherAirflow = r.airflow;
        // A processTo of -1 is filled in by Build with the point the step adds, so each process
        // runs from its stream's point to that stream's new leaving point.
        out.steps = {Step{.recipe = r, .processFrom = from_, .processTo = -1, .airflow = r.airflow},
                     Step{.recipe = exhaust, .processFrom = other, .processTo = -1, .airflow = r.otherAirflow}};
        out.text = QStringLiteral("This airstream leaves at: %1\n%2 leaves at: %3")
                       .arg(StateText(units, shown, o.supply), QString::fromStdString(r.other),
                            StateText(units, shown, o.exhaust));
        return out;
    }

    if (r.kind == ForwardKind::RoomSupply) {
        if (!from.room) throw RangeError("The supply air needs a room point with its loads (Room loads…).");
        const RoomLoads loads = LoadsOf(*from.room);
        SupplyAir s;
        switch (r.supply) {
        case SupplyBy::DryBulb: s = SupplyForDryBulb(from.state, loads, r.tdb, calc); break;
        case SupplyBy::Difference: s = SupplyForDifference(from.state, loads, r.difference, calc); break;
        case SupplyBy::Airflow: s = SupplyForAirflow(from.state, loads, r.airflow, calc); break;
        }
        // Here the roles turn round: the process runs from the added supply point (processFrom -1)
        // into the room point, with the airflow the supply calculation found.
        out.steps = {Step{.recipe = r, .processFrom = -1, .processTo = from_, .airflow = s.airflow}};
        out.text = QStringLiteral("Supply air: %1\nSupply airflow: %2 %3, %4 %5 dry air")
                       .arg(StateText(units, shown, s.state), AirflowText(s.airflow, units), AirflowUnit(units),
                            Number(FromSi(units, Quantity::MassFlow, s.massFlow)),
                            UnitText(units, Quantity::MassFlow));
        return out;
    }

    // Sensible load already read its airflow in BaseRecipe, where it enters the result; the other
    // kinds read the airflow here, only for the process.
    const float airflow = r.kind == ForwardKind::SensibleLoad
                              ? r.airflow
                              : Stored(ToSi(units, Quantity::VolumeFlow, Typed(airflowEdit_, QStringLiteral("airflow"))),
                                       QStringLiteral("airflow"));
    // Written as !(airflow > 0) so that zero, negative values and NaN are all refused.
    if (!(airflow > 0)) throw RangeError(kAirflowText);
    const AirState state = ComputeForward(r, from.state, AirState{}, nullptr, calc);
    out.steps = {Step{.recipe = r, .processFrom = from_, .processTo = -1, .airflow = airflow}};
    out.text = leaving + StateText(units, shown, state);
    // The coil by leaving state also reports its apparatus dew point and bypass factor, worked out
    // again from the starting state.
    if (r.kind == ForwardKind::CoilLeaving) {
        const CoilOutcome coil = CoilByLeaving(from.state, r.tdb, r.rh, calc);
        out.text += QStringLiteral("\nApparatus dew point %1 %2, bypass factor %3")
                        .arg(QString::fromStdString(FormatPattern(FromSi(units, Quantity::Temperature, coil.ADP), "0.#")),
                             Degrees(units), QString::fromStdString(FormatPattern(coil.BF, "0.###")));
    }
    return out;
}

void ForwardDialog::ShowPreview()
{
    QString text;
    // Guarded gives false when Compute threw, and then the text is the error's message, shown in
    // red; a good result resets the style sheet.
    bool ok = Guarded([&](const QString& error) { text = error; }, [&] { text = Compute().text; });
    preview_->setText(text);
    preview_->setStyleSheet(ok ? QString() : QStringLiteral("color: #b00000"));
}

QString ForwardDialog::PreviewText() const
{
    return preview_->text();
}

bool ForwardDialog::Build()
{
    // Cleared first so that added_ holds only this attempt's points.
    added_.clear();
    ProjectDocument& document = *host_.document;
    const Calculation calc = host_.calculation();
    QString error;
    const bool built = Guarded([&](const QString& text) { error = text; }, [&] {
        const Outcome outcome = Compute();
        // All or nothing: a later refusal takes back what was added before it.
        try {
            for (const Step& step : outcome.steps) {
                // The point is added before its process because the process needs its index, which
                // replaces a -1 in processFrom or processTo.
                const int added = document.AddForward(step.recipe, calc);
                added_.push_back(added);
                document.AddProcess(step.processFrom < 0 ? added : step.processFrom,
                                    step.processTo < 0 ? added : step.processTo, step.airflow);
            }
        } catch (...) {
            // Removes this attempt's points in the reverse of the order they were added, then
            // rethrows so that Guarded reports the error.
            for (auto it = added_.rbegin(); it != added_.rend(); ++it) document.RemovePoint(*it);
            added_.clear();
            throw;
        }
    });
    // A failed build shows its error in the preview the same way ShowPreview does, and the dialog
    // stays open.
    if (!built) {
        preview_->setText(error);
        preview_->setStyleSheet(QStringLiteral("color: #b00000"));
    }
    return built;
}

} // namespace dewvane
