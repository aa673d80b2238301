// The zones dialog opened from the Data menu: a user zone added, saved, reopened and counted in
// the data window; the comfort zone's parameters changing the zone drawn; zones removed; values
// in either unit system; every field that cannot be used refused with its message and nothing
// changed; Cancel, and OK with nothing typed, leaving the project as it was.
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "data_tables.h"
#include "data_window.h"
#include "file_actions.h"
#include "project_document.h"
#include "ui_test_support.h"
#include "zone_dialog.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Returns the first zone layer in the scene, or null when the scene draws no zones.
const ZoneLayer* ZoneLayerOf(const ChartScene& scene)
{
    for (const ChartLayer& layer : scene.layers)
        if (const auto* zones = std::get_if<ZoneLayer>(&layer)) return zones;
    return nullptr;
}

// The lowest dry bulb of the zone drawn with that name, °C; NaN when none is drawn.
float LeftEdgeOf(const ChartScene& scene, const std::string& name)
{
    // Starting at NaN, the first point always replaces the value, because every comparison with
    // NaN is false; after that only lower values replace it. For dry bulbs 22, 20, 26 the value
    // goes from NaN to 22, then 20, and stays 20.
    float left = std::numeric_limits<float>::quiet_NaN();
    const ZoneLayer* layer = ZoneLayerOf(scene);
    if (!layer) return left;
    for (const ChartZone& zone : layer->zones) {
        // Every zone with that name counts, so the result is the lowest value over all of them.
        if (zone.name != name) continue;
        for (const ChartPoint& p : zone.outline)
            if (!(p.tdb >= left)) left = p.tdb;
    }
    return left;
}

QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened, or text that is not a JSON object, gives an empty object, and
    // every key looked up in it then yields an undefined value.
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

template <typename T> T* Child(const QWidget& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    // A missing control ends the whole run with qFatal, and the message names the control.
    if (!child) qFatal("no control named %s", qPrintable(name));
    return child;
}

// Sets a field as the user would: a line edit's text typed over, a check box clicked to "on"
// or "off".
void Enter(QWidget& dialog, const QString& field, const QString& text)
{
    // A check box is looked for first. It is clicked only when its state differs from the one
    // wanted: "on" means checked, and any other text means unchecked.
    if (auto* box = dialog.findChild<QCheckBox*>(field)) {
        if (box->isChecked() != (text == QLatin1String("on"))) box->click();
        return;
    }
    auto* edit = Child<QLineEdit>(dialog, field);
    // The old text is selected and deleted before typing, so an empty text leaves the field empty,
    // as "ComfortMaxW=" needs.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// "ZoneTdbMin=20" entries in order.
void EnterAll(QWidget& dialog, const QStringList& entries)
{
    for (const QString& entry : entries) {
        // Splits at the first '=', so the text may itself contain '=' and an entry that ends in
        // '=' clears the field.
        const qsizetype at = entry.indexOf(QLatin1Char('='));
        Enter(dialog, entry.left(at), entry.mid(at + 1));
    }
}

void Click(QWidget& dialog, const char* button)
{
    Child<QPushButton>(dialog, QString::fromLatin1(button))->click();
}

void ClickOk(QWidget& dialog)
{
    // A null name matches any object name, so this takes the first button box found in the dialog
    // and presses its OK button.
    Child<QDialogButtonBox>(dialog, QString())->button(QDialogButtonBox::Ok)->click();
}

// Records at 22/50, 24/55, 25/70, 30/40 and 18/50 (°C, % RH): two of them lie within 20 ..
// 26 °C and at most 60 % RH.
const char* const kLog = "tdb,rh\n22,50\n24,55\n25,70\n30,40\n18,50\n";

// The zone that the add test types: 20 to 26 °C dry bulb and at most 60 % RH, with no other bound.
// The add test sets no colour, so 32, 128, 64 must be the colour the dialog gives a new zone.
Zone Office()
{
    BoundsZone bounds;
    bounds.tdb = {.min = 20, .max = 26};
    bounds.rh.max = 60;
    return {.name = "Office", .colour = {.r = 32, .g = 128, .b = 64}, .definition = bounds};
}

} // namespace

