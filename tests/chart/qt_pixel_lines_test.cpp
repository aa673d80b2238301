// One-pixel lines written into the pixels: every pixel of a small image, segment by segment,
// against a plain pixel-by-pixel reading of each line's rule in exact integer arithmetic, over
// random segments of every direction, end points near and far, and clip boxes.
#include <QRgb>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qt_pixel_lines.h"

namespace dewvane {
namespace {

constexpr QRgb kUnset = 0xff010203u;
constexpr QRgb kPen = 0xff00807fu;
constexpr int kWidth = 56, kHeight = 44, kPadding = 3; // pixels; padding at each row's end

enum class Verdict { Out, In, OnEdge };

// Step lines: the pixel of step i lies i pixels along the longer axis from the start and
// i * minor / steps along the other, rounded to nearest with halves away from the start.
Verdict StepRule(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t x,
                 std::int64_t y)
{
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool shallow = std::abs(dx) >= std::abs(dy);
    const std::int64_t steps = shallow ? std::abs(dx) : std::abs(dy);
    const std::int64_t minor = shallow ? std::abs(dy) : std::abs(dx);
    const std::int64_t majorSign = (shallow ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorSign = (shallow ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t i = majorSign * (shallow ? x - x0 : y - y0);
    if (steps == 0 || i < 0 || i >= steps) return Verdict::Out;
    const __int128 rounded = (2 * static_cast<__int128>(i) * minor + steps) / (2 * steps);
    const __int128 along = minorSign * (shallow ? y - y0 : x - x0);
    return along == rounded ? Verdict::In : Verdict::Out;
}

// Ratio lines at ratio eighths / 8: the pen's rectangle around the segment, half a chart pixel
// to each side, holds a device pixel's centre c when 0 < (c - p0)·d <= |d|^2 and
// -|d|/2 < (c - p0)×d <= |d|/2 in chart pixels; lengths here are in 1/8 device pixels.
Verdict RatioRule(std::int64_t eighths, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                  std::int64_t y1, std::int64_t x, std::int64_t y)
{
    const __int128 dx = eighths * (x1 - x0), dy = eighths * (y1 - y0);
    const __int128 vx = 8 * x + 4 - eighths * x0, vy = 8 * y + 4 - eighths * y0;
    const __int128 dot = vx * dx + vy * dy, lengthSq = dx * dx + dy * dy;
    const __int128 cross = vy * dx - vx * dy;
    // |cross| against half the pen's width times |d|, compared squared.
    const __int128 halfSq = eighths * eighths / 4;
    const __int128 crossSq = cross * cross, reachSq = halfSq * lengthSq;
    if (dot < 0 || dot > lengthSq || crossSq > reachSq) return Verdict::Out;
    if (dot == 0 || dot == lengthSq || crossSq == reachSq) return Verdict::OnEdge;
    return Verdict::In;
}

struct LineCase {
    std::string name;
    double ratio;         // 0: a step line
    std::int64_t reach;   // end points up to this far outside the image, in chart pixels
    bool axisOrDiagonal;  // horizontal, vertical and 45 degree segments only
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class PixelLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(PixelLines, every_pixel_is_the_rules_and_only_the_clip_box_is_written)
{
    const LineCase& c = GetParam();
    const bool step = c.ratio == 0;
    const std::int64_t eighths = static_cast<std::int64_t>(c.ratio * 8);
    const double chartScale = step ? 1 : c.ratio;
    std::mt19937_64 random(11);
    const auto in = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random);
    };
    const auto coord = [&](int size) {
        const int chartSize = static_cast<int>(size / chartScale);
        return static_cast<int>(in(0, 3) == 0 ? in(std::max<std::int64_t>(-c.reach, INT_MIN), std::min<std::int64_t>(c.reach, INT_MAX))
                                              : in(-8, chartSize + 8));
    };
    std::vector<QRgb> pixels;
    for (int n = 0; n < 400; ++n) {
        int x0 = coord(kWidth), y0 = coord(kHeight), x1 = coord(kWidth), y1 = coord(kHeight);
        if (c.axisOrDiagonal) {
            const int length = static_cast<int>(in(-60, 60));
            switch (n % 4) {
            case 0: x1 = x0; break;
            case 1: y1 = y0; break;
            case 2: x1 = x0 + length, y1 = y0 + length; break;
            default: x1 = x0 + length, y1 = y0 - length; break;
            }
        }
        DeviceBox box{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        if (n % 3 == 1) {
            const int a = static_cast<int>(in(-5, kWidth + 5)), b = static_cast<int>(in(-5, kWidth + 5));
            const int e = static_cast<int>(in(-5, kHeight + 5)), f = static_cast<int>(in(-5, kHeight + 5));
            box = {std::min(a, b), std::min(e, f), std::max(a, b), std::max(e, f)};
        } else if (n % 3 == 2) {
            box = {0, 0, kWidth, kHeight};
        }
        pixels.assign(static_cast<std::size_t>((kWidth + kPadding) * kHeight), kUnset);
        const PixelTarget target{reinterpret_cast<unsigned char*>(pixels.data()),
                                 (kWidth + kPadding) * std::int64_t{sizeof(QRgb)}, kWidth, kHeight};
        if (step) {
            WriteStepLine(target, box, x0, y0, x1, y1, kPen);
        } else {
            WriteRatioLine(target, box, c.ratio, x0, y0, x1, y1, kPen);
        }
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth + kPadding; ++x) {
                const bool inBox = x < kWidth && x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                const Verdict rule = !inBox ? Verdict::Out
                                     : step ? StepRule(x0, y0, x1, y1, x, y)
                                            : RatioRule(eighths, x0, y0, x1, y1, x, y);
                if (rule == Verdict::OnEdge) continue;
                const QRgb expected = rule == Verdict::In ? kPen : kUnset;
                const QRgb got = pixels[static_cast<std::size_t>(y * (kWidth + kPadding) + x)];
                if (got != expected && ++wrong <= 3)
                    ADD_FAILURE() << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1
                                  << ") in box " << box.x0 << ", " << box.y0 << ", " << box.x1
                                  << ", " << box.y1 << ": pixel (" << x << ", " << y << ") "
                                  << (got == kPen ? "written" : "not written");
            }
    }
}

constexpr std::int64_t kFar = std::int64_t{1} << 40; // held to the int range
constexpr std::int64_t kChartFar = 200000;

INSTANTIATE_TEST_SUITE_P(
    AllKinds, PixelLines,
    ::testing::Values(LineCase{"step_near", 0, 40, false}, LineCase{"step_far", 0, kFar, false},
                      LineCase{"step_axis_and_diagonal", 0, kFar, true},
                      LineCase{"ratio1_near", 1, 40, false},
                      LineCase{"ratio1_25_near", 1.25, 40, false},
                      LineCase{"ratio1_25_far", 1.25, kChartFar, false},
                      LineCase{"ratio1_5_near", 1.5, 40, false},
                      LineCase{"ratio1_5_far", 1.5, kChartFar, false},
                      LineCase{"ratio1_5_axis_and_diagonal", 1.5, kChartFar, true},
                      LineCase{"ratio2_near", 2, 40, false},
                      LineCase{"ratio2_far", 2, kChartFar, false},
                      LineCase{"ratio2_axis_and_diagonal", 2, kChartFar, true},
                      LineCase{"ratio3_near", 3, 40, false},
                      LineCase{"ratio3_far", 3, kChartFar, false}),
    [](const auto& info) { return info.param.name; });

// The rows between a ratio line's ends are worked out from the across band alone, four or two rows
// at a time: every pixel must be the one the full form of every row gives, bit for bit, at any
// ratio, for lines of every length and slope, near and far, whole and clipped.
struct PathCase {
    std::string name;
    double ratio;
    RatioLinePath path;
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class RatioLinePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(RatioLinePaths, write_the_pixels_of_every_row_in_full)
{
    const PathCase& c = GetParam();
    constexpr int width = 240, height = 200, padding = 3; // device pixels
    const int chartWidth = static_cast<int>(width / c.ratio), chartHeight = static_cast<int>(height / c.ratio);
    std::mt19937_64 random(23);
    const auto in = [&](std::int64_t lo, std::int64_t hi) {
        return static_cast<int>(std::uniform_int_distribution<std::int64_t>(lo, hi)(random));
    };
    std::vector<QRgb> fast(static_cast<std::size_t>((width + padding) * height), kUnset);
    std::vector<QRgb> full = fast;
    const std::int64_t stride = (width + padding) * std::int64_t{sizeof(QRgb)};
    const PixelTarget fastTarget{reinterpret_cast<unsigned char*>(fast.data()), stride, width, height};
    const PixelTarget fullTarget{reinterpret_cast<unsigned char*>(full.data()), stride, width, height};
    for (int n = 0; n < 3000; ++n) {
        int x0 = in(-10, chartWidth + 10), y0 = in(-10, chartHeight + 10);
        const int length = n % 2 == 0 ? in(1, 12) : in(12, 2 * std::max(chartWidth, chartHeight));
        const int across = in(-length / 8, length / 8);
        const int sign = in(0, 1) == 0 ? -1 : 1;
        int x1 = x0, y1 = y0;
        switch (n % 5) {
        case 0: x1 += in(-length, length), y1 += sign * length; break; // steep
        case 1: x1 += sign * length, y1 += in(-length, length); break; // shallow
        case 2: x1 += length, y1 += sign * (length + across); break;   // near 45 degrees
        case 3: x1 += across, y1 += sign * length; break;              // near vertical
        default: x1 += sign * length, y1 += across; break;             // near horizontal
        }
        if (n % 7 == 3) { // end points far outside
            x0 = in(-200000, 200000), y0 = in(-200000, 200000);
            x1 = in(-200000, 200000), y1 = in(-200000, 200000);
        }
        DeviceBox box{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        if (n % 3 == 1) {
            const int a = in(-5, width + 5), b = in(-5, width + 5), e = in(-5, height + 5), f = in(-5, height + 5);
            box = {std::min(a, b), std::min(e, f), std::max(a, b), std::max(e, f)};
        }
        WriteRatioLine(fastTarget, box, c.ratio, x0, y0, x1, y1, kPen, c.path);
        WriteRatioLine(fullTarget, box, c.ratio, x0, y0, x1, y1, kPen, RatioLinePath::FullRows);
        const auto differs = std::mismatch(fast.begin(), fast.end(), full.begin());
        if (differs.first != fast.end()) {
            const auto at = differs.first - fast.begin();
            ADD_FAILURE() << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ") in box "
                          << box.x0 << ", " << box.y0 << ", " << box.x1 << ", " << box.y1
                          << ": pixel (" << at % (width + padding) << ", " << at / (width + padding)
                          << ") " << (*differs.first == kPen ? "written" : "not written");
            return;
        }
        std::fill(fast.begin(), fast.end(), kUnset);
        std::fill(full.begin(), full.end(), kUnset);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RatiosAndInstructions, RatioLinePaths,
    ::testing::Values(PathCase{"ratio1_25", 1.25, RatioLinePath::Fastest},
                      PathCase{"ratio1_25_sse2", 1.25, RatioLinePath::Sse2},
                      PathCase{"ratio1_5", 1.5, RatioLinePath::Fastest},
                      PathCase{"ratio1_5_sse2", 1.5, RatioLinePath::Sse2},
                      PathCase{"ratio2", 2, RatioLinePath::Fastest},
                      PathCase{"ratio2_sse2", 2, RatioLinePath::Sse2},
                      PathCase{"ratio2_02414", 2.02414, RatioLinePath::Fastest},
                      PathCase{"ratio2_02414_sse2", 2.02414, RatioLinePath::Sse2},
                      PathCase{"ratio3", 3, RatioLinePath::Fastest},
                      PathCase{"ratio3_sse2", 3, RatioLinePath::Sse2},
                      PathCase{"ratio3_3", 3.3, RatioLinePath::Fastest},
                      PathCase{"ratio3_3_sse2", 3.3, RatioLinePath::Sse2}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace dewvane
