// The exported files: the SVG groups every layer under an id and a class and draws the same
// picture QPainter's SVG did; the PNG and PDF take the asked size and carry the title.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_export.h"
#include "errors.h"
#include "export_picture.h"
#include "qt_paint_canvas.h"
#include "svg_writer.h"

namespace dewvane {
namespace {

// A scene with every family, points and a process, a zone and a data layer.
ChartScene FullScene(UnitSystem units = UnitSystem::SI)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.units = units;
    scene.window.ZoomHalfWidth = 15;
    // Every family is on and one layer of each kind is added, so the SVG tests can expect a group
    // for each of them.
    scene.families = Families{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};
    // Fills the scene's tables for the state's pressure with the Fitted calculation before the
    // scene is drawn or exported.
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    // The first point's name holds & and <, which the SVG writer must escape; the groups test
    // reads it back as the same text. The process joins point 0 to point 1 by index.
    scene.layers.emplace_back(PointsLayer{.points = {{.name = "Outdoor & <air>", .Tdb = 12, .AH = 0.005f},
                                                     {.name = "Supply", .Tdb = 24, .AH = 0.009f}},
                                          .processes = {{.from = 0, .to = 1}}});
    // Four corners in dry bulb and humidity ratio; the space in the zone's name becomes a hyphen
    // in the id zone-comfort-zone.
    scene.layers.emplace_back(ZoneLayer{.zones = {{.name = "comfort zone",
                                                   .color = kGreen,
                                                   .outline = {{20, 0.004f}, {26, 0.004f}, {26, 0.012f}, {20, 0.012f}},
                                                   .anchor = {20.5f, 0.0115f}}}});
    // The records sit behind a shared pointer to a const vector, so copying the layer with the
    // scene copies the pointer, not the records.
    auto records = std::make_shared<const std::vector<DataRecord>>(
        std::vector<DataRecord>{{.tdb = 18, .w = 0.007f, .time = {}}, {.tdb = 21, .w = 0.008f, .time = {}}});
    scene.layers.emplace_back(DataLayer{.name = "site log", .records = records, .filter = {},
                                        .style = DataStyle::Dots, .color = kTeal});
    return scene;
}

struct SvgShape {
    QString element;
    QStringList groups; // ids of the enclosing groups, outermost first
};

struct ParsedSvg {
    QStringList ids;
    // Maps each id to its class attribute, or to an empty string when the element has none.
    std::map<QString, QString> classOf;
    std::vector<SvgShape> shapes;
    QStringList texts;
};

ParsedSvg Parse(const QByteArray& svg)
{
    ParsedSvg parsed;
    QXmlStreamReader xml(svg);
    QStringList open;
    // Holds one entry per open element, in step with the nesting, so each end element knows
    // whether it must also close a group in open.
    std::vector<bool> opened; // per element: whether it pushed a group id
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString id = xml.attributes().value(QLatin1String("id")).toString();
            if (!id.isEmpty()) {
                parsed.ids << id;
                parsed.classOf[id] = xml.attributes().value(QLatin1String("class")).toString();
            }
            const QString name = xml.name().toString();
            // Only a g with an id counts as a group, so unnamed wrappers stay out of each shape's
            // group path.
            const bool group = name == u"g" && !id.isEmpty();
            if (group) open << id;
            opened.push_back(group);
            // Each shape keeps a copy of the group ids open at its start, outermost first.
            if (name == u"path" || name == u"polyline" || name == u"ellipse" || name == u"text" || name == u"polygon" || name == u"rect")
                parsed.shapes.push_back({.element = name, .groups = open});
            if (name == u"text") {
                // Reading the text consumes its end element.
                parsed.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
                opened.pop_back();
            }
        } else if (xml.isEndElement()) {
            // The check keeps pop_back off an empty vector.
            if (!opened.empty()) {
                if (opened.back()) open.removeLast();
                opened.pop_back();
            }
        }
    }
    // EXPECT rather than ASSERT, because an ASSERT can only sit in a function returning void; a
    // malformed document still returns what was read so far.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return parsed;
}

