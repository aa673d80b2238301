// The main window's part in data: the Data menu (imports of weather files and sensor logs, the
// zones shown), the data sets and zones drawn under the points, and their reading again when the
// pressure or the calculation changes.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>

#include "data_window.h"
#include "error_display.h"
#include "log_import_dialog.h"
#include "log_sniff.h"
#include "main_window.h"
#include "tool_dock.h"
#include "units.h"
#include "weather_file.h"
#include "zone_dialog.h"

namespace dewvane {
namespace {

// Reads a data set's file at the relations, with a progress dialog a user can cancel once the
// reading takes a moment. Nothing when cancelled; throws ImportFileError when it cannot be read.
std::optional<LoadedDataSet> ReadDataSet(QWidget* parent, const ProjectDataSet& ref,
                                         const Relations& relations)
{
    QProgressDialog progress(QStringLiteral(u"Reading %1…").arg(QString::fromStdString(ref.name)),
                             QStringLiteral("Cancel"), 0, 1000, parent);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog stays hidden unless the read looks likely to last longer than 500 ms, so quick
    // files show no dialog at all.
    progress.setMinimumDuration(500);
    // Progress runs from 0 to 1000, so a fraction of 0.25 shows as 250. processEvents keeps the
    // dialog painted and lets a Cancel click register during the read. The callback answers true
    // until the user cancels.
    const ImportProgress report = [&](double fraction) {
        progress.setValue(static_cast<int>(fraction * 1000));
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    const QString path = QString::fromStdString(ref.path);
    // The ref is kept whole, so a set read again keeps its name, path, style and filter. Only the
    // records and the report are replaced.
    LoadedDataSet loaded{.ref = ref, .records = nullptr, .report = {}};
    if (ref.kind == DataFileKind::Weather) {
        std::optional<WeatherFile> read = ReadWeatherFile(path, relations.Patm(), relations.calc(), report);
        if (!read) return std::nullopt;
        loaded.records = std::make_shared<const std::vector<DataRecord>>(std::move(read->records));
        loaded.report = QString::fromStdString(read->report.Text());
    } else {
        // Dereferencing ref.log relies on ImportDataFile, which sets the kind to Log exactly when
        // log settings are given.
        std::optional<LogImport> read = ReadLog(path, *ref.log, relations.Patm(), relations.calc(), report);
        if (!read) return std::nullopt;
        loaded.records = std::make_shared<const std::vector<DataRecord>>(std::move(read->records));
        loaded.report = QString::fromStdString(read->report.Text());
    }
    return loaded;
}

// Each built-in zone's menu entry checked when the project shows that zone; the comfort zone
// counts with parameters of its own too.
void CheckZoneActions(const std::vector<QAction*>& actions, const std::vector<ProjectZone>& zones)
{
    // A negative index means no comfort zone with parameters of its own is in the list.
    const int comfort = ComfortZoneIndex(zones);
    for (QAction* action : actions) {
        // Blocking stops setChecked from firing toggled, which would call ShowZone and change
        // zones_ while they are only being mirrored.
        const QSignalBlocker quiet(action);
        // mid(5) strips the "Zone_" prefix that BuildDataMenu gives each entry, so "Zone_comfort"
        // becomes "comfort".
        const QString id = action->objectName().mid(5);
        action->setChecked(std::any_of(zones.begin(), zones.end(), [&](const ProjectZone& z) {
            return QString::fromStdString(z.builtIn) == id;
        }) || (id == QLatin1String("comfort") && comfort >= 0));
    }
}

} // namespace

void MainWindow::BuildDataMenu(QMenuBar* bar)
{
    dataMenu_ = bar->addMenu(QStringLiteral("Data"));
    dataMenu_->setObjectName(QStringLiteral("DataMenu"));
    QAction* weather = dataMenu_->addAction(QStringLiteral(u"Import weather file…"));
    weather->setObjectName(QStringLiteral("ImportWeatherAction"));
    QAction* log = dataMenu_->addAction(QStringLiteral(u"Import sensor log…"));
    log->setObjectName(QStringLiteral("ImportLogAction"));
    QAction* clear = dataMenu_->addAction(QStringLiteral("Remove data sets"));
    clear->setObjectName(QStringLiteral("RemoveDataSetsAction"));
    QAction* window = dataMenu_->addAction(QStringLiteral(u"Data window…"));
    // BuildDocks inserts its dock command after the entry with this object name, so the name must
    // stay as it is.
    window->setObjectName(QStringLiteral("DataWindowAction"));
    connect(window, &QAction::triggered, this, &MainWindow::OpenDataWindow);
    dataMenu_->addSeparator();
    QMenu* zones = dataMenu_->addMenu(QStringLiteral("Zones"));
    zones->setObjectName(QStringLiteral("ZonesMenu"));
    for (const BuiltInZone& builtIn : BuiltInZones()) {
        QAction* action = zones->addAction(QString::fromStdString(builtIn.zone.name));
        // This object name is read back by CheckZoneActions to find the zone's id.
        action->setObjectName(QStringLiteral("Zone_%1").arg(QString::fromLatin1(builtIn.id.data(),
                                                                              builtIn.id.size())));
        action->setCheckable(true);
        // The lambda owns its own copy of the id rather than pointing into the loop's element.
        const std::string id(builtIn.id);
        connect(action, &QAction::toggled, this, [this, id](bool on) { ShowZone(id, on); });
        zoneActions_.push_back(action);
    }
    zones->addSeparator();
    QAction* editZones = zones->addAction(QStringLiteral(u"Edit zones…"));
    editZones->setObjectName(QStringLiteral("EditZonesAction"));
    connect(editZones, &QAction::triggered, this, [this] {
        ZoneDialog dialog(zones_, scene_.units, Relations(calculation_, scene_.state.Patm), this);
        dialog.SetErrorDisplay(showError_);
        // Nothing changes, and nothing is redrawn, unless the dialog is accepted with a zone list
        // that differs from the current one.
        if (dialog.exec() != QDialog::Accepted || dialog.Zones() == zones_) return;
        zones_ = dialog.Zones();
        // The dialog may add or drop built-in zones, so the menu checks are set again from the new
        // list.
        CheckZoneActions(zoneActions_, zones_);
        ShowData();
        if (!dialog.Notice().isEmpty()) ShowNotice(dialog.Notice());
    });
    connect(weather, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Import weather file"), QString(),
            QStringLiteral("EnergyPlus weather files (*.epw);;All files (*)"));
        // Passing no log settings is what marks the file as a weather file in ImportDataFile.
        if (!path.isEmpty()) ImportDataFile(path, std::nullopt);
    });
    connect(log, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Import sensor log"), QString(),
            QStringLiteral("CSV logs (*.csv *.txt);;All files (*)"));
        if (path.isEmpty()) return;
        Guard([&] {
            const LogHead head = ReadLogHead(path);
            LogImportDialog dialog(head.bytes, head.complete, this);
            dialog.FollowHumidityRatioChoice(Units(), humidityRatio_);
            if (dialog.exec() == QDialog::Accepted) ImportDataFile(path, dialog.Settings());
        });
    });
    connect(clear, &QAction::triggered, this, [this] {
        dataSets_.clear();
        ShowData();
    });
}

