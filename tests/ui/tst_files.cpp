// The File menu: project files saved and opened again byte for byte, the window title, the
// question before unsaved changes go, bad files and failed saves, the copied state, and the
// chart and page written as vector files.
#include <memory>
#include <unistd.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "export_actions.h"
#include "file_actions.h"
#include "full_disk.h"
#include "project_pipe.h"
#include "project_document.h"
#include "project_file.h"
#include "project_io.h"
#include "report.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Title of a window with no file; a file name and " — " go in front of it, with "*" after the name
// while the design is modified.
const QString kTitle = QStringLiteral("Digital Psychrometric Chart");

// An unreadable or missing file gives an empty array, so a comparison with it fails instead of
// throwing.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of a PDF as pdftotext reads it; empty when the tool is missing.
QString PdfText(const QString& path)
{
    // With no pdftotext on the PATH the text is empty, and the callers skip their text checks
    // rather than fail.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess process;
    // The argument "-" makes pdftotext write the text to standard output, which is read below.
    process.start(tool, {path, QStringLiteral("-")});
    // Waits at most kPatienceMs; whatever was written by then is returned, possibly nothing.
    process.waitForFinished(kPatienceMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class FilesTest : public WindowTest {
    Q_OBJECT

public:
    // The windows start hidden; tests that need a visible window, such as for close() or focus,
    // show it themselves and hide it again.
    FilesTest() : WindowTest({.start = StartWith::HiddenWindows}) {}

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        // Recent files go to a settings file of this run, never the user's.
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        // A test organization name gives the settings a name of their own inside the folder set
        // above.
        QCoreApplication::setOrganizationName(QStringLiteral("dewvane-test"));
    }

    // window_ and files_ are refreshed after the base setup for every test. The save question
    // records its text and answers with answer_, and the file chooser answers with chosen_, so no
    // real dialog opens.
    void init()
    {
        WindowTest::init();
        questions_.clear();
        window_ = w_->form.get();
        files_ = window_->Files();
        files_->SetSaveQuestion([this](const QString& text) {
            questions_ << text;
            return answer_;
        });
        files_->SetFileChooser([this](FileDialogKind, const QString&) { return chosen_; });
    }

    void cleanup()
    {
        // Any later question answers Discard, so that whatever the base cleanup does with a
        // modified design is not stopped by the default Cancel answer.
        if (files_) files_->SetSaveQuestion([](const QString&) { return QMessageBox::Discard; });
        files_ = nullptr;
        window_ = nullptr;
        WindowTest::cleanup();
    }

    // A design with two points, a process and changed view settings.
    void MakeDesign()
    {
        // Point b copies point a and moves to 13 °C at 95 % RH. The slider value 7 and the H check
        // are view settings that the round-trip test later finds restored.
        ProjectDocument& doc = *window_->Document();
        AirState a = window_->State();
        doc.AddPoint(a);
        AirState b = a;
        ApplyEntry(EntryField::Tdb, b, "13", Calculation::Fitted);
        ApplyEntry(EntryField::RH, b, "95", Calculation::Fitted);
        doc.AddPoint(b);
        doc.AddProcess(0, 1, 2.5f);
        window_->Crosshair()->StepSlider()->setValue(7);
        window_->FamilyChecks()->H()->click();
    }

    // The units are the user's own choice and stay as they are on opening; a project saved
    // unchanged keeps the units its file records, and a switch of units is a change to save.
    void open_then_save_keeps_the_files_units_data()
    {
        QTest::addColumn<UnitSystem>("file");
        QTest::addColumn<UnitSystem>("user");
        QTest::newRow("si_file_ip_user") << UnitSystem::SI << UnitSystem::IP;
        QTest::newRow("ip_file_si_user") << UnitSystem::IP << UnitSystem::SI;
    }

    // Example with row si_file_ip_user: saved in SI, the user switches to IP and opens the file;
    // units stay IP, the design is not modified, and a save writes the same bytes as the SI file.
    void open_then_save_keeps_the_files_units()
    {
        QFETCH(UnitSystem, file);
        QFETCH(UnitSystem, user);
        window_->SetUnits(file);
        MakeDesign();
        const QString first = dir_.filePath(QStringLiteral("units.dewvane"));
        const QString second = dir_.filePath(QStringLiteral("units-again.dewvane"));
        QVERIFY(files_->SaveTo(first));
        window_->SetUnits(user);
        answer_ = QMessageBox::Discard;
        QVERIFY(files_->OpenFile(first));
        // Opening a file does not change the user's units.
        QCOMPARE(window_->Units(), user);
        QVERIFY(!files_->IsModified());
        // An unchanged save must keep the units recorded in the file, because the bytes are
        // compared with the first save.
        QVERIFY(files_->SaveTo(second));
        QCOMPARE(Bytes(second), Bytes(first));

        // The two switches end on the units already shown, yet the design now counts as modified,
        // and the next save records the user's units.
        window_->SetUnits(file);
        window_->SetUnits(user);
        QVERIFY(files_->IsModified());
        QVERIFY(files_->SaveTo(second));
        QCOMPARE(ReadProjectFile(second, ProjectMixer()).units, user);
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // Another program changed the open file: Save asks first, and only Overwrite writes over it.
    void save_over_a_file_changed_elsewhere_asks_first_data()
    {
        QTest::addColumn<int>("answer"); // ChangedFileAnswer
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("theirsKept");
        QTest::newRow("overwrite") << int(ChangedFileAnswer::Overwrite) << true << false;
        QTest::newRow("save_as") << int(ChangedFileAnswer::SaveAs) << true << true;
        QTest::newRow("cancel") << int(ChangedFileAnswer::Cancel) << false << true;
    }

    // Rows: Overwrite saves over the other program's bytes; SaveAs saves to chosen_ and leaves
    // them; Cancel saves nothing.
    void save_over_a_file_changed_elsewhere_asks_first()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, theirsKept);
        MakeDesign();
        const QString path = dir_.filePath(QStringLiteral("shared.dewvane"));
        QVERIFY(files_->SaveTo(path));
        QStringList asked;
        files_->SetChangedFileQuestion([&](const QString& text) {
            asked << text;
            return static_cast<ChangedFileAnswer>(answer);
        });
        // Saving again over its own last save asks nothing.
        QVERIFY(files_->SaveTo(path));
        QVERIFY(asked.isEmpty());

        // Appending one space stands for a change made by another program after the last save.
        QFile other(path);
        QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Append));
        other.write(" ");
        other.close();
        const QByteArray theirs = Bytes(path);
        chosen_ = dir_.filePath(QStringLiteral("mine.dewvane"));
        // Removed first, so its existence afterwards shows that only Save As wrote it.
        QFile::remove(chosen_);
        QCOMPARE(files_->Save(), saved);
        // The question is asked once, whatever the answer, and names the changed file.
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains(QStringLiteral("shared.dewvane was changed by another program")),
                 qPrintable(asked[0]));
        QCOMPARE(Bytes(path) == theirs, theirsKept);
        QCOMPARE(QFileInfo::exists(chosen_), answer == int(ChangedFileAnswer::SaveAs));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // The second save must give the same bytes as the first, so nothing is lost or reordered on
    // the way through open.
    void save_open_save_gives_the_same_bytes()
    {
        MakeDesign();
        const Project before = window_->CurrentProject();
        const QString first = dir_.filePath(QStringLiteral("round.dewvane"));
        const QString second = dir_.filePath(QStringLiteral("again.dewvane"));
        QVERIFY(files_->SaveTo(first));
        // New must empty the document, so the open below is what brings the design back.
        QVERIFY(files_->New());
        QVERIFY(window_->Document()->Points().empty());
        QVERIFY(files_->OpenFile(first));
        // The whole project compares equal, and the two view settings from MakeDesign come back as
        // well.
        QCOMPARE(window_->CurrentProject(), before);
        QCOMPARE(window_->Crosshair()->StepSlider()->value(), 7);
        QVERIFY(window_->FamilyChecks()->H()->isChecked());
        QVERIFY(files_->SaveTo(second));
        QCOMPARE(Bytes(second), Bytes(first));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    // The title starts with no file name, shows "Untitled*" once there is a point, and then shows
    // the saved file's name with or without the mark.
    void title_shows_file_and_modified_mark()
    {
        QCOMPARE(window_->windowTitle(), kTitle);
        window_->Document()->AddPoint(window_->State());
        QCOMPARE(window_->windowTitle(), QStringLiteral("Untitled* — ") + kTitle);
        QVERIFY(files_->SaveTo(dir_.filePath(QStringLiteral("design.dewvane"))));
        QCOMPARE(window_->windowTitle(), QStringLiteral("design.dewvane — ") + kTitle);
        window_->Crosshair()->StepSlider()->setValue(5);
        QCOMPARE(window_->windowTitle(), QStringLiteral("design.dewvane* — ") + kTitle);
        // The two clicks on the centre check leave it as it was, so only the slider's value
        // differs from the saved design.
        window_->CentreCheck()->click();
        window_->Crosshair()->StepSlider()->setValue(2);
        window_->CentreCheck()->click();
        // Back to the saved design: no longer modified.
        QCOMPARE(window_->windowTitle(), QStringLiteral("design.dewvane — ") + kTitle);
        QVERIFY(files_->New());
        QCOMPARE(window_->windowTitle(), kTitle);
    }

    // Nine rows, each of the three actions with each answer: Save goes on and writes the file,
    // Discard goes on without writing, and Cancel stops the action.
    void unsaved_changes_are_asked_about_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("proceeds");
        QTest::addColumn<bool>("saved");
        for (const char* action : {"new", "open", "close"}) {
            QTest::addRow("%s_save", action) << action << int(QMessageBox::Save) << true << true;
            QTest::addRow("%s_discard", action) << action << int(QMessageBox::Discard) << true << false;
            QTest::addRow("%s_cancel", action) << action << int(QMessageBox::Cancel) << false << false;
        }
    }

    void unsaved_changes_are_asked_about()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        QFETCH(bool, proceeds);
        QFETCH(bool, saved);
        const QString other = dir_.filePath(QStringLiteral("other.dewvane"));
        // An empty project for Open to load, handed over by the chooser through chosen_.
        WriteProjectFile(other, Project{});
        // A file per row, named after the data tag, so the rows do not share saved bytes.
        const QString mine = dir_.filePath(QStringLiteral("mine-%1.dewvane").arg(QTest::currentDataTag()));
        // Saved while unchanged; the point added next makes the design modified against these
        // bytes.
        QVERIFY(files_->SaveTo(mine));
        const QByteArray savedBytes = Bytes(mine);
        window_->Document()->AddPoint(window_->State());
        // Shown so that close() acts on a visible window and the hidden state afterwards means
        // something.
        window_->show();
        answer_ = QMessageBox::StandardButton(answer);
        chosen_ = other;

        bool done = false;
        if (action == QLatin1String("new")) done = files_->New();
        if (action == QLatin1String("open")) done = files_->Open();
        if (action == QLatin1String("close")) done = window_->close();

        // Exactly one question, naming the file that is modified.
        QCOMPARE(questions_, QStringList{QStringLiteral("Save the changes to %1?")
                                             .arg(QFileInfo(mine).fileName())});
        QCOMPARE(done, proceeds);
        // The document is emptied only when New or Open went on; a close that goes on keeps the
        // document and only hides the window.
        QCOMPARE(window_->Document()->Points().empty(), proceeds && action != QLatin1String("close"));
        QCOMPARE(Bytes(mine) != savedBytes, saved);
        QCOMPARE(window_->isVisible(), !(proceeds && action == QLatin1String("close")));
        // Hidden again so the next row starts as the others do.
        window_->hide();
    }

    // Nothing was changed since the setup, so closing must ask no question.
    void unchanged_design_closes_without_question()
    {
        window_->show();
        QVERIFY(window_->close());
        QVERIFY(questions_.isEmpty());
    }

    // Rows: a cut-off JSON text, a file of another format, and a process that names points the
    // file does not have.
    void bad_file_changes_nothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not_json") << QByteArray("{\"format\": ") << QString();
        QTest::newRow("other_format") << QByteArray(R"({"format": "x", "version": 1})") << QString();
        QTest::newRow("missing_point")
            << QByteArray(R"({"format": "dewvane-project", "version": 1, "points": [],
                "processes": [{"from": "A", "to": "B", "airflow_m3s": 1}]})")
            << QString();
    }

    void bad_file_changes_nothing()
    {
        QFETCH(QByteArray, bytes);
        MakeDesign();
        const QString good = dir_.filePath(QStringLiteral("good.dewvane"));
        QVERIFY(files_->SaveTo(good));
        const Project before = window_->CurrentProject();
        const QString title = window_->windowTitle();
        const QString bad = dir_.filePath(QStringLiteral("bad-%1.dewvane").arg(QTest::currentDataTag()));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        // The window's error text must equal the error box wording of the message ReadProjectFile
        // throws for the same file; if it did not throw, expected stays empty and the comparison
        // fails.
        QVERIFY(!files_->OpenFile(bad));
        QCOMPARE(w_->errors.texts.size(), 1);
        QVERIFY2(w_->errors.texts[0].contains(QFileInfo(bad).fileName()), qPrintable(w_->errors.texts[0]));
        QString expected;
        try {
            ReadProjectFile(bad, {});
        } catch (const ProjectFileError& e) {
            expected = QString::fromStdString(e.what());
        }
        QCOMPARE(w_->errors.texts[0], ErrorBoxText(expected));
        // A refused file leaves the design, the title and the remembered path of the last good
        // file as they were.
        QCOMPARE(window_->CurrentProject(), before);
        QCOMPARE(window_->windowTitle(), title);
        QCOMPARE(files_->FilePath(), QFileInfo(good).absoluteFilePath());
    }

    void open_of_a_named_pipe_is_refused_unread()
    {
        MakeDesign();
        const Project before = window_->CurrentProject();
        chosen_ = dir_.filePath(QStringLiteral("pipe.dewvane"));
        // Puts a named pipe where the chooser points; Made tells whether it could be created.
        const test::ProjectPipe pipe(chosen_.toStdString());
        QVERIFY(pipe.Made());
        answer_ = QMessageBox::Discard;
        // Open is refused with a message about the file type, and the design is left unchanged.
        QVERIFY(!files_->Open());
        QCOMPARE(w_->errors.texts,
                 QStringList{ErrorBoxText(QStringLiteral("Cannot open \"%1\": it is not a regular file").arg(chosen_))});
        QCOMPARE(window_->CurrentProject(), before);
    }

    void failed_save_keeps_old_file_and_mark()
    {
        const QString folder = dir_.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/kept.dewvane");
        QVERIFY(files_->SaveTo(path));
        const QByteArray old = Bytes(path);
        window_->Document()->AddPoint(window_->State());

        // A folder without write permission stops the save for an ordinary user; the super user
        // writes anyway, so there a folder that does not exist stands for it.
        const bool root = geteuid() == 0;
        // Read and execute only: files in the folder can be listed and read but not written.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const QString target = root ? dir_.filePath(QStringLiteral("missing/kept.dewvane")) : path;
        QVERIFY(!files_->SaveTo(target));
        // Write permission is given back so the folder can be removed with the temporary
        // directory.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(w_->errors.texts.size(), 1);
        QVERIFY2(w_->errors.texts[0].contains(QStringLiteral("kept.dewvane")), qPrintable(w_->errors.texts[0]));
        // The old file keeps its bytes, and the title keeps the modified mark because nothing was
        // saved.
        QCOMPARE(Bytes(path), old);
        QCOMPARE(window_->windowTitle(), QStringLiteral("kept.dewvane* — ") + kTitle);
    }

    // Through the menu as a user goes: a refused file or a failed write is told through the
    // window's error display, worded as the error box words it, and no dialog opens.
    void file_menu_errors_reach_the_window_display_data()
    {
        // Rows: each menu action named by its object name, with a path whose folder is missing or,
        // for Open, a file that cannot be read as a project.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("chosen"); // in the test's folder
        QTest::newRow("open_bad_project") << "FileOpen" << "bad.dewvane";
        QTest::newRow("save_as_into_missing_folder") << "FileSaveAs" << "missing/design.dewvane";
        QTest::newRow("png_into_missing_folder") << "ExportPng2x" << "missing/chart.png";
        QTest::newRow("svg_into_missing_folder") << "ExportSvg" << "missing/chart.svg";
        QTest::newRow("pdf_into_missing_folder") << "ExportPdf" << "missing/chart.pdf";
        QTest::newRow("points_csv_into_missing_folder") << "ExportPointsCsv" << "missing/points.csv";
        QTest::newRow("processes_csv_into_missing_folder") << "ExportProcessesCsv" << "missing/processes.csv";
    }

    void file_menu_errors_reach_the_window_display()
    {
        QFETCH(QString, action);
        QFETCH(QString, chosen);
        MakeDesign();
        answer_ = QMessageBox::Discard;
        QFile bad(dir_.filePath(QStringLiteral("bad.dewvane")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // The same cut-off JSON text as the not_json row, which Open must refuse.
        bad.write("{\"format\": ");
        bad.close();
        chosen_ = dir_.filePath(chosen);

        QAction* item = window_->findChild<QAction*>(action);
        QVERIFY(item);
        item->trigger();
        QCOMPARE(w_->errors.texts.size(), 1);
        const QString text = w_->errors.texts[0];
        QVERIFY2(text.contains(QFileInfo(chosen).fileName()), qPrintable(text));
        // Holds only when the shown text is already in the form that ErrorBoxText gives, that is,
        // worded as the error box words it.
        QCOMPARE(text, ErrorBoxText(text));
        // A failed write must not create the missing folder.
        QVERIFY(!QFileInfo::exists(dir_.filePath(QStringLiteral("missing"))));
    }

    // A PDF printer aimed at a missing folder cannot start, and the window's display must say so
    // in these words.
    void print_that_cannot_start_reaches_the_window_display()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(QStringLiteral("missing/page.pdf")));
        files_->Exports()->PrintTo(printer);
        QCOMPARE(w_->errors.texts, QStringList{QStringLiteral("Printing could not start.")});
    }

    // Rows: an empty action means Save through SaveTo; the others are File menu actions that write
    // the named file.
    void full_disk_keeps_the_old_file_and_says_why_data()
    {
        QTest::addColumn<QString>("action"); // the File menu's action; empty for Save
        QTest::addColumn<QString>("name");
        QTest::newRow("save") << QString() << "design.dewvane";
        QTest::newRow("png") << "ExportPng2x" << "chart.png";
        QTest::newRow("svg") << "ExportSvg" << "chart.svg";
        QTest::newRow("pdf") << "ExportPdf" << "chart.pdf";
        QTest::newRow("points_csv") << "ExportPointsCsv" << "points.csv";
        QTest::newRow("processes_csv") << "ExportProcessesCsv" << "processes.csv";
    }

    void full_disk_keeps_the_old_file_and_says_why()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        MakeDesign();
        // A folder of its own, so the listing at the end sees only the files this test may have
        // left behind.
        QTemporaryDir out;
        chosen_ = out.filePath(name);
        QFile file(chosen_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the old file");
        file.close();
        {
            // The full disk lasts only for this block, so the checks below run with the disk
            // writable again.
            const test::FullDisk full;
            if (action.isEmpty()) {
                QVERIFY(!files_->SaveTo(chosen_));
            } else {
                window_->findChild<QAction*>(action)->trigger();
            }
        }
        QCOMPARE(w_->errors.texts.size(), 1);
        const QString reason = QString::fromStdString(test::FullDiskReason());
        // The message names the file and gives the reason that the full disk reports.
        QVERIFY2(w_->errors.texts[0].contains(name) && w_->errors.texts[0].contains(reason),
                 qPrintable(w_->errors.texts[0]));
        QCOMPARE(Bytes(chosen_), QByteArray("the old file"));
        // Only the old file is left, hidden files included: a failed write leaves no partial file
        // beside it.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    void copy_state_with_a_field_focused()
    {
        window_->show();
        window_->activateWindow();
        // Keys reach the field only once the window is active, so the test waits for that first.
        QVERIFY(QTest::qWaitForWindowActive(window_, kPatienceMs));
        QLineEdit* tdb = window_->Panel()->Field(PanelField::Tdb);
        tdb->setFocus();
        DEWVANE_TRY_VERIFY(tdb->hasFocus());
        QApplication::clipboard()->clear();
        // Ctrl+Shift+C with the focus in a line edit must still copy the state, not the field's
        // text.
        QTest::keyClick(tdb, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString expected = QString::fromStdString(StateTabText(window_->State(), UnitSystem::SI));
        DEWVANE_TRY_COMPARE(QApplication::clipboard()->text(), expected);
        // The first line is "Tdb", the field's shown text and "degree C", separated by tabs.
        QVERIFY(expected.startsWith(QStringLiteral("Tdb\t") + tdb->text() + QStringLiteral("\tdegree C\n")));
        // Eleven newlines: eleven lines, each ending in a newline.
        QCOMPARE(expected.count(u'\n'), 11);
        window_->hide();
    }

    void chart_exports_are_vector_drawings()
    {
        MakeDesign();
        chosen_ = dir_.filePath(QStringLiteral("chart.svg"));
        window_->findChild<QAction*>(QStringLiteral("ExportSvg"))->trigger();
        const QByteArray svg = Bytes(chosen_);
        // A vector drawing has lines or paths and text, and no embedded image.
        QVERIFY(svg.contains("<path") || svg.contains("<polyline") || svg.contains("<line"));
        QVERIFY(svg.contains("<text"));
        QVERIFY(svg.contains(">P1<"));
        QVERIFY(!svg.contains("<image"));

        chosen_ = dir_.filePath(QStringLiteral("chart.pdf"));
        window_->findChild<QAction*>(QStringLiteral("ExportPdf"))->trigger();
        const QByteArray pdf = Bytes(chosen_);
        QVERIFY(pdf.startsWith("%PDF"));
        // The PDF has no image object, so the chart was drawn as vectors.
        QVERIFY(!pdf.contains("/Subtype /Image"));
        const QString text = PdfText(chosen_);
        // The label is checked only when pdftotext could read the file.
        if (!text.isEmpty()) QVERIFY2(text.contains(QStringLiteral("P1")), qPrintable(text));

        chosen_ = dir_.filePath(QStringLiteral("chart.png"));
        window_->findChild<QAction*>(QStringLiteral("ExportPng4x"))->trigger();
        // ExportPng4x gives four times the standard image size in each direction.
        QCOMPARE(QImage(chosen_).size(), QSize(kImageWidth * 4, kImageHeight * 4));
        QVERIFY(w_->errors.texts.isEmpty());
    }

    void printed_page_holds_chart_tables_and_pressure()
    {
        MakeDesign();
        const QString path = dir_.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        files_->Exports()->PrintTo(printer);
        QVERIFY(w_->errors.texts.isEmpty());
        const QByteArray pdf = Bytes(path);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(!pdf.contains("/Subtype /Image"));
        // Counts page objects written with either spacing; "/Type /Pages" matches neither, because
        // its next character is "s".
        const qsizetype pages = pdf.count("/Type /Page\n") + pdf.count("/Type /Page ");
        QVERIFY(pages >= 1);
        const QString text = PdfText(path);
        // The text checks need pdftotext; without it the test ends here as skipped, after the
        // checks above.
        if (text.isEmpty()) QSKIP("pdftotext is not installed");
        for (const char* expected : {"Atmospheric pressure", "101.325 kPa", "Untitled project", "P1", "P2",
                                     "sensible", "cooling"}) {
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        }
        // Each page carries a footer "Page p of n"; with two pages: "Page 1 of 2" and "Page 2 of
        // 2".
        for (qsizetype p = 1; p <= pages; ++p)
            QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages)));
    }

private:
    // Folder of this run; it also holds the settings folder set in initTestCase.
    QTemporaryDir dir_;
    // Texts of the unsaved-changes questions, emptied in init.
    QStringList questions_;
    // Answer to the unsaved-changes question; Cancel until a test sets another.
    QMessageBox::StandardButton answer_ = QMessageBox::Cancel;
    QString chosen_;
    // Both set in init and cleared in cleanup; they point to the window that the base test owns.
    MainWindow* window_ = nullptr;
    FileActions* files_ = nullptr;
};

// Builds the application object and runs every private slot as a test.
QTEST_MAIN(FilesTest)
#include "tst_files.moc"
