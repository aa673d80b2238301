/*
 * Checks the drawing of the psychrometric chart call by call on a recording canvas. Redraw builds
 * the tables for a state's pressure, sets the zoom half-width and centre, and runs PsyChart. X and
 * Y restate the pixel conversions, so the expected calls are worked out independently of the chart
 * code. ExpectedBase rebuilds the fixed opening drawing; the family tests start right after it to
 * check the RH, temperature, humidity-ratio, vapour-pressure, enthalpy and volume families, with
 * their colours, order and labels. The last tests cover drawing with centring off, and members
 * that cannot reach the label line, using DrawChart on hand-set tables.
 */
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "chart_tables.h"
#include "chart_window.h"
#include "psy_chart.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

using Call = CanvasCall;
using Kind = CanvasCall::Kind;

// Families{} draws the RH curves and temperature lines; this turns both off, so only the base
// drawing is left.
constexpr Families kNoFamilies{.T = false, .RH = false};

// One redraw of the chart for a state at a half-width, with the tables of its pressure.
struct Redraw {
    AirState state;
    ChartTables tables;
    ChartWindow window;
    ZoomState zoom;
    RecordingCanvas canvas;
    ChartCaches caches;

    Redraw(const AirState& s, int halfWidth, const Families& families, bool centralize = true,
           int centre = 0)
        : state(s)
    {
        // Tables are built at the state's own pressure, so curves and state marks agree.
        BuildPressureTables(tables, state.Patm, Calculation::Fitted);
        window.ZoomHalfWidth = halfWidth;
        // With centring on, PsyChart sets WinCentre itself: the start-up test passes 0 and reads
        // 20 back. Only the centring-off test relies on the value given here.
        window.WinCentre = centre;
        PsyChart(canvas, caches, tables, window, zoom, state, centralize, families);
    }

    const std::vector<Call>& calls() const { return canvas.calls(); }
};

// The pixel conversions written out as the chart defines them: truncation toward zero of the
// extended-precision products.
std::int32_t X(const ChartWindow& w, long double p)
{
    // p is a temperature index, °C + 40. For example, 20 °C is index 60, and (60 − 50) × 27.5 =
    // 275.
    return static_cast<std::int32_t>((p - w.WinLeft) * static_cast<long double>(w.XScale));
}

std::int32_t Y(const ChartWindow& w, long double humidity)
{
    // Truncation is toward zero, so 351.86 becomes 351, and a point above the top gives a negative
    // row cut toward zero.
    return static_cast<std::int32_t>(480 - humidity * static_cast<long double>(w.YScale));
}

std::vector<Call> Texts(const std::vector<Call>& calls)
{
    std::vector<Call> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [](const Call& c) { return c.kind == Kind::TextOut; });
    return out;
}

// Index of the first call equal to `call` at or after `from`.
std::size_t Find(const std::vector<Call>& calls, const Call& call, std::size_t from = 0)
{
    // Returns calls.size() when nothing matches, which is why the callers assert that the found
    // index plus 2 is in range.
    const auto it = std::find(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(), call);
    return static_cast<std::size_t>(it - calls.begin());
}

// --- The start-up chart ----------------------------------------------------------------------

