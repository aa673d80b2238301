// Reading EPW weather files: the Chicago year and small files with every kind of bad row.
#include <random>

#include <gtest/gtest.h>

#include "import_test_support.h"
#include "project_test_support.h"
#include "weather_file.h"

namespace dewvane {
namespace {

using test::ScratchFiles;

// The pressure at which the reader derives each record's humidity ratio, whatever pressure a row
// states.
constexpr float kSeaLevel = 101.325f; // kPa

TEST(ChicagoWeather, ReadsEveryHourAndTheSite)
{
    const auto file = ReadWeatherFile(test::ChicagoWeatherFile(), kSeaLevel, Calculation::Fitted);
    ASSERT_TRUE(file);
    // 8760 = 365 × 24, so every hourly row of the year became a record and none was skipped.
    EXPECT_EQ(file->records.size(), 8760u);
    EXPECT_EQ(file->report.rows, 8760u);
    EXPECT_EQ(file->report.SkippedTotal(), 0u);
    EXPECT_EQ(file->report.Text(), "Imported 8,760 of 8,760 records.");

    const WeatherLocation& at = file->location;
    EXPECT_TRUE(at.found);
    EXPECT_EQ(at.city, "Chicago Ohare Intl Ap");
    EXPECT_EQ(at.region, "IL");
    EXPECT_EQ(at.country, "USA");
    EXPECT_EQ(at.wmoStation, "725300");
    EXPECT_DOUBLE_EQ(at.latitude, 41.98);
    EXPECT_DOUBLE_EQ(at.longitude, -87.92);
    EXPECT_DOUBLE_EQ(at.timeZone, -6.0);
    EXPECT_DOUBLE_EQ(at.elevation, 201.0);
    EXPECT_TRUE(file->designConditions.starts_with(
        "DESIGN CONDITIONS,1,Climate Design Data 2009 ASHRAE Handbook,,Heating,1,-20,-16.6"));

    // The sum of the 8,760 station pressures is 868,892,900 Pa.
    EXPECT_EQ(file->stationPressure.count, 8760u);
    // The mean is the sum over the count, divided by 1000 to go from Pa to kPa: 868,892,900 / 8760
    // = 99,188.69 Pa, or 99.18869 kPa. That is the pressure used in
    // DerivesAtTheGivenPressureAsThePanelDoes.
    EXPECT_NEAR(file->stationPressure.meanKPa, 868892900.0 / 8760 / 1000, 1e-9);
}

struct ChicagoLine {
    const char* name;
    std::size_t index; // record index: the file's line less the 8 header lines and 1
    // The hour is stored zero-based: the file's hours 1, 15 and 24 appear here as 0, 14 and 23.
    RecordTime time;
    float tdb;        // °C, as written
    double wAtSea;    // kg/kg at 101.325 kPa: 0.62198 Pws(Tdp) / (P - Pws(Tdp)), Hyland-Wexler
};

class ChicagoRecords : public ::testing::TestWithParam<ChicagoLine> {};

// Line 9 "1986,1,1,1,...,-12.2,-16.1,73,99500", line 4703 "1986,7,15,15,...,31.7,23.3,61,99200"
// and line 8768 "1981,12,31,24,...,-6.1,-8.9,81,98300".
INSTANTIATE_TEST_SUITE_P(
    Lines, ChicagoRecords,
    ::testing::Values(
        ChicagoLine{"FirstHourOfJanuary", 0, {.year = 1986, .month = 1, .day = 1, .hour = 0},
                    -12.2f, 0.0009177078467320608},
        ChicagoLine{"JulyAfternoon", 4694, {.year = 1986, .month = 7, .day = 15, .hour = 14},
                    31.7f, 0.018078190501528722},
        ChicagoLine{"LastHourOfTheYear", 8759, {.year = 1981, .month = 12, .day = 31, .hour = 23},
                    -6.1f, 0.0017633326455094472}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ChicagoRecords, HoldTheLinesDryBulbAndHumidityFromTheDewPoint)
{
    const auto file = ReadWeatherFile(test::ChicagoWeatherFile(), kSeaLevel, Calculation::Fitted);
    ASSERT_TRUE(file);
    const DataRecord& r = file->records.at(GetParam().index);
    EXPECT_EQ(r.time, GetParam().time);
    // This is an exact float comparison, so the parsed dry bulb must equal the float literal, not
    // just come close to it.
    EXPECT_EQ(r.tdb, GetParam().tdb);
    // The record's humidity ratio comes from the row's dew point at kSeaLevel, not at the row's
    // own station pressure.
    EXPECT_NEAR_REL(r.w, GetParam().wAtSea);
}

TEST(ChicagoWeather, DerivesAtTheGivenPressureAsThePanelDoes)
{
    // The file's mean station pressure, rounded to float.
    const float patm = 99.18869f;
    const auto file = ReadWeatherFile(test::ChicagoWeatherFile(), patm, Calculation::Fitted);
    ASSERT_TRUE(file);
    // Hand value at the station's mean pressure: 0.62198 Pws(23.3) / (P - Pws(23.3)).
    EXPECT_NEAR_REL(file->records[4694].w, 0.018479124285694367);
    const AirState typed = test::Typed(patm, "31.7", EntryField::Tdp, "23.3");
    // This is an exact comparison. The reader's humidity ratio must be bit-identical to what the
    // panel gives when 31.7 °C and a 23.3 °C dew point are typed at the same pressure.
    EXPECT_EQ(file->records[4694].w, typed.AH);
}

TEST(ChicagoWeather, ExactCalculationReadsEveryHourToo)
{
    const auto file = ReadWeatherFile(test::ChicagoWeatherFile(), kSeaLevel, Calculation::Exact);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->records.size(), 8760u);
    // 0.621945 Pws(23.3) / (P - Pws(23.3)) with the same saturation pressure.
    EXPECT_NEAR_REL(file->records[4694].w, 0.018078190501528722 * 0.621945 / 0.62198);
}

TEST(ChicagoWeather, CancelledImportGivesNothing)
{
    int calls = 0;
    // The callback returns true on its first call and false on its second, since ++calls < 2 fails
    // once calls reaches 2.
    const auto file = ReadWeatherFile(test::ChicagoWeatherFile(), kSeaLevel, Calculation::Fitted,
                                      [&](double) { return ++calls < 2; });
    EXPECT_FALSE(file);
    // Exactly two calls prove that the reader stops at the first false and calls no more after it.
    EXPECT_EQ(calls, 2);
}

TEST(ChicagoWeather, ProgressRisesToOne)
{
    std::vector<double> seen;
    const auto file = ReadWeatherFile(test::ChicagoWeatherFile(), kSeaLevel, Calculation::Fitted,
                                      [&](double f) { seen.push_back(f); return true; });
    ASSERT_TRUE(file);
    ASSERT_FALSE(seen.empty());
    // Progress fractions may repeat but never fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The last report is exactly 1.0, not merely close to it.
    EXPECT_EQ(seen.back(), 1.0);
}

// Eight header lines as the format has them.
std::string Header()
{
    // The LOCATION fields come in the order the Chicago test checks: city, region, country,
    // source, station, latitude, longitude, time zone, elevation. Testville and 350.0 are read
    // back in BadRowsAreSkippedCountedAndNamedByLine.
    return "LOCATION,Testville,XX,ZZZ,Test,123456,10.5,-20.25,1.0,350.0\n"
           "DESIGN CONDITIONS,0\n"
           "TYPICAL/EXTREME PERIODS,0\n"
           "GROUND TEMPERATURES,0\n"
           "HOLIDAYS/DAYLIGHT SAVINGS,No,0,0,0\n"
           "COMMENTS 1,test\n"
           "COMMENTS 2,test\n"
           "DATA PERIODS,1,1,Data,Sunday, 1/ 1,12/31\n";
}

std::string Row(const std::string& date, const std::string& tdb, const std::string& tdp,
                const std::string& rh, const std::string& pressure)
{
    // A date of year, month, day and hour is followed by minute 60, a flags field, then dry bulb,
    // dew point, relative humidity and station pressure. Three zero columns pad the row beyond
    // them.
    return date + ",60,flags," + tdb + "," + tdp + "," + rh + "," + pressure + ",0,0,0\n";
}

TEST(WeatherFileRows, BadRowsAreSkippedCountedAndNamedByLine)
{
    ScratchFiles files;
    const std::string text =
        Header() +
        Row("2001,1,1,1", "20", "10", "53", "100000") +     // line 9: good
        Row("2001,1,1,2", "30", "99.9", "40", "99000") +    // 10: RH stands in for the dew point
        Row("2001,1,1,3", "99.9", "10", "50", "101000") +   // 11: missing dry bulb
        Row("2001,1,1,4", "20", "99.9", "999", "999999") +  // 12: missing both humidities
        "\n" +                                              // 13: empty
        Row("2001,1,1,5", "abc", "10", "50", "100000") +    // 14: not a number
        "2001,1,1,6,60,flags,20\n" +                        // 15: too few columns
        Row("2001,13,1,7", "20", "10", "50", "100000") +    // 16: no such month
        Row("2001,2,29,1", "20", "10", "50", "100000") +    // 17: 2001 is no leap year
        Row("2001,1,1,8", "20", "25", "100", "100000") +    // 18: dew point above the dry bulb
        Row("2001,1,1,24", "-45", "-50", "60", "100000") +  // 19: below the panel's -40 °C
        Row("2001,1,1,9", "20", "99.9", "999", "999999");   // 20: missing both again
    const auto file =
        ReadWeatherFile(files.Write("bad.epw", text), kSeaLevel, Calculation::Fitted);
    ASSERT_TRUE(file);
    const ImportReport& r = file->report;
    EXPECT_EQ(r.rows, 12u);
    EXPECT_EQ(r.imported, 2u);
    EXPECT_EQ(r.LinesOf(SkipReason::MissingDryBulb), (std::vector<std::size_t>{11}));
    EXPECT_EQ(r.LinesOf(SkipReason::MissingHumidity), (std::vector<std::size_t>{12, 20}));
    EXPECT_EQ(r.LinesOf(SkipReason::Empty), (std::vector<std::size_t>{13}));
    // A row with too few columns falls under NotANumber, not under a reason of its own.
    EXPECT_EQ(r.LinesOf(SkipReason::NotANumber), (std::vector<std::size_t>{14, 15}));
    EXPECT_EQ(r.LinesOf(SkipReason::BadTime), (std::vector<std::size_t>{16, 17}));
    EXPECT_EQ(r.LinesOf(SkipReason::OutOfRange), (std::vector<std::size_t>{18, 19}));
    // The summary orders the reasons as empty, dry bulb, humidity, not a number, out of range,
    // time. This differs from the order of the checks above. Only the reasons that occurred
    // appear, each with its lines.
    EXPECT_EQ(r.Text(),
              "Imported 2 of 12 records; skipped 10: 1 empty (line 13), 1 with a missing dry bulb "
              "(line 11), 2 with a missing dew point and relative humidity (lines 12, 20), 2 with "
              "a value that is not a number (lines 14, 15), 2 out of range (lines 18, 19), 2 with "
              "a time that cannot be read (lines 16, 17).");

    ASSERT_EQ(file->records.size(), 2u);
    EXPECT_NEAR_REL(file->records[1].w, 0.01060337785930251); // 0.62198 × 0.4 Pws(30) / (P - …)
    // Every row with a valid pressure counts for the mean, used or not: lines 9, 10, 11, 14 and
    // 16 to 19.
    EXPECT_EQ(file->stationPressure.count, 8u);
    EXPECT_EQ(file->location.city, "Testville");
    EXPECT_DOUBLE_EQ(file->location.elevation, 350.0);
    // The whole DESIGN CONDITIONS header line is kept as written, without its line end.
    EXPECT_EQ(file->designConditions, "DESIGN CONDITIONS,0");
}

struct Framing {
    const char* name;
    std::string prefix;    // before the first header line
    std::string lineEnd;   // after every line
    // When false, the file ends straight after the last row's text.
    bool trailingLineEnd;  // after the last row
};

class WeatherFileFraming : public ::testing::TestWithParam<Framing> {};

INSTANTIATE_TEST_SUITE_P(
    Files, WeatherFileFraming,
    ::testing::Values(Framing{"Plain", "", "\n", true},
                      Framing{"CrLf", "", "\r\n", true},
                      Framing{"ByteOrderMark", "\xEF\xBB\xBF", "\n", true},
                      Framing{"NoLastLineEnd", "", "\n", false},
                      Framing{"CrLfNoLastLineEnd", "\xEF\xBB\xBF", "\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(WeatherFileFraming, ReadsTheSameRecords)
{
    std::string text = Header() + Row("2001,1,1,1", "20", "10", "53", "100000") +
                       Row("2001,1,1,2", "21", "11", "53", "100000");
    std::string framed = GetParam().prefix;
    // The loop splits the text at each '\n' and joins the pieces with lineEnd. The text always
    // ends in '\n', so find never returns npos, and the last piece leaves start equal to size. It
    // gets a line end only when trailingLineEnd is set.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t nl = text.find('\n', start);
        framed += text.substr(start, nl - start);
        start = nl + 1;
        if (start < text.size() || GetParam().trailingLineEnd) framed += GetParam().lineEnd;
    }
    ScratchFiles files;
    const auto file = ReadWeatherFile(files.Write("f.epw", framed), kSeaLevel, Calculation::Fitted);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->report.Text(), "Imported 2 of 2 records.");
    EXPECT_EQ(file->location.city, "Testville");
    ASSERT_EQ(file->records.size(), 2u);
    EXPECT_EQ(file->records[1].tdb, 21.0f);
    // Both rows state 100000 Pa, so both count toward the mean pressure.
    EXPECT_EQ(file->stationPressure.count, 2u);
}

TEST(WeatherFileRows, MissingFileNamesThePathAndTheReason)
{
    ScratchFiles files;
    // The file is never written, so opening it must fail.
    const QString path = files.Path("nowhere.epw");
    try {
        ReadWeatherFile(path, kSeaLevel, Calculation::Fitted);
        // FAIL is reached only when no exception is thrown. An exception of another type escapes
        // the catch and GoogleTest reports it as a failure.
        FAIL() << "no error";
    } catch (const ImportFileError& e) {
        // The message quotes the path, then gives the system's reason after a colon.
        EXPECT_EQ(std::string(e.what()), "Cannot open \"" + path.toStdString() +
                                             "\": No such file or directory");
    }
}

TEST(WeatherFileRows, RandomBytesNeverStopTheReader)
{
    ScratchFiles files;
    // The fixed seed makes every run draw the same bytes.
    std::mt19937 random(21);
    for (int round = 0; round < 20; ++round) {
        // Bytes drawn mostly from the format's own characters, so that rows almost parse.
        const std::string alphabet = "0123456789.,-\n\r\"9";
        std::string bytes = Header();
        // Each round writes between 1000 and 200,999 bytes after the header.
        const std::size_t n = 1000 + random() % 200000;
        for (std::size_t i = 0; i < n; ++i)
            bytes += round % 2 ? static_cast<char>(random())
                               : alphabet[random() % alphabet.size()];
        const auto file = ReadWeatherFile(files.Write("random.epw", bytes), kSeaLevel,
                                          Calculation::Exact);
        ASSERT_TRUE(file);
        // Every row is either imported or skipped, never both or neither, and every imported row
        // yields one record.
        EXPECT_EQ(file->report.imported + file->report.SkippedTotal(), file->report.rows);
        EXPECT_EQ(file->records.size(), file->report.imported);
    }
}

} // namespace
} // namespace dewvane
