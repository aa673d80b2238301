// The main window: the chart, the property panel, the message lines, the line-family and
// crosshair controls, the menu and the status bar. It owns the air state, the chart tables and
// the chart window; its handlers turn events into calls on the engine and the chart and show
// what comes back.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include "air_state.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "crosshair.h"
#include "error_display.h"
#include "property_entry.h"
#include "psy_chart.h"

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;

namespace dewvane {

class ChartView;
class TAboutBox;
class Tconfig;
class TStatusBar;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The two dialogs, created after the main window; the menu shows them.
    void SetDialogs(TAboutBox* aboutBox, Tconfig* config);
    // Where errors of the handlers are shown (the standard error box unless replaced).
    void SetErrorDisplay(ErrorDisplay display);

    const AirState& State() const { return state_; }
    const ChartWindow& Window() const { return window_; }
    const ZoomState& Zoom() const { return zoom_; }
    const ChartTables& Tables() const { return tables_; }
    const QImage& ChartImage() const { return image_; }
    Families CheckedFamilies() const;

    // Writes the eleven fields from the state, then redraws the chart.
    void RefreshPanel();
    // Applies the pressure typed in the pressure dialog.
    void Set_Patm();

    // Focus leaving an editable field: the entry is taken.
    void Edit_tdbExit();
    void Edit_rhExit();
    void Edit_twbExit();
    void Edit_tdpExit();
    void Edit_ahExit();
    void Edit_dosExit();
    void Edit_pwExit();

    // Focus entering a field: the message lines name the property and its range.
    void Edit_tdbEnter();
    void Edit_rhEnter();
    void Edit_twbEnter();
    void Edit_tdpEnter();
    void Edit_ahEnter();
    void Edit_hEnter();
    void Edit_svEnter();
    void Edit_hfgEnter();
    void Edit_dosEnter();
    void Edit_pwsEnter();
    void Edit_pwEnter();

    // Pointer hints in the status bar's second panel.
    void FormMouseMove();
    void GroupBox1MouseMove();
    void GroupBox2MouseMove();
    void GroupBox3MouseMove();
    void GroupBox5MouseMove();

    // The chart: read-out on every move, pick on every press (image pixels).
    void psychartMouseMove(int X, int Y);
    void psychartMouseDown(int X, int Y);

    void DrawPsyExecute();
    void ZoomOutClick();
    void ZoomInClick();
    void BitBtn5Click();
    void Btn_upClick();
    void Btn_downClick();
    void Btn_leftClick();
    void Btn_rightClick();
    void MoveBarChange();

    void N3Click();
    void M_aboutClick();
    void ExitExecute();

    // The controls, named as the program's design names them.
    QWidget* Client;
    QFrame* Psy_Bevel;
    ChartView* psychart;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    QGroupBox* GroupBox4;
    TStatusBar* StatusBar1;
    QGroupBox* GroupBox5;

    QCheckBox* Check_T;
    QCheckBox* Check_RH;
    QCheckBox* Check_AH;
    QCheckBox* Check_H;
    QCheckBox* Check_SV;
    QCheckBox* Check_Pw;

    QLineEdit* Edit_tdb;
    QLineEdit* Edit_rh;
    QLineEdit* Edit_twb;
    QLineEdit* Edit_tdp;
    QLineEdit* Edit_ah;
    QLineEdit* Edit_h;
    QLineEdit* Edit_sv;
    QLineEdit* Edit_hfg;
    QLineEdit* Edit_dos;
    QLineEdit* Edit_pws;
    QLineEdit* Edit_pw;

    QLabel* Label12;
    QLabel* Move_Label;
    QPushButton* Btn_left;
    QPushButton* Btn_right;
    QPushButton* BitBtn5;
    QPushButton* ZoomOut;
    QPushButton* ZoomIn;
    QPushButton* Btn_up;
    QPushButton* Btn_down;
    QSlider* MoveBar;

    QLabel* Message1;
    QLabel* Message2;
    QLabel* Message3;

    QCheckBox* Check_auto;

    QMenuBar* MainMenu1;
    QMenu* N2;
    QAction* N3;
    QMenu* N1;
    QAction* M_about;
    QMenu* N5;
    QAction* M_exit;

    QAction* DrawPsy;
    QAction* Exit;

    // The eleven fields in the panel's visual (tab) order, and in the order Enter walks them.
    std::array<QLineEdit*, 11> FieldsInTabOrder() const;
    std::array<QLineEdit*, 11> FieldsInEnterOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct FieldRow {
        PanelField field;
        QLineEdit* edit;
        std::optional<EntryField> entry; // empty for the read-only fields
    };

    void BuildLayout();
    void BuildMenu();
    void BuildPanel();
    void BuildCrosshair();
    void SetTabOrder();
    void WireEvents();

    bool Guard(const std::function<void()>& action);
    bool EditKeyPress(QLineEdit* field, QKeyEvent* event);
    void FocusNextField();
    void EnterHint(PanelField field);
    void ActiveControlChanged(QWidget* now);
    void TakeEntry(EntryField field, QLineEdit* edit);
    void CrosshairStep(const std::function<std::optional<StepResult>()>& step);
    // Redraws the chart with the given window and zoom, committing them with the new image
    // and tables only when the whole drawing succeeded.
    void Redraw(ChartWindow window, ZoomState zoom);
    const FieldRow* RowOf(const QObject* edit) const;

    AirState state_;
    ChartTables tables_;
    ChartWindow window_;
    ZoomState zoom_;
    QImage image_;     // the chart as shown
    QImage backImage_; // drawn into, then swapped with image_

    std::array<FieldRow, 11> rows_{};
    TAboutBox* aboutBox_ = nullptr;
    Tconfig* config_ = nullptr;
    ErrorDisplay showError_;
    QPointer<QWidget> activeControl_; // the control last focused within the window
    bool firstShow_ = true;
};

} // namespace dewvane
