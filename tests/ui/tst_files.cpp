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
#include "project_document.h"
#include "project_file.h"
#include "report.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

const QString kTitle = QStringLiteral("Digital Psychrometric Chart");

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of a PDF as pdftotext reads it; empty when the tool is missing.
QString PdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess process;
    process.start(tool, {path, QStringLiteral("-")});
    process.waitForFinished(kPatienceMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class FilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PinLocaleAndLook();
        // Recent files go to a settings file of this run, never the user's.
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        QCoreApplication::setOrganizationName(QStringLiteral("dewvane-test"));
    }

    void init()
    {
        leaks_.Start();
        errors_ = ErrorLog();
        questions_.clear();
        window_ = std::make_unique<MainWindow>();
        files_ = window_->Files();
        files_->SetErrorDisplay(errors_.Display());
        files_->SetSaveQuestion([this](const QString& text) {
            questions_ << text;
            return answer_;
        });
        files_->SetFileChooser([this](FileDialogKind, const QString&) { return chosen_; });
    }

    void cleanup()
    {
        files_->SetSaveQuestion([](const QString&) { return QMessageBox::Discard; });
        window_.reset();
        QCOMPARE(leaks_.Leaked(), QStringList());
    }

    // A design with two points, a process and changed view settings.
    void MakeDesign()
    {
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

    void save_open_save_gives_the_same_bytes()
    {
        MakeDesign();
        const Project before = window_->CurrentProject();
        const QString first = dir_.filePath(QStringLiteral("round.dewvane"));
        const QString second = dir_.filePath(QStringLiteral("again.dewvane"));
        QVERIFY(files_->SaveTo(first));
        QVERIFY(files_->New());
        QVERIFY(window_->Document()->Points().empty());
        QVERIFY(files_->OpenFile(first));
        QCOMPARE(window_->CurrentProject(), before);
        QCOMPARE(window_->Crosshair()->StepSlider()->value(), 7);
        QVERIFY(window_->FamilyChecks()->H()->isChecked());
        QVERIFY(files_->SaveTo(second));
        QCOMPARE(Bytes(second), Bytes(first));
        QVERIFY(errors_.texts.isEmpty());
    }

    void title_shows_file_and_modified_mark()
    {
        QCOMPARE(window_->windowTitle(), kTitle);
        window_->Document()->AddPoint(window_->State());
        QCOMPARE(window_->windowTitle(), QStringLiteral("Untitled* — ") + kTitle);
        QVERIFY(files_->SaveTo(dir_.filePath(QStringLiteral("design.dewvane"))));
        QCOMPARE(window_->windowTitle(), QStringLiteral("design.dewvane — ") + kTitle);
        window_->Crosshair()->StepSlider()->setValue(5);
        QCOMPARE(window_->windowTitle(), QStringLiteral("design.dewvane* — ") + kTitle);
        window_->CentreCheck()->click();
        window_->Crosshair()->StepSlider()->setValue(2);
        window_->CentreCheck()->click();
        // Back to the saved design: no longer modified.
        QCOMPARE(window_->windowTitle(), QStringLiteral("design.dewvane — ") + kTitle);
        QVERIFY(files_->New());
        QCOMPARE(window_->windowTitle(), kTitle);
    }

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
        WriteProjectFile(other, Project{});
        const QString mine = dir_.filePath(QStringLiteral("mine-%1.dewvane").arg(QTest::currentDataTag()));
        QVERIFY(files_->SaveTo(mine));
        const QByteArray savedBytes = Bytes(mine);
        window_->Document()->AddPoint(window_->State());
        window_->show();
        answer_ = QMessageBox::StandardButton(answer);
        chosen_ = other;

        bool done = false;
        if (action == QLatin1String("new")) done = files_->New();
        if (action == QLatin1String("open")) done = files_->Open();
        if (action == QLatin1String("close")) done = window_->close();

        QCOMPARE(questions_, QStringList{QStringLiteral("Save the changes to %1?")
                                             .arg(QFileInfo(mine).fileName())});
        QCOMPARE(done, proceeds);
        QCOMPARE(window_->Document()->Points().empty(), proceeds && action != QLatin1String("close"));
        QCOMPARE(Bytes(mine) != savedBytes, saved);
        QCOMPARE(window_->isVisible(), !(proceeds && action == QLatin1String("close")));
        window_->hide();
    }

    void unchanged_design_closes_without_question()
    {
        window_->show();
        QVERIFY(window_->close());
        QVERIFY(questions_.isEmpty());
    }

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

        QVERIFY(!files_->OpenFile(bad));
        QCOMPARE(errors_.texts.size(), 1);
        QVERIFY2(errors_.texts[0].contains(QFileInfo(bad).fileName()), qPrintable(errors_.texts[0]));
        QString expected;
        try {
            ReadProjectFile(bad, {});
        } catch (const ProjectFileError& e) {
            expected = QString::fromStdString(e.what());
        }
        QCOMPARE(errors_.texts[0], expected);
        QCOMPARE(window_->CurrentProject(), before);
        QCOMPARE(window_->windowTitle(), title);
        QCOMPARE(files_->FilePath(), QFileInfo(good).absoluteFilePath());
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
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const QString target = root ? dir_.filePath(QStringLiteral("missing/kept.dewvane")) : path;
        QVERIFY(!files_->SaveTo(target));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(errors_.texts.size(), 1);
        QVERIFY2(errors_.texts[0].contains(QStringLiteral("kept.dewvane")), qPrintable(errors_.texts[0]));
        QCOMPARE(Bytes(path), old);
        QCOMPARE(window_->windowTitle(), QStringLiteral("kept.dewvane* — ") + kTitle);
    }

    void copy_state_with_a_field_focused()
    {
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QLineEdit* tdb = window_->Panel()->Field(PanelField::Tdb);
        tdb->setFocus();
        QTRY_VERIFY(tdb->hasFocus());
        QApplication::clipboard()->clear();
        QTest::keyClick(tdb, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString expected = QString::fromStdString(StateTabText(window_->State(), UnitSystem::SI));
        QTRY_COMPARE(QApplication::clipboard()->text(), expected);
        QVERIFY(expected.startsWith(QStringLiteral("Tdb\t") + tdb->text() + QStringLiteral("\tdegree C\n")));
        QCOMPARE(expected.count(u'\n'), 11);
        window_->hide();
    }

    void chart_exports_are_vector_drawings()
    {
        MakeDesign();
        chosen_ = dir_.filePath(QStringLiteral("chart.svg"));
        window_->findChild<QAction*>(QStringLiteral("ExportSvg"))->trigger();
        const QByteArray svg = Bytes(chosen_);
        QVERIFY(svg.contains("<path") || svg.contains("<polyline") || svg.contains("<line"));
        QVERIFY(svg.contains("<text"));
        QVERIFY(svg.contains(">P1<"));
        QVERIFY(!svg.contains("<image"));

        chosen_ = dir_.filePath(QStringLiteral("chart.pdf"));
        window_->findChild<QAction*>(QStringLiteral("ExportPdf"))->trigger();
        const QByteArray pdf = Bytes(chosen_);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(!pdf.contains("/Subtype /Image"));
        const QString text = PdfText(chosen_);
        if (!text.isEmpty()) QVERIFY2(text.contains(QStringLiteral("P1")), qPrintable(text));

        chosen_ = dir_.filePath(QStringLiteral("chart.png"));
        window_->findChild<QAction*>(QStringLiteral("ExportPng4x"))->trigger();
        QCOMPARE(QImage(chosen_).size(), QSize(kImageWidth * 4, kImageHeight * 4));
        QVERIFY(errors_.texts.isEmpty());
    }

    void printed_page_holds_chart_tables_and_pressure()
    {
        MakeDesign();
        const QString path = dir_.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        files_->Exports()->PrintTo(printer);
        QVERIFY(errors_.texts.isEmpty());
        const QByteArray pdf = Bytes(path);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(!pdf.contains("/Subtype /Image"));
        QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
        const QString text = PdfText(path);
        if (text.isEmpty()) QSKIP("pdftotext is not installed");
        for (const char* expected : {"Atmospheric pressure: 101.325 kPa", "P1", "P2", "sensible",
                                     "cooling"}) {
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        }
    }

private:
    QTemporaryDir dir_;
    WindowLeakCheck leaks_;
    ErrorLog errors_;
    QStringList questions_;
    QMessageBox::StandardButton answer_ = QMessageBox::Cancel;
    QString chosen_;
    std::unique_ptr<MainWindow> window_;
    FileActions* files_ = nullptr;
};

QTEST_MAIN(FilesTest)
#include "tst_files.moc"
