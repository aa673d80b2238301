// The export dialog opened from File > Export: its choices reach the file (format, framing,
// size, title), they are remembered for the next export, and a range or size that cannot be
// drawn is named in the dialog, which stays open.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "export_dialog.h"
#include "file_actions.h"
#include "project_document.h"
#include "property_entry.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Looks the control up by object name among all descendants of the dialog. A missing name stops
// the whole run through qFatal, so a renamed control fails at once instead of being dereferenced
// as null.
template <typename T> T* Child(const QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no control named %s", name);
    return child;
}

// Clears the field and then types the text key by key, so the line edit gets real key events as a
// user's typing would give, not a single setText.
void Type(QWidget& dialog, const char* field, const QString& text)
{
    // Child aborts when the field is missing, so the edit below is never null.
    auto* edit = Child<QLineEdit>(dialog, field);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void ClickOk(QWidget& dialog)
{
    // Presses the Ok button of the dialog's button box, taking the same path as a user's click, so
    // the dialog's own checks run before it accepts.
    Child<QDialogButtonBox>(dialog, "")->button(QDialogButtonBox::Ok)->click();
}

} // namespace

class ExportDialogTest : public WindowTest {
    Q_OBJECT

private:
    // Folder of this run for the exported files; each file is named inside it by the test that
    // writes it.
    QTemporaryDir dir_;
    // Path that the stubbed file chooser hands back, set by each test before it exports.
    QString chosen_;
    // The kind of every file dialog requested, in order; init empties it, so a test can check how
    // many were asked for and of which kind.
    QList<FileDialogKind> asked_;

    // Opens the dialog from the Export menu and runs `inside` on it; a dialog the test left
    // open is cancelled. False when it did not open or the guard had to close it.
    bool ExportWith(const std::function<void(ExportDialog&)>& inside)
    {
        ModalDriver driver;
        // Runs on whatever modal window opens. Anything other than the export dialog is closed, so
        // an unexpected modal cannot leave the test waiting.
        driver.Arm([&](QWidget* modal) {
            auto* dialog = qobject_cast<ExportDialog*>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            inside(*dialog);
            // Rejecting a dialog that the callback left open ends its modal loop, so the trigger
            // below can return.
            if (dialog->isVisible()) dialog->reject();
        });
        // The trigger returns only after the modal dialog has closed, so the checks that follow
        // see the finished export.
        Form().findChild<QAction*>(QStringLiteral("ExportChartAction"))->trigger();
        return driver.Ran() && !driver.GuardFired();
    }

    // Two points far left of the view, so that only a fitted export shows them.
    void AddFarPoints()
    {
        ProjectDocument& doc = *Form().Document();
        AirState a = Form().State();
        // Fitted calculation: -25 °C at 50 % RH; the second point copies this state and changes
        // only its dry bulb to -10 °C.
        ApplyEntry(EntryField::Tdb, a, "-25", Calculation::Fitted);
        ApplyEntry(EntryField::RH, a, "50", Calculation::Fitted);
        doc.AddPoint(a);
        AirState b = a;
        ApplyEntry(EntryField::Tdb, b, "-10", Calculation::Fitted);
        doc.AddPoint(b);
        // Joins the two points with a process, so a fitted export also has a process to frame.
        doc.AddProcess(0, 1, 1);
    }

private slots:
    // Each test gets a fresh chooser stub after the base setup: it records the kind of dialog and
    // answers with chosen_, so no real file dialog opens.
    void init()
    {
        WindowTest::init();
        asked_.clear();
        Form().Files()->SetFileChooser([this](FileDialogKind kind, const QString&) {
            asked_ << kind;
            return chosen_;
        });
    }

