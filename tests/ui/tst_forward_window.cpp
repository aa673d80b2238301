// Points built forward in the window: the Points window says how each was made, and a change of
// pressure or calculation computes them again from their sources.
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

#include "file_actions.h"
#include "forward_process.h"
#include "points_model.h"
#include "points_window.h"
#include "project_document.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// Outdoor air, a coil from it and a reheat of the coil's air to 15 °C.
const char* const kProject =
    "{\"format\": \"dewvane-project\", \"version\": 1, \"pressure_kPa\": 101.325,\n"
    " \"points\": [{\"name\": \"MA\", \"Tdb\": 27, \"RH\": 47}],\n"
    " \"forward\": [{\"name\": \"C\", \"kind\": \"coil\", \"from\": \"MA\", \"adp_C\": 11, \"bf\": 0.1},\n"
    "             {\"name\": \"RH\", \"kind\": \"sensible\", \"from\": \"C\", \"tdb_C\": 15}]}\n";

// Returns a reference to the first point with this name by a linear scan of the document's points,
// or throws so that a missing point ends the test instead of giving a bad reference. The reference
// points into the document, so it holds only until the document's points change again.
const ProjectPoint& PointNamed(const ProjectDocument& document, const std::string& name)
{
    for (const ProjectPoint& p : document.Points())
        if (p.name == name) return p;
    throw std::runtime_error("no point " + name);
}

} // namespace

// Each test slot starts from an active window with the options given to WindowTest and builds the
// example project itself through OpenExample.
class ForwardWindowTest : public WindowTest {
    Q_OBJECT

public:
    ForwardWindowTest() : WindowTest({.start = StartWith::ActiveWindow, .noErrors = true}) {}

private:
    // Lives as long as the test object, so the project written in OpenExample stays on disk for
    // every slot. Qt removes the directory when the object is destroyed.
    QTemporaryDir dir_;

    void OpenExample()
    {
        const QString path = dir_.filePath(QStringLiteral("forward.dewvane"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kProject);
        file.close();
        // Answers any save question with Discard, so a document the window already holds is
        // dropped without a modal box blocking the open.
        Form().Files()->SetSaveQuestion([](const QString&) { return QMessageBox::Discard; });
        QVERIFY(Form().Files()->OpenFile(path));
        // Three points: MA, stored in "points", and C and RH, built from the "forward" list, which
        // turns each forward entry into a point of the document.
        QCOMPARE(Form().Document()->Points().size(), std::size_t{3});
    }

    // The coil's air and the reheated air as the engine makes them from MA now.
    void VerifyFollowsSources(Calculation calc)
    {
        const ProjectDocument& document = *Form().Document();
        const AirState& ma = PointNamed(document, "MA").state;
        const AirState& coil = PointNamed(document, "C").state;
        const AirState& reheat = PointNamed(document, "RH").state;
        // Computes the coil step again directly with the same ADP 11 and BF 0.1 as kProject and
        // the given calculation, so the stored point must match a fresh result from MA's current
        // state.
        const AirState expected = CoilByAdpBf(ma, 11, 0.1f, calc).leaving;
        QCOMPARE(coil.Patm, ma.Patm);
        QCOMPARE(coil.Tdb, expected.Tdb);
        QCOMPARE(coil.AH, expected.AH);
        QCOMPARE(reheat.Patm, ma.Patm);
        QCOMPARE(reheat.Tdb, 15.0f);
        QCOMPARE(reheat.AH, coil.AH); // heating alone adds no water
    }

private slots:
    void the_points_window_says_how_a_point_was_made()
    {
        OpenExample();
        Form().OpenPointsWindow();
        const PointsModel* model = Form().Points()->Points();
        // Rows follow the document's order of MA, C and RH. Row 1, the coil, names its source and
        // both parameters.
        QCOMPARE(model->index(1, PointsModel::kMixColumn).data().toString(),
                 QString::fromUtf8("from MA: coil ADP 11 \u00b0C, BF 0.1"));
        QVERIFY(model->index(2, PointsModel::kMixColumn).data().toString().startsWith(QStringLiteral("from C:")));
        // MA was entered directly, so its column stays empty.
        QCOMPARE(model->index(0, PointsModel::kMixColumn).data().toString(), QString());
    }

    void pressure_and_calculation_changes_compute_them_again()
    {
        OpenExample();
        // The first check uses Fitted, so it relies on the opened project computing with Fitted.
        VerifyFollowsSources(Calculation::Fitted);
        // MA's pressure is now 85 kPa, so C and RH must be computed again and carry that pressure.
        Form().ApplyPressure(QStringLiteral("85"));
        QCOMPARE(PointNamed(*Form().Document(), "MA").state.Patm, 85.0f);
        VerifyFollowsSources(Calculation::Fitted);
        Form().SetCalculation(Calculation::Exact);
        VerifyFollowsSources(Calculation::Exact);
    }
};

QTEST_MAIN(ForwardWindowTest)
#include "tst_forward_window.moc"