// The base drawing: saturation curve and frame, the state with its dew point and wet-bulb
// point, their guide lines and the state's enthalpy and volume lines.
std::vector<Call> ExpectedBase(const Redraw& r)
{
    const ChartWindow& w = r.window;
    const ChartTables& t = r.tables;
    const AirState& s = r.state;
    // Curve 10 is the 100 % curve, which is the saturation curve.
    const float* sat = t.RhCurveW[10];
    std::vector<Call> e;
    // Image size: 577 columns by 497 rows.
    e.push_back(Call::Clear(577, 497));
    e.push_back(Call::PenColor(kBlack));
    e.push_back(Call::PenWidth(1));
    // The saturation curve runs from column 0 at the window's left index through each whole index
    // to the right one. The frame then closes down to the plot's bottom-right corner (550, 480)
    // and back along the baseline to x 0.
    e.push_back(Call::MoveTo(0, Y(w, sat[w.WinLeft])));
    for (int ti = w.WinLeft; ti <= w.WinRight; ++ti) e.push_back(Call::LineTo(X(w, ti), Y(w, sat[ti])));
    e.push_back(Call::LineTo(550, 480));
    e.push_back(Call::LineTo(0, 480));

    e.push_back(Call::PenWidth(2));
    e.push_back(Call::PenColor(kBlue));
    // State mark at its dry bulb and humidity ratio, with "Tdb" 25 pixels left of it and 5 below.
    const int xs = X(w, s.Tdb + 40.0L), ys = Y(w, s.AH);
    e.push_back(Call::Ellipse(xs - 3, ys - 3, xs + 3, ys + 3));
    e.push_back(Call::TextOut(xs - 25, ys + 5, "Tdb"));
    e.push_back(Call::MoveTo(xs, 480));
    // A vertical guide from the baseline up to the saturation humidity at the state's temperature.
    e.push_back(Call::LineTo(xs, Y(w, AirProperty(AHFromPw, s.Patm, s.Pws, 0))));

    // The dew point shares the state's row. Its guide runs right to the plot edge at 550, and its
    // label sits 15 pixels above.
    const int xd = X(w, s.Tdp + 40.0L);
    e.push_back(Call::MoveTo(xd, ys));
    e.push_back(Call::Ellipse(xd - 3, ys - 3, xd + 3, ys + 3));
    e.push_back(Call::LineTo(550, ys));
    e.push_back(Call::TextOut(xd - 25, ys - 15, "Tdp"));

    // Member 111 of the enthalpy and volume tables is the state's own line. The enthalpy line
    // starts at the wet-bulb point, which gets the mark and the "Twb" label.
    const int xw = X(w, t.HLineStartT[111]), yw = Y(w, t.HLineStartW[111]);
    e.push_back(Call::Ellipse(xw - 3, yw - 3, xw + 3, yw + 3));
    e.push_back(Call::TextOut(xw, yw - 15, "Twb"));
    e.push_back(Call::MoveTo(xw, yw));
    e.push_back(Call::LineTo(X(w, t.HLineEndT[111]), Y(w, t.HLineEndW[111])));

    e.push_back(Call::MoveTo(X(w, t.SvLineStartT[111]), Y(w, t.SvLineStartW[111])));
    e.push_back(Call::LineTo(X(w, t.SvLineEndT[111]), Y(w, t.SvLineEndW[111])));

    // The base ends with a red pen of width 1, and the RH family draws with that pen without
    // setting its own colour.
    e.push_back(Call::PenWidth(1));
    e.push_back(Call::PenColor(kRed));
    return e;
}

void ExpectSameCalls(const std::vector<Call>& actual, const std::vector<Call>& expected)
{
    // Sizes are compared first, so a missing or extra call fails before any index is read out of
    // range.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(actual[i], expected[i]) << "call " << i;
    }
}

TEST(StartupChart, window_is_10_to_30C_with_the_documented_scales)
{
    const Redraw r(StartupState(), 10, Families{});
    EXPECT_EQ(r.window.WinLeft, 50);
    EXPECT_EQ(r.window.WinRight, 70);
    EXPECT_EQ(r.window.WinCentre, 20);
    EXPECT_EQ(r.window.XScale, 27.5f);
    // Equality to 0.01, since YScale derives from a computed saturation humidity ratio.
    EXPECT_NEAR(r.window.YScale, 17644.43, 0.01);
}

TEST(StartupChart, draws_the_base_then_the_rh_curves_then_the_temperature_lines)
{
    // Families{} draws the base, then the ten RH curves, then the temperature lines; nothing else
    // follows.
    const Redraw r(StartupState(), 10, Families{});
    const ChartWindow& w = r.window;
    std::vector<Call> e = ExpectedBase(r);

    // Curves 1 to 10 are 10 % to 100 %. Each runs from x 0 across whole indices 50 to 70 and is
    // labelled 25 pixels left of the plot edge, 3 pixels below its right end.
    for (int i = 1; i <= 10; ++i) {
        const float* curve = r.tables.RhCurveW[i];
        e.push_back(Call::MoveTo(0, Y(w, curve[50])));
        for (int ti = 50; ti <= 70; ++ti) e.push_back(Call::LineTo(X(w, ti), Y(w, curve[ti])));
        e.push_back(Call::TextOut(550 - 25, Y(w, curve[70]) + 3, std::to_string(10 * i)));
    }
    // Temperature lines are green verticals from the baseline up to saturation at each whole
    // index. Each label is 7 pixels left of its line at row 483 and shows the temperature in °C,
    // index − 40.
    e.push_back(Call::PenColor(kGreen));
    for (int ti = 50; ti <= 70; ++ti) {
        const int x = X(w, ti);
        e.push_back(Call::MoveTo(x, 480));
        e.push_back(Call::LineTo(x, Y(w, r.tables.RhCurveW[10][ti])));
        e.push_back(Call::TextOut(x - 7, 483, std::to_string(ti - 40)));
    }
    ExpectSameCalls(r.calls(), e);
}