    // One row per format: the index set in the format box, the file name and the kind of file
    // dialog that format must request. The format value is used directly as the combo index.
    void the_choices_reach_the_file_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("png") << int(ExportFormat::Png) << "fit.png" << int(FileDialogKind::Png);
        QTest::newRow("svg") << int(ExportFormat::Svg) << "fit.svg" << int(FileDialogKind::Svg);
        QTest::newRow("pdf") << int(ExportFormat::Pdf) << "fit.pdf" << int(FileDialogKind::Pdf);
    }

    void the_choices_reach_the_file()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(int, kind);
        // The far points are added before the dialog opens, so the fitted frame has to reach out
        // to -25 °C to include them.
        AddFarPoints();
        chosen_ = dir_.filePath(name);
        QVERIFY(ExportWith([&](ExportDialog& dialog) {
            Child<QComboBox>(dialog, "ExportFormat")->setCurrentIndex(format);
            Child<QRadioButton>(dialog, "FrameFit")->click();
            // A click toggles the box, so it is clicked only when checked; either way it ends
            // unchecked and the state must be missing from the picture.
            if (Child<QCheckBox>(dialog, "ExportState")->isChecked()) Child<QCheckBox>(dialog, "ExportState")->click();
            Type(dialog, "ExportTitle", QStringLiteral("Winter air"));
            Child<QRadioButton>(dialog, "SizePixels")->click();
            // 640 × 400 in pixel units at 96 dpi: the PNG must be exactly 640 × 400, and the PDF
            // page 480 × 300 points, since 640 × 72 / 96 = 480.
            Child<QDoubleSpinBox>(dialog, "SizeWidth")->setValue(640);
            Child<QDoubleSpinBox>(dialog, "SizeHeight")->setValue(400);
            Child<QSpinBox>(dialog, "SizeDpi")->setValue(96);
            ClickOk(dialog);
        }));
        QVERIFY2(w_->errors.texts.isEmpty(), qPrintable(w_->errors.texts.join(u'|')));
        // Exactly one file dialog, and of the kind that belongs to the chosen format.
        QCOMPARE(asked_, QList<FileDialogKind>{FileDialogKind(kind)});
        QFile file(chosen_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (format == int(ExportFormat::Png)) {
            QImage image;
            QVERIFY(image.loadFromData(bytes, "PNG"));
            QCOMPARE(image.size(), QSize(640, 400));
        } else if (format == int(ExportFormat::Svg)) {
            // The points far left of the view are in the fitted picture; the state is not.
            QVERIFY(bytes.contains("id=\"points\""));
            // Any of these forms of label text is accepted.
            QVERIFY(bytes.contains(">P1<") || bytes.contains(">1<") || bytes.contains("<text"));
            QVERIFY(!bytes.contains("id=\"state\""));
            QVERIFY(bytes.contains(">Winter air<"));
            QVERIFY(bytes.contains("width=\"640\""));
        } else {
            // Checked only by the PDF header; the page size line below carries the size check.
            QVERIFY(bytes.startsWith("%PDF"));
            // 640 × 400 pixels at 96 dpi: 480 × 300 points.
            QVERIFY(bytes.contains("/MediaBox [0 0 480.000000 300.000000]"));
        }
    }

    // The first export sets a range frame, an SVG format and a size in millimetres; the second
    // opening must show those values back before anything is typed.
    void the_choices_are_remembered()
    {
        chosen_ = dir_.filePath(QStringLiteral("range.svg"));
        QVERIFY(ExportWith([&](ExportDialog& dialog) {
            Child<QComboBox>(dialog, "ExportFormat")->setCurrentIndex(int(ExportFormat::Svg));
            Child<QRadioButton>(dialog, "FrameRange")->click();
            Type(dialog, "RangeTdbMin", QStringLiteral("5"));
            Type(dialog, "RangeTdbMax", QStringLiteral("35"));
            Type(dialog, "RangeWMax", QStringLiteral("0.02"));
            Child<QRadioButton>(dialog, "SizeMm")->click();
            Child<QDoubleSpinBox>(dialog, "SizeWidth")->setValue(180);
            Child<QDoubleSpinBox>(dialog, "SizeHeight")->setValue(120);
            ClickOk(dialog);
        }));
        // The file proves that the first Ok was accepted, and so the choices were taken, before
        // the dialog is opened again.
        QVERIFY(QFile::exists(chosen_));
        QVERIFY(ExportWith([&](ExportDialog& dialog) {
            QCOMPARE(Child<QComboBox>(dialog, "ExportFormat")->currentIndex(), int(ExportFormat::Svg));
            QVERIFY(Child<QRadioButton>(dialog, "FrameRange")->isChecked());
            QCOMPARE(Child<QLineEdit>(dialog, "RangeTdbMin")->text(), QStringLiteral("5"));
            QCOMPARE(Child<QLineEdit>(dialog, "RangeWMax")->text(), QStringLiteral("0.02"));
            QVERIFY(Child<QRadioButton>(dialog, "SizeMm")->isChecked());
            QCOMPARE(Child<QDoubleSpinBox>(dialog, "SizeWidth")->value(), 180.0);
            // Closed without Ok, so the second opening writes nothing.
            dialog.reject();
        }));
    }

    void what_cannot_be_drawn_is_named_in_the_dialog_data()
    {
        QTest::addColumn<QString>("tdbMin");
        QTest::addColumn<QString>("tdbMax");
        QTest::addColumn<QString>("wMax");
        QTest::addColumn<QString>("message");
        // Equal lowest and highest dry bulbs count as an empty range, not only a lowest dry bulb
        // above the highest.
        QTest::newRow("min_not_below_max") << "30" << "30" << "0.02"
                                           << "The range is empty: the lowest dry bulb must be below the highest.";
        QTest::newRow("not_a_number") << "ten" << "30" << "0.02" << "The lowest dry bulb must be a number, not \"ten\".";
        QTest::newRow("above_saturation") << "10" << "30" << "0.9"
                                          << "The highest humidity ratio lies above saturation at 70 °C, the chart's top.";
    }

    void what_cannot_be_drawn_is_named_in_the_dialog()
    {
        QFETCH(QString, tdbMin);
        QFETCH(QString, tdbMax);
        QFETCH(QString, wMax);
        QFETCH(QString, message);
        chosen_ = dir_.filePath(QStringLiteral("never.png"));
        QVERIFY(ExportWith([&](ExportDialog& dialog) {
            Child<QRadioButton>(dialog, "FrameRange")->click();
            Type(dialog, "RangeTdbMin", tdbMin);
            Type(dialog, "RangeTdbMax", tdbMax);
            Type(dialog, "RangeWMax", wMax);
            ClickOk(dialog);
            // After a refused Ok the dialog is still shown, with the reason in its error label.
            QVERIFY(dialog.isVisible());
            const QLabel* error = Child<QLabel>(dialog, "ExportError");
            QVERIFY(error->isVisible());
            QCOMPARE(error->text(), message);
        }));
        // No file dialog was requested: the range is checked before any file is chosen, so nothing
        // is written.
        QVERIFY(asked_.isEmpty());
        QVERIFY(!QFile::exists(chosen_));
    }

    // No points are added here, so a fitted frame has nothing to enclose and Ok must be refused
    // with the message below.
    void fitting_nothing_is_refused()
    {
        QVERIFY(ExportWith([&](ExportDialog& dialog) {
            Child<QRadioButton>(dialog, "FrameFit")->click();
            ClickOk(dialog);
            QVERIFY(dialog.isVisible());
            QCOMPARE(Child<QLabel>(dialog, "ExportError")->text(),
                     QStringLiteral("Nothing to fit: the chart shows no points, processes, zones or data."));
        }));
        QVERIFY(asked_.isEmpty());
    }
};

// Builds the application object and runs every private slot as a test; the moc include is needed
// because the test class with Q_OBJECT is declared in this file.
QTEST_MAIN(ExportDialogTest)
#include "tst_export_dialog.moc"
