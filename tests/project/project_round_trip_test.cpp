// Saving and opening: the same bytes after Open → Save, every float bit for bit, whatever the
// locale, and the start-up defaults for whatever a project leaves out.
#include <cfloat>
#include <clocale>
#include <cmath>
#include <locale>
#include <random>

#include <QLocale>
#include <QTemporaryDir>

#include "chart_window.h"
#include "project_test_support.h"

namespace dewvane {
namespace {

using test::Bits;

AirState Awkward()
{
    AirState s = StartupState();
    s.Tdb = 0.1f;
    s.RH = 99.9999924f;          // nine significant digits
    s.Twb = -FLT_MAX;
    s.Tdp = -0.0f;
    s.AH = FLT_MIN;               // the least normal float
    s.H = 123456.789f;
    s.SV = FLT_MAX;
    s.Hfg = std::nextafter(1.0f, 2.0f);
    s.DOS = 1e-5f;
    s.Pws = 16777216.0f;
    s.Pw = 3.40282e+38f;
    return s;
}

Project Varied()
{
    Project p;
    p.pressure = 84.5f;
    p.state = WithPressureText(StartupState(), "84.5", Calculation::Fitted);
    p.window = {.halfWidth = 35, .centre = -12, .centralize = false};
    p.families = Families{.T = false, .RH = true, .AH = true, .Pw = false, .H = true, .SV = true};
    p.step = 7;
    p.calculation = Calculation::Exact;
    p.units = UnitSystem::IP;
    AirState awkward = Awkward();
    awkward.Patm = p.pressure;
    p.points.push_back({.name = "OA", .state = test::Typed(84.5f, "35", EntryField::RH, "40"), .mix = {}});
    p.points.push_back({.name = "Räume \"A\\B\"\n\t/", .state = awkward, .mix = {}});
    p.points.push_back({.name = "MA",
                        .state = p.points[0].state,
                        .mix = MixInputs{.a = "OA", .b = "Räume \"A\\B\"\n\t/",
                                         .airflowA = 0.1f, .airflowB = 2.5e-7f}});
    p.points.push_back({.name = "SA", .state = test::Typed(84.5f, "13", EntryField::RH, "95"), .mix = {}});
    p.processes.push_back({.from = "MA", .to = "SA", .airflow = 2});
    p.processes.push_back({.from = "SA", .to = "OA", .airflow = 0.3f});
    return p;
}

// Mixes are listed after the plain points; this is the order a file gives them back in.
Project InFileOrder(Project p)
{
    std::stable_partition(p.points.begin(), p.points.end(),
                          [](const ProjectPoint& point) { return !point.mix; });
    return p;
}

void ExpectSameBits(const Project& read, const Project& written)
{
    ASSERT_EQ(read.points.size(), written.points.size());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.pressure),
              std::bit_cast<std::uint32_t>(written.pressure));
    EXPECT_SAME_BITS(read.state, written.state);
    for (std::size_t i = 0; i < read.points.size(); ++i) {
        SCOPED_TRACE(written.points[i].name);
        EXPECT_EQ(read.points[i].name, written.points[i].name);
        EXPECT_SAME_BITS(read.points[i].state, written.points[i].state);
        EXPECT_EQ(read.points[i].mix, written.points[i].mix);
    }
    EXPECT_EQ(read, written);
}

TEST(ProjectRoundTrip, open_then_save_gives_the_same_bytes_and_the_same_bits)
{
    const Project written = InFileOrder(Varied());
    const QByteArray bytes = ProjectBytes(written);
    const Project read = ReadProjectBytes(bytes, "varied.dewvane", {});
    ExpectSameBits(read, written);
    EXPECT_EQ(ProjectBytes(read), bytes);
}

TEST(ProjectRoundTrip, mixes_come_back_after_the_plain_points)
{
    const Project read = ReadProjectBytes(ProjectBytes(Varied()), "varied.dewvane", {});
    std::vector<std::string> names;
    for (const ProjectPoint& point : read.points) names.push_back(point.name);
    EXPECT_EQ(names, (std::vector<std::string>{"OA", "Räume \"A\\B\"\n\t/", "SA", "MA"}));
}

