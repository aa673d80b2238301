// The pressure dialog: one field for the atmospheric pressure in kPa. OK reports the text
// (whoever listens applies it); Cancel changes nothing. The field keeps its text between
// openings.
#pragma once

#include <QDialog>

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

    // OK: reports the text, then closes (also when applying the text failed).
    void Accept();

signals:
    // The text in the field when OK was pressed, kPa.
    void pressureAccepted(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The key filter of the pressure field; true when the key is used up.
    bool PressureKeyPress(QKeyEvent* event);

    QFrame* frame_;
    QLabel* caption_;
    QLabel* unitLabel_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QLineEdit* pressureEdit_;
    bool firstShow_ = true;
};

} // namespace dewvane
