// The data sets and zones of a project file: every setting comes back as written, a second save
// writes the same bytes, a project without either writes neither member, and bad members are
// refused naming where they sit.
#include <QFile>

#include "project_io.h"
#include "project_test_support.h"

namespace dewvane {
namespace {

// A weather data set has no log settings, since the reader refuses a "log" member on a weather
// file. Its sha256 is 64 characters.
ProjectDataSet WeatherSet()
{
    return ProjectDataSet{.name = "Chicago O'Hare",
                          .path = "weather/USA_IL_Chicago.epw",
                          .kind = DataFileKind::Weather,
                          .log = std::nullopt,
                          .sha256 = std::string(64, 'a'),
                          .style = DataStyle::MonthDots,
                          .filter = {}};
}

// Every setting away from its default.
ProjectDataSet LogSet()
{
    // The quoted name, the ".." path with a space and the 16-character sha256 check that strings
    // come back exactly as written. The months and hours filters must lie within 0 to 4095 and 0
    // to 16777215, as the refusals below require.
    return ProjectDataSet{
        .name = "Hall \"B\" sensors",
        .path = "../logs/hall b.csv",
        .kind = DataFileKind::Log,
        .log = LogImportSettings{.separator = ';',
                                 .decimalComma = true,
                                 .headerRows = 2,
                                 .dryBulbColumn = 1,
                                 .dryBulbUnit = TemperatureUnit::Fahrenheit,
                                 .humidityColumn = 3,
                                 .humidityKind = HumidityKind::HumidityRatio,
                                 .humidityTemperatureUnit = TemperatureUnit::Kelvin,
                                 .humidityRatioUnit = HumidityRatioUnit::GrainsPerLb,
                                 .timeColumn = 0,
                                 .timeFormat = TimeFormat::DmyDotted,
                                 .pressureColumn = 4,
                                 .pressureUnit = PressureUnit::HPa},
        .sha256 = "0123456789abcdef",
        .style = DataStyle::Density,
        .filter = DataFilter{.months = 0x0e0, .hours = 0x00ff00}};
}

ProjectZone BoundsProjectZone()
{
    // Each of the five limits has a min, a max or both. A side left as nullopt must be written and
    // read back as absent, and the fractional values check that floats come back equal.
    BoundsZone bounds;
    bounds.tdb = Limits{.min = 18.5f, .max = 27};
    bounds.rh = Limits{.min = std::nullopt, .max = 60};
    bounds.tdp = Limits{.min = -9.25f, .max = std::nullopt};
    bounds.w = Limits{.min = std::nullopt, .max = 0.0115f};
    bounds.h = Limits{.min = 20, .max = 60.5f};
    return ProjectZone{.builtIn = {},
                       .zone = Zone{.name = "Office", .colour = {.r = 0x12, .g = 0xab, .b = 0xef},
                                    .definition = bounds}};
}

ProjectZone ComfortProjectZone()
{
    // Every comfort parameter is set. The reader refuses a met rate not above 0 and a clothing or
    // air speed below 0.
    return ProjectZone{.builtIn = {},
                       .zone = Zone{.name = "Gym",
                                    .colour = {.r = 0, .g = 0x80, .b = 0xff},
                                    .definition = ComfortZone{.met = 2.1f,
                                                              .clo = 0.36f,
                                                              .airSpeed = 0.3f,
                                                              .radiantTemperature = 28.5f,
                                                              .maxHumidityRatio = 0.012f}}};
}

Project WithData()
{
    // Holds one point, both data set kinds and all three kinds of zone definition: built-in,
    // bounds and comfort.
    Project p;
    p.points.push_back({.name = "OA", .state = test::Typed(101.325f, "30", EntryField::RH, "40"), .mix = {}});
    p.dataSets = {WeatherSet(), LogSet()};
    // BuiltInProjectZone returns an optional, which is dereferenced here because "A1" is a known
    // built-in id.
    p.zones = {*BuiltInProjectZone("A1"), BoundsProjectZone(), ComfortProjectZone()};
    return p;
}

TEST(ProjectData, data_sets_and_zones_read_back_equal_and_save_the_same_bytes)
{
    // Data sets and zones are compared before the whole project, so a failure points first at the
    // new members. Equal bytes from a second save show the writing is stable.
    const Project written = WithData();
    const QByteArray bytes = ProjectBytes(written);
    const Project read = ReadProjectBytes(bytes, "data.dewvane", test::StandInMixer);
    EXPECT_EQ(read.dataSets, written.dataSets);
    EXPECT_EQ(read.zones, written.zones);
    EXPECT_EQ(read, written);
    EXPECT_EQ(ProjectBytes(read), bytes);
}

TEST(ProjectData, a_built_in_zone_keeps_its_id_and_takes_its_limits_from_the_program)
{
    // The file gives the built-in zone's id, name and colour; its limits are the program's own.
    const Project read = ReadProjectBytes(
        test::Utf8(R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325,)"
                   R"( "zones": [{"name": "Allowable", "colour": "#00ff00", "builtin": "a2"}]})"),
        "zones.dewvane", {});
    // The file gives the id as "a2" in lower case, yet the zone must be read with the program's
    // "A2".
    ASSERT_EQ(read.zones.size(), 1u);
    EXPECT_EQ(read.zones[0].zone.name, "Allowable");
    EXPECT_EQ(read.zones[0].zone.colour, (ZoneColour{.r = 0, .g = 0xff, .b = 0}));
    EXPECT_EQ(read.zones[0].zone.definition, FindBuiltInZone("A2")->definition);
    // The id as the program knows it: the window finds the zone's menu entry by it.
    EXPECT_EQ(read.zones[0].builtIn, "A2");
}

TEST(ProjectData, a_project_without_data_writes_neither_member)
{
    // Only the member names are searched for, so the empty lists must leave no "data_sets" or
    // "zones" key at all, not even empty arrays.
    Project p = WithData();
    p.dataSets.clear();
    p.zones.clear();
    const std::string text = ProjectBytes(p).toStdString();
    EXPECT_EQ(text.find("data_sets"), std::string::npos);
    EXPECT_EQ(text.find("zones"), std::string::npos);
}

TEST(ProjectData, a_file_saved_before_data_sets_saves_byte_for_byte_as_it_was)
{
    // This file has neither member. Reading it gives empty lists, and saving must reproduce the
    // file's bytes exactly, so empty lists add nothing to the output.
    const QString path = QStringLiteral(DEWVANE_PROJECT_CORPUS "/mixed_air_example_saved.dewvane");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const Project opened = OpenProject(path);
    EXPECT_TRUE(opened.dataSets.empty());
    EXPECT_TRUE(opened.zones.empty());
    EXPECT_EQ(ProjectBytes(opened), bytes);
}

// One malformed member and the refusal it is expected to cause.
struct BadData {
    const char* name;
    std::string members; // the file's data_sets and zones
    std::string problem; // the message after `Cannot open "bad.dewvane": `
};

// Lets gtest print a failing case by its name instead of dumping its fields.
void PrintTo(const BadData& c, std::ostream* os) { *os << c.name; }

class BadDataMember : public ::testing::TestWithParam<BadData> {};

TEST_P(BadDataMember, is_refused_naming_where_it_sits)
{
    // The bad members follow the required format, version and pressure keys. ADD_FAILURE records
    // an acceptance without stopping the test, and a refusal must match the whole message.
    const std::string json =
        R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325, )" +
        GetParam().members + "}";
    try {
        ReadProjectBytes(test::Utf8(json), "bad.dewvane", test::StandInMixer);
        ADD_FAILURE() << "the file was accepted";
    } catch (const ProjectFileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open \"bad.dewvane\": " + GetParam().problem);
    }
}