TEST(SvgGroups, every_layer_is_a_group_with_an_id_and_a_class)
{
    const ParsedSvg svg = Parse(SceneSvgDocument(FullScene(), QString()));
    // Each of these ids must exist and carry an equal class. FullScene turns on every family and
    // adds points with a process, one zone and one data layer.
    for (const char* id : {"saturation", "state", "rh-lines", "dry-bulb-lines", "humidity-ratio-lines",
                           "vapour-pressure-lines", "enthalpy-lines", "volume-lines", "points",
                           "processes", "zone-comfort-zone", "data-site-log"}) {
        EXPECT_TRUE(svg.ids.contains(QLatin1String(id))) << id;
        EXPECT_EQ(svg.classOf.at(QLatin1String(id)), QLatin1String(id)) << id;
    }
    // A zone drawn in three passes keeps its class on each; the ids stay unique.
    EXPECT_EQ(svg.classOf.at(QStringLiteral("zone-comfort-zone-3")), QStringLiteral("zone-comfort-zone"));
    // Building a set drops repeats, so its size equals the list's only when every id is unique.
    EXPECT_EQ(QSet<QString>(svg.ids.begin(), svg.ids.end()).size(), svg.ids.size());
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Outdoor & <air>")));
}

TEST(SvgGroups, every_drawn_shape_lies_in_a_layer_group)
{
    const ParsedSvg svg = Parse(SceneSvgDocument(FullScene(), QString()));
    // More than 100 shapes keeps the loop below from passing on a nearly empty document.
    ASSERT_GT(svg.shapes.size(), 100u);
    for (const SvgShape& shape : svg.shapes) {
        // The page's white background and the clipping rectangle are the chart's, not a layer's.
        if (shape.element == u"rect" && shape.groups.size() <= 1) continue;
        // At least two: the outer chart group and the layer group inside it.
        ASSERT_GE(shape.groups.size(), 2) << shape.element.toStdString();
        EXPECT_EQ(shape.groups.front(), QStringLiteral("chart"));
    }
}

TEST(SvgGroups, without_the_state_there_is_no_state_group)
{
    ChartScene scene = FullScene();
    // With the state hidden and a title given, the state group and its Tdb label must be gone,
    // while a title group carrying the title text appears.
    scene.showState = false;
    const ParsedSvg svg = Parse(SceneSvgDocument(scene, QStringLiteral("Plant room")));
    EXPECT_FALSE(svg.ids.contains(QStringLiteral("state")));
    EXPECT_FALSE(svg.texts.contains(QStringLiteral("Tdb")));
    EXPECT_TRUE(svg.ids.contains(QStringLiteral("title")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Plant room")));
}

TEST(SvgGroups, group_ids_are_names_an_svg_accepts)
{
    // IdOf turns each character an id cannot hold, such as a space or an apostrophe, into a
    // hyphen. It prefixes g- for a leading digit and for the empty name, since XML names may not
    // begin with a digit.
    EXPECT_EQ(SvgCanvas::IdOf("zone-A1"), QStringLiteral("zone-A1"));
    EXPECT_EQ(SvgCanvas::IdOf("data-Chicago O'Hare 2021"), QStringLiteral("data-Chicago-O-Hare-2021"));
    EXPECT_EQ(SvgCanvas::IdOf("1st"), QStringLiteral("g-1st"));
    EXPECT_EQ(SvgCanvas::IdOf(""), QStringLiteral("g-"));
}

QImage Rendered(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    // Both SVGs are rendered onto a white image of the chart's pixel size, so they can be compared
    // pixel by pixel and any area they leave unpainted matches.
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, kImageWidth, kImageHeight));
    return image;
}

