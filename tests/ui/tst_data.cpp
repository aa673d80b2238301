// Data sets and zones in the window: a weather file imported onto the chart with its report and
// the offer of its station pressure, built-in zones shown from the Zones menu, data sets saved
// relative to the project and found again when both move, missing and changed files reported
// while the rest of the project opens, and the records read again at a new pressure.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "file_actions.h"
#include "project_document.h"
#include "ui_test_support.h"
#include "weather_file.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Drives the main window through data sets and zones: importing a weather file and its pressure
// question, zones toggled from the menu, saving and reopening projects whose data files moved,
// vanished or changed, and re-reading records at a new pressure. Each test starts from init, which
// installs recording hooks for notices and questions, answers every save question with Discard,
// arms a ModalDriver for the progress dialog and makes a fresh temporary folder; cleanup then
// fails the test if that driver's guard fired. The helpers below find layers in the chart scene by
// variant type, read a file whole and copy one into folders made on the way.
const QString kChicago =
    QStringLiteral(DEWVANE_TEST_DATA "/USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw");

// Returns the first DataLayer among the scene's layer variants, or null when there is none.
const DataLayer* DataLayerOf(const ChartScene& scene)
{
    for (const ChartLayer& layer : scene.layers)
        if (const auto* data = std::get_if<DataLayer>(&layer)) return data;
    return nullptr;
}

// Returns the first ZoneLayer among the scene's layers, or null when no zone is drawn.
const ZoneLayer* ZoneLayerOf(const ChartScene& scene)
{
    for (const ChartLayer& layer : scene.layers)
        if (const auto* zones = std::get_if<ZoneLayer>(&layer)) return zones;
    return nullptr;
}

// Gives an empty array when the file cannot be opened, so parsing it yields an empty JSON object
// and the checks on its keys fail.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The target's folders are made first, and the copy is not tried if that fails; QFile::copy also
// fails when the target already exists.
bool CopyInto(const QString& from, const QString& to)
{
    return QDir().mkpath(QFileInfo(to).absolutePath()) && QFile::copy(from, to);
}

} // namespace

// Fixture for the data and zone features, recording what the window tells the user and how it asks
// about the station pressure.
class DataTest : public WindowTest {
    Q_OBJECT

public:
    DataTest() : WindowTest({.start = StartWith::HiddenWindows}) {}

private slots:
    // The base init runs first so Form() exists before the hooks are installed; the lists are
    // cleared so each test sees only its own messages.
    void init()
    {
        WindowTest::init();
        notices_.clear();
        questions_.clear();
        Form().SetNotice([this](const QString& text) { notices_ << text; });
        // The answer is read at call time, so a test sets useStationPressure_ before importing.
        Form().SetPressureQuestion([this](const QString& text) {
            questions_ << text;
            return useStationPressure_;
        });
        Form().Files()->SetSaveQuestion([](const QString&) { return QMessageBox::Discard; });
        // On a busy machine a reading may outlast the progress dialog's delay: it then shows
        // and closes by itself, which is no dialog left to the watch.
        progress_ = std::make_unique<ModalDriver>();
        // Armed with an empty action: a progress dialog it meets is left to close by itself.
        progress_->Arm([](QWidget*) {});
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void cleanup()
    {
        // The guard is read before the driver is destroyed, and checked only after the base
        // cleanup, since a failing QVERIFY returns at once and would skip the windows' teardown.
        const bool hung = progress_->GuardFired();
        progress_.reset();
        WindowTest::cleanup();
        QVERIFY2(!hung, "a dialog stayed open");
    }

    void an_imported_weather_file_is_drawn_and_reported()
    {
        useStationPressure_ = false;
        QVERIFY(Form().ImportDataFile(kChicago, std::nullopt));
        QVERIFY(w_->errors.texts.isEmpty());

        // The reference reading uses 101.325 kPa with the fitted relations, the pressure kept when
        // the user declines the station's.
        const std::optional<WeatherFile> file = ReadWeatherFile(kChicago, 101.325f, Calculation::Fitted);
        QVERIFY(file && !file->records.empty());
        QCOMPARE(Form().DataSets().size(), std::size_t{1});
        const DataLayer* layer = DataLayerOf(Form().Scene());
        QVERIFY(layer);
        QCOMPARE(layer->records->size(), file->records.size());
        QCOMPARE(layer->name, std::string("USA_IL_Chicago-OHare.Intl.AP.725300_TMY3"));
        // Exactly one notice is expected, and it is the reading report's text.
        QCOMPARE(notices_, QStringList{QString::fromStdString(file->report.Text())});
        // A data set is part of the design: closing without saving would lose it.
        QVERIFY(Form().Files()->IsModified());
    }

    void the_read_out_names_the_record_under_the_pointer()
    {
        // Nothing is named away from every record, nor before any data set is shown.
        QCOMPARE(Form().NearestRecordText(5, 5), QString());
        useStationPressure_ = false;
        QVERIFY(Form().ImportDataFile(kChicago, std::nullopt));
        // Right after the import the point (5, 5) still names nothing.
        QCOMPARE(Form().NearestRecordText(5, 5), QString());
        // Somewhere over the cloud a record is named with its set, time and values.
        QString named;
        // Scans x below 577 and y below 497 in steps of 3, stopping at the first pixel that names
        // a record.
        for (int y = 0; y < 497 && named.isEmpty(); y += 3)
            for (int x = 0; x < 577 && named.isEmpty(); x += 3) named = Form().NearestRecordText(x, y);
        QVERIFY2(!named.isEmpty(), "no record found under any pixel of the plot");
        static const QRegularExpression shape(QStringLiteral(
            R"(^   USA_IL_Chicago-OHare\.Intl\.AP\.725300_TMY3 \d{4}-\d\d-\d\d \d\d:00: -?\d+\.\d degree C, \d\.\d{4} kg/kg DA$)"));
        QVERIFY2(shape.match(named).hasMatch(), qPrintable(named));
    }

    void the_station_pressure_is_taken_only_when_the_user_says_yes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<float>("patm");
        // Answering yes takes the file's station pressure of 99.189 kPa, the figure the question
        // must show; no keeps 101.325.
        QTest::newRow("yes") << true << 99.189f;
        QTest::newRow("no") << false << 101.325f;
    }

