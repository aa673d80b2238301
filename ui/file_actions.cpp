/*
 * Runs the File menu's project commands on the main window. New, open and save each end in
 * Unchanged, which keeps a snapshot of the window's settings, data sets and zones, and of the
 * document's points, processes and revision. IsModified compares the design against that snapshot,
 * and UpdateTitle, connected to every redraw and document signal, writes the result into the
 * window title. A SHA-256 digest of the file's bytes, taken after each open and save, lets SaveTo
 * notice a file that another program rewrote. The file dialogs and questions are called through
 * function members, which the Set methods can replace.
 */
#include "file_actions.h"

#include <QAction>
#include <QCryptographicHash>
#include <QFile>
#include <QPushButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSlider>

#include "crosshair_box.h"
#include "export_actions.h"
#include "main_window.h"
#include "project_document.h"
#include "project_io.h"

namespace dewvane {

namespace {

constexpr const char* kRecentKey = "recentFiles";

// Each kind has its own dialog title and filter, and the two CSV kinds share one. The empty return
// after the switch covers a value outside the enum and reads as a cancel.
QString DefaultChooser(QWidget* parent, FileDialogKind kind, const QString& suggestion)
{
    switch (kind) {
    case FileDialogKind::OpenProject:
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open project"), suggestion,
                                            QStringLiteral("Dewvane projects (*.dewvane)"));
    case FileDialogKind::SaveProject:
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Save project"), suggestion,
                                            QStringLiteral("Dewvane projects (*.dewvane)"));
    case FileDialogKind::Png:
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Export chart"), suggestion,
                                            QStringLiteral("PNG images (*.png)"));
    case FileDialogKind::Svg:
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Export chart"), suggestion,
                                            QStringLiteral("SVG drawings (*.svg)"));
    case FileDialogKind::Pdf:
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Export chart"), suggestion,
                                            QStringLiteral("PDF documents (*.pdf)"));
    case FileDialogKind::PointsCsv:
    case FileDialogKind::ProcessesCsv:
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Export table"), suggestion,
                                            QStringLiteral("CSV tables (*.csv)"));
    }
    return {};
}

} // namespace

FileActions::FileActions(MainWindow* window) : QObject(window), window_(window)
{
    // The default chooser and questions take the window as their parent.
    choose_ = [window](FileDialogKind kind, const QString& suggestion) {
        return DefaultChooser(window, kind, suggestion);
    };
    askSave_ = [window](const QString& text) {
        return QMessageBox::question(window, ApplicationTitle(), text,
                                     QMessageBox::Save | QMessageBox::Discard |
                                         QMessageBox::Cancel,
                                     QMessageBox::Save);
    };
    // Only Overwrite and Save As lead anywhere; pressing Cancel or closing the box gives Cancel,
    // which is also the default button.
    askChanged_ = [window](const QString& text) {
        QMessageBox box(QMessageBox::Warning, ApplicationTitle(), text, QMessageBox::NoButton, window);
        QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::AcceptRole);
        QPushButton* saveAs = box.addButton(QStringLiteral("Save As…"), QMessageBox::ActionRole);
        box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.exec();
        if (box.clickedButton() == overwrite) return ChangedFileAnswer::Overwrite;
        if (box.clickedButton() == saveAs) return ChangedFileAnswer::SaveAs;
        return ChangedFileAnswer::Cancel;
    };
    BuildMenu();
    // Takes the start-up design as the saved one, so an untouched window keeps the program's title
    // and New or Open asks nothing.
    Unchanged(QString());

    // Every change to the design passes through a redraw, but the step and the centring check.
    connect(window_, &MainWindow::chartRedrawn, this, &FileActions::UpdateTitle);
    connect(window_->Crosshair()->StepSlider(), &QSlider::valueChanged, this,
            &FileActions::UpdateTitle);
    connect(window_->CentreCheck(), &QCheckBox::toggled, this, &FileActions::UpdateTitle);
    connect(window_->Document(), &ProjectDocument::pointsChanged, this, &FileActions::UpdateTitle);
    connect(window_->Document(), &ProjectDocument::processesChanged, this,
            &FileActions::UpdateTitle);
    connect(window_->Document(), &ProjectDocument::reset, this, &FileActions::UpdateTitle);
}

