// The window at twice the pixel density (Qt's scale factor 2): the layout scales as a whole,
// the chart image is painted at device resolution, and the pointer still maps in chart pixels.
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "chart_export.h"
#include "chart_view.h"
#include "chart_window.h"
#include "project_document.h"
#include "project_io.h"
#include "psy_chart.h"
#include "qt_image_canvas.h"
#include "status_bar.h"
#include "ui_test_support.h"

using namespace dewvane;
using namespace dewvane::test;

class TestHiDpi : public WindowTest {
    Q_OBJECT

public:
    TestHiDpi() : WindowTest({.noErrors = true}) {}

    // Before the application object exists: the scale factor is read at its creation.
    static void initMain() { qputenv("QT_SCALE_FACTOR", "2"); }

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    void layout_keeps_its_logical_geometry()
    {
        QCOMPARE(Form().width(), 792);
        QCOMPARE(Form().Chart()->geometry(), QRect(0, 0, kImageWidth, kImageHeight));
        QCOMPARE(Form().Panel()->Field(PanelField::Tdb)->text(), QStringLiteral("20"));
    }

    void chart_painted_at_device_resolution()
    {
        const QImage& image = Form().ChartImage();
        QCOMPARE(image.devicePixelRatio(), 2.0);
        QCOMPARE(image.size(), QSize(2 * kImageWidth, 2 * kImageHeight));
        // The same drawing calls, in chart pixels, as the chart library paints at ratio 2.
        QImage expected(image.size(), QImage::Format_RGB32);
        expected.setDevicePixelRatio(2);
        ChartTables tables;
        BuildPressureTables(tables, StartupState().Patm, Calculation::Fitted);
        ChartWindow window;
        window.ZoomHalfWidth = 10;
        ZoomState zoom;
        {
            ChartCaches caches;
            QtImageCanvas canvas(expected);
            PsyChart(canvas, caches, tables, window, zoom, StartupState(), true, Families{});
        }
        QVERIFY(image.convertToFormat(QImage::Format_RGB32) == expected);
    }

    void png_export_at_2x_equals_the_window_chart()
    {
        // With points and a process, zoomed and moved off the start-up view.
        ProjectDocument& doc = *Form().Document();
        doc.AddPoint(Form().State());
        AirState other = Form().State();
        ApplyEntry(EntryField::Tdb, other, "28", Calculation::Fitted);
        doc.AddPoint(other);
        doc.AddProcess(0, 1, 1.5f);
        Form().ZoomOut();
        Form().FamilyChecks()->H()->click();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chart.png"));
        WriteScenePng(SceneOf(Form().CurrentProject()), 2, path);
        const QImage written(path);
        const QImage shown = Form().ChartImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(written.size(), shown.size());
        QVERIFY(written.convertToFormat(QImage::Format_RGB32) == shown);
    }

    void pointer_maps_in_chart_pixels()
    {
        const QPoint at = Form().Chart()->mapTo(&Form(), QPoint(275, 300));
        QTest::mouseMove(Form().windowHandle(), at);
        QVERIFY2(Form().Status()->PanelText(1).startsWith(QStringLiteral("Current:Tdb:20.00,")),
                 qPrintable(Form().Status()->PanelText(1)));
        QTest::mouseClick(Form().windowHandle(), Qt::LeftButton, {},
                          Form().Chart()->mapTo(&Form(), QPoint(550, 300)));
        QVERIFY2(Form().Status()->PanelText(0).startsWith(QStringLiteral("Graphic: Tdb:30.00 ,RH:")),
                 qPrintable(Form().Status()->PanelText(0)));
    }
};

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
