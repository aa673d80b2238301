// The pressure dialog: one field for the atmospheric pressure in kPa. OK hands the text to the
// main window, which applies it; Cancel changes nothing. The field keeps its text between
// openings.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dewvane {

class TForm1;

class Tconfig : public QDialog {
    Q_OBJECT
public:
    // `form` applies the pressure when OK is pressed.
    explicit Tconfig(TForm1* form, QWidget* parent = nullptr);

    void OKBtnClick();

    QFrame* Bevel1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QLineEdit* edit_patm;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The key filter of the pressure field; true when the key is used up.
    bool edit_patmEnter(QKeyEvent* event);

    TForm1* form_;
    bool firstShow_ = true;
};

} // namespace dewvane