TEST(ProjectRoundTrip, random_floats_read_back_bit_for_bit)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::uint32_t> bits;
    const auto finite = [&](bool positive) {
        for (;;) {
            const float f = std::bit_cast<float>(bits(random));
            if (std::isnormal(f)) return positive ? std::fabs(f) : f;
        }
    };
    Project written;
    for (int i = 0; i < 3000; ++i) {
        AirState s = written.state;
        s.Tdb = finite(false), s.Twb = finite(false), s.Tdp = finite(false);
        s.H = finite(false), s.SV = finite(false), s.Hfg = finite(false);
        s.RH = finite(true), s.Pw = finite(true), s.AH = finite(true);
        s.DOS = finite(true), s.Pws = finite(true);
        written.points.push_back({.name = "P" + std::to_string(i), .state = s, .mix = {}});
    }
    const QByteArray bytes = ProjectBytes(written);
    const Project read = ReadProjectBytes(bytes, "random.dewvane", {});
    ExpectSameBits(read, written);
    EXPECT_EQ(ProjectBytes(read), bytes);
}

TEST(ProjectRoundTrip, files_saved_twice_are_identical)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath("first.dewvane");
    const QString second = dir.filePath("second.dewvane");
    WriteProjectFile(first, Varied());
    WriteProjectFile(second, ReadProjectFile(first, {}));
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(ProjectRoundTrip, a_file_with_only_the_required_members_opens_as_at_start_up)
{
    const Project read = ReadProjectBytes(
        R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325})", "min.dewvane", {});
    const Project startup;
    EXPECT_EQ(read, startup);
    EXPECT_SAME_BITS(read.state, StartupState());
    EXPECT_EQ(read.window.halfWidth, 10);
    EXPECT_EQ(read.window.centre, 20);
    EXPECT_TRUE(read.window.centralize);
    EXPECT_TRUE(read.families.T && read.families.RH);
    EXPECT_FALSE(read.families.AH || read.families.Pw || read.families.H || read.families.SV);
    EXPECT_EQ(read.step, 2);
    EXPECT_EQ(read.calculation, Calculation::Fitted);
    EXPECT_EQ(read.units, UnitSystem::SI);
}

TEST(ProjectRoundTrip, the_window_is_restored_for_the_next_redraw)
{
    const ChartWindow window = RestoredChartWindow({.halfWidth = 35, .centre = -12, .centralize = false});
    EXPECT_EQ(window.ZoomHalfWidth, 35);
    EXPECT_EQ(window.WinCentre, -12);
}

TEST(ProjectRoundTrip, saved_text_has_stable_order_and_layout)
{
    Project p;
    p.points.push_back({.name = "P1", .state = StartupState(), .mix = {}});
    p.processes.push_back({.from = "P1", .to = "P1", .airflow = 0.1f});
    const std::string text = ProjectBytes(p).toStdString();
    EXPECT_EQ(text.substr(0, text.find("\"state\"")),
              "{\n  \"format\": \"dewvane-project\",\n  \"version\": 1,\n"
              "  \"pressure_kPa\": 101.325,\n  \"calculation\": \"design\",\n"
              "  \"units\": \"si\",\n  ");
    EXPECT_NE(text.find("\n  \"window\": {\"half_width_C\": 10, \"centre_C\": 20, \"centralize\": true},\n"
                        "  \"families\": {\"T\": true, \"RH\": true, \"AH\": false, \"Pw\": false, "
                        "\"H\": false, \"SV\": false},\n  \"step_px\": 2,\n  \"points\": [\n"
                        "    {\"name\": \"P1\", \"Tdb\": 20, \"RH\": 50, "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n  \"mixes\": [],\n  \"processes\": [\n"
                        "    {\"from\": \"P1\", \"to\": \"P1\", \"airflow_m3s\": 0.1}\n  ]\n}\n"),
              std::string::npos)
        << text;
}

// A numpunct with a comma, as a German locale has.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(ProjectRoundTrip, numbers_are_written_with_a_point_whatever_the_locale)
{
    const QByteArray plain = ProjectBytes(Varied());
    const std::locale oldGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    const bool cGerman = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const QLocale oldQt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    const QByteArray german = ProjectBytes(Varied());
    const Project read = ReadProjectBytes(german, "german.dewvane", {});

    QLocale::setDefault(oldQt);
    std::setlocale(LC_ALL, oldC.c_str());
    std::locale::global(oldGlobal);
    EXPECT_EQ(german, plain);
    EXPECT_NE(german.indexOf("\"pressure_kPa\": 84.5,"), -1);
    EXPECT_EQ(read, InFileOrder(Varied()));
    if (!cGerman) std::printf("note: no de_DE C locale here; C++ and Qt locales were German\n");
}

} // namespace
} // namespace dewvane
