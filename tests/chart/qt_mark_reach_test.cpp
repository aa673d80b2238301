// Where the state's marks may write, row by row: the spans kept for a row hold every pixel
// added to it, stay disjoint and apart (a pixel is restored and blended once), and are no more
// than four; only when a fifth would be needed are two joined, the nearest, with the pixels
// between them.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "qt_mark_reach.h"

namespace dewvane {
namespace {

using Spans = std::vector<std::pair<int, int>>;

struct ReachCase {
    std::string name;
    Spans added;    // in order, each [first, second) on row 0
    Spans expected; // the row's spans, in order of first pixel
};

class MarkReachRows : public testing::TestWithParam<ReachCase> {};

TEST_P(MarkReachRows, a_row_keeps_disjoint_spans_holding_every_pixel_added)
{
    const ReachCase& c = GetParam();
    MarkReach reach(100, 3, 1);
    // A box one row high adds exactly [x0, x1) to that row.
    for (const auto& [x0, x1] : c.added) reach.Box(x0, 1, x1 - 1, 1);
    Spans row(reach.Row(1).begin(), reach.Row(1).end());
    std::sort(row.begin(), row.end());
    EXPECT_EQ(row, c.expected);
    for (std::size_t i = 1; i < row.size(); ++i) EXPECT_LT(row[i - 1].second, row[i].first) << "spans meet or touch";
    EXPECT_TRUE(reach.Row(0).empty());
    EXPECT_TRUE(reach.Row(2).empty());
    const auto hull = reach.Hull(1);
    EXPECT_EQ(hull, std::make_pair(row.front().first, row.back().second));
}

INSTANTIATE_TEST_SUITE_P(
    Spans, MarkReachRows,
    testing::Values(ReachCase{"apart_stay_apart", {{10, 12}, {40, 45}, {0, 3}}, {{0, 3}, {10, 12}, {40, 45}}},
                    ReachCase{"overlapping_join", {{10, 20}, {15, 30}}, {{10, 30}}},
                    ReachCase{"touching_join", {{0, 5}, {5, 9}}, {{0, 9}}},
                    ReachCase{"one_bridges_two", {{0, 4}, {10, 14}, {3, 11}}, {{0, 14}}},
                    ReachCase{"inside_another", {{0, 50}, {10, 12}}, {{0, 50}}},
                    ReachCase{"a_fifth_joins_its_nearest",
                              {{0, 2}, {10, 12}, {20, 22}, {30, 32}, {13, 15}},
                              {{0, 2}, {10, 15}, {20, 22}, {30, 32}}},
                    ReachCase{"a_fifth_between_joins_the_nearer_side",
                              {{0, 2}, {10, 12}, {30, 32}, {50, 52}, {25, 27}},
                              {{0, 2}, {10, 12}, {25, 32}, {50, 52}}},
                    // Each later one is nearest the last joined.
                    ReachCase{"many_narrow_spans_stay_four_and_hold_all",
                              {{0, 1}, {3, 4}, {6, 7}, {9, 10}, {12, 13}, {15, 16}, {18, 19}, {21, 22}},
                              {{0, 1}, {3, 4}, {6, 7}, {9, 22}}}),
    [](const testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

} // namespace
} // namespace dewvane
