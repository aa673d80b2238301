// Data layers on the chart without pixels: the filter, where records land (dots, density cells
// and their legend, the read-out's nearest record), and when that is worked out again.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "air_property.h"
#include "air_state.h"
#include "chart_scene.h"
#include "data_layer.h"
#include "data_projection.h"
#include "psy_chart.h"
#include "recording_canvas.h"

namespace dewvane {
namespace {

// Builds a record time on the first day of the given month and hour in one fixed year. The filter
// cases and the layer tests vary only the month and the hour.
RecordTime At(int month, int hour)
{
    return {.year = 2021, .month = static_cast<std::uint8_t>(month), .day = 1,
            .hour = static_cast<std::uint8_t>(hour)};
}

// ---- Filter -------------------------------------------------------------------------------

struct FilterCase {
    // Used as the test-name suffix, so it must be a valid gtest name.
    const char* name;
    DataFilter filter;
    RecordTime time;
    // The expected result of PassesFilter for this filter and time.
    bool passes;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, passes_by_month_and_hour)
{
    EXPECT_EQ(PassesFilter(GetParam().filter, GetParam().time), GetParam().passes);
}

// The month mask keeps month m in bit m-1 of twelve bits, so July (At(7, …)) is bit 6 and clearing
// it from 0x0fff hides the record. The hour mask keeps hour h in bit h of 24 bits. A record with a
// default, empty time passes even when both masks are zero. The last case sets July's bit but only
// hour 12, so hour 13 fails and the record is refused.
INSTANTIATE_TEST_SUITE_P(
    DataLayer, Filter,
    ::testing::Values(
        FilterCase{"all_shown", DataFilter{}, At(7, 13), true},
        FilterCase{"no_time_passes_an_empty_filter", DataFilter{.months = 0, .hours = 0}, RecordTime{}, true},
        FilterCase{"month_left_out", DataFilter{.months = 0x0fff & ~(1u << 6)}, At(7, 13), false},
        FilterCase{"other_month_left_out", DataFilter{.months = 0x0fff & ~(1u << 5)}, At(7, 13), true},
        FilterCase{"december_is_the_twelfth_bit", DataFilter{.months = 1u << 11}, At(12, 0), true},
        FilterCase{"january_is_the_first_bit", DataFilter{.months = 1u << 11}, At(1, 0), false},
        FilterCase{"hour_left_out", DataFilter{.hours = 0x00ffffff & ~(1u << 13)}, At(7, 13), false},
        FilterCase{"last_hour_of_the_day", DataFilter{.hours = 1u << 23}, At(7, 23), true},
        FilterCase{"midnight_is_hour_zero", DataFilter{.hours = 1u << 0}, At(7, 0), true},
        FilterCase{"both_must_pass", DataFilter{.months = 1u << 6, .hours = 1u << 12}, At(7, 13), false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// ---- A view of the chart ------------------------------------------------------------------

struct View {
    // The start-up state fixes the pressure for the tables and the dry bulb that centres the
    // window.
    AirState state = StartupState();
    ChartTables tables;
    ChartWindow window;

    // Builds the tables first, because WindowStep reads them. It then centres the window on the
    // start-up dry bulb with Centralize on, at the given half width of zoom.
    explicit View(int halfWidth = 15)
    {
        BuildPressureTables(tables, state.Patm, Calculation::Fitted);
        window.ZoomHalfWidth = halfWidth;
        ZoomState zoom;
        WindowStep(window, zoom, state.Tdb, true, tables);
    }
    // Humidity ratio on the saturation curve at tdb: saturation pressure first, then converted to
    // a humidity ratio at the view's pressure.
    float Saturation(float tdb) const
    {
        return AirProperty(AHFromPw, state.Patm, AirProperty(SatPressure, tdb, 0, 0), 0);
    }
    // Records carry the dry bulb and humidity ratio, so this goes straight through ChartToPixel.
    Pixel PixelOf(const DataRecord& r) const { return ChartToPixel(window, r.tdb, r.w); }
};

// The layer name "Site" comes out as the first legend text in the drawing tests.
DataLayer LayerOf(std::vector<DataRecord> records, DataStyle style = DataStyle::MonthDots)
{
    return DataLayer{.name = "Site",
                     .records = std::make_shared<const std::vector<DataRecord>>(std::move(records)),
                     .style = style};
}

// Keeps only text calls, in drawing order, which here is the layer's legend.
std::vector<std::string> Texts(const RecordingCanvas& canvas)
{
    std::vector<std::string> texts;
    for (const CanvasCall& call : canvas.calls())
        if (call.kind == CanvasCall::Kind::TextOut) texts.push_back(call.text);
    return texts;
}

// ---- Dots and density ---------------------------------------------------------------------

TEST(DataLayer, records_outside_the_plot_above_saturation_or_not_numbers_are_not_shown)
{
    const View view;
    const float t = view.state.Tdb;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Of the six records only the first and the one exactly on the curve are shown. Records on the
    // saturation curve count as shown; anything above it does not. At half width 15, t+40 lies
    // past the right edge.
    const DataLayer layer = LayerOf({
        {.tdb = t, .w = 0.005f, .time = At(1, 0)},                  // shown
        {.tdb = t, .w = 1.05f * view.Saturation(t), .time = At(1, 0)}, // above saturation
        {.tdb = t + 40, .w = 0.001f, .time = At(1, 0)},             // right of the window
        {.tdb = t, .w = -0.002f, .time = At(1, 0)},                 // below the baseline
        {.tdb = nan, .w = 0.005f, .time = At(1, 0)},
        {.tdb = t, .w = view.Saturation(t), .time = At(1, 0)},      // on the curve: shown
    });
    DataProjection projection;
    UpdateProjection(projection, layer, view.tables, view.window);
    EXPECT_EQ(projection.shown, 2u);
    // Dot lists are indexed by month number, with index 0 for records without a time, so January's
    // dots are dots[1]. The first record keeps its place at the front.
    ASSERT_EQ(projection.dots[1].size(), 2u);
    const Pixel p = view.PixelOf((*layer.records)[0]);
    EXPECT_EQ(projection.dots[1][0], (CanvasPoint{.x = p.x, .y = p.y}));
}

TEST(DataLayer, month_dots_are_drawn_in_their_months_colour_with_a_legend_of_the_months_shown)
{
    const View view;
    DataLayer layer = LayerOf({{.tdb = 20, .w = 0.005f, .time = At(3, 5)},
                               {.tdb = 22, .w = 0.006f, .time = At(8, 5)},
                               {.tdb = 21, .w = 0.007f}}); // no time
    // May is month 5, bit 4. The legend then names every month the filter lets through, Jan and
    // Feb included, though no record falls in them. Only May is missing.
    layer.filter.months = 0x0fff & ~(1u << 4); // May left out
    DataProjection projection;
    RecordingCanvas canvas;
    DrawDataLayer(canvas, layer, UpdateProjection(projection, layer, view.tables, view.window));

    std::vector<Rgb> dotColors;
    for (const CanvasCall& call : canvas.calls())
        if (call.kind == CanvasCall::Kind::FillDots) dotColors.push_back(call.color);
    // Dots without a time come first. Then come March and August, each in the colour at index
    // month-1.
    EXPECT_EQ(dotColors, (std::vector<Rgb>{kNoMonthColor, kMonthColors[2], kMonthColors[7]}));
    const std::vector<std::string> legend{"Site", "Jan", "Feb", "Mar", "Apr", "Jun", "Jul",
                                          "Aug", "Sep", "Oct", "Nov", "Dec"};
    EXPECT_EQ(Texts(canvas), legend);
}

TEST(DataLayer, density_counts_the_records_of_each_cell_and_its_legend_gives_the_counts)
{
    const View view;
    // Three records at one state, one in another cell, one filtered out.
    const DataRecord a{.tdb = 20, .w = 0.006f, .time = At(6, 10)};
    const DataRecord b{.tdb = 12, .w = 0.003f, .time = At(6, 11)};
    DataRecord hidden = b;
    hidden.time.hour = 3;
    DataLayer layer = LayerOf({a, b, a, hidden, a}, DataStyle::Density);
    // Clears bit 3, so the copy of b at hour 3 is counted nowhere.
    layer.filter.hours = 0x00ffffff & ~(1u << 3);

    DataProjection projection;
    RecordingCanvas canvas;
    DrawDataLayer(canvas, layer, UpdateProjection(projection, layer, view.tables, view.window));

    // Cells are kDensityCell pixels square and numbered row by row, kDensityColumns to a row. The
    // test works out the same index from the record's pixel.
    const auto cellOf = [&](const DataRecord& r) {
        const Pixel p = view.PixelOf(r);
        return static_cast<std::size_t>(p.y / kDensityCell) * kDensityColumns +
               static_cast<std::size_t>(p.x / kDensityCell);
    };
    ASSERT_NE(cellOf(a), cellOf(b));
    EXPECT_EQ(projection.cells[cellOf(a)], 3u);
    EXPECT_EQ(projection.cells[cellOf(b)], 1u);
    std::uint32_t total = 0;
    for (std::uint32_t n : projection.cells) total += n;
    // Four, not five: the filtered record adds to no cell.
    EXPECT_EQ(total, 4u);
    EXPECT_EQ(projection.mostInCell, 3u);
    // With at most 3 a cell, the six levels hold 1, 2 and 3; the others are empty and unlisted.
    EXPECT_EQ(Texts(canvas), (std::vector<std::string>{"Site", "1", "2", "3"}));

    // The fullest cell in the darkest colour, the single record two levels lighter.
    const Pixel pa = view.PixelOf(a);
    // The cell's rectangle starts at the record's pixel rounded down to a multiple of
    // kDensityCell.
    const CanvasRect cellA{.x = pa.x / kDensityCell * kDensityCell, .y = pa.y / kDensityCell * kDensityCell,
                           .width = kDensityCell, .height = kDensityCell};
    bool darkest = false;
    for (const CanvasCall& call : canvas.calls())
        if (call.kind == CanvasCall::Kind::FillRects && call.color == kDensityColors[5])
            darkest = darkest || std::find(call.rects.begin(), call.rects.end(), cellA) != call.rects.end();
    EXPECT_TRUE(darkest);
    // Levels run from 0 to 5, and level 5 is kDensityColors[5]. With at most 3 in a cell, one
    // record is level 1 and three are level 5. With at most 600, one record falls to level 0 and
    // 101 reach level 1.
    EXPECT_EQ(DensityLevel(1, 3), 1);
    EXPECT_EQ(DensityLevel(3, 3), 5);
    EXPECT_EQ(DensityLevel(1, 600), 0);
    EXPECT_EQ(DensityLevel(101, 600), 1);
}

// ---- When the projection is worked out again ----------------------------------------------

struct RebuildCase {
    const char* name;
    // Applied to the scene between the second and third draw.
    std::function<void(ChartScene&)> change;
    bool rebuilt;
};

class Rebuild : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(Rebuild, only_when_the_view_the_saturation_curve_the_records_or_the_filter_change)
{
    ChartScene scene;
    scene.state = StartupState();
    scene.families = Families{.T = true, .RH = true, .H = true};
    // Centralize off keeps the window where it was set, so moving the state alone does not move
    // the window.
    scene.centralize = false;
    scene.window.WinCentre = 20;
    scene.window.ZoomHalfWidth = 20;
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.layers.push_back(LayerOf({{.tdb = 20, .w = 0.006f, .time = At(6, 10)},
                                    {.tdb = 25, .w = 0.010f, .time = At(7, 14)}},
                                   DataStyle::Density));
    ChartCaches caches;
    RecordingCanvas canvas;
    DrawScene(canvas, caches, scene);
    DrawScene(canvas, caches, scene);
    // builds counts how often the projection was worked out. The second draw with nothing changed
    // must reuse the first.
    ASSERT_EQ(caches.data.at(0).builds, 1u);

    GetParam().change(scene);
    DrawScene(canvas, caches, scene);
    // A rebuild is expected only when the window, the pressure (and so the saturation curve), the
    // records vector or a filter mask changes. Units, families, style, a moved state or a copied
    // scene leave the count at 1.
    EXPECT_EQ(caches.data.at(0).builds, GetParam().rebuilt ? 2u : 1u);
}

// Layer 0 must hold a DataLayer, or std::get throws std::bad_variant_access.
DataLayer& Data(ChartScene& scene)
{
    return std::get<DataLayer>(scene.layers[0]);
}

INSTANTIATE_TEST_SUITE_P(
    DataLayer, Rebuild,
    ::testing::Values(
        RebuildCase{"nothing", [](ChartScene&) {}, false},
        RebuildCase{"state_moved_in_the_same_window", [](ChartScene& s) { s.state.Tdb += 3; }, false},
        RebuildCase{"ip_units", [](ChartScene& s) { s.units = UnitSystem::IP; }, false},
        RebuildCase{"families", [](ChartScene& s) { s.families.SV = true; }, false},
        RebuildCase{"style", [](ChartScene& s) { Data(s).style = DataStyle::MonthDots; }, false},
        RebuildCase{"a_copy_of_the_scene", [](ChartScene& s) { s = ChartScene(s); }, false},
        RebuildCase{"zoom_out", [](ChartScene& s) { s.window.ZoomHalfWidth = 25; }, true},
        RebuildCase{"centre_moved", [](ChartScene& s) { s.window.WinCentre = 22; }, true},
        RebuildCase{"month_filter", [](ChartScene& s) { Data(s).filter.months = 1u << 5; }, true},
        RebuildCase{"hour_filter", [](ChartScene& s) { Data(s).filter.hours = 1u << 10; }, true},
        RebuildCase{"pressure",
                    [](ChartScene& s) {
                        // The tables are rebuilt with the calculation they already used, so only
                        // the pressure differs.
                        s.state.Patm = 90;
                        BuildPressureTables(s.tables, s.state.Patm, s.tables.calc);
                    },
                    true},
        RebuildCase{"same_records_as_another_data_set",
                    [](ChartScene& s) {
                        // Same contents in a new vector still count as a rebuild, so the cache
                        // follows which vector is held, not what it holds.
                        Data(s).records = std::make_shared<const std::vector<DataRecord>>(*Data(s).records);
                    },
                    true}),
    [](const ::testing::TestParamInfo<RebuildCase>& info) { return std::string(info.param.name); });

// ---- Nearest record -----------------------------------------------------------------------

struct NearestCase {
    const char* name;
    // Added to the pixel of the first record to place the pointer.
    int dx, dy; // the pointer's offset from the first record's pixel
    // Given in pixels. A record exactly at this distance still counts, as the diagonal cases show.
    int radius;
    // The index of the record expected, or nullopt when none is near enough.
    std::optional<std::size_t> found;
};

class Nearest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(Nearest, finds_the_shown_record_nearest_the_pointer_within_the_radius)
{
    const View view;
    // Records 0 and 2 share a pixel; record 1 lies 6 pixels right of them, record 3 (filtered
    // out) 2 pixels left; record 4 lies far above the plot.
    const DataRecord first{.tdb = 20, .w = 0.006f, .time = At(6, 10)};
    const Pixel p = view.PixelOf(first);
    // Maps the wanted pixel back to chart values. It then steps the dry bulb up and the humidity
    // ratio up, at most 8 float steps each, until the record reaches the wanted column and row.
    const auto at = [&](int dx, int dy, RecordTime time) {
        const ChartPoint c = PixelToChart(view.window, p.x + dx, p.y + dy);
        DataRecord r{.tdb = c.tdb, .w = c.w, .time = time};
        // The inverse mapping may land a pixel off; nudge the record onto the pixel wanted.
        for (int step = 0; step < 8 && view.PixelOf(r).x < p.x + dx; ++step) r.tdb = std::nextafter(r.tdb, 100.0f);
        for (int step = 0; step < 8 && view.PixelOf(r).y > p.y + dy; ++step) r.w = std::nextafter(r.w, 1.0f);
        return r;
    };
    std::vector<DataRecord> records{first, at(6, 0, At(6, 10)), first, at(-2, 0, At(2, 10)),
                                    {.tdb = first.tdb, .w = 0.5f, .time = At(6, 10)}};
    // Check that the nudging worked before the cases depend on these offsets.
    ASSERT_EQ(view.PixelOf(records[1]).x, p.x + 6);
    ASSERT_EQ(view.PixelOf(records[1]).y, p.y);
    ASSERT_EQ(view.PixelOf(records[3]).x, p.x - 2);
    ASSERT_EQ(view.PixelOf(records[3]).y, p.y);
    DataLayer layer = LayerOf(records);
    // February is bit 1, which hides record 3, two pixels left of the first.
    layer.filter.months = 0x0fff & ~(1u << 1); // February left out

    DataProjection projection;
    const NearestCase& c = GetParam();
    // The projection starts empty, so NearestRecord works it out itself. The cases show how ties
    // and the radius work. On the shared pixel the lower index wins. Midway, 3 pixels from records
    // 0 and 1, also returns 0. A 3,4 offset is 5 pixels away, so it is inside a radius of 5 but
    // not of 4. The hidden record is skipped even when nearer.
    EXPECT_EQ(NearestRecord(projection, layer, view.tables, view.window, p.x + c.dx, p.y + c.dy, c.radius),
              c.found);
}

INSTANTIATE_TEST_SUITE_P(
    DataLayer, Nearest,
    ::testing::Values(NearestCase{"on_two_records_the_first", 0, 0, 0, 0u},
                      NearestCase{"filtered_record_is_not_found", -2, 0, 1, std::nullopt},
                      NearestCase{"filtered_record_nearer_is_passed_over", -2, 0, 2, 0u},
                      NearestCase{"nearer_of_two", 4, 0, 8, 1u},
                      NearestCase{"midway_the_first", 3, 0, 8, 0u},
                      NearestCase{"diagonal_within_the_radius", 3, 4, 5, 0u},
                      NearestCase{"diagonal_beyond_the_radius", 3, 4, 4, std::nullopt},
                      NearestCase{"none_near", 0, 30, 10, std::nullopt}),
    [](const ::testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

TEST(DataLayer, the_scene_names_the_nearest_record_of_any_data_layer)
{
    ChartScene scene;
    scene.state = StartupState();
    BuildPressureTables(scene.tables, scene.state.Patm, Calculation::Fitted);
    scene.window.ZoomHalfWidth = 15;
    // A layer that is not data sits at index 0, so the hit's layer index counts every scene layer,
    // not only data layers.
    scene.layers.push_back(PointsLayer{});
    scene.layers.push_back(LayerOf({{.tdb = 18, .w = 0.006f}}));
    scene.layers.push_back(LayerOf({{.tdb = 30, .w = 0.004f}, {.tdb = 24, .w = 0.009f}}));
    ChartCaches caches;
    RecordingCanvas canvas;
    // Drawing first fills caches with each layer's projection, which NearestRecord(scene, caches,
    // …) searches.
    DrawScene(canvas, caches, scene);

    const Pixel p = ChartToPixel(scene.window, 24, 0.009f);
    // The pointer is one pixel right of the second record of layer 2, well within 6.
    const std::optional<RecordHit> hit = NearestRecord(scene, caches, p.x + 1, p.y, 6);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->layer, 2u);
    EXPECT_EQ(hit->record, 1u);
    const Pixel q = ChartToPixel(scene.window, 18, 0.006f);
    // Two pixels above the only record of layer 1, so layer 1, record 0.
    const std::optional<RecordHit> other = NearestRecord(scene, caches, q.x, q.y - 2, 6);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->layer, 1u);
    EXPECT_EQ(other->record, 0u);
}

} // namespace
} // namespace dewvane
