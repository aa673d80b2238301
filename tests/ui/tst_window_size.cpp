// The main window at any size: the chart scales as a whole and keeps every coordinate in chart
// pixels, the panel keeps its size at the right, the design size looks exactly as the fixed
// window did, and the size is kept from one run to the next.
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include "chart_scale.h"
#include "chart_window.h"
#include "client_pane.h"
#include "pointer_state.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

namespace {

// The whole window (menu bar, chart, panel, status bar) as the fixed 792 x 541 window drew it
// with its start-up state, saved from that window.
const char* const kDesignGrab = DEWVANE_TEST_DATA "/window/main_window_792x541.png";

// Converted to RGB32 so that the grab compares with a picture loaded from disk, whatever format
// each one came in.
QImage Grab(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Removes the whole window group from the settings, so the next window opens at the design size of
// 792 x 541 rather than at a size stored by an earlier test.
void ForgetWindowSize()
{
    QSettings settings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane"));
    settings.remove(QStringLiteral("window"));
}

} // namespace

class TestWindowSize : public WindowTest {
    Q_OBJECT

public:
    TestWindowSize() : WindowTest({.noErrors = true}) {}

private:
    // Resizes the window and waits until the chart has been drawn at the client's new scale.
    bool ResizeTo(QSize size)
    {
        // The resize alone is not enough. The window counts as ready only when the client has its
        // new size below the menu bar, the chart holds the scale that fits its area, and the image
        // has been redrawn at that scale and the screen's pixel ratio. Returns false if this does
        // not happen within kPatienceMs.
        Form().resize(size);
        return QTest::qWaitFor([&] {
            const ChartScale scale = ChartScale::Fitting(static_cast<ClientPane*>(Form().ClientArea())->ChartArea());
            return Form().ClientArea()->size() == size - QSize(0, Form().menuBar()->height()) &&
                   Form().Chart()->Scale() == scale &&
                   Form().ChartImage().size() == scale.ImageSize(Form().Chart()->devicePixelRatioF());
        }, kPatienceMs);
    }

    QPoint WindowPointOf(QPoint chartPixel)
    {
        // Maps a chart pixel to view coordinates through the chart's current scale, then into
        // window coordinates, which are the coordinates QTest takes for mouse events on the window
        // handle.
        return Form().Chart()->mapTo(&Form(), Form().Chart()->Scale().ViewPixelOf(chartPixel));
    }

    // Covers sizes where the height binds, where the width binds, the design size, sizes below it
    // and a full-screen size.
    static void SizeRows()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design 792x541") << QSize(792, 541);
        QTest::newRow("twice 1007x1035") << QSize(1007, 1035);
        QTest::newRow("wide, height-bound 1600x800") << QSize(1600, 800);
        QTest::newRow("tall, width-bound 900x1200") << QSize(900, 1200);
        QTest::newRow("narrower than design 650x541") << QSize(650, 541);
        QTest::newRow("maximised 1920x1050") << QSize(1920, 1050);
    }

private slots:
    void init()
    {
        // The size is forgotten both before the window is built and after cleanup, so a size
        // stored by one test never opens the next one.
        ForgetWindowSize();
        WindowTest::init();
    }

    void cleanup()
    {
        WindowTest::cleanup();
        ForgetWindowSize();
    }

    void design_size_draws_every_pixel_as_the_fixed_window_data()
    {
        // An invalid size means no resize. The other rows go to a size and back, so the design
        // size must look the same after scaling.
        QTest::addColumn<QSize>("before");
        QTest::newRow("as opened") << QSize();
        QTest::newRow("after growing and back") << QSize(1500, 1000);
        QTest::newRow("after shrinking and back") << QSize(560, 541);
    }

    void design_size_draws_every_pixel_as_the_fixed_window()
    {
        QFETCH(QSize, before);
        // The picture was drawn with the window's face and its condensed cut (the message and
        // status lines); without them the same program draws other glyphs.
        if (!QFontDatabase::styles(QStringLiteral("DejaVu Sans")).contains(QStringLiteral("Condensed")))
            QSKIP("the picture needs DejaVu Sans with its Condensed style installed");
        // The window must open at the design size for the saved picture to apply.
        QCOMPARE(Form().size(), QSize(792, 541));
        if (before.isValid()) {
            QVERIFY(ResizeTo(before));
            QVERIFY(ResizeTo(QSize(792, 541)));
        }
        // Below the menu bar: the bar itself gained the Edit menu's title since the picture was
        // taken from the fixed-size window.
        const int bar = Form().menuBar()->height();
        // The grab and the picture are both cut below the menu bar height measured now, so only
        // the chart, panel and status bar are compared.
        const QImage grab = Grab(Form());
        const QImage shown = grab.copy(0, bar, grab.width(), grab.height() - bar);
        const QImage picture(QString::fromLatin1(kDesignGrab));
        const QImage expected = picture.convertToFormat(QImage::Format_RGB32)
                                    .copy(0, bar, picture.width(), picture.height() - bar);
        // A missing picture, a different size or any differing pixel fails the test. The grab is
        // then saved in the working directory for inspection.
        if (picture.isNull() || grab.size() != picture.size() || shown != expected) {
            const QString actual = QDir::current().absoluteFilePath(QStringLiteral("main_window_792x541.actual.png"));
            grab.save(actual);
            QFAIL(qPrintable(QStringLiteral("the window differs from %1; it is saved as %2")
                                 .arg(QString::fromLatin1(kDesignGrab), actual)));
        }
    }

