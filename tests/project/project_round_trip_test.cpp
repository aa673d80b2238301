// Saving and opening: the same bytes after Open → Save, every float bit for bit, whatever the
// locale, and the start-up defaults for whatever a project leaves out.
#include <cfloat>
#include <clocale>
#include <cmath>
#include <locale>
#include <random>

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include "chart_window.h"
#include "process.h"
#include "project_test_support.h"

namespace dewvane {
namespace {

using test::Bits;

// A relative humidity of nine significant digits; the least normal float and a zero with its
// sign go in as airflows below.
AirState Awkward()
{
    // The state is built at 84.5 kPa in Exact mode, with a dry bulb of 0.1 C and an RH typed with
    // nine significant digits.
    return test::Typed(84.5f, "0.1", EntryField::RH, "99.9999924", Calculation::Exact);
}

// Every optional member is set away from its start-up value. One point name holds a quote, a
// backslash, a newline, a tab, a slash and non-ASCII letters, so JSON escaping is exercised. MA
// copies OA's state rather than mixing, and the reader takes a saved mix's state as stored. Its
// airflows, 0.1 and -0.0, still total above 0, and the sign of the zero must survive.
Project Varied()
{
    Project p;
    p.pressure = 84.5f;
    // The current state goes through the same pressure text as p.pressure, so its properties agree
    // with 84.5 kPa.
    p.state = WithPressureText(StartupState(), "84.5", Calculation::Exact);
    p.window = {.halfWidth = 35, .centre = -12, .centralize = false};
    p.families = Families{.T = false, .RH = true, .AH = true, .Pw = false, .H = true, .SV = true};
    p.step = 7;
    p.calculation = Calculation::Exact;
    p.units = UnitSystem::IP;
    p.points.push_back({.name = "OA", .state = test::Typed(84.5f, "35", EntryField::RH, "40", Calculation::Exact), .mix = {}});
    p.points.push_back({.name = "Räume \"A\\B\"\n\t/", .state = Awkward(), .mix = {}});
    p.points.push_back({.name = "MA",
                        .state = p.points[0].state,
                        .mix = MixInputs{.a = "OA", .b = "Räume \"A\\B\"\n\t/",
                                         .airflowA = 0.1f, .airflowB = -0.0f}});
    p.points.push_back({.name = "SA", .state = test::Typed(84.5f, "13", EntryField::RH, "95", Calculation::Exact), .mix = {}});
    p.processes.push_back({.from = "MA", .to = "SA", .airflow = 2});
    // FLT_MIN is the least normal float. It is above 0, so it is a valid process airflow.
    p.processes.push_back({.from = "SA", .to = "OA", .airflow = FLT_MIN});
    return p;
}

// Mixes are listed after the plain points; this is the order a file gives them back in.
Project InFileOrder(Project p)
{
    // stable_partition keeps the order within each group, so Varied becomes OA, the escaped name,
    // SA and then MA.
    std::stable_partition(p.points.begin(), p.points.end(),
                          [](const ProjectPoint& point) { return !point.mix; });
    return p;
}

// Members are compared one by one first, so a failure names the point through SCOPED_TRACE. The
// pressure is compared as raw bits, which separates -0 from +0. The final operator== covers
// everything else, such as the window and processes.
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
    // Saving what was read must give the same bytes again.
    EXPECT_EQ(ProjectBytes(read), bytes);
}

TEST(ProjectRoundTrip, mixes_come_back_after_the_plain_points)
{
    const Project read = ReadProjectBytes(ProjectBytes(Varied()), "varied.dewvane", {});
    std::vector<std::string> names;
    for (const ProjectPoint& point : read.points) names.push_back(point.name);
    EXPECT_EQ(names, (std::vector<std::string>{"OA", "Räume \"A\\B\"\n\t/", "SA", "MA"}));
}

// The fixed seed makes every run draw the same floats.
TEST(ProjectRoundTrip, random_floats_read_back_bit_for_bit)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::uint32_t> bits;
    // Any float of the range, every bit pattern as likely as another.
    const auto within = [&](float low, float high) {
        for (;;) {
            const float f = std::bit_cast<float>(bits(random));
            if (std::isfinite(f) && f >= low && f <= high) return f;
        }
    };
    Project written;
    // Each of the 3000 points is joined to the one before it by a process with a random airflow.
    // The 100 mixes below pair points i and i+1 and copy point i's state.
    for (int i = 0; i < 3000; ++i) {
        AirState s = written.state;
        s.Tdb = within(-40, 70);
        s.RH = within(kLeastRH, 100);
        DeriveFromTdbRH(s, Calculation::Fitted);
        written.points.push_back({.name = "P" + std::to_string(i), .state = s, .mix = {}});
        if (i > 0) {
            written.processes.push_back(
                {.from = "P" + std::to_string(i - 1), .to = "P" + std::to_string(i), .airflow = within(FLT_MIN, kMaxAirflow)});
        }
    }
    for (int i = 0; i < 100; ++i) {
        written.points.push_back({.name = "M" + std::to_string(i),
                                  .state = written.points[i].state,
                                  .mix = MixInputs{.a = "P" + std::to_string(i), .b = "P" + std::to_string(i + 1),
                                                   .airflowA = within(FLT_MIN, kMaxAirflow),
                                                   .airflowB = within(0, kMaxAirflow)}});
    }
    const QByteArray bytes = ProjectBytes(written);
    const Project read = ReadProjectBytes(bytes, "random.dewvane", {});
    ExpectSameBits(read, written);
    EXPECT_EQ(ProjectBytes(read), bytes);
}