// The SVG QPainter writes through QSvgGenerator: the picture the grouped SVG must keep.
QByteArray PainterSvg(ChartScene scene)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // Size and view box both equal the chart's pixel size, so Rendered maps this document onto the
    // image one unit to one pixel.
    generator.setSize(QSize(kImageWidth, kImageHeight));
    generator.setViewBox(QRect(0, 0, kImageWidth, kImageHeight));
    QPainter painter(&generator);
    {
        ChartCaches caches;
        QtPaintCanvas canvas(painter);
        DrawScene(canvas, caches, scene);
    }
    painter.end();
    return bytes;
}

class SvgPicture : public ::testing::TestWithParam<UnitSystem> {};

TEST_P(SvgPicture, renders_as_the_painter_svg_did)
{
    const ChartScene scene = FullScene(GetParam());
    const QImage before = Rendered(PainterSvg(scene));
    const QImage after = Rendered(SceneSvgDocument(scene, QString()));
    // Counting the differing pixels, rather than stopping at the first, shows in a failure how
    // much of the picture moved; zero is required for both unit systems.
    int differ = 0;
    for (int y = 0; y < kImageHeight; ++y)
        for (int x = 0; x < kImageWidth; ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
}

INSTANTIATE_TEST_SUITE_P(Units, SvgPicture, ::testing::Values(UnitSystem::SI, UnitSystem::IP),
                         [](const auto& info) { return info.param == UnitSystem::SI ? "SI" : "IP"; });

class ExportFiles : public ::testing::Test {
protected:
    // Each fixture gets its own temporary directory, which is removed with the fixture; Path names
    // a file inside it.
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    QTemporaryDir dir_;
};

struct SizeCase {
    const char* name;
    PictureSize size;
    std::string title;
    QSize pixels;
};

class PngSizes : public ExportFiles, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PngSizes, the_png_has_the_asked_size)
{
    const SizeCase& c = GetParam();
    // Fit framing with the state hidden; only the size and the title vary between cases.
    const ExportRequest request{.frame = {.kind = FrameKind::Fit, .range = {}}, .showState = false,
                                .title = c.title, .size = c.size, .ratio = 1};
    WriteExport(FullScene(), request, Path("chart.png"));
    const QImage image(Path("chart.png"));
    EXPECT_EQ(image.size(), c.pixels);
}