TEST(StartupChart, state_marks_sit_where_the_state_is)
{
    const Redraw r(StartupState(), 10, kNoFamilies);
    const std::vector<Call>& calls = r.calls();
    // 20 °C at x 275; AH 0.007262132 at y trunc(351.86) = 351.
    EXPECT_EQ(calls[29], Call::Ellipse(272, 348, 278, 354));
    EXPECT_EQ(calls[30], Call::TextOut(250, 356, "Tdb"));
    // Dew point 9.146773 °C lies 0.85 °C left of the window: x = trunc(-23.46) = -23.
    EXPECT_EQ(calls[33], Call::MoveTo(-23, 351));
    EXPECT_EQ(calls[34], Call::Ellipse(-26, 348, -20, 354));
    // Wet bulb 13.78683 °C: x = trunc(3.78683 * 27.5) = 104.
    EXPECT_EQ(calls[37].kind, Kind::Ellipse);
    EXPECT_EQ(calls[37].a, 104 - 3);
    ExpectSameCalls(calls, ExpectedBase(r));
}

TEST(StartupChart, labels_temperatures_10_to_30_at_y_483_and_rh_10_to_100)
{
    const Redraw r(StartupState(), 10, Families{});
    const std::vector<Call> texts = Texts(r.calls());
    // 3 state labels, 10 RH labels and 21 temperature labels, in drawing order.
    ASSERT_EQ(texts.size(), 3u + 10u + 21u);
    for (int i = 1; i <= 10; ++i) {
        const Call& c = texts[2 + i];
        EXPECT_EQ(c.text, std::to_string(10 * i));
        EXPECT_EQ(c.a, 525);
    }
    for (int i = 0; i <= 20; ++i) {
        const Call& c = texts[13 + i];
        EXPECT_EQ(c.text, std::to_string(10 + i));
        EXPECT_EQ(c.b, 483);
        // Label x is the truncated line position minus 7; for i = 1, trunc(27.5) − 7 = 20.
        EXPECT_EQ(c.a, static_cast<int>(i * 27.5L) - 7);
    }
    // 100 % is the saturation curve, whose top at the right edge is y = 0.
    EXPECT_EQ(texts[12], Call::TextOut(525, 3, "100"));
}

TEST(Families, each_family_is_drawn_only_when_checked_in_a_fixed_order)
{
    const Families all{.T = true, .RH = true, .AH = true, .Pw = true, .H = true, .SV = true};
    const Redraw r(StartupState(), 10, all);
    std::vector<Rgb> colors;
    const auto base = ExpectedBase(r).size();
    // Only PenColor calls after the base are gathered, so they show each family's colour in
    // drawing order.
    for (std::size_t i = base; i < r.calls().size(); ++i) {
        if (r.calls()[i].kind == Kind::PenColor) colors.push_back(r.calls()[i].color);
    }
    // RH draws with the red pen set at the end of the base.
    const std::vector<Rgb> expected{kGreen, kGreen, kGray, kTeal, kSilver};
    EXPECT_EQ(colors, expected);

    const Redraw none(StartupState(), 10, kNoFamilies);
    // With every family off, nothing is drawn after the base.
    EXPECT_EQ(none.calls().size(), base);
}

// --- Humidity-ratio lines --------------------------------------------------------------------

struct AhCase {
    const char* name;
    float tdb;
    int halfWidth;
    // Number of lines drawn, counting the unlabelled 0.00 line.
    int lines;
    // Prints the case name in failure messages instead of raw bytes.
    friend void PrintTo(const AhCase& c, std::ostream* os) { *os << c.name; }
};

class AhFamilyTest : public ::testing::TestWithParam<AhCase> {};

