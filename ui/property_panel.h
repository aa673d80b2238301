// The property panel ("Edit" group): a name, a field and a unit for each panel property, in the
// panel's table order. It writes the fields from a state, filters the keys typed into them,
// walks the fields on Enter and shows the hint of a field in the message lines. It owns no
// state: the main window takes the entries and hands the panel what to show.
#pragma once

#include <array>
#include <optional>

#include <QGroupBox>

#include "panel_properties.h"
#include "property_entry.h"
#include "unit_system.h"

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace dewvane {

class MessageLines;

class PropertyPanel : public QGroupBox {
    Q_OBJECT
public:
    using FieldList = std::array<QLineEdit*, kPanelFieldCount>;

    explicit PropertyPanel(QWidget* parent);
    // Where the hints and the status of the entries and keys are shown.
    void SetMessageLines(MessageLines* messages) { messages_ = messages; }

    QLineEdit* Field(PanelField field) const { return fields_[static_cast<std::size_t>(field)]; }
    // The field a control is, if it is one.
    std::optional<PanelField> FieldOf(const QObject* control) const;
    // The panel's visual (tab) order, and the order Enter walks the fields.
    FieldList FieldsInTabOrder() const { return fields_; }
    FieldList FieldsInEnterOrder() const;

    // The units the fields, their unit labels and the hints are shown in (SI at first).
    void SetUnits(UnitSystem units);
    QLabel* UnitLabel(PanelField field) const { return unitLabels_[static_cast<std::size_t>(field)]; }

    // Writes every field from the state.
    void Show(const AirState& state);
    // Whether the field holds exactly the text Show last wrote into it.
    bool Untouched(PanelField field) const;
    // The message lines for a field entered; throws what the limits' computation throws.
    void ShowHint(PanelField field, const AirState& state,
                  Calculation calc);
    // What an entry says on the status line.
    void ShowEntryOutcome(const EntryOutcome& outcome);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key filter of the fields; true when the key is used up here.
    bool FieldKeyPress(QLineEdit* field, QKeyEvent* event);
    void FocusNextField();

    MessageLines* messages_ = nullptr;
    FieldList fields_{}; // by PanelField
    std::array<QString, kPanelFieldCount> written_{}; // what Show last wrote, by PanelField
    std::array<QLabel*, kPanelFieldCount> unitLabels_{}; // by PanelField
    UnitSystem units_ = UnitSystem::SI;
    std::array<PanelField, kPanelFieldCount> enterOrder_{};
};

} // namespace dewvane
