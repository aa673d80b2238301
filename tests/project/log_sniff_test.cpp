// The first guess at a log's settings from its first bytes.
#include <gtest/gtest.h>

#include "log_sniff.h"

namespace dewvane {
namespace {

// One sniffing case: the bytes a log starts with and the settings SniffLog is expected to choose
// from them. A column of -1 means no such column is expected.
struct SniffCase {
    const char* name;
    std::string head;
    char separator;
    bool decimalComma;
    int headerRows;
    int dryBulb;
    int humidity;
    HumidityKind kind;
    int time;
};

class LogSniffing : public ::testing::TestWithParam<SniffCase> {};

// The cases cover comma, semicolon and tab separators, decimal commas, heads with and without a
// header row, each humidity kind and logs with and without a time column. Where the header only
// says "rh" and the values are 0.45 and 0.52, the expected kind is RHFraction. The quoted case
// adds a leading byte-order mark, a separator inside a quoted header and CR LF line ends. A head
// cut off mid-record still gives the same settings, and an empty head gives -1 for every column.
INSTANTIATE_TEST_SUITE_P(
    Logs, LogSniffing,
    ::testing::Values(
        SniffCase{"CommaWithHeader",
                  "time,temp,RH\n2024-07-01 00:00,21.5,45\n2024-07-01 01:00,21.0,47\n", ',',
                  false, 1, 1, 2, HumidityKind::RHPercent, 0},
        SniffCase{"SemicolonDecimalComma",
                  "Zeit;T;rF humidity\n01.07.2024 00:00;21,5;45,2\n01.07.2024 01:00;21,0;47,9\n",
                  ';', true, 1, 1, 2, HumidityKind::RHPercent, 0},
        SniffCase{"SemicolonWithPoints", "date;dry bulb;dew point\n2024-07-01 00:00;21.5;12.5\n",
                  ';', false, 1, 1, 2, HumidityKind::DewPoint, 0},
        SniffCase{"TabWithWetBulb",
                  "Timestamp\tTdb\tTwb\n07/01/2024 13:45\t25\t20\n07/01/2024 13:50\t25.5\t20\n",
                  '\t', false, 1, 1, 2, HumidityKind::WetBulb, 0},
        SniffCase{"TabDecimalComma", "T\tRH\n21,5\t45,2\n22,5\t44\n", '\t', true, 1, 0, 1,
                  HumidityKind::RHPercent, -1},
        SniffCase{"HumidityRatioAfterTime",
                  "datetime,humidity ratio (g/kg),air temp\n2024-07-01T00:00,8.1,21\n", ',', false,
                  1, 2, 1, HumidityKind::HumidityRatio, 0},
        SniffCase{"RHAsFraction", "temp,rh\n21.5,0.45\n21.7,0.52\n", ',', false, 1, 0, 1,
                  HumidityKind::RHFraction, -1},
        SniffCase{"NoHeader", "2024-07-01 00:00,21.5,45\n2024-07-01 01:00,21.0,47\n", ',', false,
                  0, 1, 2, HumidityKind::RHPercent, 0},
        SniffCase{"NoHeaderNoTime", "21.5;45\n21.0;47\n", ';', false, 0, 0, 1,
                  HumidityKind::RHPercent, -1},
        SniffCase{"QuotedHeaderCrLfAndBom",
                  "\xEF\xBB\xBF\"Time\",\"Temperature, C\",\"Dew point\"\r\n"
                  "\"2024-07-01 00:00\",21.5,12\r\n",
                  ',', false, 1, 1, 2, HumidityKind::DewPoint, 0},
        SniffCase{"CutLastRecordIgnored", "temp;RH\n21,5;45\n22,5;4", ';', true, 1, 0, 1,
                  HumidityKind::RHPercent, -1},
        SniffCase{"Empty", "", ',', false, 0, -1, -1, HumidityKind::RHPercent, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(LogSniffing, FindsTheSettings)
{
    const SniffCase& c = GetParam();
    const LogImportSettings s = SniffLog(c.head, false);
    EXPECT_EQ(s.separator, c.separator);
    EXPECT_EQ(s.decimalComma, c.decimalComma);
    EXPECT_EQ(s.headerRows, c.headerRows);
    EXPECT_EQ(s.dryBulbColumn, c.dryBulb);
    EXPECT_EQ(s.humidityColumn, c.humidity);
    // The kind is compared only when a humidity column is expected. The empty case has none, so
    // its kind is left unchecked.
    if (c.humidity >= 0) {
        EXPECT_EQ(s.humidityKind, c.kind);
    }
    EXPECT_EQ(s.timeColumn, c.time);
}

// Units expected from a header. A pressure of -1 means no pressure column is expected, and the
// pressure unit is then not compared.
struct UnitCase {
    const char* name;
    std::string head;
    TemperatureUnit dryBulb;
    HumidityRatioUnit ratio;
    int pressure;
    PressureUnit pressureUnit;
};

class LogSniffingUnits : public ::testing::TestWithParam<UnitCase> {};

// The units come from header words such as "Temp_F", "[K]", "grains" or "hPa". Where nothing is
// said, the expected defaults are Celsius and kg/kg. Where the pressure header names no unit, the
// value decides: 101325 is expected as Pa and 98.7 as kPa.
INSTANTIATE_TEST_SUITE_P(
    Logs, LogSniffingUnits,
    ::testing::Values(
        UnitCase{"Fahrenheit", "Temp_F,RH\n77,50\n", TemperatureUnit::Fahrenheit,
                 HumidityRatioUnit::KgPerKg, -1, PressureUnit::KPa},
        UnitCase{"Kelvin", "T [K],w [kg/kg]\n298.15,0.01\n", TemperatureUnit::Kelvin,
                 HumidityRatioUnit::KgPerKg, -1, PressureUnit::KPa},
        UnitCase{"Grains", "temp,W grains\n25,70\n", TemperatureUnit::Celsius,
                 HumidityRatioUnit::GrainsPerLb, -1, PressureUnit::KPa},
        UnitCase{"PressureHpaByName", "temp,rh,pressure hPa\n25,50,1013\n",
                 TemperatureUnit::Celsius, HumidityRatioUnit::KgPerKg, 2, PressureUnit::HPa},
        UnitCase{"PressurePaByValue", "temp,rh,baro\n25,50,101325\n", TemperatureUnit::Celsius,
                 HumidityRatioUnit::KgPerKg, 2, PressureUnit::Pa},
        UnitCase{"PressureKPaByValue", "temp,rh,p\n25,50,98.7\n", TemperatureUnit::Celsius,
                 HumidityRatioUnit::KgPerKg, 2, PressureUnit::KPa}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(LogSniffingUnits, ReadsTheUnitFromTheHeader)
{
    // SniffLog is called with true here and with false in the settings cases above.
    const LogImportSettings s = SniffLog(GetParam().head, true);
    EXPECT_EQ(s.dryBulbUnit, GetParam().dryBulb);
    EXPECT_EQ(s.humidityRatioUnit, GetParam().ratio);
    EXPECT_EQ(s.pressureColumn, GetParam().pressure);
    if (GetParam().pressure >= 0) {
        EXPECT_EQ(s.pressureUnit, GetParam().pressureUnit);
    }
}

TEST(LogPreview, SplitsWithTheGivenSeparator)
{
    // The separator comes from the settings passed in, not from sniffing. A double-quoted field
    // keeps its separator and loses its quotes, so with ';' the field "x;y" stays one cell. With
    // ',' the same field joins ";2" into the single cell x;y;2.
    const std::string head = "a;b,c\n\"x;y\";2\n3";
    LogImportSettings s;
    s.separator = ';';
    EXPECT_EQ(PreviewRows(head, true, s, 10),
              (std::vector<std::vector<std::string>>{{"a", "b,c"}, {"x;y", "2"}, {"3"}}));
    s.separator = ',';
    // With false, the final line "3", which has no line end, is left out; with true it is kept as
    // a row of its own.
    EXPECT_EQ(PreviewRows(head, false, s, 10),
              (std::vector<std::vector<std::string>>{{"a;b", "c"}, {"x;y;2"}}));
    // The last argument caps the number of rows returned: 1 gives one row.
    EXPECT_EQ(PreviewRows(head, true, s, 1).size(), 1u);
}

} // namespace
} // namespace dewvane