TEST_P(AhFamilyTest, one_line_per_hundredth_under_the_top_labelled_from_0_01)
{
    const AhCase& c = GetParam();
    AirState state = StartupState();
    state.Tdb = c.tdb;
    // Recomputes the rest of the state after Tdb changes, before the chart is drawn from it.
    DeriveFromTdbRH(state, Calculation::Fitted);
    const Redraw r(state, c.halfWidth, Families{.T = false, .RH = false, .AH = true});
    const std::vector<Call>& calls = r.calls();
    const std::size_t start = ExpectedBase(r).size();
    ASSERT_EQ(calls[start], Call::PenColor(kGreen));
    std::size_t i = start + 1;
    for (int line = 0; line < c.lines; ++line) {
        const int y = Y(r.window, line * 0.01L);
        ASSERT_LT(i + 1, calls.size());
        EXPECT_EQ(calls[i].kind, Kind::MoveTo);
        EXPECT_EQ(calls[i].b, y) << line;
        EXPECT_EQ(calls[i + 1], Call::LineTo(550, y)) << line;
        i += 2;
        if (line == 0) continue; // the 0.00 line lies on the baseline, unlabelled
        char label[32];
        std::snprintf(label, sizeof label, "%g", line * 0.01);
        // Labels sit just right of the plot edge (553) and 5 pixels above their line.
        EXPECT_EQ(calls[i], Call::TextOut(553, y - 5, label));
        ++i;
    }
    // Nothing may follow the last line of the family.
    EXPECT_EQ(i, calls.size());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AhFamilyTest,
    ::testing::Values(AhCase{"startup_10_to_30C", 20, 10, 3},
                      AhCase{"window_50_to_70C", 65, 10, 28},
                      AhCase{"whole_range", 20, 60, 28},
                      AhCase{"cold_minus40_to_minus30C", -38, 5, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AhFamily, zero_line_starts_at_the_left_edge_when_its_start_lies_left_of_the_window)
{
    AirState state = StartupState();
    state.Tdb = 65;
    DeriveFromTdbRH(state, Calculation::Fitted);
    const Redraw r(state, 10, Families{.T = false, .RH = false, .AH = true});
    const std::size_t start = ExpectedBase(r).size();
    // At 50 to 70 °C the 0.00 line's start lies left of the window, so it is moved to column 0.
    EXPECT_EQ(r.calls()[start + 1], Call::MoveTo(0, 480));
    // Whole range: AhLineT[0] is about 9.1, so the 0.00 line starts at trunc(9.1 * 5) = 45.
    const Redraw whole(StartupState(), 60, Families{.T = false, .RH = false, .AH = true});
    const std::size_t s2 = ExpectedBase(whole).size();
    EXPECT_EQ(whole.calls()[s2 + 1], Call::MoveTo(X(whole.window, whole.tables.AhLineT[0]), 480));
    EXPECT_EQ(whole.calls()[s2 + 1].a, 45);
}

TEST(AhFamily, low_pressure_draws_at_most_the_30_lines_the_tables_hold)
{
    AirState state = StartupState();
    // At this low pressure the humidity ratios are large enough that more than 30 lines would fit
    // below the top.
    state.Patm = 31.19783f;
    state.Tdb = 65;
    DerivePressureChain(state, Calculation::Fitted);
    const Redraw r(state, 10, Families{.T = false, .RH = false, .AH = true});
    const std::vector<Call> texts = Texts(r.calls());
    // 3 state labels plus 29 labels, 0.01 to 0.29; with the unlabelled 0.00 line that makes 30
    // lines.
    ASSERT_EQ(texts.size(), 3u + 29u);
    EXPECT_EQ(texts.back().text, "0.29");
}

// --- Vapour-pressure lines -------------------------------------------------------------------

TEST(PwFamily, nine_gray_lines_labelled_in_tenths_of_the_edge_pressure_and_the_top)
{
    const Redraw r(StartupState(), 10, Families{.T = false, .RH = false, .Pw = true});
    const std::vector<Call>& calls = r.calls();
    std::size_t i = ExpectedBase(r).size();
    ASSERT_EQ(calls[i++], Call::PenColor(kGray));
    const float pws30 = AirProperty(SatPressure, 30, 0, 0);
    // Top humidity ratio: saturation at index 70, the window's right edge (30 °C).
    const float wTop = r.tables.RhCurveW[10][70];
    for (int k = 1; k <= 9; ++k) {
        // Each line lies at k tenths of that top, worked out in long double and stored as float.
        const float w = static_cast<float>(k * 0.1L * wTop);
        const int y = Y(r.window, w);
        // Each line starts on the saturation curve, right of the window's left edge here.
        const float p = r.tables.PwLineT[k];
        // A start right of the window's left edge is drawn at its own column; any other start is
        // moved to column 0.
        EXPECT_EQ(calls[i++], Call::MoveTo(p > 50 ? X(r.window, p) : 0, y)) << k;
        EXPECT_EQ(calls[i++], Call::LineTo(550, y)) << k;
        const Call& label = calls[i++];
        EXPECT_EQ(label.kind, Kind::TextOut);
        EXPECT_EQ(label.a, 550);
        EXPECT_EQ(label.b, y - 5);
        // Labels give k tenths of the saturation pressure at 30 °C, matched after parsing, not as
        // text.
        EXPECT_NEAR(std::stod(label.text), k * 0.1 * pws30, 1e-12) << label.text;
    }
    // The top of the scale: 4.24... kPa, the saturation pressure at 30 °C.
    ASSERT_EQ(calls[i].kind, Kind::TextOut);
    EXPECT_EQ(calls[i].a, 550);
    // The top label at row 2 gives the full saturation pressure at the window's right edge.
    EXPECT_EQ(calls[i].b, 2);
    EXPECT_EQ(std::stof(calls[i].text), pws30);
    EXPECT_EQ(calls[i].text.substr(0, 4), "4.24");
    EXPECT_EQ(i + 1, calls.size());
}

// --- Enthalpy and specific-volume lines ------------------------------------------------------

// The members of a slanted family, found by their closing label line.
std::vector<Call> FamilyCalls(const Redraw& r)
{
    // The +1 skips the family's own PenColor call.
    const std::size_t start = ExpectedBase(r).size() + 1; // after its pen colour
    return {r.calls().begin() + static_cast<std::ptrdiff_t>(start), r.calls().end()};
}

TEST(EnthalpyFamily, startup_skips_members_ending_left_of_the_window_and_redraws_the_label_line)
{
    const Redraw r(StartupState(), 10, Families{.T = false, .RH = false, .H = true});
    const ChartWindow& w = r.window;
    const ChartTables& t = r.tables;
    const std::vector<Call> calls = FamilyCalls(r);
    EXPECT_EQ(r.calls()[ExpectedBase(r).size()], Call::PenColor(kTeal));

    // The label line's left end is 50 pixels above the saturation point at the window's left edge:
    // about 295 at start-up.
    const float labelLineY = static_cast<float>(430 - t.RhCurveW[10][50] * static_cast<long double>(w.YScale));
    EXPECT_NEAR(labelLineY, 295, 0.5);
    const Call labelLineStart = Call::MoveTo(500, 0);
    const Call labelLineEnd = Call::LineTo(0, static_cast<int>(labelLineY));

    int drawn = 0, leftOfWindow = 0;
    std::size_t i = 0;
    for (int m = 0; m < 70; ++m) {
        // Members whose end is not right of index 50 are skipped; the negated test skips NaN ends
        // as well.
        if (!(t.HLineEndT[m] > 50)) continue;
        ++drawn;
        if (m < 50) ++leftOfWindow;
        // Its end, then up to the label line with the saturated enthalpy, then the label line.
        const float xe = static_cast<float>((t.HLineEndT[m] - 50.0L) * w.XScale);
        const float ye = static_cast<float>(480 - t.HLineEndW[m] * static_cast<long double>(w.YScale));
        ASSERT_EQ(calls[i], Call::MoveTo(static_cast<int>(xe), static_cast<int>(ye))) << m;
        ASSERT_EQ(calls[i + 1].kind, Kind::LineTo) << m;
        ASSERT_EQ(calls[i + 2].kind, Kind::TextOut) << m;
        EXPECT_EQ(calls[i + 2].a, calls[i + 1].a);
        EXPECT_EQ(calls[i + 2].b, calls[i + 1].b);
        EXPECT_EQ(calls[i + 3], labelLineStart);
        EXPECT_EQ(calls[i + 4], labelLineEnd);
        if (m < 50) {
            EXPECT_LT(calls[i + 1].a, 0) << "member " << m << " leaves by the left edge";
        }
        // Each drawn member makes five calls: move to its end, line to the crossing, label at the
        // crossing, then a redraw of the label line from (500, 0) to (0, LabelLineY).
        i += 5;
    }
    EXPECT_EQ(i, calls.size());
    EXPECT_GT(leftOfWindow, 0);
    EXPECT_LT(drawn, 70); // members ending at or left of 10 °C are not drawn
    const long expectedLabelLines = drawn;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), labelLineEnd), expectedLabelLines);
}

