// The About box: the program's name, version, licence and picture.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dewvane {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QFrame* panel;
    QLabel* programIcon;
    QLabel* productName;
    QLabel* version;
    QLabel* licence;
    QLabel* authorsCaption;
    QPlainTextEdit* authorsText;
    QPushButton* okButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool firstShow_ = true;
};

} // namespace dewvane
