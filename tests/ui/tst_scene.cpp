// The chart the window shows as one scene: one redraw for opening a project and for a pressure
// or calculation change, the document's own signals reaching the chart and the tables, exports
// drawing the chart as shown, and the modified mark after edits undone.
#include <memory>

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "chart_export.h"
#include "file_actions.h"
#include "points_model.h"
#include "points_window.h"
#include "project_document.h"
#include "project_io.h"
#include "property_entry.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// A Qt Test fixture builds a new window set before each test and makes the file actions
// non-interactive: errors are collected, unsaved changes are discarded, and the file chooser
// returns `chosen_`. The chart image is checked against one drawn separately from the current
// project by `ChartOfDesign`. `MakeDesign` gives several tests the same two-point design to start
// from. The data-driven tests pick a `Change` or `Undone` case per row. `cleanup` fails any test
// that left error text, then destroys the windows before checking for leaked windows.
const QString kTitle = QStringLiteral("Digital Psychrometric Chart");

// One row each of `one_change_one_redraw`; for `OpenProject` the saved design is first cleared, so
// that opening really changes what is shown.
enum class Change { OpenProject, NewProject, Pressure, Calculation };
// An edit of the document, then its opposite.
enum class Undone { PointAdded, PointRenamed, AirflowChanged };

} // namespace

// Registering the enums is what lets `QTest::addColumn` and `QFETCH` carry them as row values.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Undone)

class SceneTest : public QObject {
    Q_OBJECT

private:
    // Created in `init` and reset in `cleanup` before the leak check, so every test starts with
    // new windows.
    std::unique_ptr<Windows> w_;
    // Started in `init` before the windows exist, so only windows made during the test are
    // counted.
    WindowLeakCheck leaks_;
    // One directory for the whole test object; rows that save `design.dewvane` overwrite the same
    // file.
    QTemporaryDir dir_;
    // Returned by the file chooser set in `init`; empty unless a test sets it, as the PNG export
    // test does.
    QString chosen_;

    // These accessors dereference without a check, so they are valid only between `init` and
    // `cleanup`.
    MainWindow& Form() { return *w_->form; }
    ProjectDocument& Doc() { return *w_->form->Document(); }
    FileActions& Files() { return *w_->form->Files(); }

    // Two points, a process between them and the enthalpy lines.
    void MakeDesign()
    {
        // The first point is the window's current state; the second copies it and then gets Tdb 13
        // and RH 95 under fitted calculation.
        AirState a = Form().State();
        Doc().AddPoint(a);
        AirState b = a;
        ApplyEntry(EntryField::Tdb, b, "13", Calculation::Fitted);
        ApplyEntry(EntryField::RH, b, "95", Calculation::Fitted);
        Doc().AddPoint(b);
        // An airflow of 2.5 from point 0 to point 1; the airflow row of the undone-edit test
        // returns to this value.
        Doc().AddProcess(0, 1, 2.5f);
        // Turning the H lines on gives the open-project row a setting it can check after reading
        // the file.
        Form().FamilyChecks()->H()->click();
    }

    // The chart of the window's design drawn afresh from the design, as the command line would.
    QImage ChartOfDesign()
    {
        // The redrawn image uses the shown image's device pixel ratio, so the two compare pixel
        // for pixel on scaled screens too.
        return SceneImage(SceneOf(Form().CurrentProject()), Form().ChartImage().devicePixelRatio());
    }

private slots:
    void initTestCase() { PinLocaleAndLook(); }

    void init()
    {
        leaks_.Start();
        w_ = std::make_unique<Windows>();
        // A failure shown by the file actions lands in `errors.texts`, which `cleanup` checks.
        Files().SetErrorDisplay(w_->errors.Display());
        // Answering Discard keeps `New` and `OpenFile` from stopping to ask about the unsaved
        // design.
        Files().SetSaveQuestion([](const QString&) { return QMessageBox::Discard; });
        Files().SetFileChooser([this](FileDialogKind, const QString&) { return chosen_; });
    }

    void cleanup()
    {
        // A test fails here if any error was shown, and the message lists every text on its own
        // line.
        QVERIFY2(w_->errors.texts.isEmpty(), qPrintable(w_->errors.texts.join(u'\n')));
        w_.reset();
        DEWVANE_VERIFY_NO_LEAKED_WINDOWS(leaks_);
    }