TEST(EnthalpyFamily, member_meets_the_label_line_where_both_lines_cross)
{
    const Redraw r(StartupState(), 10, Families{.T = false, .RH = false, .H = true});
    const ChartWindow& w = r.window;
    const ChartTables& t = r.tables;
    const std::vector<Call> calls = FamilyCalls(r);
    // The member through 20 °C saturated: 57.40484 kJ/kg, label "57.404" (cut, not rounded).
    const int m = 60;
    const float xe = static_cast<float>((t.HLineEndT[m] - 50.0L) * w.XScale);
    const float ye = static_cast<float>(480 - t.HLineEndW[m] * static_cast<long double>(w.YScale));
    const std::size_t at = Find(calls, Call::MoveTo(static_cast<int>(xe), static_cast<int>(ye)));
    ASSERT_LT(at + 2, calls.size());
    // Six characters of 57.40484, so the label is cut, not rounded.
    EXPECT_EQ(calls[at + 2].text, "57.404");

    // Geometry: the member's line through its end and its saturation point, cut with the line
    // from (0, LabelLineY) to (500, 0).
    const long double xb = (60 - 50) * 27.5L;
    const long double yb = 480 - t.RhCurveW[10][60] * static_cast<long double>(w.YScale);
    const long double labelLineY = 430 - t.RhCurveW[10][50] * static_cast<long double>(w.YScale);
    const long double slope = (yb - ye) / (xb - xe);
    const long double slopeLabel = -labelLineY / 500;
    // Solves ye + slope (x − xe) = labelLineY + slopeLabel x for the crossing's x.
    const long double xi = (labelLineY - (ye - slope * xe)) / (slope - slopeLabel);
    const long double yi = labelLineY + slopeLabel * xi;
    // Tolerance just over one pixel, since the drawn crossing is truncated to integers.
    EXPECT_NEAR(calls[at + 1].a, xi, 1.01);
    EXPECT_NEAR(calls[at + 1].b, yi, 1.01);
}

