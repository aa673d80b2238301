/*
 * Checks the tables a psychrometric chart is drawn from, built in three stages.
 * BuildPressureTables fills everything that depends on pressure alone: the relative-humidity
 * curves, the temperature lines and the humidity-ratio lines. WindowStep then places a window over
 * those tables. BuildPwLines, BuildEnthalpyLines and BuildVolumeLines finally fill lines that
 * depend on that window, and on the air state for the state's own lines. Table columns run from 0
 * to 110, column ti standing for ti - 40 °C, so every window is a span of columns. The tests
 * compare cells exactly against the AirProperty correlations, or bracket and interpolate them on
 * the saturation curve.
 */
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "chart_caches.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "sig7.h"

namespace dewvane {
namespace {

// Sea-level standard pressure in kPa; most tables here are built at it.
constexpr float kPatm = 101.325f;

// Builds only the pressure-dependent stage. Tests that need the window or state lines must place a
// window first, because those builders read it.
ChartTables PressureTables(float patm)
{
    ChartTables t;
    BuildPressureTables(t, patm, Calculation::Fitted);
    return t;
}

// Centring is on, so the window centres on trunc(tdb); the ZoomState is thrown away. Example: tdb
// 20 and halfWidth 10 give columns 50..70, that is 10..30 °C.
ChartWindow WindowFor(const ChartTables& tables, float tdb, int halfWidth)
{
    ChartWindow window;
    window.ZoomHalfWidth = halfWidth;
    ZoomState zoom;
    WindowStep(window, zoom, tdb, true, tables);
    return window;
}

// Saturation humidity ratio at a whole degree, straight from the correlations.
float SatW(float patm, int tempC)
{
    // Goes from saturation pressure at the degree to humidity ratio at patm, the same chain row 10
    // of the tables is checked against, so an exact comparison with a table cell is meaningful.
    return AirProperty(AHFromPw, patm, AirProperty(SatPressure, static_cast<float>(tempC), 0, 0), 0);
}

// --- Pressure-dependent tables ---------------------------------------------------------------

TEST(RhCurves, rows_are_the_relative_humidities_at_every_degree)
{
    const ChartTables t = PressureTables(kPatm);
    // Rows step by 10 % relative humidity and columns by one degree from -40 °C. Each cell must
    // equal the correlation chain bit for bit, not just approximately.
    for (int i = 0; i <= 10; ++i) {
        for (int ti = 0; ti <= 110; ++ti) {
            const float pws = AirProperty(SatPressure, static_cast<float>(ti - 40), 0, 0);
            const float pw = AirProperty(PwFromRH, pws, static_cast<float>(10 * i), 0);
            ASSERT_EQ(t.RhCurveW[i][ti], AirProperty(AHFromPw, kPatm, pw, 0)) << i << "," << ti;
        }
    }
    // 20 °C, 50 %: the start-up state's humidity ratio.
    EXPECT_SIG7(t.RhCurveW[5][60], 0.007262132);
    // 20 °C saturated.
    EXPECT_SIG7(t.RhCurveW[10][60], 0.01469585);
}

TEST(RhCurves, row_0_is_zero_and_row_10_is_the_temperature_lines_top)
{
    const ChartTables t = PressureTables(kPatm);
    // Row 0 is 0 % relative humidity, so zero. Row 10 is saturation and also gives the top of each
    // temperature line, whose position is its own column. The strict rise of row 10 is what every
    // bracketing search below relies on.
    for (int ti = 0; ti <= 110; ++ti) {
        EXPECT_EQ(t.RhCurveW[0][ti], 0.0f);
        EXPECT_EQ(t.TempLineW[ti], t.RhCurveW[10][ti]);
        EXPECT_EQ(t.TempLineT[ti], static_cast<float>(ti));
        if (ti > 0) {
            EXPECT_GT(t.RhCurveW[10][ti], t.RhCurveW[10][ti - 1]);
        }
    }
}

TEST(AhLines, at_101_325_kPa_there_are_28_lines_from_0_00_to_0_27)
{
    const ChartTables t = PressureTables(kPatm);
    // W_sat at 70 °C is 0.2767, so floor(27.67) + 1 = 28 lines, from 0.00 to 0.27.
    EXPECT_NEAR(100 * t.RhCurveW[10][110], 27.67, 0.01);
    ASSERT_EQ(t.AhLineCount, 28);
    // i hundredths is formed in long double and rounded to float once, so the test expects exactly
    // the same float.
    for (int i = 0; i < 28; ++i) EXPECT_EQ(t.AhLineW[i], static_cast<float>(i * 0.01L)) << i;
    // The 0.00 line starts where the curve through -21 and -20 °C reaches zero, left of -30 °C.
    EXPECT_NEAR(t.AhLineT[0], 9.1, 0.05);
    // The zero line is placed by extending the line through columns 19 and 20 down to W = 0:
    // position = (0 - sat19) / (sat20 - sat19) + 19, which comes out near 9.1, about -30.9 °C.
    const long double sat19 = t.RhCurveW[10][19], sat20 = t.RhCurveW[10][20];
    EXPECT_EQ(t.AhLineT[0], static_cast<float>((0 - sat19) / (sat20 - sat19) + 19));
}

TEST(AhLines, each_line_starts_where_the_saturation_curve_reaches_it)
{
    const ChartTables t = PressureTables(kPatm);
    const float* sat = t.RhCurveW[10];
    // Every line from 0.01 upward crosses saturation inside the table. Its position floors to a
    // column lo in 20..109, with sat[lo] below the line's W and sat[lo + 1] at or above it; the
    // 1e-7 slack absorbs float rounding.
    for (int i = 1; i < t.AhLineCount; ++i) {
        const float p = t.AhLineT[i];
        const int lo = static_cast<int>(std::floor(p));
        ASSERT_GE(lo, 20);
        ASSERT_LT(lo, 110);
        EXPECT_LT(sat[lo], t.AhLineW[i] + 1e-7f) << i;
        EXPECT_GE(sat[lo + 1], t.AhLineW[i] - 1e-7f) << i;
        // Linear interpolation of the curve at the fractional position must give back i hundredths
        // to within 1e-6.
        const long double interpolated = sat[lo] + (p - lo) * (static_cast<long double>(sat[lo + 1]) - sat[lo]);
        EXPECT_NEAR(interpolated, i * 0.01, 1e-6) << i;
    }
}

struct AhCountCase {
    const char* name;
    float patm;
    friend void PrintTo(const AhCountCase& c, std::ostream* os) { *os << c.name; }
};

class AhLineCountTest : public ::testing::TestWithParam<AhCountCase> {};

// One line per 0.01 kg/kg up to the saturation humidity ratio at 70 °C, and never more than the
// 30 the tables hold, however low the pressure.
TEST_P(AhLineCountTest, fills_one_line_per_hundredth_up_to_the_capacity)
{
    const float patm = GetParam().patm;
    const ChartTables t = PressureTables(patm);
    // Worked numbers: at 96 kPa, 100 W_sat(70) is 29.9, so 30 lines are wanted. At 95 kPa, 31 are
    // wanted and the count is cut to 30.
    const long double top = 100.0L * SatW(patm, 70);
    const int wanted = static_cast<int>(std::floor(top)) + 1;
    EXPECT_EQ(t.AhLineCount, wanted < 30 ? wanted : 30);
    for (int i = 0; i < t.AhLineCount; ++i) {
        EXPECT_TRUE(std::isfinite(t.AhLineT[i]));
        EXPECT_EQ(t.AhLineW[i], static_cast<float>(i * 0.01L));
    }
}

// Pressures run from very high, where W_sat(70) is small and few lines are wanted, down to the
// case named as just above saturation at 70 °C, where the cut to 30 must hold.
INSTANTIATE_TEST_SUITE_P(
    Pressures, AhLineCountTest,
    ::testing::Values(AhCountCase{"kPa10000", 10000}, AhCountCase{"kPa1000", 1000},
                      AhCountCase{"kPa101_325", kPatm}, AhCountCase{"kPa96", 96},
                      AhCountCase{"kPa95", 95}, AhCountCase{"kPa80", 80}, AhCountCase{"kPa40", 40},
                      AhCountCase{"kPa31_19783_just_above_saturation_at_70C", 31.19783f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AhLines, capacity_cut_applies_below_about_95_9_kPa)
{
    EXPECT_EQ(PressureTables(96).AhLineCount, 30); // 100 W_sat(70) = 29.9: lines 0.00..0.29
    EXPECT_EQ(PressureTables(95).AhLineCount, 30); // asks for 31
    // However far W_sat(70) grows, the count stays at the 30 slots.
    EXPECT_EQ(PressureTables(31.19783f).AhLineCount, 30);
}

// --- Vapour-pressure lines -------------------------------------------------------------------

TEST(PwLines, tenths_of_the_right_edge_saturation_humidity_ratio)
{
    const ChartTables base = PressureTables(kPatm);
    ChartTables t = base;
    // Start-up window 10..30 °C; its right edge is column 70, that is 30 °C.
    const ChartWindow window = WindowFor(t, 20, 10);
    BuildPwLines(t, window, kPatm);
    // Slot 0 holds the right edge's saturation pressure rather than a position.
    const float pwsRight = AirProperty(SatPressure, 30, 0, 0);
    EXPECT_EQ(t.PwLineT[0], pwsRight);
    const float wRight = AirProperty(AHFromPw, kPatm, pwsRight, 0);
    EXPECT_EQ(wRight, t.RhCurveW[10][70]);
    const float* sat = t.RhCurveW[10];
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(t.PwLineW[k], static_cast<float>(k * 0.1L * wRight)) << k;
        const int lo = static_cast<int>(std::floor(t.PwLineT[k]));
        EXPECT_LT(sat[lo], t.PwLineW[k]) << k;
        EXPECT_GE(sat[lo + 1], t.PwLineW[k]) << k;
    }
}

TEST(PwLines, lines_below_the_curve_at_minus_40C_start_at_position_0)
{
    ChartTables t = PressureTables(kPatm);
    // The centre is column 0, so the left edge would be -5; the window is slid to 0..10, that is
    // -40..-30 °C.
    const ChartWindow window = WindowFor(t, -40, 5); // -40..-30 °C
    ASSERT_EQ(window.WinLeft, 0);
    ASSERT_EQ(window.WinRight, 10);
    BuildPwLines(t, window, kPatm);
    // The three lowest tenths of W_sat(-30 °C) lie below saturation at -40 °C, so the curve never
    // reaches them in the table and their start is held at column 0. From the fourth tenth up the
    // curve crosses inside.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_LT(t.PwLineW[k], t.RhCurveW[10][0]) << k;
        EXPECT_EQ(t.PwLineT[k], 0.0f) << k;
    }
    for (int k = 4; k <= 9; ++k) EXPECT_GT(t.PwLineT[k], 0.0f) << k;
}

// --- Enthalpy and specific-volume lines ------------------------------------------------------

enum class Family { Enthalpy, Volume };

// Four parallel arrays of one line family, indexed by slot. The pointers refer into the
// ChartTables they were taken from and are valid only while that lives.
struct LineTables {
    const float* startT;
    const float* startW;
    const float* endT;
    const float* endW;
};

LineTables LinesOf(const ChartTables& t, Family f)
{
    return f == Family::Enthalpy
               ? LineTables{t.HLineStartT, t.HLineStartW, t.HLineEndT, t.HLineEndW}
               : LineTables{t.SvLineStartT, t.SvLineStartW, t.SvLineEndT, t.SvLineEndW};
}

// Enthalpy takes no pressure; specific volume does.
float PropertyAt(Family f, float patm, float tempC, float w)
{
    return f == Family::Enthalpy ? AirProperty(Enthalpy, tempC, w, 0)
                                 : AirProperty(SpecificVolume, patm, tempC, w);
}

struct SlantedCase {
    const char* name;
    Family family;
    float tdb;
    int halfWidth;
    friend void PrintTo(const SlantedCase& c, std::ostream* os) { *os << c.name; }
};

class SlantedLinesTest : public ::testing::TestWithParam<SlantedCase> {};

// Every family line runs from the saturation point at its degree along constant property to the
// baseline or the right edge; its end carries the saturation point's value.
TEST_P(SlantedLinesTest, family_lines_keep_the_saturated_value_to_their_end)
{
    ChartCaches caches;
    const SlantedCase& c = GetParam();
    ChartTables t = PressureTables(kPatm);
    AirState state = StartupState();
    const ChartWindow window = WindowFor(t, c.tdb, c.halfWidth);
    BuildEnthalpyLines(t, caches, window, state);
    BuildVolumeLines(t, caches, window, state);
    const LineTables lines = LinesOf(t, c.family);
    const int right = window.WinRight;
    const float rightTemp = static_cast<float>(right - 40);
    // Slot r starts on the saturation curve at column r. It ends either on the baseline (W exactly
    // 0) inside the window or on the right edge above it.
    for (int r = 0; r <= right; ++r) {
        EXPECT_EQ(lines.startT[r], static_cast<float>(r));
        EXPECT_EQ(lines.startW[r], t.RhCurveW[10][r]);
        const float satValue = PropertyAt(c.family, kPatm, static_cast<float>(r - 40), t.RhCurveW[10][r]);
        // An end humidity ratio of exactly zero is what marks a baseline end.
        if (lines.endW[r] == 0) {
            // On the baseline inside the window: dry air of the same value.
            EXPECT_LE(lines.endT[r], right + 1e-4f) << r;
            const float endValue = PropertyAt(c.family, kPatm, lines.endT[r] - 40, 0);
            // The baseline end is a solved temperature, so the tolerance is partly relative (2e-4)
            // and partly absolute (2e-3) for property values near zero.
            EXPECT_NEAR(endValue, satValue, std::fabs(satValue) * 2e-4 + 2e-3) << r;
        } else {
            // On the right edge, at or below its saturation humidity ratio.
            EXPECT_EQ(lines.endT[r], static_cast<float>(right)) << r;
            // A tiny relative slack lets an end sit on the edge's saturation value after rounding.
            EXPECT_LE(lines.endW[r], t.RhCurveW[10][right] * 1.000001f) << r;
            const float endValue = PropertyAt(c.family, kPatm, rightTemp, lines.endW[r]);
            EXPECT_NEAR(endValue, satValue, std::fabs(satValue) * 1e-5) << r;
        }
    }
    // The line through the right edge's own saturation point starts and ends there.
    EXPECT_NEAR(lines.endT[right], static_cast<float>(right), 1e-4);
    EXPECT_NEAR(lines.endW[right], t.RhCurveW[10][right], t.RhCurveW[10][right] * 1e-5);
}

// The windows cover start-up, a cold window slid against the left end, and the whole 0..110 range.
INSTANTIATE_TEST_SUITE_P(
    Windows, SlantedLinesTest,
    ::testing::Values(SlantedCase{"enthalpy_startup", Family::Enthalpy, 20, 10},
                      SlantedCase{"volume_startup", Family::Volume, 20, 10},
                      SlantedCase{"enthalpy_cold", Family::Enthalpy, -35, 5},
                      SlantedCase{"volume_cold", Family::Volume, -35, 5},
                      SlantedCase{"enthalpy_whole_range", Family::Enthalpy, 0, 60},
                      SlantedCase{"volume_whole_range", Family::Volume, 0, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateLines, startup_enthalpy_line_starts_at_the_wet_bulb_point)
{
    ChartCaches caches;
    ChartTables t = PressureTables(kPatm);
    const AirState state = StartupState();
    const ChartWindow window = WindowFor(t, state.Tdb, 10);
    BuildEnthalpyLines(t, caches, window, state);
    // Position: the state's wet bulb, 13.78683 °C.
    EXPECT_SIG7(t.HLineStartT[kStateLineSlot], 53.78683);
    // Height: where the saturated enthalpy equals the state's, between 13 and 14 °C.
    const float w = t.HLineStartW[kStateLineSlot];
    // The start height must lie between saturation at 13 and at 14 °C.
    EXPECT_GT(w, t.RhCurveW[10][53]);
    EXPECT_LT(w, t.RhCurveW[10][54]);
    const float hSat13 = AirProperty(Enthalpy, 13, t.RhCurveW[10][53], 0);
    const float hSat14 = AirProperty(Enthalpy, 14, t.RhCurveW[10][54], 0);
    // f is how far the state's enthalpy lies between the saturated enthalpies at 13 and 14 °C. The
    // height is then the same fraction of the way between the two saturated humidity ratios.
    const long double f = (state.H - static_cast<long double>(hSat13)) / (hSat14 - hSat13);
    EXPECT_SIG7(w, t.RhCurveW[10][53] + f * (t.RhCurveW[10][54] - static_cast<long double>(t.RhCurveW[10][53])));
    // Dry air at 30 °C has less enthalpy than the state: the line leaves by the right edge, at
    // the humidity ratio where air at 30 °C has the state's enthalpy (linear in W).
    EXPECT_EQ(t.HLineEndT[kStateLineSlot], 70.0f);
    // Solves h = 1.006 T + W (2501 + 1.805 T) for W at T = 30, with the state's enthalpy of
    // 38.54475 kJ/kg.
    const double wEnd = (38.54475 - 1.006 * 30) / (2501 + 1.805 * 30);
    EXPECT_NEAR(t.HLineEndW[kStateLineSlot], wEnd, 1e-7);
}

TEST(StateLines, startup_volume_line_starts_on_the_saturation_curve)
{
    ChartCaches caches;
    ChartTables t = PressureTables(kPatm);
    const AirState state = StartupState();
    const ChartWindow window = WindowFor(t, state.Tdb, 10);
    BuildVolumeLines(t, caches, window, state);
    const float p = t.SvLineStartT[kStateLineSlot];
    // lo is the column just left of where the line meets saturation.
    const int lo = static_cast<int>(std::floor(p));
    // The saturated volume at the start equals the state's 0.8401951.
    const float svLo = AirProperty(SpecificVolume, kPatm, static_cast<float>(lo - 40), t.RhCurveW[10][lo]);
    const float svHi = AirProperty(SpecificVolume, kPatm, static_cast<float>(lo - 39), t.RhCurveW[10][lo + 1]);
    EXPECT_LT(svLo, state.SV);
    EXPECT_GE(svHi, state.SV);
    // Interpolating the saturated volumes at the start position gives back the state's volume.
    EXPECT_NEAR(svLo + (p - lo) * (svHi - svLo), 0.8401951, 1e-6);
    EXPECT_GT(t.SvLineStartW[kStateLineSlot], t.RhCurveW[10][lo]);
    EXPECT_LE(t.SvLineStartW[kStateLineSlot], t.RhCurveW[10][lo + 1]);
    // Dry air reaches the state's volume inside the window: the line ends on the baseline.
    EXPECT_EQ(t.SvLineEndW[kStateLineSlot], 0.0f);
    EXPECT_NEAR(AirProperty(SpecificVolume, kPatm, t.SvLineEndT[kStateLineSlot] - 40, 0), 0.8401951,
                1e-6);
}

TEST(StateLines, dry_air_at_minus_40C_ends_both_lines_at_position_0)
{
    ChartCaches caches;
    ChartTables t = PressureTables(kPatm);
    // Set by hand so that the state sits exactly at the bottom-left corner of the table: column 0
    // with zero humidity.
    AirState state;
    state.Patm = kPatm;
    state.Tdb = -40;
    state.AH = 0;
    state.Twb = -40;
    state.H = AirProperty(Enthalpy, -40, 0, 0);
    state.SV = AirProperty(SpecificVolume, kPatm, -40, 0);
    const ChartWindow window = WindowFor(t, state.Tdb, 10);
    BuildEnthalpyLines(t, caches, window, state);
    BuildVolumeLines(t, caches, window, state);
    EXPECT_EQ(t.HLineEndT[kStateLineSlot], 0.0f);
    EXPECT_EQ(t.HLineEndW[kStateLineSlot], 0.0f);
    EXPECT_EQ(t.SvLineEndT[kStateLineSlot], 0.0f);
    EXPECT_EQ(t.SvLineEndW[kStateLineSlot], 0.0f);
}

struct OutsideCase {
    const char* name;
    float patm;
    float tdb;
    float rh;
    friend void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }
};

class StateRightOfWindowTest : public ::testing::TestWithParam<OutsideCase> {};

// With centring off the state may lie far right of a cold window: its lines are extrapolated
// past the window and above the plot, and every slot stays finite.
TEST_P(StateRightOfWindowTest, state_lines_stay_finite_and_leave_the_plot_on_the_right)
{
    ChartCaches caches;
    const OutsideCase& c = GetParam();
    ChartTables t = PressureTables(c.patm);
    AirState state;
    state.Patm = c.patm;
    state.Tdb = c.tdb;
    state.RH = c.rh;
    // Fills the state's humidity ratio, wet bulb, enthalpy and volume from its pressure,
    // temperature and relative humidity; the assertions below read them.
    DerivePressureChain(state, Calculation::Fitted);
    ChartWindow window;
    // With centring off, centre -35 and half-width 5, the window is column 5 ± 5, that is 0..10 or
    // -40..-30 °C, whatever the state's temperature.
    window.ZoomHalfWidth = 5;
    window.WinCentre = -35;
    ZoomState zoom;
    WindowStep(window, zoom, state.Tdb, false, t);
    ASSERT_EQ(window.WinRight, 10);
    BuildEnthalpyLines(t, caches, window, state);
    BuildVolumeLines(t, caches, window, state);
    const float top = t.RhCurveW[10][10];
    // Slot 111 holds the state's own lines here; its enthalpy start is checked against the wet
    // bulb just below.
    for (const float v : {t.HLineStartT[111], t.HLineStartW[111], t.HLineEndT[111], t.HLineEndW[111],
                          t.SvLineStartT[111], t.SvLineStartW[111], t.SvLineEndT[111],
                          t.SvLineEndW[111]}) {
        EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_SIG7(t.HLineStartT[111], state.Twb + 40);
    EXPECT_GT(t.SvLineStartT[111], 10.0f);
    EXPECT_EQ(t.HLineEndT[111], 10.0f);
    EXPECT_EQ(t.SvLineEndT[111], 10.0f);
    // Both ends lie above the top of the plot, W_sat at -30 °C.
    EXPECT_GT(t.HLineEndW[111], top);
    EXPECT_GT(t.SvLineEndW[111], top);
    // Along the edge the property is linear in W: the end carries the state's value, as far as
    // extrapolating from the edge's single-precision values allows.
    EXPECT_NEAR(AirProperty(Enthalpy, -30, t.HLineEndW[111], 0), state.H,
                std::max(std::fabs(state.H), 30.0f) * 1e-3);
    EXPECT_NEAR(AirProperty(SpecificVolume, c.patm, -30, t.SvLineEndW[111]), state.SV, state.SV * 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    States, StateRightOfWindowTest,
    ::testing::Values(OutsideCase{"kPa101_325_70C_saturated", 101.325f, 70, 100},
                      OutsideCase{"kPa101_325_20C_half", 101.325f, 20, 50},
                      OutsideCase{"kPa10000_70C_saturated", 10000, 70, 100},
                      OutsideCase{"kPa10000_0C_dry", 10000, 0, 1},
                      OutsideCase{"kPa31_19783_70C_saturated", 31.19783f, 70, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// After a pressure change every table follows the new pressure at the next redraw: nothing is
// left over from the old one.
TEST(PressureChange, every_table_reflects_the_new_pressure)
{
    ChartCaches caches;
    AirState state = StartupState();
    ChartTables t = PressureTables(state.Patm);
    ChartWindow window = WindowFor(t, state.Tdb, 10);
    BuildPwLines(t, window, state.Patm);
    BuildEnthalpyLines(t, caches, window, state);
    BuildVolumeLines(t, caches, window, state);
    // Snapshot of every table at 101.325 kPa, to compare after the change.
    const ChartTables before = t;

    state.Patm = 80;
    // The humidity ratio must be derived again, since the same temperature and relative humidity
    // give a different W at 80 kPa.
    DerivePressureChain(state, Calculation::Fitted);
    BuildPressureTables(t, state.Patm, Calculation::Fitted);
    ZoomState zoom;
    // The window is placed again after the tables are rebuilt, because YScale comes from W_sat at
    // the right edge, which has changed.
    WindowStep(window, zoom, state.Tdb, true, t);
    BuildPwLines(t, window, state.Patm);
    BuildEnthalpyLines(t, caches, window, state);
    BuildVolumeLines(t, caches, window, state);

    EXPECT_SIG7(state.AH, 0.00922666);
    EXPECT_EQ(t.RhCurveW[10][70], SatW(80, 30));
    EXPECT_NE(t.RhCurveW[5][60], before.RhCurveW[5][60]);
    EXPECT_NE(t.TempLineW[60], before.TempLineW[60]);
    EXPECT_NE(t.AhLineT[1], before.AhLineT[1]);
    // At 80 kPa the hundredths wanted exceed 30, so the count is capped.
    EXPECT_EQ(t.AhLineCount, 30);
    EXPECT_NE(t.PwLineW[5], before.PwLineW[5]);
    EXPECT_EQ(t.PwLineT[0], before.PwLineT[0]); // the saturation pressure does not depend on it
    EXPECT_NE(t.HLineEndW[60], before.HLineEndW[60]);
    EXPECT_NE(t.SvLineEndT[60], before.SvLineEndT[60]);
    EXPECT_NE(t.SvLineStartT[111], before.SvLineStartT[111]);

    // The same as tables built from scratch at the new pressure.
    ChartTables fresh = PressureTables(80);
    BuildPwLines(fresh, window, state.Patm);
    ChartCaches freshCaches;
    BuildEnthalpyLines(fresh, freshCaches, window, state);
    BuildVolumeLines(fresh, freshCaches, window, state);
    // Slots 0..70 are the columns up to the window's right edge; each must match a from-scratch
    // build exactly.
    for (int i = 0; i <= 70; ++i) {
        ASSERT_EQ(t.HLineEndT[i], fresh.HLineEndT[i]);
        ASSERT_EQ(t.HLineEndW[i], fresh.HLineEndW[i]);
        ASSERT_EQ(t.SvLineEndT[i], fresh.SvLineEndT[i]);
        ASSERT_EQ(t.SvLineEndW[i], fresh.SvLineEndW[i]);
    }
    EXPECT_EQ(t.HLineStartW[111], fresh.HLineStartW[111]);
    EXPECT_EQ(t.SvLineEndW[111], fresh.SvLineEndW[111]);
}

} // namespace
} // namespace dewvane