bool MainWindow::ImportDataFile(const QString& path, std::optional<LogImportSettings> log)
{
    const QFileInfo file(path);
    // For a file named "site.2020.epw", the name becomes "site.2020". The absolute path and the
    // digest are what LoadData later checks the file against.
    ProjectDataSet ref{.name = file.completeBaseName().toStdString(),
                       .path = file.absoluteFilePath().toStdString(),
                       .kind = log ? DataFileKind::Log : DataFileKind::Weather,
                       .log = log,
                       .sha256 = FileDigest(path),
                       .style = DataStyle::MonthDots,
                       .filter = {}};
    return Guard([&] {
        std::optional<LoadedDataSet> loaded =
            ReadDataSet(this, ref, Relations(calculation_, scene_.state.Patm));
        // The set is added only once the read has succeeded in full, so a failed or cancelled read
        // leaves dataSets_ as it was.
        if (!loaded) return; // cancelled: nothing changes
        dataSets_.push_back(std::move(*loaded));
        ShowData();
        ShowNotice(dataSets_.back().report);
        // Only weather files are asked for a station pressure, which OfferStationPressure reads
        // from the file again.
        if (!log) OfferStationPressure(path);
    });
}

void MainWindow::ShowZone(const std::string& id, bool shown)
{
    // Any entry for this id is removed first and then added back only when shown. Repeated toggles
    // therefore never leave duplicates.
    std::erase_if(zones_, [&](const ProjectZone& zone) { return zone.builtIn == id; });
    // The comfort zone may carry parameters of its own, which make it a zone of the project's.
    if (const int comfort = ComfortZoneIndex(zones_); id == "comfort" && comfort >= 0)
        zones_.erase(zones_.begin() + comfort);
    if (shown) {
        // An id with no built-in zone adds nothing.
        if (std::optional<ProjectZone> zone = BuiltInProjectZone(id)) zones_.push_back(*zone);
    }
    ShowData();
}