void FileActions::BuildMenu()
{
    QMenuBar* bar = window_->menuBar();
    menu_ = new QMenu(QStringLiteral("File"), bar);
    menu_->setObjectName(QStringLiteral("FileMenu"));
    menu_->setFont(window_->font());
    // Inserting before the bar's first action puts File first; on an empty bar value(0) gives
    // nullptr and the menu is appended.
    bar->insertMenu(bar->actions().value(0), menu_);

    const auto add = [this](const char* name, const QString& caption, const QKeySequence& keys) {
        QAction* action = menu_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        return action;
    };
    new_ = add("FileNew", QStringLiteral("New"), QKeySequence::New);
    open_ = add("FileOpen", QStringLiteral("Open…"), QKeySequence::Open);
    save_ = add("FileSave", QStringLiteral("Save"), QKeySequence::Save);
    saveAs_ = add("FileSaveAs", QStringLiteral("Save As…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    recentMenu_ = menu_->addMenu(QStringLiteral("Recent files"));
    recentMenu_->setObjectName(QStringLiteral("RecentFilesMenu"));
    menu_->addSeparator();
    // The export entries go after the separator, into this same menu.
    exports_ = new ExportActions(window_, this, menu_);

    connect(new_, &QAction::triggered, this, &FileActions::New);
    connect(open_, &QAction::triggered, this, &FileActions::Open);
    connect(save_, &QAction::triggered, this, &FileActions::Save);
    connect(saveAs_, &QAction::triggered, this, &FileActions::SaveAs);
    // The recent list is read again from QSettings each time the submenu opens, and once here so
    // that it is enabled or disabled correctly before it is first opened.
    connect(recentMenu_, &QMenu::aboutToShow, this, &FileActions::FillRecentMenu);
    FillRecentMenu();
}

void FileActions::SetErrorDisplay(ErrorDisplay display) { showError_ = std::move(display); }
void FileActions::SetFileChooser(FileChooser chooser) { choose_ = std::move(chooser); }
void FileActions::SetSaveQuestion(SaveQuestion question) { askSave_ = std::move(question); }
void FileActions::SetChangedFileQuestion(ChangedFileQuestion question)
{
    askChanged_ = std::move(question);
}

// Any failure (not a regular file, not readable, a read error) gives an empty digest, which
// ChangedOnDisk treats as nothing to compare against.
QByteArray FileActions::DigestOf(const QString& path)
{
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return {};
    return hash.result();
}

bool FileActions::ChangedOnDisk() const
{
    // A file that is gone is written again without asking: nothing of another program's is lost.
    if (path_.isEmpty() || fileDigest_.isEmpty() || !QFileInfo::exists(path_)) return false;
    // Reads and hashes the whole file on each call; any difference in bytes counts as a change,
    // even one that leaves the project the same.
    return DigestOf(path_) != fileDigest_;
}

QString FileActions::Choose(FileDialogKind kind, const QString& suggestion) const
{
    return choose_(kind, suggestion);
}

void FileActions::ShowError(const QString& message) const
{
    const QString text = ErrorBoxText(message);
    if (showError_) {
        showError_(text);
    } else {
        ShowErrorBox(text);
    }
}

bool FileActions::IsModified() const
{
    // The comparisons of settings, data sets and zones come first.
    if (!(window_->CurrentSettings() == savedSettings_)) return true;
    if (window_->DataSetRefs() != savedDataSets_ || window_->Zones() != savedZones_) return true;
    const ProjectDocument& document = *window_->Document();
    // An equal revision means the document has not changed since the snapshot, so the lists are
    // not compared; with another revision they are, so editing back to the saved points and
    // processes clears the mark.
    if (document.Revision() == savedRevision_) return false;
    return document.Points() != savedPoints_ || document.Processes() != savedProcesses_;
}

QString FileActions::Title() const
{
    const bool modified = IsModified();
    // With no file and nothing changed, the window keeps the program's own title.
    if (path_.isEmpty() && !modified) return QLatin1String(kProgramTitle);
    // E.g. a file "/data/design.dewvane" with changes gives "design.dewvane* — Digital
    // Psychrometric Chart"; no file with changes gives "Untitled* — …".
    const QString name = path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
    return name + (modified ? QStringLiteral("*") : QString()) + QStringLiteral(" — ") +
           QLatin1String(kProgramTitle);
}

void FileActions::UpdateTitle()
{
    const QString title = Title();
    // Set only on a difference, since this runs on every redraw and on every move of the step
    // slider.
    if (window_->windowTitle() != title) window_->setWindowTitle(title);
}

// The path is stored as given; callers pass an absolute one or an empty one, as SaveTo compares
// absolute paths with path_. The file digest is left for the caller to set.
void FileActions::Unchanged(const QString& path)
{
    path_ = path;
    savedSettings_ = window_->CurrentSettings();
    savedDataSets_ = window_->DataSetRefs();
    savedZones_ = window_->Zones();
    const ProjectDocument& document = *window_->Document();
    savedPoints_ = document.Points();
    savedProcesses_ = document.Processes();
    savedRevision_ = document.Revision();
    UpdateTitle();
}

bool FileActions::MayDiscardChanges()
{
    if (!IsModified()) return true;
    const QString name = path_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path_).fileName();
    // Save can itself end cancelled (the Save As dialog closed) and then returns false, which
    // keeps the changes; any answer that is neither Save nor Discard keeps them too.
    switch (askSave_(QStringLiteral("Save the changes to %1?").arg(name))) {
    case QMessageBox::Save:
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool FileActions::New()
{
    if (!MayDiscardChanges()) return false;
    // A new project records the units the user works in.
    Project fresh;
    fresh.units = window_->Units();
    // When the window refuses the project, the error has been shown and the path, the snapshot and
    // the digest stay as they were.
    if (!Load(fresh)) return false;
    Unchanged(QString());
    // Cleared after Unchanged, since a new project has no file; with no digest ChangedOnDisk never
    // asks.
    fileDigest_.clear();
    emit projectReplaced();
    return true;
}

bool FileActions::Open()
{
    if (!MayDiscardChanges()) return false;
    // The dialog starts in the folder of the open project's file.
    const QString path = Choose(FileDialogKind::OpenProject, QFileInfo(path_).path());
    return !path.isEmpty() && OpenFile(path);
}

bool FileActions::OpenFile(const QString& path)
{
    Project project;
    try {
        project = OpenProject(path);
    } catch (const ProjectFileError& e) {
        ShowError(QString::fromStdString(e.what()));
        return false;
    }
    // Data files are kept relative to the project's folder; the window holds them absolute.
    const QDir folder = QFileInfo(path).absoluteDir();
    // E.g. a project in /p with the set "data/t.csv" gives /p/data/t.csv, and "../t.csv" gives
    // /t.csv after cleanPath; a path already absolute is kept.
    for (ProjectDataSet& set : project.dataSets)
        set.path = QDir::cleanPath(folder.absoluteFilePath(QString::fromStdString(set.path))).toStdString();
    // On a refused load the window's design, the path and the recent list are left alone.
    if (!Load(project)) return false;
    Unchanged(QFileInfo(path).absoluteFilePath());
    fileDigest_ = DigestOf(path_);
    RememberRecent(path_);
    emit projectReplaced();
    return true;
}

bool FileActions::Load(const Project& project)
{
    return Guarded([this](const QString& text) { ShowError(text); },
                   [&] { window_->LoadProject(project); });
}

bool FileActions::Save()
{
    return path_.isEmpty() ? SaveAs() : SaveTo(path_);
}

bool FileActions::SaveAs()
{
    QString path = Choose(FileDialogKind::SaveProject,
                          path_.isEmpty() ? QStringLiteral("design.dewvane") : path_);
    if (path.isEmpty()) return false;
    // Only a name with no suffix gets ".dewvane": "plan" becomes "plan.dewvane", while "plan.txt"
    // is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".dewvane");
    return SaveTo(path);
}

bool FileActions::SaveTo(const QString& path)
{
    // The question comes only when writing over the open project's own file; writing to any other
    // path never asks.
    if (QFileInfo(path).absoluteFilePath() == path_ && ChangedOnDisk()) {
        const QString text =
            QStringLiteral("%1 was changed by another program after it was opened or saved here. "
                           "Overwrite it with this project, save this project under another name, "
                           "or cancel?")
                .arg(QFileInfo(path_).fileName());
        switch (askChanged_(text)) {
        case ChangedFileAnswer::Overwrite:
            break;
        case ChangedFileAnswer::SaveAs:
            // Gives back SaveAs's result; choosing the same file again in that dialog brings this
            // question back.
            return SaveAs();
        case ChangedFileAnswer::Cancel:
            return false;
        }
    }
    try {
        // Only this copy gets relative paths, so the window and the snapshot keep absolute ones:
        // with the project in /p, /p/data/t.csv is written as "data/t.csv".
        Project project = window_->CurrentProject();
        const QDir folder = QFileInfo(path).absoluteDir();
        for (ProjectDataSet& set : project.dataSets)
            set.path = folder.relativeFilePath(QString::fromStdString(set.path)).toStdString();
        WriteProjectFile(path, project);
    } catch (const ProjectFileError& e) {
        ShowError(QString::fromStdString(e.what()));
        return false;
    }
    // After a failed write none of this runs, so the modified mark and the earlier digest remain.
    Unchanged(QFileInfo(path).absoluteFilePath());
    fileDigest_ = DigestOf(path_);
    RememberRecent(path_);
    return true;
}

void FileActions::RememberRecent(const QString& path)
{
    QSettings settings;
    QStringList recent = settings.value(QLatin1String(kRecentKey)).toStringList();
    // Removing the path first keeps each path once: the list A, B, C with B saved again becomes B,
    // A, C, and a ninth path pushes out the oldest.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kMaxRecentFiles) recent.removeLast();
    settings.setValue(QLatin1String(kRecentKey), recent);
    FillRecentMenu();
}

void FileActions::FillRecentMenu()
{
    recentMenu_->clear();
    // Numbers start at 1 and the "&" makes each number the entry's access key; the caption shows
    // only the file name, the tooltip the full path.
    const QStringList recent = QSettings().value(QLatin1String(kRecentKey)).toStringList();
    int number = 0;
    for (const QString& path : recent) {
        ++number;
        QAction* action = recentMenu_->addAction(
            QStringLiteral("&%1 %2").arg(number).arg(QFileInfo(path).fileName()));
        action->setObjectName(QStringLiteral("RecentFile%1").arg(number));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] {
            // The question comes here because OpenFile does not ask; a file that fails to open
            // shows its error and stays in the list.
            if (MayDiscardChanges()) OpenFile(path);
        });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

} // namespace dewvane
