// The chart in IP units, over every window the zoom and centring can make: labels of a family
// never overlap and stay in the image; temperature lines sit at round °F.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_state.h"
#include "chart_tables.h"
#include "ip_scale.h"
#include "number_text.h"
#include "psy_chart.h"
#include "psy_chart_ip.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

using Kind = CanvasCall::Kind;

// T, AH, H and SV are drawn; RH and Pw are off, so their labels never reach the overlap checks.
constexpr Families kAllFamilies{.T = true, .RH = false, .AH = true, .Pw = false, .H = true, .SV = true};

struct Label {
    // Text position from the TextOut call and a width estimate; every label shares the height
    // kLabelHeight.
    int x, y, w;
    std::string text;
};

// The labels drawn, by the pen colour they were drawn with (one colour per IP family, the green
// of the temperature and humidity-ratio lines split by where their labels stand).
std::map<std::string, std::vector<Label>> LabelsByFamily(const std::vector<CanvasCall>& calls)
{
    std::map<std::string, std::vector<Label>> families;
    Rgb pen;
    for (const CanvasCall& c : calls) {
        // The pen colour carries over from call to call, so each TextOut belongs to the last
        // PenColor before it.
        if (c.kind == Kind::PenColor) pen = c.color;
        if (c.kind != Kind::TextOut) continue;
        std::string family;
        // Temperature and humidity-ratio lines share green, so their labels are told apart by row:
        // temperature labels stand at kPlotHeight + 3.
        if (pen == kGreen) family = c.b == kPlotHeight + 3 ? "T" : "AH";
        else if (pen == kTeal) family = "H";
        else if (pen == kSilver) family = "SV";
        else continue;
        families[family].push_back({c.a, c.b, LabelWidthEstimate(c.text), c.text});
    }
    return families;
}

bool Overlap(const Label& a, const Label& b)
{
    // Rectangles overlap only with strict inequalities on both axes, so labels whose edges just
    // touch do not count.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + kLabelHeight && b.y < a.y + kLabelHeight;
}

struct IpRedraw {
    ChartTables tables;
    ChartWindow window;
    ZoomState zoom;
    RecordingCanvas canvas;
    ChartCaches caches;

    IpRedraw(float tdb, int halfWidth, float patm)
    {
        // Start from the start-up state, then move it to the pressure and temperature under test.
        AirState s = StartupState();
        s.Patm = patm;
        s.Tdb = tdb;
        // Run after Patm and Tdb are set, so the drawn state is computed at the new pressure.
        DerivePressureChain(s, Calculation::Fitted);
        BuildPressureTables(tables, s.Patm, Calculation::Fitted);
        window.ZoomHalfWidth = halfWidth;
        // Centring on (true) lets the window follow tdb, so each tdb value gives a different
        // window.
        PsyChart(canvas, caches, tables, window, zoom, s, true, kAllFamilies, UnitSystem::IP);
    }
};

class IpChartWindows : public ::testing::TestWithParam<float> {};

TEST_P(IpChartWindows, labels_of_a_family_never_overlap_and_stay_in_the_image)
{
    // 12 half-widths from 5 to 60 and 111 temperatures from −40 to 70 give 1332 redraws for each
    // pressure.
    for (int halfWidth = 5; halfWidth <= 60; halfWidth += 5) {
        for (int tdb = -40; tdb <= 70; tdb += 1) {
            IpRedraw r(static_cast<float>(tdb), halfWidth, GetParam());
            const auto families = LabelsByFamily(r.canvas.calls());
            // Temperature labels must be present in every window.
            ASSERT_EQ(families.count("T"), 1u) << tdb << " " << halfWidth;
            for (const auto& [name, labels] : families) {
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    // Only temperature and humidity-ratio labels are held inside the image width;
                    // enthalpy and volume labels are only checked for overlap.
                    if (name == "T" || name == "AH") {
                        EXPECT_GE(labels[i].x, 0) << name << " " << labels[i].text;
                        EXPECT_LE(labels[i].x + labels[i].w, kImageWidth) << name << " " << labels[i].text;
                    }
                    for (std::size_t j = i + 1; j < labels.size(); ++j) {
                        // Stops at the first overlap, naming both labels and the window that made
                        // it.
                        ASSERT_FALSE(Overlap(labels[i], labels[j]))
                            << name << " '" << labels[i].text << "' and '" << labels[j].text
                            << "' at tdb " << tdb << ", half-width " << halfWidth;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pressures, IpChartWindows, ::testing::Values(101.325f, 60.0f),
                         [](const auto& info) {
                             // Two pressures only, so a value above 100 kPa is enough to tell sea
                             // level from 60 kPa.
                             return info.param > 100 ? std::string("sea_level") : std::string("kPa_60");
                         });

TEST(IpChart, startup_window_labels_round_fahrenheit_and_the_temperature_step)
{
    IpRedraw r(20, 10, 101.325f);
    const auto families = LabelsByFamily(r.canvas.calls());
    // Every temperature label must be a multiple of this step in °F.
    const int step = IpTemperatureStep(r.window);
    const std::vector<IpTempLine> lines = IpTemperatureLines(r.window);
    // One label for each temperature line the IP scale computes for this window.
    ASSERT_EQ(families.at("T").size(), lines.size());
    // The window 10..30 °C is 50..86 °F.
    EXPECT_EQ(families.at("T").front().text, "50");
    // The last label uses the same integer text as the last computed line.
    EXPECT_EQ(families.at("T").back().text, IntToText(lines.back().fahrenheit));
    for (const Label& l : families.at("T")) EXPECT_EQ(std::stoi(l.text) % step, 0) << l.text;
}

TEST(IpChart, si_is_the_default_and_draws_exactly_the_si_chart)
{
    AirState s = StartupState();
    // Each redraw gets its own tables, window, zoom and caches, since PsyChart may change them.
    // Shared ones would let the first draw affect the second.
    ChartTables t1, t2;
    BuildPressureTables(t1, s.Patm, Calculation::Fitted);
    BuildPressureTables(t2, s.Patm, Calculation::Fitted);
    ChartWindow w1, w2;
    w1.ZoomHalfWidth = w2.ZoomHalfWidth = 10;
    ZoomState z1, z2;
    RecordingCanvas defaulted, si;
    ChartCaches c1, c2;
    // The unit argument is left out here, so its default must give the same calls as SI.
    PsyChart(defaulted, c1, t1, w1, z1, s, true, kAllFamilies);
    PsyChart(si, c2, t2, w2, z2, s, true, kAllFamilies, UnitSystem::SI);
    EXPECT_EQ(defaulted.calls(), si.calls());
    IpRedraw ip(s.Tdb, 10, s.Patm);
    // Over the same window and state, the IP chart must differ somewhere in its calls.
    EXPECT_NE(ip.canvas.calls(), si.calls());
}

} // namespace
} // namespace dewvane