    void chart_takes_the_room_and_the_panel_keeps_its_size_data() { SizeRows(); }

    void chart_takes_the_room_and_the_panel_keeps_its_size()
    {
        QFETCH(QSize, size);
        // Geometries at the design size, taken before resizing, are the reference that the resized
        // layout is checked against.
        const QRect panel = Form().Panel()->geometry();
        const QRect crosshair = Form().Crosshair()->geometry();
        const QRect centring = Form().CentringGroup()->geometry();
        const int firstPanel = Form().Status()->Panel(0)->width();
        QVERIFY(ResizeTo(size));

        const QWidget& client = *Form().ClientArea();
        const double s = Form().Chart()->Scale().factor;
        // The chart fills the room left of the panel or above the status bar, whichever binds.
        const int roomWidth = client.width() - (792 - kImageWidth);
        const int roomHeight = client.height() - (523 - kImageHeight);
        // The scale must make the chart fill one direction exactly, width or height, to within
        // 1e-9, and fit inside the other.
        QVERIFY2(std::abs(kImageWidth * s - roomWidth) < 1e-9 || std::abs(kImageHeight * s - roomHeight) < 1e-9,
                 qPrintable(QStringLiteral("scale %1 in room %2 x %3").arg(s).arg(roomWidth).arg(roomHeight)));
        QVERIFY(kImageWidth * s <= roomWidth + 1e-9 && kImageHeight * s <= roomHeight + 1e-9);
        // The chart sits at the client's top left, with the view size of its scale.
        QCOMPARE(Form().Chart()->geometry(), QRect(QPoint(0, 0), Form().Chart()->Scale().ViewSize()));
        const QImage& image = Form().ChartImage();
        // The image is drawn at scale × screen ratio, so its size in pixels is the view size times
        // the screen ratio.
        QCOMPARE(image.devicePixelRatio(), s * Form().Chart()->devicePixelRatioF());
        QCOMPARE(image.size(), Form().Chart()->Scale().ViewSize() * Form().Chart()->devicePixelRatioF());

        // The group boxes keep their size, their height and their distance from the right edge.
        const int shift = client.width() - 792;
        // Every group moves right by the client's growth over 792, for example 808 px at 1600
        // wide; a narrower window gives a negative shift.
        QCOMPARE(Form().Panel()->geometry(), panel.translated(shift, 0));
        QCOMPARE(Form().Crosshair()->geometry(), crosshair.translated(shift, 0));
        QCOMPARE(Form().CentringGroup()->geometry(), centring.translated(shift, 0));
        QVERIFY(Form().Chart()->geometry().right() < Form().Panel()->x());
        // The status bar stays a 20 px strip across the bottom of the client at every size.
        QCOMPARE(Form().Status()->geometry(), QRect(0, client.height() - 20, client.width(), 20));
        QCOMPARE(Form().Status()->Panel(0)->width(), firstPanel);
    }