// A valid first entry for each list, so every bad entry sits at index 1, which the messages show
// as "[1]".
const std::string kWeather =
    R"({"name": "Chicago", "path": "chicago.epw", "kind": "weather"})";
const std::string kA1 = R"({"name": "A1", "colour": "#ff8000", "builtin": "A1"})";

std::string Zones(const std::string& second)
{
    return R"("zones": [)" + kA1 + ", " + second + "]";
}

std::string DataSets(const std::string& second)
{
    return R"("data_sets": [)" + kWeather + ", " + second + "]";
}

std::string Log(const std::string& settings)
{
    // Wraps the given settings in a log data set, so only the settings can be at fault.
    return R"({"name": "log", "path": "log.csv", "kind": "log", "log": )" + settings + "}";
}

// A complete log setting. It shows that the refusals below come from the one member each case
// changes, not from the settings around it.
const std::string kLogSettings =
    R"({"separator": "semicolon", "decimal_comma": true, "header_rows": 1, "dry_bulb_column": 0,)"
    R"( "dry_bulb_unit": "C", "humidity_column": 1, "humidity_kind": "rh_percent",)"
    R"( "humidity_temperature_unit": "C", "humidity_ratio_unit": "kg/kg", "time_format": "automatic",)"
    R"( "pressure_unit": "kPa"})";

