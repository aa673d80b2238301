/*
 * Shows and edits the room loads of one point of the document. The constructor builds a combo box
 * for how the loads are given and four line edits, each with its unit beside it, and fills them
 * from the point's current room. ShowRows then shows only the pair of rows that belongs to the
 * chosen mode. On OK, Apply has Typed read and convert the visible pair, or give nullopt for "Not
 * a room", and hands that to the document's SetRoom. The dialog closes only when Apply succeeds;
 * otherwise the error stays in the red label.
 */
#include "room_dialog.h"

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
#include "project_document.h"
#include "units.h"

namespace dewvane {
namespace {

// Formats a value for a field with the pattern "0.####"; the same text form is used for the loads
// and for the ratio.
QString Shown(long double v)
{
    return QString::fromStdString(FormatPattern(v, "0.####"));
}

} // namespace

RoomDialog::RoomDialog(RoomDialogHost host, int pointIndex, QWidget* parent)
    : QDialog(parent), host_(std::move(host)), index_(pointIndex)
{
    setObjectName(QStringLiteral("RoomDialog"));
    setWindowTitle(QStringLiteral("Room loads"));
    // pointIndex must name an existing point: it is cast to size_t and looked up with at().
    const ProjectPoint& point = host_.document->Points().at(static_cast<std::size_t>(index_));
    const UnitSystem units = host_.units();
    // The power unit of the host's unit system, shown after the three load fields; the ratio field
    // gets an empty unit label.
    const QString power = QString::fromUtf8(UnitsOf(units, Quantity::Power).unit);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Loads of the room at point %1 (gains positive, losses negative)")
                                 .arg(QString::fromStdString(point.name)),
                             this);
    title->setObjectName(QStringLiteral("RoomPointLabel"));
    layout->addWidget(title);
    form_ = new QFormLayout;
    layout->addLayout(form_);
    givenBox_ = new QComboBox(this);
    givenBox_->setObjectName(QStringLiteral("RoomGivenBox"));
    givenBox_->addItems({QStringLiteral("Sensible and latent loads"), QStringLiteral("Total load and SHR"),
                         QStringLiteral("Not a room")});
    form_->addRow(QStringLiteral("&Loads given as"), givenBox_);
    // Each field is a line edit and a unit label in one row widget, and that widget is what the
    // form holds as the row's field. ShowRows therefore reaches a row through the edit's
    // parentWidget().
    const auto field = [&](const char* name, const QString& caption, const QString& unit) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit(row);
        edit->setObjectName(QString::fromLatin1(name));
        h->addWidget(edit);
        h->addWidget(new QLabel(unit, row));
        form_->addRow(caption, row);
        return edit;
    };
    sensibleEdit_ = field("RoomSensibleEdit", QStringLiteral("Sensible load"), power);
    latentEdit_ = field("RoomLatentEdit", QStringLiteral("Latent load"), power);
    totalEdit_ = field("RoomTotalEdit", QStringLiteral("Total load"), power);
    shrEdit_ = field("RoomShrEdit", QStringLiteral("Sensible heat ratio"), QString());

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("RoomMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(message_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("RoomOkBtn"));
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("RoomCancelBtn"));
    layout->addWidget(buttons);

    // Stored loads are SI values; they are shown converted into the host's unit system.
    const auto power_ = [units](float kw) { return Shown(FromSi(units, Quantity::Power, kw)); };
    // A point without a room leaves the box on its first item, sensible and latent, with every
    // field empty.
    if (point.room && point.room->byShr) {
        // Given's enumerators follow the box's items in order, so the enum value is the item
        // index.
        givenBox_->setCurrentIndex(static_cast<int>(Given::TotalShr));
        totalEdit_->setText(power_(point.room->total));
        shrEdit_->setText(Shown(point.room->shr));
    } else if (point.room) {
        sensibleEdit_->setText(power_(point.room->sensible));
        latentEdit_->setText(power_(point.room->latent));
    }
    // OK closes the dialog only when Apply succeeded; otherwise the dialog stays open with the
    // message shown.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Apply()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The box is connected after the preset at 150, which therefore reached no slot, so ShowRows
    // is called once by hand. Later changes, including SetGiven, refresh the rows through the
    // signal.
    connect(givenBox_, &QComboBox::currentIndexChanged, this, &RoomDialog::ShowRows);
    ShowRows();
}

void RoomDialog::SetGiven(Given given)
{
    givenBox_->setCurrentIndex(static_cast<int>(given));
}

void RoomDialog::ShowRows()
{
    const auto given = static_cast<Given>(givenBox_->currentIndex());
    // Each pair is visible only in its own mode, so "Not a room" hides all four rows.
    for (QLineEdit* e : {sensibleEdit_, latentEdit_}) form_->setRowVisible(e->parentWidget(), given == Given::SensibleLatent);
    for (QLineEdit* e : {totalEdit_, shrEdit_}) form_->setRowVisible(e->parentWidget(), given == Given::TotalShr);
}

std::optional<RoomLoadsGiven> RoomDialog::Typed() const
{
    const auto given = static_cast<Given>(givenBox_->currentIndex());
    if (given == Given::NotARoom) return std::nullopt;
    const UnitSystem units = host_.units();
    // The trimmed text is parsed and rounded to single precision. A parse error and a float fault
    // both become a RangeError that carries the field's message.
    const auto number = [](const QLineEdit* edit, const char* message) {
        try {
            return fp::Single(ParseNumber(edit->text().trimmed().toStdString()));
        } catch (const ConvertError&) {
            throw RangeError(message);
        } catch (const FloatFault&) {
            throw RangeError(message);
        }
    };
    // A load is converted from the shown units to SI and rounded to single precision again; the
    // ratio has no unit and is not converted.
    const auto load = [&](const QLineEdit* edit) {
        const float typed = number(edit, kRoomLoadsText);
        return fp::Single(ToSi(units, Quantity::Power, typed));
    };
    // Only the two fields of the chosen mode are read, and hidden fields are ignored. The
    // designated initializers are evaluated left to right, so when both fields are bad the total's
    // message is the one raised.
    if (given == Given::TotalShr)
        return RoomLoadsGiven{.byShr = true, .total = load(totalEdit_), .shr = number(shrEdit_, kRoomShrText)};
    return RoomLoadsGiven{.byShr = false, .sensible = load(sensibleEdit_), .latent = load(latentEdit_)};
}

bool RoomDialog::Apply()
{
    // The notices are cleared first so that a failed attempt keeps none from an earlier one. Typed
    // runs inside the guarded block, so a bad number stops before SetRoom is reached.
    notices_.clear();
    QString error;
    const bool applied = Guarded([&](const QString& text) { error = text; }, [&] {
        notices_ = host_.document->SetRoom(index_, Typed(), host_.calculation());
    });
    // This is set on success too, where the empty text clears an earlier error.
    message_->setText(error);
    return applied;
}

QString RoomDialog::MessageText() const
{
    return message_->text();
}

} // namespace dewvane