// Registers UnitSystem with Qt's meta-type system so that the data functions can use it as a
// column type.
Q_DECLARE_METATYPE(dewvane::UnitSystem)

class ZoneDialogTest : public WindowTest {
    Q_OBJECT

private:
    // A temporary directory that lasts as long as the test object; it holds every saved project
    // and the imported log.
    QTemporaryDir dir_;
    // Texts handed to the form's notice callback during the current test.
    QStringList notices_;

    // Opens the dialog from the Zones menu and runs `inside` on it; a dialog the test left
    // open is cancelled. False when the dialog did not open or the guard had to close it.
    bool EditZones(const std::function<void(ZoneDialog&)>& inside)
    {
        ModalDriver driver;
        driver.Arm([&](QWidget* modal) {
            auto* dialog = qobject_cast<ZoneDialog*>(modal);
            // Any other modal, such as a message box, is closed at once, so the zone code never
            // runs on it.
            if (!dialog) {
                modal->close();
                return;
            }
            inside(*dialog);
            // A dialog still visible here, for example after a refused OK, is ended as if Cancel
            // had been pressed, so that trigger() below can return.
            if (dialog->isVisible()) dialog->reject();
        });
        Form().findChild<QAction*>(QStringLiteral("EditZonesAction"))->trigger();
        // Both must hold: the callback ran, and the driver's guard did not have to close the
        // dialog itself.
        return driver.Ran() && !driver.GuardFired();
    }

    QAction* ZoneAction(const char* id)
    {
        // Each built-in zone's menu action is named Zone_ plus the zone's id, for example Zone_A1.
        return Form().findChild<QAction*>(QStringLiteral("Zone_") + QLatin1String(id));
    }

    QString Saved(const char* name)
    {
        const QString path = dir_.filePath(QLatin1String(name));
        // An empty path means the save failed. Tests save first so that IsModified() afterwards
        // shows whether the dialog changed the project.
        return Form().Files()->SaveTo(path) ? path : QString();
    }

private slots:
    void init()
    {
        WindowTest::init();
        // Notices are collected instead of shown, the pressure question is answered no, and any
        // save question gets Discard, so no message box opens during a test.
        notices_.clear();
        Form().SetNotice([this](const QString& text) { notices_ << text; });
        Form().SetPressureQuestion([](const QString&) { return false; });
        Form().Files()->SetSaveQuestion([](const QString&) { return QMessageBox::Discard; });
    }