TEST(VolumeFamily, labels_sit_15_left_and_20_above_the_crossing)
{
    const Redraw r(StartupState(), 10, Families{.T = false, .RH = false, .SV = true});
    EXPECT_EQ(r.calls()[ExpectedBase(r).size()], Call::PenColor(kSilver));
    const std::vector<Call> calls = FamilyCalls(r);
    const ChartTables& t = r.tables;
    const float xe = static_cast<float>((t.SvLineEndT[60] - 50.0L) * r.window.XScale);
    const float ye = static_cast<float>(480 - t.SvLineEndW[60] * static_cast<long double>(r.window.YScale));
    const std::size_t at = Find(calls, Call::MoveTo(static_cast<int>(xe), static_cast<int>(ye)));
    ASSERT_LT(at + 2, calls.size());
    // 20 °C saturated: 0.8501211 m³/kg.
    EXPECT_EQ(calls[at + 2], Call::TextOut(calls[at + 1].a - 15, calls[at + 1].b - 20, "0.8501"));
}

TEST(EnthalpyFamily, negative_label_keeps_its_sign_within_6_characters)
{
    AirState state = StartupState();
    state.Tdb = -35;
    DeriveFromTdbRH(state, Calculation::Fitted);
    const Redraw r(state, 10, Families{.T = false, .RH = false, .H = true});
    // At −35 °C the window is −40 to −30 °C, starting at index 0.
    ASSERT_EQ(r.window.WinLeft, 0);
    const std::vector<Call> texts = Texts(FamilyCalls(r));
    ASSERT_FALSE(texts.empty());
    // Saturated air at -40 °C: 1.006 × -40 + 0.0000789 × (2501 − 72.2) = −40.0485 kJ/kg.
    EXPECT_EQ(texts.front().text, "-40.04");
    for (const Call& c : texts) {
        // Every enthalpy label is cut to at most six characters; a negative one keeps its sign and
        // exactly six.
        EXPECT_LE(c.text.size(), 6u) << c.text;
        if (c.text[0] == '-') {
            EXPECT_EQ(c.text.size(), 6u) << c.text;
        }
    }
}

// --- Centring off ----------------------------------------------------------------------------

