/*
 * Tests the CSV writer. CsvField is run over a table of texts, each paired with the field it must
 * become, and CsvRecord is checked on whole lines. A field is quoted only when it holds a comma, a
 * double quote, a line feed or a carriage return, and each inner quote is doubled. Blanks,
 * semicolons and tabs pass through unchanged.
 */
#include <gtest/gtest.h>

#include "csv.h"

namespace dewvane {
namespace {

struct CsvCase {
    const char* name;
    std::string text;
    std::string field;
};

class CsvFieldQuoting : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvFieldQuoting, quotes_only_what_needs_it)
{
    EXPECT_EQ(CsvField(GetParam().text), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvFieldQuoting,
    ::testing::Values(CsvCase{"plain", "Tdb (°C)", "Tdb (°C)"},
                      CsvCase{"empty", "", ""},
                      CsvCase{"number_with_point", "24.5", "24.5"},
                      CsvCase{"blanks_kept", "  OA ", "  OA "},
                      CsvCase{"comma", "cooling, dehumidifying", "\"cooling, dehumidifying\""},
                      CsvCase{"quote", "the \"A\" unit", "\"the \"\"A\"\" unit\""},
                      CsvCase{"only_a_quote", "\"", "\"\"\"\""},
                      CsvCase{"line_feed", "OA\nRA", "\"OA\nRA\""},
                      CsvCase{"carriage_return", "OA\rRA", "\"OA\rRA\""},
                      CsvCase{"semicolon_and_tab", "a;b\tc", "a;b\tc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvRecord, joins_fields_with_commas_and_ends_with_crlf)
{
    EXPECT_EQ(CsvRecord({"MA", "SA", "2", "cooling, dehumidifying", ""}),
              "MA,SA,2,\"cooling, dehumidifying\",\r\n");
    // No fields and one empty field both give a bare CRLF line, so the two cannot be told apart in
    // the output.
    EXPECT_EQ(CsvRecord({}), "\r\n");
    EXPECT_EQ(CsvRecord({""}), "\r\n");
}

} // namespace
} // namespace dewvane