TEST(ProjectRoundTrip, a_hundred_thousand_points_save_and_open_again)
{
    Project written;
    // The long double step keeps each dry bulb a direct multiple of 0.0011, so rounding does not
    // accumulate. Tdb runs from -40 to about 69.999, and RH cycles from 1 to 99.
    for (int i = 0; i < 100000; ++i) {
        AirState s = written.state;
        s.Tdb = static_cast<float>(-40 + 0.0011L * i);
        s.RH = static_cast<float>(1 + i % 99);
        DeriveFromTdbRH(s, Calculation::Fitted);
        written.points.push_back({.name = "P" + std::to_string(i + 1), .state = s, .mix = {}});
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("large.dewvane");
    WriteProjectFile(path, written);
    // Checks that the file really is large, more than 16 MiB.
    EXPECT_GT(QFileInfo(path).size(), 16 * 1024 * 1024);
    EXPECT_EQ(ReadProjectFile(path, {}), written);
}

TEST(ProjectRoundTrip, files_saved_twice_are_identical)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath("first.dewvane");
    const QString second = dir.filePath("second.dewvane");
    WriteProjectFile(first, Varied());
    // The second file is written from what the first reads back, so any unstable formatting would
    // make the two differ.
    WriteProjectFile(second, ReadProjectFile(first, {}));
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

// The file holds only the three required members, so it must equal a default Project; the checks
// below spell out those defaults.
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

// The project's window fields must reach the chart's zoom half-width and centre.
TEST(ProjectRoundTrip, the_window_is_restored_for_the_next_redraw)
{
    const ChartWindow window = RestoredChartWindow({.halfWidth = 35, .centre = -12, .centralize = false});
    EXPECT_EQ(window.ZoomHalfWidth, 35);
    EXPECT_EQ(window.WinCentre, -12);
}

// Pins the layout: the header members in fixed order, a two-space indent, the window, families and
// each point on a single line, an empty mixes array written as [], and a final newline. Numbers
// appear in their shortest form, such as 101.325 and 0.1.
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
    // std::locale::global returns the previous global locale, which is restored below. The
    // setlocale query is copied into a string because a later setlocale call may overwrite the
    // returned text.
    const std::locale oldGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    // Some systems have no de_DE C locale; the test still runs with the German C++ and Qt locales.
    const bool cGerman = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const QLocale oldQt;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    const QByteArray german = ProjectBytes(Varied());
    const Project read = ReadProjectBytes(german, "german.dewvane", {});

    // The three locales are restored in the reverse order of setting, before any check, so later
    // tests see the original settings.
    QLocale::setDefault(oldQt);
    std::setlocale(LC_ALL, oldC.c_str());
    std::locale::global(oldGlobal);
    EXPECT_EQ(german, plain);
    // The number must appear with a decimal point, confirming that the locale did not leak into
    // the output.
    EXPECT_NE(german.indexOf("\"pressure_kPa\": 84.5,"), -1);
    EXPECT_EQ(read, InFileOrder(Varied()));
    if (!cGerman) std::printf("note: no de_DE C locale here; C++ and Qt locales were German\n");
}

} // namespace
} // namespace dewvane