    void the_station_pressure_is_taken_only_when_the_user_says_yes()
    {
        QFETCH(bool, yes);
        QFETCH(float, patm);
        useStationPressure_ = yes;
        QVERIFY(Form().ImportDataFile(kChicago, std::nullopt));
        // One import asks exactly one pressure question, whichever the answer.
        QCOMPARE(questions_.size(), 1);
        QVERIFY2(questions_[0].contains(QStringLiteral("99.189 kPa")), qPrintable(questions_[0]));
        QCOMPARE(Form().State().Patm, patm);
        // The records are those of the file read at the pressure in force.
        const std::optional<WeatherFile> file = ReadWeatherFile(kChicago, patm, Calculation::Fitted);
        // Record 4000 must match a reading at the pressure now in force, showing the records
        // follow the answer.
        QCOMPARE(Form().DataSets().at(0).records->at(4000).w, file->records.at(4000).w);
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void a_zone_checked_in_the_menu_is_drawn_and_unchecked_goes()
    {
        auto* a1 = Form().findChild<QAction*>(QStringLiteral("Zone_A1"));
        QVERIFY(a1);
        QVERIFY(a1->isCheckable());
        QVERIFY(!ZoneLayerOf(Form().Scene()));
        a1->trigger();
        QVERIFY(a1->isChecked());
        const ZoneLayer* layer = ZoneLayerOf(Form().Scene());
        QVERIFY(layer);
        QVERIFY(!layer->zones.empty());
        // The drawn zone is the built-in one named A1, and the project stores it by that key.
        QCOMPARE(layer->zones.front().name, FindBuiltInZone("A1")->name);
        QCOMPARE(Form().Zones().size(), std::size_t{1});
        QCOMPARE(Form().Zones()[0].builtIn, std::string("A1"));
        QVERIFY(Form().Files()->IsModified());

        // Triggering again unchecks A1 and removes it from both the scene and the project's zones.
        a1->trigger();
        QVERIFY(!a1->isChecked());
        QVERIFY(!ZoneLayerOf(Form().Scene()));
        QVERIFY(Form().Zones().empty());
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void a_saved_data_set_is_found_again_when_project_and_data_move_together()
    {
        const QString folder = dir_->filePath(QStringLiteral("first"));
        const QString data = folder + QStringLiteral("/weather/chicago.epw");
        QVERIFY(CopyInto(kChicago, data));
        useStationPressure_ = false;
        QVERIFY(Form().ImportDataFile(data, std::nullopt));
        // A zone is checked too, so reopening must restore zones as well as data.
        Form().findChild<QAction*>(QStringLiteral("Zone_comfort"))->trigger();
        const QString project = folder + QStringLiteral("/design.dewvane");
        QVERIFY(Form().Files()->SaveTo(project));
        QVERIFY(!Form().Files()->IsModified());

        // The project stores the data path relative to its own folder, here weather/chicago.epw.
        const QJsonObject saved = QJsonDocument::fromJson(Bytes(project)).object();
        QCOMPARE(saved[QStringLiteral("data_sets")][0][QStringLiteral("path")].toString(),
                 QStringLiteral("weather/chicago.epw"));

        // Both moved elsewhere; the old folder is gone.
        const QString moved = dir_->filePath(QStringLiteral("elsewhere/deeper"));
        QVERIFY(CopyInto(project, moved + QStringLiteral("/design.dewvane")));
        QVERIFY(CopyInto(data, moved + QStringLiteral("/weather/chicago.epw")));
        // With the first folder gone, opening must resolve the data path against the project's new
        // location.
        QVERIFY(QDir(folder).removeRecursively());

        // New clears the data sets first, so the checks below see only what OpenFile loaded.
        Form().Files()->New();
        QVERIFY(Form().DataSets().empty());
        QVERIFY(Form().Files()->OpenFile(moved + QStringLiteral("/design.dewvane")));
        QVERIFY2(w_->errors.texts.isEmpty(), qPrintable(w_->errors.texts.join(u'|')));
        QCOMPARE(Form().DataSets().size(), std::size_t{1});
        const LoadedDataSet& set = Form().DataSets()[0];
        QVERIFY(set.records);
        // The loaded reference holds the resolved absolute path in the new folder.
        QCOMPARE(QString::fromStdString(set.ref.path), moved + QStringLiteral("/weather/chicago.epw"));
        QVERIFY(DataLayerOf(Form().Scene()));
        QVERIFY(ZoneLayerOf(Form().Scene()));
        QVERIFY(Form().findChild<QAction*>(QStringLiteral("Zone_comfort"))->isChecked());
        // Resolving a moved path does not mark the project modified.
        QVERIFY(!Form().Files()->IsModified());
    }

    // What happens to the data file after the project was saved; the message names the file.
    void a_data_file_that_cannot_be_used_is_reported_and_the_rest_opens_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("problem");
        // The expected ends of the error message: the file removed, or its content changed by one
        // appended byte.
        QTest::newRow("missing") << true << QStringLiteral("is missing.");
        QTest::newRow("changed") << false << QStringLiteral("changed since it was imported.");
    }

    void a_data_file_that_cannot_be_used_is_reported_and_the_rest_opens()
    {
        QFETCH(bool, remove);
        QFETCH(QString, problem);
        const QString data = dir_->filePath(QStringLiteral("gone/chicago.epw"));
        QVERIFY(CopyInto(kChicago, data));
        useStationPressure_ = false;
        QVERIFY(Form().ImportDataFile(data, std::nullopt));
        // A point is saved as well, to show the rest of the project still opens.
        Form().Document()->AddPoint(Form().State());
        const QString project = dir_->filePath(QStringLiteral("gone/design.dewvane"));
        QVERIFY(Form().Files()->SaveTo(project));
        if (remove) {
            QVERIFY(QFile::remove(data));
        } else {
            QFile file(data);
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write("\n") == 1);
        }

        Form().Files()->New();
        QVERIFY(Form().Files()->OpenFile(project));
        // Exactly one error, naming the set by the file's base name, then the full path and the
        // problem.
        QCOMPARE(w_->errors.texts,
                 QStringList{QStringLiteral("The project opened without these data sets:\nchicago: The file \"%1\" %2")
                                 .arg(data, problem)});
        QCOMPARE(Form().Document()->Points().size(), std::size_t{1});
        QVERIFY(!DataLayerOf(Form().Scene()));
        // Kept by reference: saved again, the file still names it.
        QCOMPARE(Form().DataSetRefs().size(), std::size_t{1});
        QVERIFY(!Form().Files()->IsModified());
    }

