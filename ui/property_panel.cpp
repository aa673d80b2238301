/*
 * Builds the Edit group as a widget of its own: for each panel property it makes a name label, a
 * line edit and a unit label, placed from a fixed table of rows. The constructor creates the name
 * labels first, then the unit labels sorted by their label number, then the fields in table order,
 * which also becomes the order Enter walks. Key presses on the fields reach eventFilter, which
 * runs FieldKeyPress to refuse a character, move the focus on carriage return or delete one
 * character. Show writes text computed from a state and keeps a copy so that Untouched can compare
 * against it. Hints and entry outcomes go to the MessageLines given to SetMessageLines, which must
 * be set before any hint, outcome or refused key.
 */
#include "property_panel.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "controls.h"
#include "look.h"
#include "message_lines.h"
#include "typed_key.h"
#include "units.h"

namespace dewvane {
namespace {

// Status text shown when IsNumberFieldCharacter refuses a typed character.
const char* const kRefusedKeyText = "Please input a value.";

// Where each field stands in the panel. Listed in the order the fields are created, which is
// the order Enter walks them; the unit labels are created in the order of their names.
struct FieldPlace {
    PanelField field;
    int top;               // of the name, the field and the unit
    const char* unitLabel; // the unit label's object name
};
// Hfg is listed last although its top of 152 puts it between SV at 136 and DOS at 168, so Enter
// reaches it after Pw, at the end of the walk.
constexpr FieldPlace kPlaces[] = {
    {PanelField::Tdb, 16, "Label13"}, {PanelField::RH, 56, "Label16"},
    {PanelField::Twb, 72, "Label14"}, {PanelField::Tdp, 88, "Label15"},
    {PanelField::AH, 104, "Label17"}, {PanelField::H, 120, "Label21"},
    {PanelField::SV, 136, "Label18"}, {PanelField::DOS, 168, "Label22"},
    {PanelField::Pws, 184, "Label19"}, {PanelField::Pw, 200, "Label20"},
    {PanelField::Hfg, 152, "Label23"},
};
// The table must hold exactly one row per panel field; this checks only the count.
static_assert(std::size(kPlaces) == kPanelFieldCount);

const FieldPlace& PlaceOf(PanelField field)
{
    // The search result is dereferenced without checking for the end, so every PanelField passed
    // in must have a row in kPlaces.
    return *std::find_if(std::begin(kPlaces), std::end(kPlaces),
                         [field](const FieldPlace& p) { return p.field == field; });
}

// Skips the five characters of the "Label" prefix, so it holds only for names built that way; the
// sort below orders the unit labels by this number.
int LabelNumber(const char* name) { return std::atoi(name + 5); } // "Label13" -> 13

// "Tdb" -> "Edit_tdb"
QString FieldObjectName(const PanelProperty& property)
{
    return QStringLiteral("Edit_") + QString::fromLatin1(property.name).toLower();
}

} // namespace

PropertyPanel::PropertyPanel(QWidget* parent) : QGroupBox(parent)
{
    PlaceGroup(this, "GroupBox2", QStringLiteral("Edit"), QRect(584, 0, 201, 225));

    // The name labels (Label1, Label2, ... in the panel's order), then the unit labels, then
    // the fields.
    std::array<QLabel*, kPanelFieldCount> names{};
    // Name labels are numbered from 1 in PanelProperties() order, apart from kPlaces, while each
    // label's top comes from its field's row.
    int number = 1;
    for (const PanelProperty& p : PanelProperties()) {
        const QByteArray name = "Label" + QByteArray::number(number++);
        // Stored by PanelField so that the field loop below can give each field its name label as
        // buddy, whatever the order.
        names[static_cast<std::size_t>(p.field)] =
            MakeLabel(this, name.constData(), QString::fromLatin1(p.name),
                      {34, PlaceOf(p.field).top, 30, 17});
    }
    // Copied and sorted so that the unit labels are created as Label13, Label14, and so on up to
    // Label23: Tdb's Label13 comes first, and RH's Label16 comes fourth, after Twb's Label14 and
    // Tdp's Label15.
    std::vector<FieldPlace> units(std::begin(kPlaces), std::end(kPlaces));
    std::sort(units.begin(), units.end(), [](const FieldPlace& a, const FieldPlace& b) {
        return LabelNumber(a.unitLabel) < LabelNumber(b.unitLabel);
    });
    for (const FieldPlace& place : units) {
        QLabel* unit = MakeLabel(this, place.unitLabel,
                                 QString::fromLatin1(UnitOf(UnitSystem::SI, place.field)),
                                 {128, place.top, 60, 17});
        unitLabels_[static_cast<std::size_t>(place.field)] = unit;
    }
    // Called only after every unit label exists, because SetUnits dereferences each one and also
    // sizes the Hfg label to its text.
    SetUnits(UnitSystem::SI);

    // Walks kPlaces in table order, so enterOrder_[i] is the field of the i-th row, while fields_
    // is filled by PanelField value.
    for (std::size_t i = 0; i < kPanelFieldCount; ++i) {
        const FieldPlace& place = kPlaces[i];
        const PanelProperty& property = PropertyOf(place.field);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(FieldObjectName(property));
        edit->setGeometry(64, place.top, 55, 17);
        edit->setAccessibleName(QString::fromLatin1(property.accessibleName));
        // Every character must pass the key filter: no input method composing text, no drops.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->setAcceptDrops(false);
        edit->setTextMargins(0, 0, 0, 0);
        // Properties that take no entry are read-only and tinted; FieldKeyPress still receives
        // their keys.
        if (!property.entry) {
            edit->setReadOnly(true);
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, look::kReadOnlyField);
            edit->setPalette(palette);
        }
        names[static_cast<std::size_t>(place.field)]->setBuddy(edit);
        // Sends every key press on this field through eventFilter and FieldKeyPress.
        edit->installEventFilter(this);
        fields_[static_cast<std::size_t>(place.field)] = edit;
        enterOrder_[i] = place.field;
    }
}