void MainWindow::ShowData()
{
    Guard([&] {
        // The layers are built on a copy, so a throw inside Guard leaves scene_ untouched.
        ChartScene next = scene_;
        ReplaceDataLayers(next, DataLayersOf(dataSets_, zones_, Relations(calculation_, next.state.Patm)));
        Redraw(std::move(next));
    });
    // This runs outside Guard, so the data window is refilled even when the drawing failed.
    FillDataWindow();
}

DataWindow* MainWindow::Data()
{
    // The window is made on first use, for example when DataDock asks for it.
    if (!dataWindow_) {
        dataWindow_ = new DataWindow(this);
        dataWindow_->setWindowFlag(Qt::Tool);
        dataWindow_->setObjectName(QStringLiteral("DataWindow"));
        ShowHumidityRatio();
        connect(dataWindow_, &DataWindow::filterChanged, this, [this](int set, DataFilter filter) {
            // The index comes from the window and is checked against the current list before use.
            if (set < 0 || static_cast<std::size_t>(set) >= dataSets_.size()) return;
            dataSets_[static_cast<std::size_t>(set)].ref.filter = filter;
            ShowData();
        });
        connect(dataWindow_, &DataWindow::styleChanged, this, [this](int set, DataStyle style) {
            if (set < 0 || static_cast<std::size_t>(set) >= dataSets_.size()) return;
            dataSets_[static_cast<std::size_t>(set)].ref.style = style;
            ShowData();
        });
        // Later refills go through FillDataWindow, which does nothing until this window exists.
        FillDataWindow();
    }
    return dataWindow_;
}

void MainWindow::OpenDataWindow()
{
    DataDock()->Open();
}

void MainWindow::FillDataWindow()
{
    if (!dataWindow_) return;
    std::vector<DataWindowSet> sets;
    for (const LoadedDataSet& set : dataSets_) {
        sets.push_back(DataWindowSet{.name = QString::fromStdString(set.ref.name),
                                     .records = set.records,
                                     .report = set.report,
                                     .filter = set.ref.filter,
                                     .style = set.ref.style});
    }
    // The hours are counted in the zones shown, or in every built-in zone while none is shown.
    std::vector<Zone> zones;
    for (const ProjectZone& zone : zones_) zones.push_back(zone.zone);
    // With no zone shown, for example after every zone was unchecked, hours are counted in all
    // built-in zones.
    if (zones.empty()) {
        for (const BuiltInZone& builtIn : BuiltInZones()) zones.push_back(builtIn.zone);
    }
    dataWindow_->SetContent(std::move(sets), std::move(zones), Relations(calculation_, scene_.state.Patm));
}

void MainWindow::ReadDataAgain(const Relations& relations)
{
    for (LoadedDataSet& set : dataSets_) {
        try {
            // Every set is read again at the new relations, because its records are computed from
            // the pressure and the calculation.
            std::optional<LoadedDataSet> again = ReadDataSet(this, set.ref, relations);
            // A cancelled read keeps the set's earlier records.
            if (again) set = std::move(*again);
        } catch (const std::exception& e) {
            // A set that fails keeps its place, with no records and the error as its report.
            set.records = nullptr;
            set.report = QString::fromStdString(e.what());
        }
    }
    // Unlike ShowData, this changes scene_ in place and does not call Redraw.
    ReplaceDataLayers(scene_, DataLayersOf(dataSets_, zones_, relations));
    FillDataWindow();
}