    void a_new_pressure_reads_the_data_again()
    {
        useStationPressure_ = false;
        QVERIFY(Form().ImportDataFile(kChicago, std::nullopt));
        // Holding the old records' shared pointer keeps them alive to compare after the re-read.
        const std::shared_ptr<const std::vector<DataRecord>> before = Form().DataSets()[0].records;
        Form().ApplyPressure(QStringLiteral("90"));
        QVERIFY(w_->errors.texts.isEmpty());
        QCOMPARE(Form().State().Patm, 90.0f);

        // The file gives dew points: the same dew point holds more water per kg of dry air at a
        // lower pressure.
        const std::vector<DataRecord>& after = *Form().DataSets()[0].records;
        const std::optional<WeatherFile> file = ReadWeatherFile(kChicago, 90.0f, Calculation::Fitted);
        QCOMPARE(after.size(), file->records.size());
        // Every 997th record is checked (0, 997, 1994 and on): the dry bulb is kept, the humidity
        // ratio equals a fresh reading at 90 kPa, and when it was above 0.001 it must rise.
        for (std::size_t i = 0; i < after.size(); i += 997) {
            QCOMPARE(after[i].w, file->records[i].w);
            QCOMPARE(after[i].tdb, before->at(i).tdb);
            if (before->at(i).w > 0.001f) QVERIFY(after[i].w > before->at(i).w);
        }
        const DataLayer* layer = DataLayerOf(Form().Scene());
        QVERIFY(layer);
        // The scene's layer shares the data set's new records pointer, so the chart draws the
        // re-read values.
        QCOMPARE(layer->records, Form().DataSets()[0].records);
    }

private:
    // A fresh temporary folder per test, made in init and removed when replaced or destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
    // Texts passed to the notice hook, in order.
    QStringList notices_;
    // Texts of the station-pressure questions asked, in order.
    QStringList questions_;
    // The answer the pressure-question hook gives; tests set it before importing.
    bool useStationPressure_ = false;
    // Watches for the progress dialog, armed in init and checked in cleanup.
    std::unique_ptr<ModalDriver> progress_;
};

QTEST_MAIN(DataTest)
#include "tst_data.moc"
