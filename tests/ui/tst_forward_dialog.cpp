// Building forward in the window: the forward process dialog makes each kind of leaving air from
// a point in the units shown and the calculation in force, refuses impossible inputs without
// adding anything, and adds its point(s) and process(es) as one undo step; the room dialog gives
// a point its loads, the Points window says so, the supply air follows the loads and the chart
// draws the room's load line.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "forward_dialog.h"
#include "forward_process.h"
#include "points_model.h"
#include "points_window.h"
#include "project_document.h"
#include "room_dialog.h"
#include "room_load.h"
#include "ui_test_support.h"
#include "units.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// The expected leaving air from the design's points (MA, ROOM, OA) in the calculation.
using Expected = std::function<AirState(const std::vector<ProjectPoint>& points, Calculation calc)>;

// "Name=text" types text into the line edit of that object name; "Name=#n" picks item n of the
// combo box.
void Enter(QWidget& dialog, const QStringList& entries)
{
    // Each entry is split at its first "=", so a value may contain further "=" signs.
    for (const QString& entry : entries) {
        const qsizetype at = entry.indexOf(u'=');
        const QString name = entry.left(at), value = entry.mid(at + 1);
        if (value.startsWith(u'#')) {
            auto* box = dialog.findChild<QComboBox*>(name);
            // QVERIFY leaves only this helper; the failure is still recorded and the test fails.
            QVERIFY2(box, qPrintable(name));
            box->setCurrentIndex(value.mid(1).toInt());
            continue;
        }
        auto* edit = dialog.findChild<QLineEdit*>(name);
        QVERIFY2(edit, qPrintable(name));
        // A hidden field means the chosen kind does not read it, so the row would be typing into a
        // control that has no effect.
        QVERIFY2(edit->isVisibleTo(&dialog), qPrintable(name + QStringLiteral(" is hidden")));
        edit->setText(value);
    }
}

// Clicks a button by object name, failing the test when it is missing.
void Click(QWidget& dialog, const char* name)
{
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

// The first derivation brings the startup state to the given pressure; the second derives the rest
// of the state from the wanted dry bulb and RH at that pressure.
AirState At(float tdb, float rh, float patm, Calculation calc)
{
    AirState s = StartupState();
    s.Patm = patm;
    DeriveFromTdbRH(s, calc);
    s.Tdb = tdb;
    s.RH = rh;
    DeriveFromTdbRH(s, calc);
    return s;
}

// Given as sensible and latent loads, not by SHR: 10 and 2.5, so SHR = 10 / 12.5 = 0.8.
const RoomLoadsGiven kOffice{.byShr = false, .sensible = 10, .latent = 2.5f};

} // namespace

// Lets an Expected function be stored as a column of test data.
Q_DECLARE_METATYPE(Expected)

class ForwardDialogTest : public WindowTest {
    Q_OBJECT

public:
    // The window starts active, and the base test expects no errors to be shown.
    ForwardDialogTest() : WindowTest({.start = StartWith::ActiveWindow, .noErrors = true}) {}

private:
    // MA (mixed air), ROOM (a room with the office's loads) and OA (outdoor air).
    void MakeDesign(Calculation calc)
    {
        // Both are kept between runs, and so between the tests.
        Form().SetCalculation(calc);
        // Points are added in the order MA, ROOM, OA, so index 0 is MA, 1 is ROOM and 2 is OA; the
        // rows' `from` values rely on this order.
        Form().SetUnits(UnitSystem::SI);
        ProjectDocument& d = *Form().Document();
        const float patm = Form().Scene().state.Patm;
        d.AddPoint(At(27, 47, patm, calc));
        d.AddPoint(At(24, 50, patm, calc));
        d.AddPoint(At(35, 40, patm, calc));
        d.RenamePoint(0, "MA");
        d.RenamePoint(1, "ROOM");
        d.RenamePoint(2, "OA");
        // Only ROOM gets loads; the rows that supply air from point 0 rely on MA not being a room.
        d.SetRoom(1, kOffice, calc);
    }