// A millimetre size becomes pixels at the given dpi: 100 mm is 100 / 25.4 inches, and at 254 dpi
// that is 1000 pixels; 50 mm gives 500. A pixel size is kept exactly even with a title, while the
// default size adds kTitleBand rows for one.
INSTANTIATE_TEST_SUITE_P(
    Sizes, PngSizes,
    ::testing::Values(
        SizeCase{"pixels", {.unit = PictureSize::Unit::Pixels, .width = 800, .height = 600, .dpi = 96}, "", {800, 600}},
        SizeCase{"pixels_with_a_title", {.unit = PictureSize::Unit::Pixels, .width = 640, .height = 900, .dpi = 96}, "Plant", {640, 900}},
        SizeCase{"millimetres_at_254_dpi", {.unit = PictureSize::Unit::Millimetres, .width = 100, .height = 50, .dpi = 254}, "", {1000, 500}},
        SizeCase{"chart_pixels_with_a_title", {}, "Plant", {kImageWidth, kImageHeight + kTitleBand}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportFiles, the_title_is_drawn_above_the_chart)
{
    const ExportRequest request{.frame = {}, .showState = true, .title = "Plant room", .size = {}, .ratio = 1};
    WriteExport(FullScene(), request, Path("titled.png"));
    const QImage image(Path("titled.png"));
    // qGray gives 0 to 255, so this counts the pixels of the top kTitleBand rows that are darker
    // than 96; more than 50 of them stands for drawn title text.
    int dark = 0;
    for (int y = 0; y < kTitleBand; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) ++dark;
    EXPECT_GT(dark, 50);
}

TEST_F(ExportFiles, an_svg_in_millimetres_says_so)
{
    const ExportRequest request{.frame = {}, .showState = true, .title = {},
                                .size = {.unit = PictureSize::Unit::Millimetres, .width = 180, .height = 150, .dpi = 96},
                                .ratio = 1};
    WriteExport(FullScene(), request, Path("chart.svg"));
    QFile file(Path("chart.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    // A size in millimetres must be written with an mm unit on the width and height attributes,
    // not turned into pixels.
    EXPECT_TRUE(svg.contains("width=\"180mm\"")) << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains("height=\"150mm\""));
}

struct BadRequest {
    const char* name;
    ExportRequest request;
    const char* path;
    const char* message;
};

class ExportErrors : public ExportFiles, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(ExportErrors, are_named_and_write_nothing)
{
    const BadRequest& c = GetParam();
    try {
        WriteExport(FullScene(), c.request, Path(c.path));
        FAIL() << "no error";
    } catch (const DewvaneError& e) {
        // rfind from position 0 matches only at the start, so this checks that the message begins
        // with the expected text. The empty range case gives only its opening words, and the
        // format case only a double quote.
        EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
    // Nothing may be left in the directory, not even a partly written file.
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

// 30000 pixels exceeds 20000, and 5 mm and 5 dpi are each below 10. 2000 mm at 2400 dpi is 2000 /
// 25.4 × 2400, about 188976 pixels, though each value alone is in range. A range from 30 down to
// 10 °C is empty, and a .gif path names no accepted format.
INSTANTIATE_TEST_SUITE_P(
    Requests, ExportErrors,
    ::testing::Values(
        BadRequest{"too_many_pixels", {.frame = {}, .showState = true, .title = {}, .size = {.unit = PictureSize::Unit::Pixels, .width = 30000, .height = 100, .dpi = 96}, .ratio = 1},
                   "a.png", "The picture must be 16 to 20000 pixels wide and high, not 30000 × 100."},
        BadRequest{"too_few_millimetres", {.frame = {}, .showState = true, .title = {}, .size = {.unit = PictureSize::Unit::Millimetres, .width = 5, .height = 100, .dpi = 96}, .ratio = 1},
                   "a.pdf", "The picture must be 10 to 2000 mm wide and high, not 5 × 100 mm."},
        BadRequest{"resolution", {.frame = {}, .showState = true, .title = {}, .size = {.unit = PictureSize::Unit::Millimetres, .width = 100, .height = 100, .dpi = 5}, .ratio = 1},
                   "a.png", "The resolution must be 10 to 2400 dpi, not 5."},
        BadRequest{"millimetres_too_fine", {.frame = {}, .showState = true, .title = {}, .size = {.unit = PictureSize::Unit::Millimetres, .width = 2000, .height = 100, .dpi = 2400}, .ratio = 1},
                   "a.png", "2000 × 100 mm at 2400 dpi is more than 20000 pixels wide or high."},
        BadRequest{"empty_range", {.frame = {.kind = FrameKind::Range, .range = {.tdbMin = 30, .tdbMax = 10, .wMax = 0.01f}}, .showState = true, .title = {}, .size = {}, .ratio = 1},
                   "a.svg", "The range is empty"},
        BadRequest{"format", {}, "a.gif", "\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportFiles, a_pdf_page_takes_the_size_in_millimetres)
{
    const ExportRequest request{.frame = {.kind = FrameKind::Fit, .range = {}}, .showState = true, .title = "Plant",
                                .size = {.unit = PictureSize::Unit::Millimetres, .width = 210, .height = 297, .dpi = 96},
                                .ratio = 1};
    WriteExport(FullScene(), request, Path("chart.pdf"));
    QFile file(Path("chart.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // Checking the header first stops the test when the file is not a PDF at all, before the
    // MediaBox search.
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // A4, 595.3 × 841.9 points, in the whole points a PDF page takes here.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.000000 842.000000]")) << pdf.left(2000).toStdString();
}

} // namespace
} // namespace dewvane

int main(int argc, char** argv)
{
    // The offscreen platform lets the tests paint and use fonts without a display; a platform
    // already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before QPainter, fonts or QSvgRenderer are used;
    // InitGoogleTest after it strips gtest's own flags from argc and argv.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
