// Reading sensor logs with chosen settings: units and humidity kinds, times, bad rows, and the
// settings as the project file keeps them.
#include <random>

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "import_test_support.h"
#include "json_read.h"
#include "log_import.h"
#include "project_test_support.h"

namespace dewvane {
namespace {

using test::ScratchFiles;

// The pressure given to ReadLog when the log has no pressure column; the hand values of LogUnits
// are computed at this pressure.
constexpr float kSeaLevel = 101.325f; // kPa

// The base settings every test starts from: comma separator, no header rows, dry bulb in column 0
// and humidity in column 1. The RHPercent case relies on the remaining defaults reading the dry
// bulb in °C and the humidity as RH in percent.
LogImportSettings TwoColumns()
{
    return LogImportSettings{.separator = ',', .headerRows = 0, .dryBulbColumn = 0,
                             .humidityColumn = 1};
}

// One single-row log with the settings and calculation used to read it. The expected w is worked
// by hand in double and compared relatively, because the program rounds its steps to float.
struct UnitCase {
    const char* name;
    std::string row; // dry bulb, humidity
    LogImportSettings settings;
    Calculation calc;
    double w; // kg/kg, by hand
};

// Takes a plain function pointer, which a capture-less lambda converts to. A case can then change
// one or two members of TwoColumns without spelling out the rest.
LogImportSettings With(void (*change)(LogImportSettings&))
{
    LogImportSettings s = TwoColumns();
    change(s);
    return s;
}

// Hand values at 101.325 kPa: fitted 0.62198 Pw / (P - Pw), exact 0.621945 Pw / (P - Pw), with
// Pws(25 °C) = 3.169216 kPa and Pws(10 °C) = 1.227..., Hyland-Wexler; the wet bulb by the
// psychrometric equation ((2501 - 2.326 Twb) Ws* - 1.006 (T - Twb)) / (2501 + 1.86 T - 4.186 Twb).
class LogUnits : public ::testing::TestWithParam<UnitCase> {};

// Several rows encode the same air in another unit and so share one w. 77 °F and 298.15 K are 25
// °C, 0.5 as a fraction is 50 %, a dew point of 50 °F or 283.15 K is 10 °C, and 10 g/kg and 70
// grains/lb (70 / 7000) are both 0.01 kg/kg. RHPercentExact differs from RHPercent only in the
// calculation, hence its slightly lower w.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LogUnits,
    ::testing::Values(
        UnitCase{"RHPercent", "25,50", TwoColumns(), Calculation::Fitted, 0.009881599747200234},
        UnitCase{"RHFraction", "25,0.5",
                 With([](LogImportSettings& s) { s.humidityKind = HumidityKind::RHFraction; }),
                 Calculation::Fitted, 0.009881599747200234},
        UnitCase{"DryBulbFahrenheit", "77,50",
                 With([](LogImportSettings& s) { s.dryBulbUnit = TemperatureUnit::Fahrenheit; }),
                 Calculation::Fitted, 0.009881599747200234},
        UnitCase{"DryBulbKelvin", "298.15,50",
                 With([](LogImportSettings& s) { s.dryBulbUnit = TemperatureUnit::Kelvin; }),
                 Calculation::Fitted, 0.009881599747200234},
        UnitCase{"DewPointCelsius", "25,10",
                 With([](LogImportSettings& s) { s.humidityKind = HumidityKind::DewPoint; }),
                 Calculation::Fitted, 0.0076304830850873325},
        UnitCase{"DewPointFahrenheit", "25,50",
                 With([](LogImportSettings& s) {
                     s.humidityKind = HumidityKind::DewPoint;
                     s.humidityTemperatureUnit = TemperatureUnit::Fahrenheit;
                 }),
                 Calculation::Fitted, 0.0076304830850873325},
        UnitCase{"DewPointKelvin", "25,283.15",
                 With([](LogImportSettings& s) {
                     s.humidityKind = HumidityKind::DewPoint;
                     s.humidityTemperatureUnit = TemperatureUnit::Kelvin;
                 }),
                 Calculation::Fitted, 0.0076304830850873325},
        UnitCase{"HumidityRatioKgPerKg", "25,0.01",
                 With([](LogImportSettings& s) { s.humidityKind = HumidityKind::HumidityRatio; }),
                 Calculation::Fitted, 0.01},
        UnitCase{"HumidityRatioGramsPerKg", "25,10",
                 With([](LogImportSettings& s) {
                     s.humidityKind = HumidityKind::HumidityRatio;
                     s.humidityRatioUnit = HumidityRatioUnit::GramsPerKg;
                 }),
                 Calculation::Fitted, 0.01},
        UnitCase{"HumidityRatioGrainsPerLb", "25,70",
                 With([](LogImportSettings& s) {
                     s.humidityKind = HumidityKind::HumidityRatio;
                     s.humidityRatioUnit = HumidityRatioUnit::GrainsPerLb;
                 }),
                 Calculation::Fitted, 0.01},
        UnitCase{"RHPercentExact", "25,50", TwoColumns(), Calculation::Exact,
                 0.009881043690749622},
        UnitCase{"WetBulbExact", "25,20",
                 With([](LogImportSettings& s) { s.humidityKind = HumidityKind::WetBulb; }),
                 Calculation::Exact, 0.012598004031751204}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(LogUnits, RowBecomesTheHandComputedState)
{
    ScratchFiles files;
    // The row is written with a line end, the common case; LogEntries writes its row without one.
    const auto log = ReadLog(files.Write("log.csv", GetParam().row + "\n"), GetParam().settings,
                             kSeaLevel, GetParam().calc);
    ASSERT_TRUE(log);
    // The report text is printed on failure, so the skip reason shows when the row is refused.
    ASSERT_EQ(log->records.size(), 1u) << log->report.Text();
    // Every row is 25 °C once its unit is converted, so one expected dry bulb serves all cases.
    EXPECT_NEAR_REL(log->records[0].tdb, 25.0);
    EXPECT_NEAR_REL(log->records[0].w, GetParam().w);
}

// Pairs a humidity kind in the log with the panel's entry field that takes the same number, so the
// two routes can be compared.
struct EntryCase {
    const char* name;
    HumidityKind kind;
    EntryField field;
    const char* value;
};

class LogEntries : public ::testing::TestWithParam<EntryCase> {};

INSTANTIATE_TEST_SUITE_P(
    Kinds, LogEntries,
    ::testing::Values(EntryCase{"RH", HumidityKind::RHPercent, EntryField::RH, "37.5"},
                      EntryCase{"DewPoint", HumidityKind::DewPoint, EntryField::Tdp, "12.3"},
                      EntryCase{"WetBulb", HumidityKind::WetBulb, EntryField::Twb, "17.9"},
                      EntryCase{"HumidityRatio", HumidityKind::HumidityRatio, EntryField::AH,
                                "0.0081"}),
    [](const auto& info) { return std::string(info.param.name); });

// The record is the state typing the same two values into the panel makes, to the bit.
TEST_P(LogEntries, RecordIsThePanelsState)
{
    // Run under both calculations, because the record must match the panel under each. A pressure
    // of 95.5 kPa, not sea level, is passed to both ReadLog and Typed, so both must use it the
    // same way.
    for (Calculation calc : {Calculation::Fitted, Calculation::Exact}) {
        LogImportSettings s = TwoColumns();
        s.humidityKind = GetParam().kind;
        ScratchFiles files;
        const auto log = ReadLog(files.Write("log.csv", std::string("23.4,") + GetParam().value),
                                 s, 95.5f, calc);
        ASSERT_TRUE(log);
        ASSERT_EQ(log->records.size(), 1u);
        const AirState typed = test::Typed(95.5f, "23.4", GetParam().field, GetParam().value, calc);
        // These comparisons are exact rather than near: the importer and the panel must reach the
        // same float bits.
        EXPECT_EQ(log->records[0].tdb, typed.Tdb);
        EXPECT_EQ(log->records[0].w, typed.AH);
    }
}

// reads says whether ReadRecordTime must succeed; the expected time is compared only when it does.
struct TimeCase {
    const char* name;
    std::string field;
    TimeFormat format;
    bool reads;
    RecordTime time;
};

class LogTimes : public ::testing::TestWithParam<TimeCase> {};

// IsoSeconds and AutoYmd carry seconds yet expect this same value, so seconds in the text do not
// show in the result.
constexpr RecordTime kJuly1{.year = 2024, .month = 7, .day = 1, .hour = 13, .minute = 45};

// An explicit Iso8601 format needs the T. Automatic accepts ISO, year-month-day with a space,
// dotted day.month.year and slashed month/day/year, with blanks around the text trimmed. Month13
// shows that Automatic reads a slashed date month first, so 13/01 is refused rather than read day
// first. 2023-02-29, hour 24, minute 60, trailing text, a date with no time and an empty field are
// all refused.
INSTANTIATE_TEST_SUITE_P(
    Formats, LogTimes,
    ::testing::Values(
        TimeCase{"Iso", "2024-07-01T13:45", TimeFormat::Iso8601, true, kJuly1},
        TimeCase{"IsoSeconds", "2024-07-01T13:45:30", TimeFormat::Iso8601, true, kJuly1},
        TimeCase{"IsoWithSpaceRefused", "2024-07-01 13:45", TimeFormat::Iso8601, false, {}},
        TimeCase{"YmdHm", "2024-07-01 13:45", TimeFormat::YmdHm, true, kJuly1},
        TimeCase{"Dotted", "01.07.2024 13:45", TimeFormat::DmyDotted, true, kJuly1},
        TimeCase{"DottedShort", "1.7.2024 9:05", TimeFormat::DmyDotted, true,
                 {.year = 2024, .month = 7, .day = 1, .hour = 9, .minute = 5}},
        TimeCase{"Slashed", "07/01/2024 13:45", TimeFormat::MdySlashed, true, kJuly1},
        TimeCase{"SlashedAsDottedRefused", "07/01/2024 13:45", TimeFormat::DmyDotted, false, {}},
        TimeCase{"AutoIso", "2024-07-01T13:45", TimeFormat::Automatic, true, kJuly1},
        TimeCase{"AutoYmd", " 2024-07-01 13:45:00 ", TimeFormat::Automatic, true, kJuly1},
        TimeCase{"AutoDotted", "01.07.2024 13:45", TimeFormat::Automatic, true, kJuly1},
        TimeCase{"AutoSlashed", "07/01/2024 13:45", TimeFormat::Automatic, true, kJuly1},
        TimeCase{"LeapDay", "2024-02-29 00:00", TimeFormat::Automatic, true,
                 {.year = 2024, .month = 2, .day = 29}},
        TimeCase{"NoLeapDay", "2023-02-29 00:00", TimeFormat::Automatic, false, {}},
        TimeCase{"Hour24", "2024-07-01 24:00", TimeFormat::Automatic, false, {}},
        TimeCase{"Minute60", "2024-07-01 13:60", TimeFormat::Automatic, false, {}},
        TimeCase{"Month13", "13/01/2024 13:45", TimeFormat::Automatic, false, {}},
        TimeCase{"TrailingText", "2024-07-01 13:45 UTC", TimeFormat::Automatic, false, {}},
        TimeCase{"DateOnly", "2024-07-01", TimeFormat::Automatic, false, {}},
        TimeCase{"Empty", "", TimeFormat::Automatic, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(LogTimes, ReadsOrRefuses)
{
    // Left unset on purpose; it is compared only when the read must succeed, so a refused read may
    // leave it untouched.
    RecordTime time;
    EXPECT_EQ(ReadRecordTime(GetParam().field, GetParam().format, time), GetParam().reads);
    if (GetParam().reads) {
        EXPECT_EQ(time, GetParam().time);
    }
}

TEST(LogRows, BadRowsAreSkippedCountedAndNamedByLine)
{
    const std::string text =
        "time;T [°C];RH [%];p [hPa]\r\n"        // 1
        "2024-07-01 00:00;21,5;45,0;1013,0\r\n" // 2: good
        "\r\n"                                  // 3: empty
        "2024-07-01 01:00;;45;1013\r\n"         // 4: missing dry bulb
        "2024-07-01 02:00;21,5;;1012\r\n"       // 5: missing humidity
        "2024-07-01 03:00;21.5;45;1012\r\n"     // 6: a point where the comma is decimal
        "2024-07-01 04:00;21,5;n/a;1012\r\n"    // 7: not a number
        "2024-07-01 05:00;21,5\r\n"             // 8: too few columns
        "2024-07-01 06:00;21,5;150;1012\r\n"    // 9: RH above 100 %
        "2024-07-01 07:00;-55;40;1012\r\n"      // 10: below the panel's -40 °C
        "2024-13-01 08:00;21,5;45;1012\r\n"     // 11: no 13th month
        "yesterday;21,5;45;1012\r\n"            // 12: no time
        "\"2024-07-01 09:00\";\"22,0\";\"50\";1014\r\n" // 13: good, quoted
        "2024-07-01 10:00;21,5;150;1012\r\n"    // 14: out of range again
        "2024-07-01 11:00;21,5;150;1012\r\n"    // 15
        "2024-07-01 12:00;21,5;150;1012\r\n"    // 16
        "2024-07-01 13:00;21,5;150;1012\r\n"    // 17
        "2024-07-01 14:00;21,5;150;1012";       // 18: no line end
    // The pressure comes from column 3 in hPa; kSeaLevel is still passed as the pressure to use
    // otherwise.
    const LogImportSettings s{.separator = ';', .decimalComma = true, .headerRows = 1,
                              .dryBulbColumn = 1, .humidityColumn = 2, .timeColumn = 0,
                              .pressureColumn = 3, .pressureUnit = PressureUnit::HPa};
    ScratchFiles files;
    const auto log = ReadLog(files.Write("bad.csv", text), s, kSeaLevel, Calculation::Fitted);
    ASSERT_TRUE(log);
    const ImportReport& r = log->report;
    EXPECT_EQ(r.rows, 17u);
    EXPECT_EQ(r.imported, 2u);
    EXPECT_EQ(r.Skipped(SkipReason::OutOfRange), 7u);
    // The counts add up as 1 + 1 + 1 + 3 + 7 + 2 = 15 skipped, and 15 + 2 imported = 17 rows.
    EXPECT_EQ(r.Text(),
              "Imported 2 of 17 records; skipped 15: 1 empty (line 3), 1 with a missing dry bulb "
              "(line 4), 1 with a missing relative humidity (%) (line 5), 3 with a value that is "
              "not a number (lines 6, 7, 8), 7 out of range (lines 9, 10, 14, 15, 16, ...), 2 "
              "with a time that cannot be read (lines 11, 12).");
    ASSERT_EQ(log->records.size(), 2u);
    EXPECT_EQ(log->records[1].tdb, 22.0f);
    EXPECT_EQ(log->records[1].time,
              (RecordTime{.year = 2024, .month = 7, .day = 1, .hour = 9, .minute = 0}));
    // The pressure column is averaged over every row that has one, used or not (15 rows).
    EXPECT_EQ(log->pressure.count, 15u);
}

TEST(LogRows, NoSolutionAndOverlongRowsAreCounted)
{
    // The fitted wet-bulb entry needs a dry bulb above 0 °C.
    std::string text = "-5,-6\n10,8\n" + std::string(70000, '1') + "\n12,\"10\n";
    text += "11\"\n20,15\n";
    LogImportSettings s = TwoColumns();
    s.humidityKind = HumidityKind::WetBulb;
    ScratchFiles files;
    const auto log = ReadLog(files.Write("twb.csv", text), s, kSeaLevel, Calculation::Fitted);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->report.LinesOf(SkipReason::NoSolution), (std::vector<std::size_t>{1}));
    EXPECT_EQ(log->report.LinesOf(SkipReason::TooLong), (std::vector<std::size_t>{3}));
    // A quoted field holds a line end: the record of lines 4 and 5 is not a number.
    EXPECT_EQ(log->report.LinesOf(SkipReason::NotANumber), (std::vector<std::size_t>{4}));
    EXPECT_EQ(log->report.imported, 2u);
    EXPECT_EQ(log->records.back().tdb, 20.0f);
}

// A cancelled read gives no result at all, not a partial one. The same file read without
// cancelling gives every record.
TEST(LogRows, CancelledImportGivesNothing)
{
    std::string text;
    // 200000 rows are enough for the reader to call the progress callback at least once, which the
    // cancellation depends on.
    for (int i = 0; i < 200000; ++i) text += "20.5,50\n";
    ScratchFiles files;
    const QString path = files.Write("long.csv", text);
    int calls = 0;
    // ++calls < 1 is already false at the first call, so the read is cancelled as soon as it first
    // asks.
    EXPECT_FALSE(ReadLog(path, TwoColumns(), kSeaLevel, Calculation::Fitted,
                         [&](double) { return ++calls < 1; }));
    const auto whole = ReadLog(path, TwoColumns(), kSeaLevel, Calculation::Fitted,
                               [](double) { return true; });
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->records.size(), 200000u);
}

// A fixed seed of 7 makes every run draw the same bytes. Even rounds use only characters the
// reader treats specially, and odd rounds use any byte. Whatever the input, each row must be
// either imported or counted under a skip reason, and the records must number exactly the imported
// rows.
TEST(LogRows, RandomBytesNeverStopTheReader)
{
    ScratchFiles files;
    std::mt19937 random(7);
    const std::string alphabet = "0123456789.,;\t-\n\r\"e ";
    for (int round = 0; round < 20; ++round) {
        std::string bytes;
        // Between 1000 and 200999 bytes per round.
        const std::size_t n = 1000 + random() % 200000;
        for (std::size_t i = 0; i < n; ++i)
            bytes += round % 2 ? static_cast<char>(random())
                               : alphabet[random() % alphabet.size()];
        LogImportSettings s = TwoColumns();
        // Time and pressure columns are set so those parsers also see the random bytes. The
        // decimal comma is on every fourth round and the Exact calculation every third.
        s.timeColumn = 2;
        s.pressureColumn = 3;
        s.decimalComma = round % 4 == 0;
        const auto log = ReadLog(files.Write("random.csv", bytes), s, kSeaLevel,
                                 round % 3 ? Calculation::Fitted : Calculation::Exact);
        ASSERT_TRUE(log);
        EXPECT_EQ(log->report.imported + log->report.SkippedTotal(), log->report.rows);
        EXPECT_EQ(log->records.size(), log->report.imported);
    }
}

TEST(LogRows, MissingFileNamesThePath)
{
    ScratchFiles files;
    const QString path = files.Path("absent.csv");
    // The inner catch checks that the message holds the path, then rethrows so EXPECT_THROW still
    // sees an ImportFileError.
    EXPECT_THROW(
        {
            try {
                ReadLog(path, TwoColumns(), kSeaLevel, Calculation::Fitted);
            } catch (const ImportFileError& e) {
                EXPECT_NE(std::string(e.what()).find(path.toStdString()), std::string::npos);
                throw;
            }
        },
        ImportFileError);
}

// The cases are the defaults, one that changes nearly every member, and one with a tab separator
// and other units.
class SettingsRoundTrip : public ::testing::TestWithParam<LogImportSettings> {};

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsRoundTrip,
    ::testing::Values(
        LogImportSettings{},
        LogImportSettings{.separator = ';', .decimalComma = true, .headerRows = 2,
                          .dryBulbColumn = 3, .dryBulbUnit = TemperatureUnit::Fahrenheit,
                          .humidityColumn = 0, .humidityKind = HumidityKind::DewPoint,
                          .humidityTemperatureUnit = TemperatureUnit::Kelvin,
                          .humidityRatioUnit = HumidityRatioUnit::GrainsPerLb, .timeColumn = 5,
                          .timeFormat = TimeFormat::DmyDotted, .pressureColumn = 7,
                          .pressureUnit = PressureUnit::InHg},
        LogImportSettings{.separator = '\t', .headerRows = 0, .dryBulbColumn = 1,
                          .humidityColumn = 2, .humidityKind = HumidityKind::HumidityRatio,
                          .humidityRatioUnit = HumidityRatioUnit::GramsPerKg,
                          .timeFormat = TimeFormat::MdySlashed,
                          .pressureUnit = PressureUnit::Psi}));

TEST_P(SettingsRoundTrip, ReadsBackEqual)
{
    const QJsonObject json = ToJson(GetParam());
    // The settings go through JSON text and back, so what is checked is what the project file
    // would hold, not only the in-memory object.
    const QJsonObject reread = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    EXPECT_EQ(LogImportSettingsFromJson(reread), GetParam());
}

TEST(LogSettingsJson, RefusesWithTheMemberNamed)
{
    // Starts from the JSON of TwoColumns, applies one change, and returns the refusal text, or
    // "accepted" if nothing was refused.
    const auto problem = [](void (*change)(QJsonObject&)) {
        QJsonObject o = ToJson(TwoColumns());
        change(o);
        try {
            LogImportSettingsFromJson(o);
        } catch (const json_read::Problem& p) {
            return p.text;
        }
        return std::string("accepted");
    };
    EXPECT_EQ(problem([](QJsonObject& o) { o["separator"] = "pipe"; }),
              "import settings: \"separator\" must be one of \"comma\", \"semicolon\", \"tab\"");
    // Checks only that the member name follows straight after the prefix, leaving the rest of the
    // message free.
    EXPECT_EQ(problem([](QJsonObject& o) { o["dry_bulb_column"] = -2; }).find("dry_bulb_column"),
              std::string("import settings: \"").size());
    EXPECT_EQ(problem([](QJsonObject& o) { o["colour"] = "red"; }),
              "import settings: unknown member \"colour\"");
    // A removed member is reported by name as missing, not defaulted.
    EXPECT_EQ(problem([](QJsonObject& o) { o.remove("humidity_kind"); }),
              "import settings: \"humidity_kind\" is missing");
}

} // namespace
} // namespace dewvane
