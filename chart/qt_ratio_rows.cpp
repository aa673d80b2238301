/*
 * Works out where the pen's rectangle crosses the rows of a ratio line. MiddleRows finds the run
 * of rows between the line's ends where only the across band decides each span: it solves six
 * linear conditions for their row centres, then checks each at both ends of the range it found.
 * MiddleSpans fills that run's spans from the across band alone, taking the AVX path when its flag
 * is set (as HasAvx reports) and SSE2 otherwise. Both paths take a row's centre as its index plus
 * 0.5 and store two spans per 128-bit write, so `out` must hold all `count` spans.
 */
#include "qt_ratio_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

namespace dewvane::ratio_rows {
namespace {

// Rows first..first+count-1, count even, with SSE2.
void MiddleSpansSse2(const Band& across, std::int64_t first, std::int64_t count, Span* out)
{
    const __m128d lo = _mm_set1_pd(across.lo), hi = _mm_set1_pd(across.hi);
    const __m128d slope = _mm_set1_pd(across.slope), half = _mm_set1_pd(0.5);
    // Lane 0 holds the centre of row first+i and lane 1 the centre of the row after it.
    const __m128d next = _mm_set_pd(1.5, 0.5);
    for (std::int64_t i = 0; i < count; i += 2) {
        const __m128d cy = _mm_add_pd(_mm_set1_pd(static_cast<double>(first + i)), next);
        const __m128d sc = _mm_mul_pd(slope, cy);
        const __m128i from = _mm_add_epi32(RowSpans::FloorTwo(_mm_sub_pd(_mm_add_pd(lo, sc), half)),
                                           _mm_set1_epi32(1));
        const __m128i to = RowSpans::FloorTwo(_mm_sub_pd(_mm_add_pd(hi, sc), half));
        // Interleaves the two lanes into from0, to0, from1, to1, which is two Spans laid out in
        // one store.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(from, to));
    }
}

// floor of four doubles within the int32 range.
[[gnu::target("avx"), gnu::always_inline]] inline __m128i FloorFour(__m256d v)
{
    // Rounding toward negative infinity gives an integral double, so the conversion that follows
    // is exact and yields the floor.
    return _mm256_cvtpd_epi32(_mm256_round_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC));
}

// The same, four rows at a time with AVX, count a multiple of 4.
[[gnu::target("avx")]] void MiddleSpansAvx(const Band& across, std::int64_t first,
                                           std::int64_t count, Span* out)
{
    const __m256d lo = _mm256_set1_pd(across.lo), hi = _mm256_set1_pd(across.hi);
    const __m256d slope = _mm256_set1_pd(across.slope), half = _mm256_set1_pd(0.5);
    const __m256d next = _mm256_set_pd(3.5, 2.5, 1.5, 0.5);
    for (std::int64_t i = 0; i < count; i += 4) {
        const __m256d cy = _mm256_add_pd(_mm256_set1_pd(static_cast<double>(first + i)), next);
        const __m256d sc = _mm256_mul_pd(slope, cy);
        const __m128i from = _mm_add_epi32(FloorFour(_mm256_sub_pd(_mm256_add_pd(lo, sc), half)),
                                           _mm_set1_epi32(1));
        const __m128i to = FloorFour(_mm256_sub_pd(_mm256_add_pd(hi, sc), half));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(from, to));
        // The high unpack takes rows i+2 and i+3, in the same order as the low unpack.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 2), _mm_unpackhi_epi32(from, to));
    }
}

} // namespace

RowRange MiddleRows(const RowSpans& spans, std::int64_t row0, std::int64_t row1)
{
    // Short lines get the empty range {row0, row0 - 1}, which callers read as having no middle, so
    // every row is done in full.
    if (row1 - row0 < kMiddleMinRows) return {row0, row0 - 1};
    const Band& along = spans.along;
    const Band& across = spans.across;
    // The row centre farthest from zero bounds the slope terms' rounding at every row, so one
    // margin serves the whole line.
    const double farthest = std::max(std::abs(row0 + 0.5), std::abs(row1 + 0.5));
    // Each condition: (at0 - at1) + (slope0 - slope1) cy >= margin.
    struct Condition {
        double at0, slope0, at1, slope1;
    };
    // Across.lo must stay clear above along.lo and inside holdLeft, and across.hi must stay clear
    // below along.hi and inside holdRight.
    const Condition conditions[6] = {
        {across.lo, across.slope, along.lo, along.slope},
        {along.hi, along.slope, across.hi, across.slope},
        {across.lo, across.slope, spans.holdLeft.lo, 0},
        {spans.holdLeft.hi, 0, across.lo, across.slope},
        {across.hi, across.slope, spans.holdRight.lo, 0},
        {spans.holdRight.hi, 0, across.hi, across.slope},
    };
    const auto margin = [&](const Condition& c) {
        // Far above the rounding error of either side at any row of the line.
        return 1e-9 * (1 + std::abs(c.at0) + std::abs(c.at1) +
                       (std::abs(c.slope0) + std::abs(c.slope1)) * farthest);
    };
    const auto difference = [](const Condition& c, double cy) {
        return (c.at0 + c.slope0 * cy) - (c.at1 + c.slope1 * cy);
    };
    double low = row0 + 0.5, high = row1 + 0.5; // row centres
    for (const Condition& c : conditions) {
        const double at = c.at0 - c.at1, slope = c.slope0 - c.slope1;
        // Solves at + slope·cy >= 2·margin for cy; for example at = -10, slope = 2 and margin 0.5
        // give bound 5.5, which raises low when the slope is positive.
        const double bound = (2 * margin(c) - at) / slope;
        if (slope > 0) {
            low = std::max(low, bound);
        } else if (slope < 0) {
            high = std::min(high, bound);
        } else if (!(at >= 2 * margin(c))) {
            return {row0, row0 - 1};
        }
        if (!(low <= high)) return {row0, row0 - 1};
    }
    // A row further in at each end, for the rounding of the bounds.
    const RowRange range{static_cast<std::int64_t>(std::ceil(low - 0.5)) + 1,
                         static_cast<std::int64_t>(std::floor(high - 0.5)) - 1};
    if (range.first > range.last) return {row0, row0 - 1};
    // A linear difference is smallest at one end of a range, so passing at both ends proves it for
    // every row between.
    for (const Condition& c : conditions)
        for (const std::int64_t row : {range.first, range.last})
            if (!(difference(c, row + 0.5) >= margin(c))) return {row0, row0 - 1};
    return range;
}

void MiddleSpans(const Band& across, std::int64_t first, std::int64_t count, Span* out, bool avx)
{
    if (avx) {
        MiddleSpansAvx(across, first, count, out);
    } else {
        MiddleSpansSse2(across, first, count, out);
    }
}

bool HasAvx()
{
    static const bool has = __builtin_cpu_supports("avx");
    return has;
}

} // namespace dewvane::ratio_rows
