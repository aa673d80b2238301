// Where a tool window opens: beside the main window where the screen has room (right, else left,
// else below, else over it), always wholly within the screen's available area, shrunk where it
// is larger than that area.
#include <QtTest>

#include "placement.h"

using namespace dewvane;

// Both slots are data-driven: each row added in a _data slot runs its paired slot once, with the
// columns fetched by name.
class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void beside_the_main_window_data()
    {
        QTest::addColumn<QRect>("screen"); // available area, pixels
        QTest::addColumn<QRect>("main");   // the main window's frame
        QTest::addColumn<QSize>("size");   // the tool window's frame
        QTest::addColumn<QRect>("placed");
        // Most rows use a 1920 x 1040 area at the origin, so its right edge is x 1920 and its
        // bottom y 1040.
        const QRect fullHd(0, 0, 1920, 1040);
        // The main window ends at x 900 and 900 + 980 = 1880 fits, so the tool window goes there
        // with the same top.
        QTest::newRow("right of it, tops aligned")
            << fullHd << QRect(100, 80, 800, 560) << QSize(980, 590) << QRect(900, 80, 980, 590);
        // Here 940 + 980 = 1920 exactly: reaching the area's edge still counts as room on the
        // right.
        QTest::newRow("right of it, flush with the screen's edge")
            << fullHd << QRect(140, 80, 800, 560) << QSize(980, 590) << QRect(940, 80, 980, 590);
        // Right would need 1800 + 980 = 2780; the left side starts at 1000 − 980 = 20, which is
        // inside the area.
        QTest::newRow("no room right: left of it")
            << fullHd << QRect(1000, 80, 800, 560) << QSize(980, 590) << QRect(20, 80, 980, 590);
        // Right needs 1300 + 980 and left gives 500 − 980 < 0; below starts at the main window's
        // bottom, 420, and 420 + 590 = 1010 fits.
        QTest::newRow("no room either side: below, lefts aligned")
            << fullHd << QRect(500, 0, 800, 420) << QSize(980, 590) << QRect(500, 420, 980, 590);
        // Below at x 960 would end at 1940, so it is moved left to 1920 − 980 = 940.
        QTest::newRow("below, moved in from the screen's right edge")
            << fullHd << QRect(960, 0, 800, 420) << QSize(980, 590) << QRect(940, 420, 980, 590);
        // Right, left and below (800 + 590 = 1390 > 1040) all fail; it keeps the main window's top
        // and ends at the area's right edge, 1920 − 980 = 940.
        QTest::newRow("nowhere beside it: over its right side")
            << fullHd << QRect(560, 240, 800, 560) << QSize(980, 590) << QRect(940, 240, 980, 590);
        // Right of it fits across, but 700 + 590 = 1290 passes the bottom, so the top becomes 1040
        // − 590 = 450.
        QTest::newRow("beside it, moved up to stay on the screen")
            << fullHd << QRect(100, 700, 800, 300) << QSize(980, 590) << QRect(900, 450, 980, 590);
        // The area starts at y 30 while the main window's top is 0, so the tool window's top is
        // raised to 30.
        QTest::newRow("main window above the available area: top at the area's")
            << QRect(0, 30, 1920, 1050) << QRect(100, 0, 800, 560) << QSize(980, 590)
            << QRect(900, 30, 980, 590);
        // Coordinates stay global: this screen spans x 1920 to 3200, and 2730 + 400 = 3130 fits.
        QTest::newRow("second screen to the right of the first")
            << QRect(1920, 0, 1280, 1024) << QRect(1930, 100, 800, 560) << QSize(400, 500)
            << QRect(2730, 100, 400, 500);
        // Right would end at 3200 + 400 = 3600, past 3200; left starts at 2400 − 400 = 2000, still
        // on this screen rather than the first.
        QTest::newRow("second screen: no room right, left of it on the same screen")
            << QRect(1920, 0, 1280, 1024) << QRect(2400, 100, 800, 560) << QSize(400, 500)
            << QRect(2000, 100, 400, 500);
        // 1920 x 1080 device pixels at a scale of 2: a maximised main window fills the screen
        // and the Points window (1960 x 1120 device pixels) is shrunk onto it.
        QTest::newRow("scale 2 on 1920x1080, main window maximised")
            << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540) << QSize(990, 590) << QRect(0, 0, 960, 540);
        // 990 x 590 exceeds 960 x 540 both ways, so whichever side is chosen the result is the
        // whole area.
        QTest::newRow("scale 2 on 1920x1080, main window at the left")
            << QRect(0, 0, 960, 540) << QRect(0, 0, 800, 540) << QSize(990, 590) << QRect(0, 0, 960, 540);
        // Right, left and below all fail here; the top stays 250 and x is 1920 − 990 = 930.
        QTest::newRow("scale 2 on 3840x2160, main window centred")
            << QRect(0, 0, 1920, 1080) << QRect(564, 250, 792, 580) << QSize(990, 590)
            << QRect(930, 250, 990, 590);
        // Only the height is shrunk, to 1080; the width of 600 still fits right of the main
        // window, at x 800.
        QTest::newRow("taller than the screen, room right")
            << QRect(0, 0, 1920, 1080) << QRect(0, 0, 800, 560) << QSize(600, 1500)
            << QRect(800, 0, 600, 1080);
    }
    // Besides matching the expected rectangle exactly, every row's result must lie wholly inside
    // the available area.
    void beside_the_main_window()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QRect, placed);
        const QRect got = PlaceBeside(size, main, screen);
        QCOMPARE(got, placed);
        // QRect::contains with a rectangle is true only when that rectangle lies wholly inside,
        // edges included.
        QVERIFY(screen.contains(got));
    }

    void within_the_screen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("placed");
        // The screen is 1920 x 1040 at (0, 40) in every row.
        QTest::newRow("inside stays") << QRect(100, 100, 500, 400) << QRect(100, 100, 500, 400);
        // Moved left so its right edge meets 1920: 1920 − 500 = 1420, with the size unchanged.
        QTest::newRow("off the right edge") << QRect(1800, 100, 500, 400) << QRect(1420, 100, 500, 400);
        // 900 + 400 = 1300 passes the bottom at 40 + 1040 = 1080, so the top becomes 1080 − 400 =
        // 680.
        QTest::newRow("off the bottom") << QRect(100, 900, 500, 400) << QRect(100, 680, 500, 400);
        // Each axis is clamped on its own: x to 0 and y to the area's top, 40.
        QTest::newRow("above and left of the area") << QRect(-300, 0, 500, 400) << QRect(0, 40, 500, 400);
        // Only the width shrinks, to 1920, with x at 0; y 100 was already inside.
        QTest::newRow("wider than the screen") << QRect(-10, 100, 2500, 400) << QRect(0, 100, 1920, 400);
        // Larger both ways, it becomes the whole area, starting at its top-left corner (0, 40).
        QTest::newRow("larger both ways") << QRect(50, 50, 4000, 3000) << QRect(0, 40, 1920, 1040);
        // Far outside, it is moved in to the nearest corner rather than centred: x 1920 − 500 and
        // y 1080 − 400.
        QTest::newRow("on another screen entirely") << QRect(3000, 2000, 500, 400) << QRect(1420, 680, 500, 400);
    }
    void within_the_screen()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, placed);
        QCOMPARE(WithinScreen(frame, QRect(0, 40, 1920, 1040)), placed);
    }
};

// No QApplication is made: both functions tested here are given plain rectangles and sizes, with
// no widgets.
QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
