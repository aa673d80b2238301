// The File menu: new, open and save of project files, the recent files, the window title with
// the file's name and the modified mark, and the question before unsaved changes are lost.
// Exports, copying the state and printing sit in the same menu (ExportActions).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QMessageBox>
#include <QObject>
#include <QString>

#include "error_display.h"
#include "project.h"

class QAction;
class QMenu;

namespace dewvane {

class ExportActions;
class MainWindow;

inline constexpr const char* kProgramTitle = "Digital Psychrometric Chart";
inline constexpr int kMaxRecentFiles = 8;

// What a file dialog is asked for.
enum class FileDialogKind { OpenProject, SaveProject, Png, Svg, Pdf, PointsCsv, ProcessesCsv };

// Asks for a file name; an empty text is a cancel. Tests put a recorder in its place.
using FileChooser = std::function<QString(FileDialogKind kind, const QString& suggestion)>;
// Asks whether to save the changes: Save, Discard or Cancel.
using SaveQuestion = std::function<QMessageBox::StandardButton(const QString& text)>;
// What to do when the open project's file was changed by another program since it was opened or
// saved: overwrite it, save under another name, or cancel the save.
enum class ChangedFileAnswer { Overwrite, SaveAs, Cancel };
using ChangedFileQuestion = std::function<ChangedFileAnswer(const QString& text)>;

class FileActions : public QObject {
    Q_OBJECT
public:
    // Builds the File menu first in the window's menu bar.
    explicit FileActions(MainWindow* window);

    // Where the File menu's errors are shown; the window passes its own display on.
    void SetErrorDisplay(ErrorDisplay display);
    void SetFileChooser(FileChooser chooser);
    void SetSaveQuestion(SaveQuestion question);
    void SetChangedFileQuestion(ChangedFileQuestion question);

    QMenu* Menu() const { return menu_; }
    QMenu* RecentMenu() const { return recentMenu_; }
    ExportActions* Exports() const { return exports_; }
    QAction* NewAction() const { return new_; }
    QAction* OpenAction() const { return open_; }
    QAction* SaveAction() const { return save_; }
    QAction* SaveAsAction() const { return saveAs_; }

    QString FilePath() const { return path_; }
    bool IsModified() const;
    // The title the window shows now.
    QString Title() const;

    // Each returns whether it was done (not cancelled, not refused).
    bool New();
    bool Open();
    // Opens path without asking about unsaved changes (the command line's file, a recent file
    // after the question).
    bool OpenFile(const QString& path);
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString& path);
    // Asks Save / Discard / Cancel when there are unsaved changes; true when they may go.
    bool MayDiscardChanges();

    QString Choose(FileDialogKind kind, const QString& suggestion) const;
    // Shows a failed action's message as the error box words it, through the error display.
    void ShowError(const QString& message) const;

signals:
    // New or Open replaced the design: a new history of changes begins.
    void projectReplaced();

private:
    void BuildMenu();
    void UpdateTitle();
    // The digest of the file's bytes now, or empty when it is not a regular file that can be read.
    static QByteArray DigestOf(const QString& path);
    // Whether the open project's file differs from what was last opened or saved.
    bool ChangedOnDisk() const;
    void Unchanged(const QString& path);
    // Applies the project to the window in the error guard; false when it was refused.
    bool Load(const Project& project);
    void RememberRecent(const QString& path);
    void FillRecentMenu();

    MainWindow* window_;
    ExportActions* exports_ = nullptr;
    QMenu* menu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* new_ = nullptr;
    QAction* open_ = nullptr;
    QAction* save_ = nullptr;
    QAction* saveAs_ = nullptr;

    QString path_;   // the open project's file; empty for none
    // The design as last opened or saved (or at start-up): the settings, and the points and
    // processes with the document's revision then, so that the title's modified mark compares
    // the lists only after the document changed.
    Project savedSettings_;
    std::vector<ProjectDataSet> savedDataSets_; // as the window holds them: paths absolute
    std::vector<ProjectZone> savedZones_;
    std::vector<ProjectPoint> savedPoints_;
    std::vector<ProjectProcess> savedProcesses_;
    std::uint64_t savedRevision_ = 0;
    ErrorDisplay showError_;
    FileChooser choose_;
    SaveQuestion askSave_;
    ChangedFileQuestion askChanged_;
    // A digest of the open project's file as it was last opened or saved; empty for none.
    QByteArray fileDigest_;
};

} // namespace dewvane