    void one_change_one_redraw_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("open_project") << Change::OpenProject;
        QTest::newRow("new_project") << Change::NewProject;
        QTest::newRow("pressure") << Change::Pressure;
        QTest::newRow("calculation") << Change::Calculation;
    }

    // Each redraws the chart exactly once, with the points drawn over it and the points table
    // following the document.
    void one_change_one_redraw()
    {
        QFETCH(Change, change);
        MakeDesign();
        // The design is saved in every row, so the open-project row has a file to read back.
        const QString path = dir_.filePath(QStringLiteral("design.dewvane"));
        QVERIFY(Files().SaveTo(path));
        if (change == Change::OpenProject) {
            QVERIFY(Files().New());
            QVERIFY(Doc().Points().empty());
        }
        PointsWindow* points = Form().Points();

        // The spy is made only after the setup, so it counts the redraws of the change under test
        // alone.
        QSignalSpy redraws(&Form(), &MainWindow::chartRedrawn);
        switch (change) {
        case Change::OpenProject:
            QVERIFY(Files().OpenFile(path));
            QCOMPARE(Doc().Points().size(), std::size_t(2));
            QVERIFY(Form().FamilyChecks()->H()->isChecked());
            break;
        case Change::NewProject:
            QVERIFY(Files().New());
            QVERIFY(Doc().Points().empty());
            break;
        case Change::Pressure:
            Form().ApplyPressure(QStringLiteral("90"));
            // The stored point takes the new pressure too, not only the window.
            QCOMPARE(Doc().Points()[1].state.Patm, 90.0f);
            break;
        case Change::Calculation:
            Form().SetCalculation(Calculation::Exact);
            QCOMPARE(Form().Tables().calc, Calculation::Exact);
            break;
        }
        QCOMPARE(redraws.count(), 1);
        // The points table must have as many rows as the document has points after the change.
        QCOMPARE(points->Points()->rowCount(), int(Doc().Points().size()));
        QCOMPARE(Form().ChartImage(), ChartOfDesign());
    }

    // A point added through the document alone is drawn, once.
    void document_edits_redraw_the_chart()
    {
        // `copy()` keeps a baseline of the empty chart that later drawing cannot alter.
        const QImage empty = Form().ChartImage().copy();
        QSignalSpy redraws(&Form(), &MainWindow::chartRedrawn);
        Doc().AddPoint(Form().State());
        QCOMPARE(redraws.count(), 1);
        QVERIFY(Form().ChartImage() != empty);
        QCOMPARE(Form().ChartImage(), ChartOfDesign());
    }

    void png_export_is_the_chart_as_shown()
    {
        MakeDesign();
        // Zooming out makes the export show the current view, not the default one.
        Form().ZoomOut();
        chosen_ = dir_.filePath(QStringLiteral("chart.png"));
        Form().findChild<QAction*>(QStringLiteral("ExportPng1x"))->trigger();
        // The format and pixel ratio are set to match the file read back, so only pixels are
        // compared.
        QImage shown = Form().ChartImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        // On a scaled screen the shown image is larger than the export size, so the comparison
        // cannot hold.
        if (shown.size() != QSize(kImageWidth, kImageHeight)) QSKIP("needs a device pixel ratio of 1");
        QCOMPARE(QImage(chosen_).convertToFormat(QImage::Format_RGB32), shown);
    }

    void edits_undone_leave_the_design_unmodified_data()
    {
        QTest::addColumn<Undone>("edit");
        QTest::newRow("point_added_and_deleted") << Undone::PointAdded;
        QTest::newRow("point_renamed_and_back") << Undone::PointRenamed;
        QTest::newRow("airflow_changed_and_back") << Undone::AirflowChanged;
    }

    void edits_undone_leave_the_design_unmodified()
    {
        QFETCH(Undone, edit);
        MakeDesign();
        QVERIFY(Files().SaveTo(dir_.filePath(QStringLiteral("design.dewvane"))));
        // Title expected once the design is saved: the file name, an em dash, then `kTitle`, with
        // no modified mark.
        const QString saved = QStringLiteral("design.dewvane — ") + kTitle;
        QCOMPARE(Form().windowTitle(), saved);
        switch (edit) {
        case Undone::PointAdded:
            Doc().AddPoint(Form().State());
            QVERIFY(Files().IsModified());
            // Index 2 is the point just added after the two from `MakeDesign`.
            Doc().RemovePoint(2);
            break;
        case Undone::PointRenamed:
            Doc().RenamePoint(0, "OA");
            QVERIFY(Files().IsModified());
            // Back to the name the test expects the first point to have had.
            Doc().RenamePoint(0, "P1");
            break;
        case Undone::AirflowChanged:
            Doc().SetProcessAirflow(0, 3.0f);
            QVERIFY(Files().IsModified());
            // Back to the 2.5 set by `MakeDesign`.
            Doc().SetProcessAirflow(0, 2.5f);
            break;
        }
        // Each edit and its opposite were applied as separate changes, yet the design must count
        // as unmodified again.
        QVERIFY(!Files().IsModified());
        QCOMPARE(Form().windowTitle(), saved);
    }
};

QTEST_MAIN(SceneTest)
#include "tst_scene.moc"