// Colours must be "#" plus six hex digits, so names, non-hex digits, signs and spaces are refused.
// A zone needs exactly one of builtin, bounds and comfort, and bounds must be numeric with min not
// above max. Unknown members are refused at every level, months and hours must stay within range,
// and log settings are required for logs and refused for weather files.
INSTANTIATE_TEST_SUITE_P(
    Files, BadDataMember,
    ::testing::Values(
        BadData{"unknown_built_in", Zones(R"({"name": "X", "colour": "#000000", "builtin": "A9"})"),
                "zones[1]: no built-in zone is called \"A9\""},
        BadData{"colour_by_name", Zones(R"({"name": "X", "colour": "red", "builtin": "A1"})"),
                "zones[1]: \"colour\" must be \"#rrggbb\", not \"red\""},
        BadData{"colour_not_hex", Zones(R"({"name": "X", "colour": "#12345g", "builtin": "A1"})"),
                "zones[1]: \"colour\" must be \"#rrggbb\", not \"#12345g\""},
        BadData{"colour_with_signs", Zones(R"({"name": "X", "colour": "#-1+2-3", "builtin": "A1"})"),
                "zones[1]: \"colour\" must be \"#rrggbb\", not \"#-1+2-3\""},
        BadData{"colour_with_spaces", Zones(R"({"name": "X", "colour": "# 1 2 3", "builtin": "A1"})"),
                "zones[1]: \"colour\" must be \"#rrggbb\", not \"# 1 2 3\""},
        BadData{"colour_missing", Zones(R"({"name": "X", "builtin": "A1"})"),
                "zones[1]: \"colour\" is missing"},
        BadData{"two_definitions",
                Zones(R"({"name": "X", "colour": "#000000", "builtin": "A1", "bounds": {}})"),
                "zones[1]: a zone has one of \"builtin\", \"bounds\" and \"comfort\""},
        BadData{"no_definition", Zones(R"({"name": "X", "colour": "#000000"})"),
                "zones[1]: a zone has one of \"builtin\", \"bounds\" and \"comfort\""},
        BadData{"min_above_max",
                Zones(R"({"name": "X", "colour": "#000000", "bounds": {"rh_pct": {"min": 60, "max": 40}}})"),
                "zones[1].bounds.rh_pct: \"min\" is above \"max\""},
        BadData{"unknown_limit",
                Zones(R"({"name": "X", "colour": "#000000", "bounds": {"rh": {"max": 40}}})"),
                "zones[1].bounds: unknown member \"rh\""},
        BadData{"limit_not_a_number",
                Zones(R"({"name": "X", "colour": "#000000", "bounds": {"tdb_C": {"max": "hot"}}})"),
                "zones[1].bounds.tdb_C: \"max\" is not a number"},
        BadData{"comfort_without_activity",
                Zones(R"({"name": "X", "colour": "#000000", "comfort": {"met": 0}})"),
                "zones[1].comfort: the metabolic rate must be above 0, the clothing and the air "
                "speed at least 0"},
        BadData{"unknown_zone_member",
                Zones(R"({"name": "X", "colour": "#000000", "builtin": "A1", "shade": 1})"),
                "zones[1]: unknown member \"shade\""},
        BadData{"zone_not_an_object", Zones("7"), "zones[1] is not an object"},
        BadData{"zones_not_an_array", R"("zones": {})", "\"zones\" is not an array"},
        BadData{"unknown_kind", DataSets(R"({"name": "x", "path": "x.xls", "kind": "sheet"})"),
                "data_sets[1]: \"kind\" must be \"weather\" or \"log\""},
        BadData{"log_without_settings", DataSets(R"({"name": "x", "path": "x.csv", "kind": "log"})"),
                "data_sets[1]: \"log\" is missing"},
        BadData{"weather_with_settings",
                DataSets(R"({"name": "x", "path": "x.epw", "kind": "weather", "log": {}})"),
                "data_sets[1]: a weather file has no \"log\""},
        BadData{"bad_log_setting",
                DataSets(Log(R"({"separator": "pipe"})")),
                "data_sets[1].log: \"separator\" must be one of \"comma\", \"semicolon\", \"tab\""},
        BadData{"log_setting_missing",
                DataSets(Log(R"({"separator": "comma", "decimal_comma": false})")),
                "data_sets[1].log: \"header_rows\" is missing"},
        BadData{"months_beyond_twelve_bits",
                DataSets(R"({"name": "x", "path": "x.epw", "kind": "weather", "months": 4096})"),
                "data_sets[1]: \"months\" must be a whole number from 0 to 4095"},
        BadData{"hours_beyond_a_day",
                DataSets(R"({"name": "x", "path": "x.epw", "kind": "weather", "hours": 16777216})"),
                "data_sets[1]: \"hours\" must be a whole number from 0 to 16777215"},
        BadData{"unknown_style",
                DataSets(R"({"name": "x", "path": "x.epw", "kind": "weather", "style": "cloud"})"),
                "data_sets[1]: \"style\" is no style: \"cloud\""},
        BadData{"no_path", DataSets(R"({"name": "x", "kind": "weather"})"),
                "data_sets[1]: \"path\" is missing"},
        BadData{"empty_name", DataSets(R"({"name": "", "path": "x.epw", "kind": "weather"})"),
                "data_sets[1]: \"name\" is empty"},
        BadData{"unknown_data_set_member",
                DataSets(R"({"name": "x", "path": "x.epw", "kind": "weather", "colour": "#000000"})"),
                "data_sets[1]: unknown member \"colour\""}),
    [](const ::testing::TestParamInfo<BadData>& info) { return std::string(info.param.name); });

TEST(ProjectData, a_complete_log_setting_is_accepted)
{
    // The refusals above are of the members named, not of the settings around them.
    const Project read = ReadProjectBytes(
        test::Utf8(R"({"format": "dewvane-project", "version": 1, "pressure_kPa": 101.325, )" +
                   DataSets(Log(kLogSettings)) + "}"),
        "log.dewvane", {});
    // The weather entry is index 0 and the log is index 1. The separator written as "semicolon"
    // must be read back as ';'.
    ASSERT_EQ(read.dataSets.size(), 2u);
    ASSERT_TRUE(read.dataSets[1].log);
    EXPECT_EQ(read.dataSets[1].log->separator, ';');
    EXPECT_TRUE(read.dataSets[1].log->decimalComma);
}

} // namespace
} // namespace dewvane
