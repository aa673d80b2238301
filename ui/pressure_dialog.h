// The pressure dialog: one field for the atmospheric pressure in kPa (in psia with its inHg
// equivalent beside it in IP units). OK reports the text
// (whoever listens applies it); Cancel changes nothing. The field keeps its text between
// openings.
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
    bool PressureKeyPress(QKeyEvent* event);
    void ShowInHgEquivalent();

    QFrame* frame_;
    QLabel* caption_;
    QLabel* unitLabel_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QLineEdit* pressureEdit_;
    QLabel* inHgLabel_;
    UnitSystem units_ = UnitSystem::SI;
    QString siText_; // the field's text while IP is shown
    bool firstShow_ = true;
};

} // namespace dewvane