void MainWindow::LoadData(const std::vector<ProjectDataSet>& sets, const std::vector<ProjectZone>& zones)
{
    dataSets_.clear();
    zones_ = zones;
    QStringList problems;
    for (const ProjectDataSet& ref : sets) {
        LoadedDataSet loaded{.ref = ref, .records = nullptr, .report = {}};
        const QString path = QString::fromStdString(ref.path);
        try {
            // A missing file or a changed digest skips the read. An empty digest skips the
            // comparison.
            if (!QFileInfo(path).isFile()) {
                loaded.report = QStringLiteral("The file \"%1\" is missing.").arg(path);
            } else if (!ref.sha256.empty() && FileDigest(path) != ref.sha256) {
                loaded.report = QStringLiteral("The file \"%1\" changed since it was imported.").arg(path);
            }
            if (loaded.report.isEmpty()) {
                // A cancelled read leaves records null and the report empty, so the set is listed
                // as a problem with no reason.
                if (std::optional<LoadedDataSet> read =
                        ReadDataSet(this, ref, Relations(calculation_, scene_.state.Patm)))
                    loaded = std::move(*read);
            }
        } catch (const std::exception& e) {
            loaded.report = QString::fromStdString(e.what());
        }
        if (!loaded.records) problems << QStringLiteral("%1: %2").arg(QString::fromStdString(ref.name), loaded.report);
        // Sets that failed are still kept, so DataSetRefs saves them back with the project.
        dataSets_.push_back(std::move(loaded));
    }
    CheckZoneActions(zoneActions_, zones_);
    ReplaceDataLayers(scene_, DataLayersOf(dataSets_, zones_, Relations(calculation_, scene_.state.Patm)));
    FillDataWindow();
    if (!problems.isEmpty()) {
        const QString text = QStringLiteral("The project opened without these data sets:\n") +
                             problems.join(QLatin1Char('\n'));
        // The showError_ hook, when set, takes the place of the error box.
        if (showError_) {
            showError_(text);
        } else {
            ShowErrorBox(text);
        }
    }
}

void MainWindow::ShowNotice(const QString& text)
{
    // The notice_ hook, when set, takes the place of the message box.
    if (notice_) {
        notice_(text);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Information, ApplicationTitle(), text, QMessageBox::Ok, this);
    // open() returns at once, and the box deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::OfferStationPressure(const QString& path)
{
    // The file's mean station pressure, as the pressure dialog would take it in the units shown.
    std::optional<WeatherFile> header;
    try {
        // The whole file is read again without a progress callback. A failure just means no offer
        // is made.
        header = ReadWeatherFile(path, scene_.state.Patm, calculation_);
    } catch (const std::exception&) {
        return;
    }
    // With no station-pressure readings there is no mean to offer.
    if (!header || header->stationPressure.count == 0) return;
    // The mean in kPa is converted to the pressure unit shown and formatted with three decimals,
    // the same text ApplyPressure is given.
    const long double shown = FromSi(scene_.units, Quantity::Pressure, header->stationPressure.meanKPa);
    const QString text = QString::number(static_cast<double>(shown), 'f', 3);
    const QString unit = QString::fromUtf8(UnitsOf(scene_.units, Quantity::Pressure).unit);
    const QString question =
        QStringLiteral("The file gives a mean station pressure of %1 %2 (elevation %3 m). Use it as "
                       "the pressure of the project?")
            .arg(text, unit, QString::number(header->location.elevation, 'f', 0));
    if (askPressure_) {
        if (askPressure_(question)) ApplyPressure(text);
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Question, ApplicationTitle(), question,
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // text is captured by value because the box answers after this method has returned.
    connect(box, &QMessageBox::finished, this, [this, text](int answer) {
        if (answer == QMessageBox::Yes) ApplyPressure(text);
    });
    box->open();
}

std::vector<ProjectDataSet> MainWindow::DataSetRefs() const
{
    std::vector<ProjectDataSet> refs;
    // Each ref carries the set's current filter and style, as changed through the data window.
    for (const LoadedDataSet& set : dataSets_) refs.push_back(set.ref);
    return refs;
}

} // namespace dewvane
