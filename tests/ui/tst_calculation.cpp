// The Calculation submenu: design at the first start and the choice kept for the next, switching
// derives the state and the points again, the indicator beside the menus, and a refused switch
// that changes nothing.
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>


#include "exact_psychrometrics.h"
#include "exact_state.h"
#include "menu_keys.h"
#include "message_lines.h"
#include "project_document.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

class CalculationTest : public WindowTest {
    Q_OBJECT

private:
    // Types a text into a field and leaves it by Tab, as the user enters a value.
    void Type(PanelField field, const QString& text)
    {
        QLineEdit* edit = Form().Panel()->Field(field);
        edit->setFocus(Qt::TabFocusReason);
        DEWVANE_TRY_COMPARE(QApplication::focusWidget(), edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        DEWVANE_TRY_VERIFY(QApplication::focusWidget() != edit);
    }

    QString Indicator() { return Form().CalculationIndicator()->text(); }

    QStringList PanelTexts()
    {
        QStringList texts;
        for (const PanelProperty& p : PanelProperties())
            texts << Form().Panel()->Field(p.field)->text();
        return texts;
    }

    static AirState ExactAt(AirState s)
    {
        DeriveFromTdbRHExact(s);
        return s;
    }

private slots:
    // The calculation is kept between runs: every test starts as the first start does.
    void init()
    {
        QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane")).clear();
        WindowTest::init();
    }

    void menu_sits_under_set_after_the_pressure()
    {
        QMenu* set = Form().findChild<QMenu*>(QStringLiteral("N2"));
        QVERIFY(set);
        const QList<QAction*> actions = set->actions();
        QCOMPARE(actions.size(), 5); // Set Patm., Calculation, Units, Humidity ratio, Lines
        QCOMPARE(actions[3]->menu(), Form().findChild<QMenu*>(QStringLiteral("HumidityRatioMenu")));
        QCOMPARE(actions[0]->objectName(), QStringLiteral("N3"));
        QCOMPARE(actions[1]->menu(), Form().findChild<QMenu*>(QStringLiteral("CalculationMenu")));
        QCOMPARE(WithoutMnemonic(actions[1]->text()), QStringLiteral("Calculation"));
        auto* design = Form().findChild<QAction*>(QStringLiteral("DesignCalculationAction"));
        auto* exact = Form().findChild<QAction*>(QStringLiteral("ExactCalculationAction"));
        QVERIFY(design && exact);
        QCOMPARE(WithoutMnemonic(design->text()), QStringLiteral("Design correlations"));
        QCOMPARE(WithoutMnemonic(exact->text()), QStringLiteral("Exact (ASHRAE)"));
        QVERIFY(design->isCheckable() && exact->isCheckable());
        QVERIFY(design->actionGroup() && design->actionGroup() == exact->actionGroup());
        QVERIFY(design->actionGroup()->isExclusive());
    }

    void design_at_start_shown_beside_the_menus()
    {
        QCOMPARE(Form().CalculationMode(), Calculation::Fitted);
        QVERIFY(Form().FittedCalculationAction()->isChecked());
        QVERIFY(!Form().ExactCalculationAction()->isChecked());
        QCOMPARE(Form().menuBar()->cornerWidget(Qt::TopRightCorner),
                 Form().findChild<QLabel*>(QStringLiteral("CalculationIndicator")));
        QCOMPARE(Indicator(), QStringLiteral("Design correlations"));
        QVERIFY(Form().CalculationIndicator()->isVisible());
        QCOMPARE(Form().Tables().calc, Calculation::Fitted);
    }

    // The calculation chosen in the menu is the next start's; a project opened brings its own
    // for the session and leaves the choice as it was.
    void choice_is_kept_for_the_next_start_data()
    {
        QTest::addColumn<QList<int>>("chosen"); // menu choices in order
        QTest::addColumn<int>("opened");        // a project's calculation, or -1 for none
        QTest::addColumn<int>("now");
        QTest::addColumn<int>("next");
        const int fitted = int(Calculation::Fitted), exact = int(Calculation::Exact);
        QTest::newRow("exact") << QList<int>{exact} << -1 << exact << exact;
        QTest::newRow("exact then design") << QList<int>{exact, fitted} << -1 << fitted << fitted;
        QTest::newRow("exact, design project opened") << QList<int>{exact} << fitted << fitted << exact;
        QTest::newRow("exact project opened") << QList<int>{} << exact << exact << fitted;
    }
    void choice_is_kept_for_the_next_start()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(int, opened);
        QFETCH(int, now);
        QFETCH(int, next);
        for (int calc : chosen) {
            (calc == int(Calculation::Exact) ? Form().ExactCalculationAction()
                                             : Form().FittedCalculationAction())->trigger();
        }
        if (opened >= 0) {
            Project project = Form().CurrentProject();
            project.calculation = static_cast<Calculation>(opened);
            project.state = StartupState();
            DerivePressureChain(project.state, project.calculation);
            Form().LoadProject(project);
        }
        QCOMPARE(int(Form().CalculationMode()), now);

        w_.reset();
        w_ = std::make_unique<Windows>();
        QVERIFY(w_->ShowActive());
        const auto calc = static_cast<Calculation>(next);
        QCOMPARE(Form().CalculationMode(), calc);
        QCOMPARE(Form().ExactCalculationAction()->isChecked(), calc == Calculation::Exact);
        QCOMPARE(Form().FittedCalculationAction()->isChecked(), calc == Calculation::Fitted);
        QCOMPARE(Indicator(), calc == Calculation::Exact ? QStringLiteral("Exact (ASHRAE)")
                                                         : QStringLiteral("Design correlations"));
        QCOMPARE(Form().Tables().calc, calc);
        // The start-up air by the relations in force, as choosing them at once would give.
        AirState start = StartupState();
        DerivePressureChain(start, calc);
        QCOMPARE(Form().State(), start);
        QCOMPARE(Form().Panel()->Field(PanelField::Twb)->text(),
                 QString::fromStdString(PanelText(start, PanelField::Twb)));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void switching_derives_state_and_points_again()
    {
        Type(PanelField::Tdb, QStringLiteral("2.3"));
        Type(PanelField::RH, QStringLiteral("1"));
        const AirState design = Form().State();
        AirState pointState = design;
        pointState.Tdb = -20;
        pointState.RH = 40;
        DerivePressureChain(pointState, Calculation::Fitted);
        Form().Document()->AddPoint(pointState);
        QSignalSpy changed(&Form(), &MainWindow::calculationChanged);

        Form().ExactCalculationAction()->trigger();
        QCOMPARE(Form().CalculationMode(), Calculation::Exact);
        QCOMPARE(changed.count(), 1);
        QVERIFY(Form().ExactCalculationAction()->isChecked());
        QVERIFY(!Form().FittedCalculationAction()->isChecked());
        QCOMPARE(Indicator(), QStringLiteral("Exact (ASHRAE)"));
        QCOMPARE(Form().State(), ExactAt(design));
        QCOMPARE(Form().Panel()->Field(PanelField::Tdp)->text(), QStringLiteral("-44.99"));
        QCOMPARE(Form().Document()->Points().at(0).state, ExactAt(pointState));
        QCOMPARE(Form().Tables().calc, Calculation::Exact);
        QVERIFY(w_->errors.texts.isEmpty());

        // The hint of the field being edited follows the switch: Tab left the focus on Twb.
        QCOMPARE(QApplication::focusWidget(), Form().Panel()->Field(PanelField::Twb));
        const QString exactRange = QString::fromStdString(
            HintOf(PanelField::Twb, Form().State(), Calculation::Exact).range);
        QVERIFY(exactRange != QString::fromStdString(HintOf(PanelField::Twb, design, Calculation::Fitted).range));
        QCOMPARE(Form().Messages()->RangeLine()->text(), exactRange);

        // Entries in exact mode: a wet bulb below 0 C dry bulb is taken.
        Type(PanelField::Tdb, QStringLiteral("-10"));
        Type(PanelField::Twb, QStringLiteral("-11"));
        QCOMPARE(Form().State().Twb, -11.0f);
        QVERIFY(!Form().Messages()->StatusLine()->text().contains(QStringLiteral("Twb")));
        QVERIFY(w_->errors.texts.isEmpty());

        Form().FittedCalculationAction()->trigger();
        QCOMPARE(Form().CalculationMode(), Calculation::Fitted);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(Indicator(), QStringLiteral("Design correlations"));
        AirState back = Form().State();
        DerivePressureChain(back, Calculation::Fitted);
        QCOMPARE(Form().State(), back);
        QCOMPARE(Form().Document()->Points().at(0).state, pointState);
    }

    // The chart and the panel after design -> exact -> design are those of a fresh window given
    // the same entries: the fitted mode keeps no trace of the round trip.
    void round_trip_leaves_the_design_chart()
    {
        Type(PanelField::Tdb, QStringLiteral("2.3"));
        Type(PanelField::RH, QStringLiteral("1"));
        Form().ExactCalculationAction()->trigger();
        QVERIFY(Form().ChartImage() != QImage());
        const QImage exactImage = Form().ChartImage().copy();
        Form().FittedCalculationAction()->trigger();
        const QImage roundTrip = Form().ChartImage().copy();
        const QStringList roundTripTexts = PanelTexts();

        w_.reset();
        w_ = std::make_unique<Windows>();
        QVERIFY(w_->ShowActive());
        Type(PanelField::Tdb, QStringLiteral("2.3"));
        Type(PanelField::RH, QStringLiteral("1"));
        QCOMPARE(roundTrip, Form().ChartImage());
        QVERIFY(exactImage != Form().ChartImage());
        QCOMPARE(roundTripTexts, PanelTexts());
    }

    // A point at 70 C becomes air with no state when the pressure lies between the design's and
    // the exact relations' saturation pressure at 70 C: the switch is refused as a whole.
    void refused_switch_changes_nothing()
    {
        const float designMin = MinPatmExclusive(Calculation::Fitted);
        const float exactMin = MinPatmExclusive(Calculation::Exact);
        QVERIFY(designMin < exactMin);
        Form().ApplyPressure(QString::number((designMin + exactMin) / 2, 'g', 9));
        QVERIFY(w_->errors.texts.isEmpty());
        const AirState before = Form().State();
        const QImage image = Form().ChartImage().copy();
        QSignalSpy changed(&Form(), &MainWindow::calculationChanged);

        Form().ExactCalculationAction()->trigger();
        QCOMPARE(w_->errors.texts.size(), 1);
        QVERIFY2(w_->errors.texts[0].startsWith(QStringLiteral("The atmospheric pressure must be above")),
                 qPrintable(w_->errors.texts[0]));
        QCOMPARE(Form().CalculationMode(), Calculation::Fitted);
        QVERIFY(Form().FittedCalculationAction()->isChecked());
        QVERIFY(!Form().ExactCalculationAction()->isChecked());
        QCOMPARE(Indicator(), QStringLiteral("Design correlations"));
        QCOMPARE(Form().State(), before);
        QCOMPARE(Form().ChartImage(), image);
        QCOMPARE(changed.count(), 0);
        // Nor is the refused choice kept for the next start.
        w_.reset();
        w_ = std::make_unique<Windows>();
        QCOMPARE(Form().CalculationMode(), Calculation::Fitted);
    }

    // A point whose state has no solution in exact mode refuses the switch by its name: here
    // one hotter than the chart (as a program reading points from elsewhere could hold), whose
    // exact saturation pressure lies above the atmospheric pressure.
    void point_without_exact_state_refuses_the_switch()
    {
        Form().ApplyPressure(QStringLiteral("60"));
        AirState hot = Form().State();
        hot.Tdb = 90;
        hot.RH = 100;
        DerivePressureChain(hot, Calculation::Fitted);
        Form().Document()->AddPoint(hot);
        const std::vector<ProjectPoint> points = Form().Document()->Points();
        const AirState before = Form().State();

        Form().ExactCalculationAction()->trigger();
        QCOMPARE(w_->errors.texts.size(), 1);
        QVERIFY2(w_->errors.texts[0].startsWith(QStringLiteral("Point ")) &&
                     w_->errors.texts[0].endsWith(QString::fromLatin1(exact::kVapourAtPressureText)),
                 qPrintable(w_->errors.texts[0]));
        QCOMPARE(Form().CalculationMode(), Calculation::Fitted);
        QVERIFY(Form().FittedCalculationAction()->isChecked());
        QCOMPARE(Form().State(), before);
        QCOMPARE(Form().Document()->Points(), points);
    }
};

QTEST_MAIN(CalculationTest)
#include "tst_calculation.moc"