    void pick_and_readout_at_a_chart_pixel_are_the_same_at_every_scale_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("pixel");
        // Corners and inner pixels of the chart, each combined with every entry in sizes; each
        // row's tag names the size and the pixel.
        const QPoint pixels[] = {{275, 300}, {1, 1}, {576, 496}, {433, 87}};
        const std::pair<const char*, QSize> sizes[] = {{"design", {792, 541}},
                                                       {"scale 2", {1369, 1035}},
                                                       {"scale 1.35", {994, 716}},
                                                       {"maximised", {1920, 1050}}};
        for (const auto& [name, size] : sizes) {
            for (const QPoint& p : pixels) {
                QTest::addRow("%s at %d,%d", name, p.x(), p.y()) << size << p;
            }
        }
    }

    void pick_and_readout_at_a_chart_pixel_are_the_same_at_every_scale()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, pixel);
        QVERIFY(ResizeTo(size));
        // Going from chart pixel to view pixel and back must land on the same pixel at this scale,
        // or the mouse could not reach it.
        QCOMPARE(Form().Chart()->Scale().ChartPixelAt(Form().Chart()->Scale().ViewPixelOf(pixel)), pixel);
        // The expected state depends only on the chart pixel, not on the window size.
        const std::optional<AirState> expected =
            PointerState(Form().State(), Form().Window(), pixel.x(), pixel.y(), Form().CalculationMode());
        QVERIFY(expected);

        // Moving the pointer over the pixel must show that state's readout, and clicking the pixel
        // must set the state.
        QTest::mouseMove(Form().windowHandle(), WindowPointOf(pixel));
        DEWVANE_TRY_COMPARE(Form().Status()->PanelText(1),
                            QString::fromStdString(ReadoutTextIn(Form().Units(), *expected)));
        QTest::mouseClick(Form().windowHandle(), Qt::LeftButton, {}, WindowPointOf(pixel));
        DEWVANE_TRY_VERIFY(Form().State() == *expected);
    }

    void crosshair_steps_stay_in_chart_pixels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("design") << QSize(792, 541);
        QTest::newRow("scale 2") << QSize(1369, 1035);
        QTest::newRow("narrower than design") << QSize(650, 541);
    }

    void crosshair_steps_stay_in_chart_pixels()
    {
        QFETCH(QSize, size);
        QVERIFY(ResizeTo(size));
        // One step up is expected in chart pixels, by the crosshair's step size, whatever the
        // scale.
        const std::optional<StepResult> expected =
            VerticalStep(Form().State(), Form().Window(), -1, Form().Crosshair()->StepPixels(), Form().CalculationMode());
        QVERIFY(expected);
        Form().Crosshair()->UpButton()->click();
        QVERIFY(Form().State() == expected->state);
    }

    void least_size_holds_the_whole_panel()
    {
        // A size below the least size is clamped to it. The client then ends up narrower than the
        // design width, so the chart is scaled down.
        Form().resize(200, 200);
        DEWVANE_TRY_COMPARE(Form().ClientArea()->size(), ClientPane::LeastSize());
        QVERIFY(Form().ClientArea()->width() < 792);
        QVERIFY(Form().Chart()->Scale().factor < 1);
        const QRect client = Form().ClientArea()->rect();
        // Each group in the panel column must lie wholly inside the client and overlap neither the
        // chart nor the status bar.
        for (QWidget* group : {static_cast<QWidget*>(Form().Panel()), static_cast<QWidget*>(Form().FamilyChecks()),
                               static_cast<QWidget*>(Form().Crosshair()), static_cast<QWidget*>(Form().Messages()),
                               static_cast<QWidget*>(Form().CentringGroup())}) {
            QVERIFY2(client.contains(group->geometry()), qPrintable(group->objectName()));
            QVERIFY2(!group->geometry().intersects(Form().Chart()->geometry()), qPrintable(group->objectName()));
            QVERIFY2(!group->geometry().intersects(Form().Status()->geometry()), qPrintable(group->objectName()));
        }
    }

    void size_is_kept_for_the_next_run_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("maximised");
        // Within the test screen's room (800 x 800 under the offscreen platform).
        QTest::newRow("larger") << QSize(800, 780) << false;
        QTest::newRow("smaller than design") << QSize(640, 541) << false;
        QTest::newRow("maximised") << QSize(700, 600) << true;
    }

    void size_is_kept_for_the_next_run()
    {
        QFETCH(QSize, size);
        QFETCH(bool, maximised);
        // For the maximised row the normal size is set first, so the next run must restore 700 x
        // 600 as the size to return to.
        QVERIFY(ResizeTo(size));
        if (maximised) {
            Form().showMaximized();
            DEWVANE_TRY_VERIFY(Form().isMaximized());
        }
        // Closing the window stores its size and its maximised flag for the next window.
        QVERIFY(Form().close());

        Windows next;
        // Before it is shown, the new window may report maximised either through isMaximized or
        // only through its state flag, so either one counts.
        QCOMPARE(next.form->isMaximized() || next.form->windowState().testFlag(Qt::WindowMaximized), maximised);
        QVERIFY(next.ShowActive());
        if (maximised) {
            DEWVANE_TRY_VERIFY(next.form->isMaximized());
            QCOMPARE(next.form->normalGeometry().size(), size);
        } else {
            QCOMPARE(next.form->size(), size);
        }
    }

    void kept_size_larger_than_the_screen_is_fitted_to_it()
    {
        // Taken while the window is still open; the stored size is fitted to the screen's
        // available size.
        const QSize room = Form().screen()->availableGeometry().size();
        // The window is closed first, so the size it stores on closing cannot overwrite the
        // oversized value written next.
        QVERIFY(Form().close());
        QSettings(QStringLiteral("Dewvane"), QStringLiteral("Dewvane"))
            .setValue(QStringLiteral("window/size"), room * 3);
        Windows next;
        QVERIFY(next.ShowActive());
        // Three times the screen's room opens at the room, or at the window's minimum size hint
        // where that is larger.
        QCOMPARE(next.form->size(), room.expandedTo(next.form->minimumSizeHint()));
    }
};

QTEST_MAIN(TestWindowSize)
#include "tst_window_size.moc"