    // Opens the dialog from the point as the chart's point menu does and runs `inside` in it.
    bool InForwardDialog(int from, const std::function<void(ForwardDialog&)>& inside)
    {
        // The same pattern as the export test's helper: anything other than a ForwardDialog is
        // closed, and a dialog the callback left open is rejected so the call returns.
        ModalDriver driver;
        driver.Arm([&](QWidget* modal) {
            auto* dialog = qobject_cast<ForwardDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            inside(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        Form().BuildForwardFrom(from);
        return driver.Ran() && !driver.GuardFired();
    }

    bool InRoomDialog(int row, const std::function<void(RoomDialog&)>& inside)
    {
        // The button acts on the selected row, so the row is made current before it is clicked.
        Form().OpenPointsWindow();
        PointsWindow* window = Form().Points();
        window->PointsTable()->setCurrentIndex(window->Points()->index(row, 0));
        ModalDriver driver;
        driver.Arm([&](QWidget* modal) {
            auto* dialog = qobject_cast<RoomDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            inside(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        window->findChild<QPushButton*>(QStringLiteral("RoomLoadsButton"))->click();
        return driver.Ran() && !driver.GuardFired();
    }

    // The first room layer in the scene's layers, or null when the chart draws none.
    const RoomLayer* RoomLayerShown()
    {
        for (const ChartLayer& layer : Form().Scene().layers)
            if (const auto* rooms = std::get_if<RoomLayer>(&layer)) return rooms;
        return nullptr;
    }

private slots:
    // Combo indices as the rows use them: steam targets #0 RH, #1 dew point, #2 humidity ratio;
    // supply by #0 dry bulb, #1 difference, #2 airflow.
    void builds_each_kind_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("ip");
        QTest::addColumn<int>("calc");
        QTest::addColumn<Expected>("expected");
        const auto row = [](const char* name, int from, ForwardChoice choice, QStringList entries, bool ip,
                            Calculation calc, Expected expected) {
            QTest::newRow(name) << from << static_cast<int>(choice) << entries << ip << static_cast<int>(calc)
                                << expected;
        };
        // The first three kinds run in both calculations; the rows after the loop run in one
        // calculation each.
        for (const Calculation calc : {Calculation::Fitted, Calculation::Exact}) {
            const bool exact = calc == Calculation::Exact;
            row(exact ? "reheat_to_a_dry_bulb_exact" : "reheat_to_a_dry_bulb", 0, ForwardChoice::Sensible,
                {"ForwardTdbEdit=35"}, false, calc, [](const auto& p, Calculation) {
                    AirState s = p[0].state;
                    s.Tdb = 35; // only the dry bulb moves; the humidity ratio stays exactly
                    return s;
                });
            row(exact ? "coil_by_adp_and_bf_exact" : "coil_by_adp_and_bf", 0, ForwardChoice::CoilAdpBf,
                {"ForwardAdpEdit=11", "ForwardBfEdit=0.1"}, false, calc,
                [](const auto& p, Calculation c) { return CoilByAdpBf(p[0].state, 11, 0.1f, c).leaving; });
            row(exact ? "evaporative_exact" : "evaporative", 2, ForwardChoice::Evaporative,
                {"ForwardEffectivenessEdit=0.8"}, false, calc,
                [](const auto& p, Calculation c) { return EvaporativeCool(p[2].state, 0.8f, c); });
        }
        // With IP units, 95 °F is entered, that is 35 °C, so the expected state is the same as in
        // the SI reheat row.
        row("reheat_in_fahrenheit", 0, ForwardChoice::Sensible, {"ForwardTdbEdit=95"}, true, Calculation::Fitted,
            [](const auto& p, Calculation) {
                AirState s = p[0].state;
                s.Tdb = 35;
                return s;
            });
        row("sensible_by_a_load", 0, ForwardChoice::SensibleLoad, {"ForwardLoadEdit=-5", "ForwardAirflowEdit=2"},
            false, Calculation::Fitted,
            [](const auto& p, Calculation c) { return SensibleByLoad(p[0].state, -5, 2, c); });
        // 17.0607 kBtu/h is about 5 kW and 2118.88 cfm about 1 m³/s; the expected value converts
        // the same numbers with ToSi, so both sides go through the same rounding.
        row("sensible_by_a_load_in_kbtu_and_cfm", 0, ForwardChoice::SensibleLoad,
            {"ForwardLoadEdit=17.0607", "ForwardAirflowEdit=2118.88"}, true, Calculation::Fitted,
            [](const auto& p, Calculation c) {
                return SensibleByLoad(p[0].state, static_cast<float>(ToSi(UnitSystem::IP, Quantity::Power, 17.0607L)),
                                      static_cast<float>(ToSi(UnitSystem::IP, Quantity::VolumeFlow, 2118.88L)), c);
            });
        row("coil_by_leaving_air", 0, ForwardChoice::CoilLeaving, {"ForwardTdbEdit=13", "ForwardRhEdit=90"}, false,
            Calculation::Fitted,
            [](const auto& p, Calculation c) { return CoilByLeaving(p[0].state, 13, 90, c).leaving; });
        row("steam_to_an_rh", 0, ForwardChoice::Steam, {"ForwardSteamKindBox=#0", "ForwardTargetEdit=70"}, false,
            Calculation::Fitted,
            [](const auto& p, Calculation c) { return SteamHumidify(p[0].state, HumidityTarget::RH, 70, c); });
        row("steam_to_a_dew_point", 0, ForwardChoice::Steam, {"ForwardSteamKindBox=#1", "ForwardTargetEdit=20"},
            false, Calculation::Exact, [](const auto& p, Calculation c) {
                return SteamHumidify(p[0].state, HumidityTarget::DewPoint, 20, c);
            });
        row("steam_to_a_humidity_ratio", 0, ForwardChoice::Steam,
            {"ForwardSteamKindBox=#2", "ForwardTargetEdit=0.014"}, false, Calculation::Fitted,
            [](const auto& p, Calculation c) {
                return SteamHumidify(p[0].state, HumidityTarget::HumidityRatio, 0.014f, c);
            });
        row("room_supply_by_dry_bulb", 1, ForwardChoice::RoomSupply,
            {"ForwardSupplyByBox=#0", "ForwardTdbEdit=14"}, false, Calculation::Fitted,
            [](const auto& p, Calculation c) {
                return SupplyForDryBulb(p[1].state, LoadsOf(kOffice), 14, c).state;
            });
        row("room_supply_by_difference", 1, ForwardChoice::RoomSupply,
            {"ForwardSupplyByBox=#1", "ForwardDifferenceEdit=10"}, false, Calculation::Exact,
            [](const auto& p, Calculation c) {
                return SupplyForDifference(p[1].state, LoadsOf(kOffice), 10, c).state;
            });
        row("room_supply_by_airflow", 1, ForwardChoice::RoomSupply,
            {"ForwardSupplyByBox=#2", "ForwardAirflowEdit=0.8"}, false, Calculation::Fitted,
            [](const auto& p, Calculation c) {
                return SupplyForAirflow(p[1].state, LoadsOf(kOffice), 0.8f, c).state;
            });
    }

    void builds_each_kind()
    {
        QFETCH(int, from);
        QFETCH(int, choice);
        QFETCH(QStringList, entries);
        QFETCH(bool, ip);
        QFETCH(int, calc);
        QFETCH(Expected, expected);
        const auto calculation = static_cast<Calculation>(calc);
        // The design is made in SI; IP is switched on afterwards, so the points are the same in
        // every row and only the entries are read in the shown units.
        MakeDesign(calculation);
        if (ip) Form().SetUnits(UnitSystem::IP);
        const ProjectDocument& d = *Form().Document();
        // Counted before the dialog, so exactly one new process is expected whatever the design
        // already had.
        const std::size_t processes = d.Processes().size();
        QString preview;
        QVERIFY(InForwardDialog(from, [&](ForwardDialog& dialog) {
            dialog.SetChoice(static_cast<ForwardChoice>(choice));
            Enter(dialog, entries);
            preview = dialog.PreviewText();
            Click(dialog, "ForwardOkBtn");
        }));
        QVERIFY2(preview.startsWith(QStringLiteral("Leaving air: ")) || preview.startsWith(QStringLiteral("Supply air: ")),
                 qPrintable(preview));
        // Three design points and the one the dialog made.
        QCOMPARE(d.Points().size(), std::size_t{4});
        const AirState want = expected(d.Points(), calculation);
        const ProjectPoint& made = d.Points().back();
        QVERIFY(made.forward.has_value());
        QCOMPARE(made.state.Tdb, want.Tdb);
        QCOMPARE(made.state.AH, want.AH);
        // The new point keeps the pressure of the point it was built from.
        QCOMPARE(made.state.Patm, d.Points()[static_cast<std::size_t>(from)].state.Patm);
        // The process runs from the source to the new point; a room's supply air into the room.
        QCOMPARE(d.Processes().size(), processes + 1);
        const ProjectProcess& p = d.Processes().back();
        const bool supply = static_cast<ForwardChoice>(choice) == ForwardChoice::RoomSupply;
        // With RoomSupply the process runs from the new supply point into the room; otherwise from
        // the source point to the new one.
        QCOMPARE(p.from, supply ? made.name : d.Points()[static_cast<std::size_t>(from)].name);
        QCOMPARE(p.to, supply ? d.Points()[static_cast<std::size_t>(from)].name : made.name);
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // Heat recovery from OA against the second stream ROOM (other box #1, kind box #1 for total
    // recovery) adds two points and two processes in one go.
    void heat_recovery_gives_both_leaving_airstreams()
    {
        MakeDesign(Calculation::Fitted);
        const ProjectDocument& d = *Form().Document();
        QVERIFY(InForwardDialog(2, [&](ForwardDialog& dialog) {
            dialog.SetChoice(ForwardChoice::Recovery);
            Enter(dialog, {"ForwardRecoveryKindBox=#1", "ForwardOtherBox=#1", "ForwardEffectivenessEdit=0.7",
                           "ForwardAirflowEdit=1.5", "ForwardOtherAirflowEdit=1.2"});
            Click(dialog, "ForwardOkBtn");
        }));
        // Supply leaving air at index 3 and exhaust leaving air at 4.
        QCOMPARE(d.Points().size(), std::size_t{5});
        const RecoveryOutcome want = HeatRecovery(d.Points()[2].state, 1.5f, d.Points()[1].state, 1.2f,
                                                  RecoveryKind::Total, 0.7f, Calculation::Fitted);
        QCOMPARE(d.Points()[3].state.Tdb, want.supply.Tdb);
        QCOMPARE(d.Points()[3].state.AH, want.supply.AH);
        QCOMPARE(d.Points()[4].state.Tdb, want.exhaust.Tdb);
        QCOMPARE(d.Points()[4].state.AH, want.exhaust.AH);
        QCOMPARE(d.Points()[4].forward->kind, ForwardKind::RecoveryExhaust);
        QCOMPARE(d.Processes().size(), std::size_t{2});
        QCOMPARE(d.Processes()[0].from, std::string("OA"));
        QCOMPARE(d.Processes()[1].from, std::string("ROOM"));
        // The exhaust process carries the other stream's airflow of 1.2.
        QCOMPARE(d.Processes()[1].airflow, 1.2f);
    }

    void an_impossible_input_shows_why_and_adds_nothing_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("shown");
        // Each row names the input that must be refused and the text that the preview must start
        // with; kSupplySideText covers a 30 °C supply into a 24 °C room with cooling loads.
        QTest::newRow("coil_adp_above_the_dew_point")
            << 0 << static_cast<int>(ForwardChoice::CoilAdpBf) << QStringList{"ForwardAdpEdit=20", "ForwardBfEdit=0.1"}
            << QString::fromUtf8(kCoilAdpText);
        QTest::newRow("bypass_factor_of_one")
            << 0 << static_cast<int>(ForwardChoice::CoilAdpBf) << QStringList{"ForwardAdpEdit=11", "ForwardBfEdit=1"}
            << QString::fromUtf8(kBypassFactorText);
        QTest::newRow("sensible_cooling_below_the_dew_point")
            << 0 << static_cast<int>(ForwardChoice::Sensible) << QStringList{"ForwardTdbEdit=5"}
            << QString::fromUtf8(kBelowDewPointText);
        QTest::newRow("steam_that_would_dry")
            << 0 << static_cast<int>(ForwardChoice::Steam) << QStringList{"ForwardSteamKindBox=#0", "ForwardTargetEdit=20"}
            << QString::fromUtf8(kSteamDriesText);
        QTest::newRow("dry_bulb_no_number")
            << 0 << static_cast<int>(ForwardChoice::Sensible) << QStringList{"ForwardTdbEdit=warm"}
            << QStringLiteral("The dry bulb must be a number.");
        QTest::newRow("airflow_of_nothing")
            << 0 << static_cast<int>(ForwardChoice::Sensible) << QStringList{"ForwardTdbEdit=30", "ForwardAirflowEdit=0"}
            << QString::fromUtf8(kAirflowText);
        // Point 0, MA, has no room loads, so RoomSupply cannot work from it.
        QTest::newRow("supply_of_a_point_that_is_no_room")
            << 0 << static_cast<int>(ForwardChoice::RoomSupply) << QStringList{"ForwardSupplyByBox=#0", "ForwardTdbEdit=14"}
            << QStringLiteral(u"The supply air needs a room point with its loads (Room loads…).");
        QTest::newRow("supply_warmer_than_a_cooled_room")
            << 1 << static_cast<int>(ForwardChoice::RoomSupply) << QStringList{"ForwardSupplyByBox=#0", "ForwardTdbEdit=30"}
            << QString::fromUtf8(kSupplySideText);
    }

    void an_impossible_input_shows_why_and_adds_nothing()
    {
        QFETCH(int, from);
        QFETCH(int, choice);
        QFETCH(QStringList, entries);
        QFETCH(QString, shown);
        MakeDesign(Calculation::Fitted);
        const ProjectDocument& d = *Form().Document();
        // An unchanged revision shows that the document took no edit at all, not only that no
        // point was added.
        const std::uint64_t revision = d.Revision();
        QString preview, afterOk;
        bool stillOpen = false;
        QVERIFY(InForwardDialog(from, [&](ForwardDialog& dialog) {
            dialog.SetChoice(static_cast<ForwardChoice>(choice));
            Enter(dialog, entries);
            preview = dialog.PreviewText();
            // The preview is read before and after Ok: the reason must show in both, and Ok must
            // leave the dialog open.
            Click(dialog, "ForwardOkBtn");
            afterOk = dialog.PreviewText();
            stillOpen = dialog.isVisible();
        }));
        QVERIFY2(preview.startsWith(shown), qPrintable(preview));
        QVERIFY2(afterOk.startsWith(shown), qPrintable(afterOk));
        QVERIFY(stillOpen);
        QCOMPARE(d.Revision(), revision);
        QCOMPARE(d.Points().size(), std::size_t{3});
    }

    void ok_from_the_points_window_is_one_undo_step()
    {
        MakeDesign(Calculation::Fitted);
        Form().OpenPointsWindow();
        PointsWindow* window = Form().Points();
        window->PointsTable()->setCurrentIndex(window->Points()->index(0, 0));
        // No undo step may be pending at first, so a change of the undo text afterwards comes from
        // this Ok alone.
        DEWVANE_TRY_VERIFY(!Form().UndoStepPending());
        QAction* undo = Form().UndoAction();
        const QString undoBefore = undo->text();
        ModalDriver driver;
        driver.Arm([&](QWidget* modal) {
            auto* dialog = qobject_cast<ForwardDialog*>(modal);
            // Closes any other modal and leaves the callback in one statement.
            if (!dialog) return modal->close(), void();
            dialog->SetChoice(ForwardChoice::CoilAdpBf);
            Enter(*dialog, {"ForwardAdpEdit=11", "ForwardBfEdit=0.1", "ForwardAirflowEdit=2"});
            Click(*dialog, "ForwardOkBtn");
        });
        window->findChild<QPushButton*>(QStringLiteral("ForwardProcessButton"))->click();
        QVERIFY(driver.Ran() && !driver.GuardFired());
        const ProjectDocument& d = *Form().Document();
        QCOMPARE(d.Points().size(), std::size_t{4});
        QCOMPARE(d.Processes().size(), std::size_t{1});
        QCOMPARE(d.Processes()[0].airflow, 2.0f);
        // The new point's row in the Points window describes how it was made, with the ADP in °C
        // and the bypass factor.
        QCOMPARE(window->Points()->index(3, PointsModel::kMixColumn).data().toString(),
                 QString::fromUtf8("from MA: coil ADP 11 \u00b0C, BF 0.1"));
        DEWVANE_TRY_VERIFY(!Form().UndoStepPending());
        QVERIFY(undo->text() != undoBefore);
        // One undo removes both the point and its process, and the undo text returns to what it
        // was.
        undo->trigger();
        QCOMPARE(d.Points().size(), std::size_t{3});
        QCOMPARE(d.Processes().size(), std::size_t{0});
        QCOMPARE(undo->text(), undoBefore);
    }

    void the_room_dialog_gives_loads_and_the_points_window_shows_them_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("ip");
        QTest::addColumn<QString>("description");
        // Given 0 takes sensible and latent loads: 8 and 2 give SHR 8 / 10 = 0.8; in IP, 30 and 10
        // kBtu/h give 0.75.
        QTest::newRow("sensible_and_latent") << 0 << QStringList{"RoomSensibleEdit=8", "RoomLatentEdit=2"} << false
                                             << QStringLiteral("room: 8 kW sensible, 2 kW latent, SHR 0.8");
        QTest::newRow("total_and_shr") << 1 << QStringList{"RoomTotalEdit=12.5", "RoomShrEdit=0.75"} << false
                                       << QStringLiteral("room: 12.5 kW total, SHR 0.75");
        QTest::newRow("in_kbtu_per_hour") << 0 << QStringList{"RoomSensibleEdit=30", "RoomLatentEdit=10"} << true
                                          << QStringLiteral("room: 30 kBtu/h sensible, 10 kBtu/h latent, SHR 0.75");
        // Given 2 with no entries takes the loads away: the point is no longer a room and its row
        // is empty.
        QTest::newRow("not_a_room") << 2 << QStringList{} << false << QString();
    }

    void the_room_dialog_gives_loads_and_the_points_window_shows_them()
    {
        QFETCH(int, given);
        QFETCH(QStringList, entries);
        QFETCH(bool, ip);
        QFETCH(QString, description);
        MakeDesign(Calculation::Fitted);
        if (ip) Form().SetUnits(UnitSystem::IP);
        QVERIFY(InRoomDialog(1, [&](RoomDialog& dialog) {
            dialog.SetGiven(static_cast<RoomDialog::Given>(given));
            Enter(dialog, entries);
            Click(dialog, "RoomOkBtn");
        }));
        const ProjectPoint& room = Form().Document()->Points()[1];
        // The point has loads only in the rows that expect a description.
        QCOMPARE(room.room.has_value(), !description.isEmpty());
        QCOMPARE(Form().Points()->Points()->index(1, PointsModel::kMixColumn).data().toString(), description);
        // The chart draws a room's line only while there is a room.
        DEWVANE_TRY_VERIFY(RoomLayerShown() != nullptr || description.isEmpty());
        DEWVANE_TRY_VERIFY(RoomLayerShown() == nullptr || !description.isEmpty());
    }

    void loads_that_are_no_numbers_change_nothing()
    {
        MakeDesign(Calculation::Fitted);
        const std::uint64_t revision = Form().Document()->Revision();
        QString message;
        QVERIFY(InRoomDialog(1, [&](RoomDialog& dialog) {
            Enter(dialog, {"RoomSensibleEdit=ten", "RoomLatentEdit=2"});
            Click(dialog, "RoomOkBtn");
            message = dialog.MessageText();
        }));
        // The message must begin with kRoomLoadsText less its last character.
        QVERIFY2(message.startsWith(QString::fromUtf8(kRoomLoadsText).chopped(1)), qPrintable(message));
        QCOMPARE(Form().Document()->Revision(), revision);
        // The loads stay those that MakeDesign gave.
        QCOMPARE(*Form().Document()->Points()[1].room, kOffice);
    }

    void the_supply_air_follows_the_room_loads()
    {
        MakeDesign(Calculation::Fitted);
        const ProjectDocument& d = *Form().Document();
        QVERIFY(InForwardDialog(1, [&](ForwardDialog& dialog) {
            dialog.SetChoice(ForwardChoice::RoomSupply);
            Enter(dialog, {"ForwardSupplyByBox=#0", "ForwardTdbEdit=14"});
            Click(dialog, "ForwardOkBtn");
        }));
        QCOMPARE(d.Points().size(), std::size_t{4});
        // The supply air's humidity ratio under the office's loads, before they change.
        const float before = d.Points()[3].state.AH;
        QVERIFY(InRoomDialog(1, [&](RoomDialog& dialog) {
            Enter(dialog, {"RoomSensibleEdit=6", "RoomLatentEdit=4"});
            Click(dialog, "RoomOkBtn");
        }));
        // Latent load goes from 2.5 to 4 and sensible from 10 to 6, so the supply must be
        // recomputed.
        const RoomLoads now{.sensible = 6, .latent = 4};
        const AirState want = SupplyForDryBulb(d.Points()[1].state, now, 14, Calculation::Fitted).state;
        // The supply keeps the dry bulb it was made with; only its humidity ratio follows the new
        // loads.
        QCOMPARE(d.Points()[3].state.Tdb, 14.0f);
        QCOMPARE(d.Points()[3].state.AH, want.AH);
        QVERIFY(d.Points()[3].state.AH < before); // more latent load: drier supply air
        // The chart's line goes through the moved supply point.
        DEWVANE_TRY_VERIFY(RoomLayerShown() != nullptr);
        const std::vector<ChartPoint>& line = RoomLayerShown()->rooms.at(0).line;
        // Exact float equality: the line must carry the very point that SupplyForDryBulb gives for
        // the new loads.
        QVERIFY(std::any_of(line.begin(), line.end(),
                            [&](const ChartPoint& p) { return p.tdb == want.Tdb && p.w == want.AH; }));
    }
};

// Builds the application object and runs every private slot as a test.
QTEST_MAIN(ForwardDialogTest)
#include "tst_forward_dialog.moc"
