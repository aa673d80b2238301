// The pressure dialog: one field for the atmospheric pressure in kPa (in psia with its inHg
// equivalent beside it in IP units). OK reports the text
// (whoever listens applies it); Cancel changes nothing. The field keeps its text between
// openings. The Elevation button opens a part below with an elevation (m, or ft in IP) and the
// standard-atmosphere pressure for it, which Use writes into the pressure field.
#pragma once

#include <QDialog>

#include "unit_system.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dewvane {

class PressureDialog : public QDialog {
    Q_OBJECT
public:
    explicit PressureDialog(QWidget* parent = nullptr);

    QPushButton* OkButton() const { return okButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QLineEdit* PressureEdit() const { return pressureEdit_; }
    QLabel* UnitLabel() const { return unitLabel_; }
    QLabel* InHgLabel() const { return inHgLabel_; }
    QPushButton* ElevationButton() const { return elevationButton_; }
    // The elevation part, made when it is first shown (null until then), so that the dialog
    // as first opened has its three controls only.
    QLineEdit* ElevationEdit() const { return elevationEdit_; }
    QLabel* ElevationUnitLabel() const { return elevationUnit_; }
    QLabel* StandardPressureLabel() const { return standardPressure_; }
    QPushButton* UseElevationButton() const { return useElevation_; }

    // Shows or hides the elevation part; the dialog grows below its pressure to hold it.
    void ShowElevation(bool shown);
    // Writes the standard-atmosphere pressure of the elevation typed into the pressure field;
    // false when the elevation is refused (its message stays shown).
    bool UseElevation();

    // The field's unit. Switching to IP writes the pressure patm (kPa) in psia; switching back
    // gives the field the text it held in SI.
    void SetUnits(UnitSystem units, float patm);

    // OK: reports the text, then closes (also when applying the text failed).
    void Accept();

signals:
    // The text in the field when OK was pressed, in the dialog's unit.
    void pressureAccepted(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The key filter of the pressure field; true when the key is used up.
    bool PressureKeyPress(QLineEdit* field, QKeyEvent* event);
    void ShowInHgEquivalent();
    void BuildElevation();
    // The standard-atmosphere pressure of the elevation typed, or why there is none.
    void ShowStandardPressure();

    QFrame* frame_;
    QLabel* caption_;
    QLabel* unitLabel_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QLineEdit* pressureEdit_;
    QLabel* inHgLabel_;
    UnitSystem units_ = UnitSystem::SI;
    QString siText_; // the field's text while IP is shown
    QPushButton* elevationButton_;
    QFrame* elevationFrame_ = nullptr;
    QLabel* elevationCaption_ = nullptr;
    QLineEdit* elevationEdit_ = nullptr;
    QLabel* elevationUnit_ = nullptr;
    QLabel* standardPressure_ = nullptr;
    QPushButton* useElevation_ = nullptr;
    bool firstShow_ = true;
};

} // namespace dewvane