std::optional<PanelField> PropertyPanel::FieldOf(const QObject* control) const
{
    // A null control never matches a field.
    if (!control) return std::nullopt;
    const auto it = std::find(fields_.begin(), fields_.end(), control);
    if (it == fields_.end()) return std::nullopt;
    // The position in fields_ is the PanelField value, because fields_ is filled by PanelField.
    return static_cast<PanelField>(it - fields_.begin());
}

PropertyPanel::FieldList PropertyPanel::FieldsInEnterOrder() const
{
    FieldList list{};
    for (std::size_t i = 0; i < kPanelFieldCount; ++i) list[i] = Field(enterOrder_[i]);
    return list;
}

void PropertyPanel::SetUnits(UnitSystem units)
{
    units_ = units;
    for (const PanelProperty& p : PanelProperties()) {
        QLabel* unit = UnitLabel(p.field);
        unit->setText(QString::fromLatin1(UnitOf(units, p.field)));
        // Only the Hfg label is resized; the others keep the 60-pixel width they were created
        // with.
        if (p.field == PanelField::Hfg) {
            // This one sizes itself to its text.
            unit->resize(unit->fontMetrics().horizontalAdvance(unit->text()), 13);
        }
    }
}

void PropertyPanel::Show(const AirState& state)
{
    for (const PanelProperty& p : PanelProperties()) {
        QString& written = written_[static_cast<std::size_t>(p.field)];
        // Kept before it is written, so that Untouched can later tell a user's edit from the text
        // written here.
        written = QString::fromStdString(PanelTextIn(units_, state, p.field));
        Field(p.field)->setText(written);
    }
}

bool PropertyPanel::Untouched(PanelField field) const
{
    // Compares text only, so a field retyped to the same characters still counts as untouched.
    return Field(field)->text() == written_[static_cast<std::size_t>(field)];
}

void PropertyPanel::ShowHint(PanelField field, const AirState& state, Calculation calc)
{
    // messages_ must already be set; HintOf gets the units currently in use.
    messages_->ShowHint(HintOf(units_, field, state, calc));
}

void PropertyPanel::ShowEntryOutcome(const EntryOutcome& outcome)
{
    // Keep leaves the status line as it is, Clear empties it, and Set shows the outcome text as a
    // refusal.
    switch (outcome.message) {
    case EntryOutcome::Message::Keep: break;
    case EntryOutcome::Message::Clear: messages_->ShowStatus(QString()); break;
    case EntryOutcome::Message::Set:
        messages_->ShowRefusal(QString::fromStdString(outcome.text));
        break;
    }
}

bool PropertyPanel::FieldKeyPress(QLineEdit* field, QKeyEvent* event)
{
    // Order matters. A key with no typed character is eaten only when IsAltText says so. A refused
    // character is eaten with a status message before the carriage-return and backspace checks, so
    // those two are reached only because IsNumberFieldCharacter accepts them.
    const std::optional<char16_t> typed = TypedCharacter(*event);
    if (!typed) return IsAltText(*event);
    if (!IsNumberFieldCharacter(*typed)) {
        messages_->ShowStatus(QString::fromLatin1(kRefusedKeyText));
        return true;
    }
    if (*typed == kCarriageReturn) {
        FocusNextField();
        return true;
    }
    if (IsBackspaceWithoutTheKey(*event, *typed)) {
        // A read-only field swallows the backspace without changing its text.
        if (!field->isReadOnly()) field->backspace();
        return true;
    }
    // Any other accepted character goes on to the line edit.
    return false;
}

void PropertyPanel::FocusNextField()
{
    // Wraps around: from the last field in enterOrder_, Hfg, the focus goes back to the first,
    // Tdb. If no field has the focus, nothing moves.
    const FieldList sequence = FieldsInEnterOrder();
    QWidget* focused = QApplication::focusWidget();
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i] == focused) {
            sequence[(i + 1) % sequence.size()]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Only key presses on the panel's own fields are filtered; everything else goes to the
        // base class.
        if (const std::optional<PanelField> field = FieldOf(watched)) {
            return FieldKeyPress(Field(*field), static_cast<QKeyEvent*>(event));
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace dewvane
