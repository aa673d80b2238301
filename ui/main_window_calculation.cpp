// The main window's choice of relations, and the re-derivation that a pressure change and a
// calculation change share.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>

#include "calculation_setting.h"
#include "errors.h"
#include "main_window.h"
#include "project_document.h"
#include "property_panel.h"
#include "units.h"

namespace dewvane {

namespace {

QString CalculationName(Calculation calc)
{
    return calc == Calculation::Exact ? QStringLiteral("Exact (ASHRAE)")
                                      : QStringLiteral("Design correlations");
}

} // namespace

void MainWindow::BuildCalculationMenu()
{
    calculationMenu_ = settingsMenu_->addMenu(QStringLiteral("Calculation"));
    calculationMenu_->setObjectName(QStringLiteral("CalculationMenu"));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    fittedAction_ = calculationMenu_->addAction(CalculationName(Calculation::Fitted));
    fittedAction_->setObjectName(QStringLiteral("DesignCalculationAction"));
    exactAction_ = calculationMenu_->addAction(CalculationName(Calculation::Exact));
    exactAction_->setObjectName(QStringLiteral("ExactCalculationAction"));
    for (QAction* action : {fittedAction_, exactAction_}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    connect(fittedAction_, &QAction::triggered, this, [this] { SetCalculation(Calculation::Fitted); });
    connect(exactAction_, &QAction::triggered, this, [this] { SetCalculation(Calculation::Exact); });

    // The relations in use are shown beside the menus, outside the client area.
    calculationIndicator_ = new QLabel(menuBar());
    calculationIndicator_->setObjectName(QStringLiteral("CalculationIndicator"));
    calculationIndicator_->setFont(font());
    calculationIndicator_->setContentsMargins(0, 0, 6, 0);
    menuBar()->setCornerWidget(calculationIndicator_, Qt::TopRightCorner);
    ShowCalculation();
}

void MainWindow::ShowCalculation()
{
    fittedAction_->setChecked(calculation_ == Calculation::Fitted);
    exactAction_->setChecked(calculation_ == Calculation::Exact);
    calculationIndicator_->setText(CalculationName(calculation_));
}

void MainWindow::SetCalculation(Calculation calc)
{
    if (calc != calculation_) {
        Guard([&] {
            // The state's own pressure, as the pressure dialog would take it, checked against
            // the range the new relations accept.
            CommitRederived(WithPressureText(scene_.state, SiEntryText(scene_.state.Patm), calc), calc);
        });
    }
    // A refused switch leaves the checked entry on the relations still in use, and the choice
    // kept for the next run.
    if (calc == calculation_) StoreCalculation(calc);
    ShowCalculation();
}

void MainWindow::CommitRederived(const AirState& next, Calculation calc)
{
    // Every point is air at the program's pressure: each is derived again from its dry bulb and
    // relative humidity, as the current state is, all or nothing.
    const std::vector<ProjectPoint>& current = document_->Points();
    std::size_t index = 0;
    const std::vector<AirState> points = document_->RederivedStates([&](AirState& s) {
        s.Patm = next.Patm;
        try {
            DerivePressureChain(s, calc);
        } catch (const DewvaneError& error) {
            throw RangeError("Point " + current.at(index).name + " has no state here: " +
                             error.what());
        }
        ++index;
    });
    ChartTables tables = scene_.tables;
    BuildPressureTables(tables, next.Patm, calc);
    const bool calculationChanges = calc != calculation_;
    scene_.state = next;
    scene_.tables = tables;
    calculation_ = calc;
    ReadDataAgain(Relations(calc, next.Patm));
    {
        // One redraw for the whole change, by the refresh below.
        const QScopedValueRollback<bool> own(ownEdit_, true);
        document_->ReplacePointStates(points);
    }
    // Points built forward follow their sources at the new pressure and calculation; one whose
    // recipe cannot be computed there keeps its state and is named.
    std::vector<std::string> notices;
    {
        const QScopedValueRollback<bool> own(ownEdit_, true);
        notices = document_->RecomputeForward(calc);
    }
    if (!notices.empty()) {
        QStringList lines;
        for (const std::string& notice : notices) lines << QString::fromStdString(notice);
        ShowNotice(lines.join(QLatin1Char('\n')));
    }
    RefreshPanel();
    // The hint of the field being edited states limits by the relations now in use.
    if (const std::optional<PanelField> field = panel_->FieldOf(activeControl_))
        panel_->ShowHint(*field, scene_.state, calculation_);
    if (calculationChanges) emit calculationChanged();
}

} // namespace dewvane