    void a_zone_added_is_drawn_counted_saved_and_opened_again()
    {
        // The log is written into the temporary directory and imported with column 0 as dry bulb
        // and column 1 as relative humidity.
        const QString log = dir_.filePath(QStringLiteral("log.csv"));
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kLog) > 0);
        file.close();
        {
            // On a busy machine the reading may outlast the progress dialog's delay: it then
            // shows and closes by itself.
            ModalDriver progress;
            progress.Arm([](QWidget*) {});
            QVERIFY(Form().ImportDataFile(log, LogImportSettings{.dryBulbColumn = 0, .humidityColumn = 1}));
        }
        Form().Data()->SelectSet(0);

        QVERIFY(EditZones([](ZoneDialog& dialog) {
            Click(dialog, "AddZoneButton");
            EnterAll(dialog, {QStringLiteral("ZoneName=Office"), QStringLiteral("ZoneTdbMin=20"),
                              QStringLiteral("ZoneTdbMax=26"), QStringLiteral("ZoneRHMax=60")});
            ClickOk(dialog);
        }));
        QVERIFY2(w_->errors.texts.isEmpty(), qPrintable(w_->errors.texts.join(u'|')));
        // Exactly one zone results, with no built-in id and equal field for field to Office(). Its
        // lowest drawn dry bulb is at least its 20 °C minimum.
        QCOMPARE(Form().Zones().size(), std::size_t{1});
        QCOMPARE(Form().Zones()[0].builtIn, std::string());
        QCOMPARE(Form().Zones()[0].zone, Office());
        QVERIFY(LeftEdgeOf(Form().Scene(), "Office") >= 20);
        QVERIFY(Form().Files()->IsModified());

        // Of the five records only 22/50 and 24/55 fall within 20 to 26 °C and at most 60 %, which
        // gives the total of 2.
        const QAbstractItemModel* hours = Form().Data()->ZoneHours();
        QCOMPARE(hours->rowCount(), 1);
        QCOMPARE(hours->index(0, ZoneHoursModel::kNameColumn).data().toString(), QStringLiteral("Office"));
        QCOMPARE(hours->index(0, ZoneHoursModel::kTotalColumn).data().toString(), QStringLiteral("2"));

        const QString project = Saved("office.dewvane");
        QVERIFY(!project.isEmpty());
        // The saved file keeps the bounds in SI, under keys that carry their units, and the colour
        // as a hex text: 32, 128, 64 becomes #208040.
        const QJsonObject zone = ReadJson(project)[QStringLiteral("zones")].toArray()[0].toObject();
        QCOMPARE(zone[QStringLiteral("name")].toString(), QStringLiteral("Office"));
        QCOMPARE(zone[QStringLiteral("colour")].toString(), QStringLiteral("#208040"));
        QCOMPARE(zone[QStringLiteral("bounds")][QStringLiteral("tdb_C")][QStringLiteral("max")].toDouble(), 26.0);
        QCOMPARE(zone[QStringLiteral("bounds")][QStringLiteral("rh_pct")][QStringLiteral("max")].toDouble(), 60.0);

        // New empties the zones without a question, because the save question answers Discard.
        // Reopening must restore the zone and leave the project unmodified.
        Form().Files()->New();
        QVERIFY(Form().Zones().empty());
        QVERIFY(Form().Files()->OpenFile(project));
        QCOMPARE(Form().Zones().size(), std::size_t{1});
        QCOMPARE(Form().Zones()[0].zone, Office());
        QVERIFY(!Form().Files()->IsModified());
    }

    void comfort_parameters_change_the_zone_and_are_kept()
    {
        // Checking the comfort entry in the menu adds the built-in comfort zone with its default
        // parameters.
        ZoneAction("comfort")->trigger();
        const std::string name = FindBuiltInZone("comfort")->name;
        const float defaultLeft = LeftEdgeOf(Form().Scene(), name);
        // The default zone's left edge lies above 0 °C, and the later check needs it to move more
        // than 3 °C lower.
        QVERIFY(defaultLeft > 0);

        // More activity and clothing: comfortable at lower temperatures.
        QVERIFY(EditZones([](ZoneDialog& dialog) {
            EnterAll(dialog, {QStringLiteral("ComfortMet=1.6"), QStringLiteral("ComfortClo=1"),
                              QStringLiteral("ComfortMaxW=0.012")});
            ClickOk(dialog);
        }));
        QVERIFY2(w_->errors.texts.isEmpty(), qPrintable(w_->errors.texts.join(u'|')));
        QCOMPARE(Form().Zones().size(), std::size_t{1});
        // Changed parameters give the zone a definition of its own and drop its built-in id, yet
        // it keeps the built-in name and its menu entry stays checked. Air speed 0.1 and an empty
        // radiant temperature come from the fields left untouched.
        const ProjectZone changed = Form().Zones()[0];
        QCOMPARE(changed.builtIn, std::string());
        QCOMPARE(changed.zone.name, name);
        QCOMPARE(std::get<ComfortZone>(changed.zone.definition),
                 (ComfortZone{.met = 1.6f, .clo = 1.0f, .airSpeed = 0.1f, .radiantTemperature = {},
                              .maxHumidityRatio = 0.012f}));
        QVERIFY(ZoneAction("comfort")->isChecked());
        QVERIFY2(LeftEdgeOf(Form().Scene(), name) < defaultLeft - 3,
                 qPrintable(QStringLiteral("%1 then %2").arg(defaultLeft).arg(LeftEdgeOf(Form().Scene(), name))));

        const QString project = Saved("comfort.dewvane");
        QVERIFY(!project.isEmpty());
        Form().Files()->New();
        QVERIFY(!ZoneAction("comfort")->isChecked());
        QVERIFY(Form().Files()->OpenFile(project));
        QCOMPARE(Form().Zones().size(), std::size_t{1});
        QCOMPARE(Form().Zones()[0], changed);
        QVERIFY(ZoneAction("comfort")->isChecked());

        // The defaults again: the built-in zone, as the menu adds it.
        QVERIFY(EditZones([](ZoneDialog& dialog) {
            // Typing the default met and clo and clearing the humidity limit gives back exactly
            // the built-in project zone, drawn as it was at first.
            EnterAll(dialog, {QStringLiteral("ComfortMet=1.1"), QStringLiteral("ComfortClo=0.5"),
                              QStringLiteral("ComfortMaxW=")});
            ClickOk(dialog);
        }));
        QCOMPARE(Form().Zones().size(), std::size_t{1});
        QCOMPARE(Form().Zones()[0], *BuiltInProjectZone("comfort"));
        QCOMPARE(LeftEdgeOf(Form().Scene(), name), defaultLeft);

        // Unchecked in the menu, the zone with parameters of its own goes too.
        Form().LoadData({}, {changed});
        // With the changed zone loaded, triggering its checked menu entry removes it, even though
        // it has no built-in id.
        ZoneAction("comfort")->trigger();
        QVERIFY(Form().Zones().empty());
    }

    void a_zone_removed_goes_from_project_chart_and_menu_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("a1Checked");
        // Row 0 is the built-in A1 and row 1 is Office, in the order LoadData receives them; left
        // names the zone that remains.
        QTest::newRow("built-in") << 0 << QStringLiteral("Office") << false;
        QTest::newRow("user") << 1 << QStringLiteral("Data centre A1") << true;
    }

    void a_zone_removed_goes_from_project_chart_and_menu()
    {
        QFETCH(int, row);
        QFETCH(QString, left);
        QFETCH(bool, a1Checked);
        Form().LoadData({}, {*BuiltInProjectZone("A1"), ProjectZone{.builtIn = {}, .zone = Office()}});
        QVERIFY(ZoneAction("A1")->isChecked());
        QVERIFY(EditZones([row](ZoneDialog& dialog) {
            Child<QListWidget>(dialog, QStringLiteral("ZoneList"))->setCurrentRow(row);
            Click(dialog, "RemoveZoneButton");
            ClickOk(dialog);
        }));
        QCOMPARE(Form().Zones().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(Form().Zones()[0].zone.name), left);
        // Removing A1 through the dialog also unchecks its menu entry.
        QCOMPARE(ZoneAction("A1")->isChecked(), a1Checked);
        const ZoneLayer* layer = ZoneLayerOf(Form().Scene());
        QVERIFY(layer);
        // Every drawn zone that has a name must be the one that remains.
        for (const ChartZone& zone : layer->zones) QVERIFY(zone.name.empty() || QString::fromStdString(zone.name) == left);
    }

    void values_are_shown_and_read_in_the_window_units_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown"); // the Office zone's value
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("stored"); // SI
        // Shown values are Office's own: 26 °C stays 26 in SI, and 20 °C shows as 20 × 1.8 + 32 =
        // 68 °F. Typed IP values are stored in SI: 77 °F becomes 25 °C and a 50 °F wet bulb
        // becomes 10 °C. Relative humidity and humidity ratio are the same in both systems.
        QTest::newRow("SI dry bulb") << UnitSystem::SI << "ZoneTdbMax" << "26" << "24.5" << 24.5f;
        QTest::newRow("IP dry bulb") << UnitSystem::IP << "ZoneTdbMin" << "68" << "77" << 25.0f;
        QTest::newRow("IP relative humidity") << UnitSystem::IP << "ZoneRHMax" << "60" << "55.5" << 55.5f;
        // An empty shown text means Office has no such bound.
        QTest::newRow("IP wet bulb") << UnitSystem::IP << "ZoneTwbMin" << "" << "50" << 10.0f;
        QTest::newRow("IP humidity ratio") << UnitSystem::IP << "ZoneWMax" << "" << "0.0105" << 0.0105f;
        // 20 Btu/lb from 0 °F is 20 × 2.326 kJ/kg less the 17.88444 kJ/kg dry air holds at 0 °F.
        QTest::newRow("IP enthalpy") << UnitSystem::IP << "ZoneHMax" << "" << "20" << 28.63556f;
    }

    void values_are_shown_and_read_in_the_window_units()
    {
        QFETCH(UnitSystem, units);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(float, stored);
        // The units are set before the zone is loaded and the dialog opened, so the dialog starts
        // in those units.
        Form().SetUnits(units);
        Form().LoadData({}, {ProjectZone{.builtIn = {}, .zone = Office()}});
        QString seen;
        QVERIFY(EditZones([&](ZoneDialog& dialog) {
            seen = Child<QLineEdit>(dialog, field)->text();
            Enter(dialog, field, typed);
            ClickOk(dialog);
        }));
        QCOMPARE(seen, shown);
        QVERIFY2(w_->errors.texts.isEmpty(), qPrintable(w_->errors.texts.join(u'|')));
        const BoundsZone bounds = std::get<BoundsZone>(Form().Zones()[0].zone.definition);
        // Finds the bound property whose object id appears in the field's name, then reads its
        // minimum or maximum through the member pointer, chosen by the name's suffix.
        const BoundProperty& property = *std::find_if(
            BoundProperties().begin(), BoundProperties().end(),
            [&](const BoundProperty& p) { return field.contains(QLatin1String(p.objectId)); });
        const Limits& limits = bounds.*property.limits;
        const std::optional<float> value = field.endsWith(QLatin1String("Min")) ? limits.min : limits.max;
        QVERIFY(value);
        // Compared to seven significant digits, so converting from IP may differ from the literal
        // in the last bits of the float.
        QCOMPARE(Sig7(*value), Sig7(stored));
    }

    void a_field_that_cannot_be_used_is_named_and_nothing_changes_data()
    {
        QTest::addColumn<int>("added"); // user zones added first
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // where the cursor waits afterwards
        // New zones are named Zone 1 and so on, which is why the messages name Zone 1; rows with 0
        // added change only comfort fields.
        QTest::newRow("not a number")
            << 1 << QStringList{"ZoneTdbMin=2x"}
            << "The dry bulb minimum of zone \"Zone 1\" is not a number: \"2x\"." << "ZoneTdbMin";
        // 1e39 reads as a number but is above the largest float, about 3.4e38, so it cannot be
        // stored.
        QTest::newRow("beyond a float")
            << 1 << QStringList{"ZoneHMax=1e39"}
            << "The enthalpy maximum of zone \"Zone 1\" is out of range: \"1e39\"." << "ZoneHMax";
        QTest::newRow("minimum above maximum")
            << 1 << QStringList{"ZoneRHMin=70", "ZoneRHMax=40"}
            << "The relative humidity minimum of zone \"Zone 1\" is above its maximum." << "ZoneRHMin";
        // In IP, 1 °F is still above 0.5 °F once converted, so the order check gives the same
        // message; the tag's ending switches the window to IP.
        QTest::newRow("minimum above maximum in IP")
            << 1 << QStringList{"ZoneTdpMin=1", "ZoneTdpMax=0.5"}
            << "The dew point minimum of zone \"Zone 1\" is above its maximum." << "ZoneTdpMin";
        QTest::newRow("empty name") << 1 << QStringList{"ZoneName=  ", "ZoneTdbMin=20"}
                                    << "A zone has no name: give each zone a name." << "ZoneName";
        // Names are compared without regard to case, so data centre a1 clashes with the built-in
        // Data centre A1 that the test body adds first.
        QTest::newRow("a built-in zone's name")
            << 1 << QStringList{"ZoneName=data centre a1", "ZoneTdbMin=20"}
            << "The name \"data centre a1\" is already used by another zone." << "ZoneName";
        // The second zone added is renamed after the first.
        QTest::newRow("another user zone's name")
            << 2 << QStringList{"ZoneName=Zone 1", "ZoneTdbMin=20"}
            << "The name \"Zone 1\" is already used by another zone." << "ZoneName";
        // A zone with a name but no bound is refused, and the cursor goes to the first bound
        // field.
        QTest::newRow("no bound")
            << 1 << QStringList{"ZoneName=Nothing"}
            << "Zone \"Nothing\" has no bound: give at least one minimum or maximum." << "ZoneTdbMin";
        QTest::newRow("met not a number") << 0 << QStringList{"ComfortShown=on", "ComfortMet=abc"}
                                          << "The metabolic rate is not a number: \"abc\"." << "ComfortMet";
        QTest::newRow("met above range") << 0 << QStringList{"ComfortShown=on", "ComfortMet=4.5"}
                                         << "The metabolic rate must be from 0.8 to 4 met." << "ComfortMet";
        // An empty met gets the range message, not the not-a-number one.
        QTest::newRow("met empty") << 0 << QStringList{"ComfortShown=on", "ComfortMet="}
                                   << "The metabolic rate must be from 0.8 to 4 met." << "ComfortMet";
        QTest::newRow("clo below range") << 0 << QStringList{"ComfortShown=on", "ComfortClo=-0.1"}
                                         << "The clothing insulation must be from 0 to 2 clo." << "ComfortClo";
        QTest::newRow("air speed above range")
            << 0 << QStringList{"ComfortShown=on", "ComfortAirSpeed=1.5"}
            << "The air speed must be from 0 to 1 m/s." << "ComfortAirSpeed";
        // Unchecking radiant-is-dry-bulb leaves the radiant field empty, and that is refused.
        QTest::newRow("radiant temperature empty")
            << 0 << QStringList{"ComfortShown=on", "ComfortRadiantIsDryBulb=off"}
            << "The radiant temperature is empty: give one, or take it the same as the dry bulb."
            << "ComfortRadiant";
        QTest::newRow("radiant temperature not a number")
            << 0 << QStringList{"ComfortShown=on", "ComfortRadiantIsDryBulb=off", "ComfortRadiant=warm"}
            << "The radiant temperature is not a number: \"warm\"." << "ComfortRadiant";
        // 0 is refused as a humidity ratio limit, while an empty field is accepted, as the comfort
        // test shows.
        QTest::newRow("humidity limit of 0") << 0 << QStringList{"ComfortShown=on", "ComfortMaxW=0"}
                                             << "The maximum humidity ratio must be above 0." << "ComfortMaxW";
    }

    void a_field_that_cannot_be_used_is_named_and_nothing_changes()
    {
        QFETCH(int, added);
        QFETCH(QStringList, entries);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Rows whose tag ends in "in IP" run with the window in IP units.
        if (QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("in IP")))
            Form().SetUnits(UnitSystem::IP);
        // A1 is added and the project saved; the zones, the layer count and the unmodified flag at
        // this point are the reference after the refusal.
        ZoneAction("A1")->trigger();
        QVERIFY(!Saved("before.dewvane").isEmpty());
        const std::vector<ProjectZone> before = Form().Zones();
        const std::size_t layersBefore = Form().Scene().layers.size();

        bool openAfterOk = false;
        QString focused;
        QVERIFY(EditZones([&](ZoneDialog& dialog) {
            for (int i = 0; i < added; ++i) Click(dialog, "AddZoneButton");
            EnterAll(dialog, entries);
            ClickOk(dialog);
            // Read straight after OK: a refused OK keeps the dialog open, and the focused control
            // shows where the cursor was sent. EditZones then cancels the dialog.
            openAfterOk = dialog.isVisible();
            if (QApplication::focusWidget()) focused = QApplication::focusWidget()->objectName();
        }));
        QCOMPARE(w_->errors.texts, QStringList{message});
        QVERIFY(openAfterOk);
        QCOMPARE(focused, focus);
        QCOMPARE(Form().Zones(), before);
        QCOMPARE(Form().Scene().layers.size(), layersBefore);
        QVERIFY(!Form().Files()->IsModified());
        // Cleared once checked, so the expected error does not stay in the record.
        w_->errors.texts.clear();
    }

    void closing_without_a_change_keeps_the_project_data()
    {
        QTest::addColumn<UnitSystem>("units");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK with nothing typed, SI") << UnitSystem::SI << false << true;
        QTest::newRow("OK with nothing typed, IP") << UnitSystem::IP << false << true;
        QTest::newRow("Cancel after edits") << UnitSystem::SI << true << false;
    }

    void closing_without_a_change_keeps_the_project()
    {
        QFETCH(UnitSystem, units);
        QFETCH(bool, edit);
        QFETCH(bool, ok);
        Form().SetUnits(units);
        // Values whose IP texts do not read back to the same float by themselves.
        Zone odd = Office();
        // With values like these, OK with nothing typed keeps the project equal only if untouched
        // fields keep their stored floats rather than reading their text back.
        std::get<BoundsZone>(odd.definition).tdb = {.min = 20.123457f, .max = 26.987654f};
        std::get<BoundsZone>(odd.definition).h.max = 51.23457f;
        // A comfort zone with parameters of its own sits next to the built-in A1 and a user zone,
        // so all three kinds are covered.
        const ProjectZone comfort = ComfortProjectZone(
            FindBuiltInZone("comfort").value(),
            ComfortZone{.met = 1.3f, .clo = 0.7f, .airSpeed = 0.15f, .radiantTemperature = 23.45679f,
                        .maxHumidityRatio = 0.0123457f});
        Form().LoadData({}, {*BuiltInProjectZone("A1"), ProjectZone{.builtIn = {}, .zone = odd}, comfort});
        // Saved so that IsModified() is false before the dialog opens.
        QVERIFY(!Saved("before.dewvane").isEmpty());
        const std::vector<ProjectZone> before = Form().Zones();

        QVERIFY(EditZones([&](ZoneDialog& dialog) {
            // The edits add a zone, change met and remove row 0, and Cancel must undo all of them.
            if (edit) {
                Click(dialog, "AddZoneButton");
                EnterAll(dialog, {QStringLiteral("ZoneTdbMin=10"), QStringLiteral("ComfortMet=2")});
                Child<QListWidget>(dialog, QStringLiteral("ZoneList"))->setCurrentRow(0);
                Click(dialog, "RemoveZoneButton");
            }
            // Without OK the dialog is left open, and EditZones cancels it.
            if (ok) ClickOk(dialog);
        }));
        QVERIFY2(w_->errors.texts.isEmpty(), qPrintable(w_->errors.texts.join(u'|')));
        QCOMPARE(Form().Zones(), before);
        QVERIFY(!Form().Files()->IsModified());
        // A1 stays checked in the menu in every row.
        QVERIFY(ZoneAction("A1")->isChecked());
    }

    void a_zone_without_states_is_kept_and_the_user_told()
    {
        QVERIFY(EditZones([](ZoneDialog& dialog) {
            Click(dialog, "AddZoneButton");
            // A dew point above the dry bulb.
            EnterAll(dialog, {QStringLiteral("ZoneName=Impossible"), QStringLiteral("ZoneTdbMax=10"),
                              QStringLiteral("ZoneTdpMin=20")});
            ClickOk(dialog);
        }));
        QVERIFY2(w_->errors.texts.isEmpty(), qPrintable(w_->errors.texts.join(u'|')));
        // The zone is kept in the project. The user is told through the notice callback, not the
        // error record, that the zone is not drawn at 101.325 kPa.
        QCOMPARE(Form().Zones().size(), std::size_t{1});
        QCOMPARE(notices_, QStringList{QStringLiteral(
                               "The zone \"Impossible\" holds no state at 101.325 kPa: kept, but not drawn on the chart.")});
    }
};

QTEST_MAIN(ZoneDialogTest)
#include "tst_zone_dialog.moc"