TEST(CentringOff, marks_of_a_state_outside_the_window_are_passed_on_unclamped)
{
    AirState state = StartupState();
    // Recomputed at 60 °C, which lies outside the window that centring-off keeps.
    state.Tdb = 60;
    DeriveFromTdbRH(state, Calculation::Fitted);
    // The window stays at 10..30 °C, where the start-up state left it.
    const Redraw r(state, 10, kNoFamilies, false, 20);
    EXPECT_EQ(r.window.WinLeft, 50);
    // 60 °C: x = 50 × 27.5 = 1375, far right of the plot.
    const std::vector<Call>& calls = r.calls();
    const int ys = Y(r.window, state.AH);
    EXPECT_LT(ys, 0); // above the top as well
    // (100 − 50) × 27.5 = 1375, so the mark is drawn at x 1372 to 1378, unclamped.
    EXPECT_EQ(calls[29], Call::Ellipse(1372, ys - 3, 1378, ys + 3));
    EXPECT_EQ(calls[31], Call::MoveTo(1375, 480));
    // Apart from positions, the base drawing is the same sequence as when the state is inside the
    // window.
    ExpectSameCalls(calls, ExpectedBase(r));
}

} // namespace
} // namespace dewvane

namespace dewvane {
namespace {

// --- Members that cannot meet the label line -------------------------------------------------

struct UnlabelledCase {
    const char* name;
    // Column = endT × 55, since the window starts at index 0.
    float endT;  // TemperatureIndex of member 1's end
    // Row = 480 − endW × 1000.
    float endW;  // kg/kg
    // With start index 1, the saturation point is at column 55 and row 480 − startW × 1000.
    float startW; // kg/kg, at TemperatureIndex 1
    friend void PrintTo(const UnlabelledCase& c, std::ostream* os) { *os << c.name; }
};

class UnlabelledMemberTest : public ::testing::TestWithParam<UnlabelledCase> {};

// A member parallel to the label line, or standing vertical, has no crossing with it: it keeps
// its end point and the label line, and loses its label segment instead of ending the redraw.
TEST_P(UnlabelledMemberTest, keeps_its_end_and_the_label_line_without_a_label)
{
    const UnlabelledCase& c = GetParam();
    const AirState state = StartupState();
    ChartTables t;
    BuildPressureTables(t, state.Patm, Calculation::Fitted);
    ChartWindow w;
    // A hand-set window from index 0 to 10, with round scales so that crossings can be worked by
    // hand.
    w.ZoomHalfWidth = 5;
    w.WinLeft = 0;
    w.WinRight = 10;
    w.XScale = 55;
    w.YScale = 1000;
    // LabelLineY = 430 - 0.13 × 1000 = 300, so the label line's slope is -0.6.
    t.HLineStartT[0] = 0;
    t.HLineStartW[0] = 0.13f;
    // Members 0 to 9 end at the left edge and are skipped, so member 1, set next, is the only one
    // left to draw.
    for (int r = 0; r < 10; ++r) t.HLineEndT[r] = 0; // every other member ends at the left edge
    t.HLineStartT[1] = 1;
    t.HLineStartW[1] = c.startW;
    t.HLineEndT[1] = c.endT;
    t.HLineEndW[1] = c.endW;

    RecordingCanvas canvas;
    ChartCaches caches;
    // DrawChart is called without zoom or centring, so the hand-set window is used as it stands.
    ASSERT_NO_THROW(DrawChart(canvas, caches, t, w, state, Families{.T = false, .RH = false, .H = true}));
    const std::vector<Call>& calls = canvas.calls();
    const auto teal = std::find(calls.begin(), calls.end(), Call::PenColor(kTeal));
    ASSERT_NE(teal, calls.end());
    const std::vector<Call> member(teal + 1, calls.end());
    const int xe = static_cast<int>(static_cast<float>(c.endT * 55.0L));
    const int ye = static_cast<int>(static_cast<float>(480 - c.endW * 1000.0L));
    // Just the end point and the label line, with no line to a crossing and no label.
    const std::vector<Call> expected{Call::MoveTo(xe, ye), Call::MoveTo(500, 0), Call::LineTo(0, 300)};
    EXPECT_EQ(member, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Members, UnlabelledMemberTest,
    ::testing::Values(
        // From (165, 400) to (55, 466): slope 66 / -110 = -0.6, the label line's.
        UnlabelledCase{"parallel_to_the_label_line", 3, 0.08f, 0.014f},
        // End and saturation point at the same x.
        UnlabelledCase{"vertical", 1, 0.0f, 0.014f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dewvane
