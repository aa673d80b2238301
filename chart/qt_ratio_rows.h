// The rows of a one-chart-pixel line at a device pixel ratio other than 1: where the pen's
// rectangle crosses each row, worked out with SSE2 two rows at a time, and between the line's ends
// from the across band alone, with AVX four rows at a time where the processor has it.
#pragma once

#ifndef __SSE2__
#error "The direct pixel writer needs SSE2."
#endif
#include <emmintrin.h>

#include <cstdint>

namespace dewvane::ratio_rows {

// Where a band of the pen's rectangle crosses the row whose centre is at cy: x from
// lo + slope cy to hi + slope cy.
struct Band {
    double lo, hi, slope;
};

struct Limits {
    double lo, hi;
};

// The pixels from..to of one row; none when to < from.
struct Span {
    std::int32_t from, to;
};

// A row's pixels lie in both bands: left = max of the low ends, right = min of the high ends,
// each held within its limits, from = floor(left - 0.5) + 1 and to = floor(right - 0.5).
struct RowSpans {
    Band along, across;
    Limits holdLeft, holdRight;

    // The rows at cy and cy + 1, with the IEEE operations and order of std::max, std::min and
    // std::clamp on each row.
    void TwoRows(double cy, Span out[2]) const
    {
        const __m128d c = _mm_set_pd(cy + 1, cy);
        const auto end = [&](double at0, double slope) {
            return _mm_add_pd(_mm_set1_pd(at0), _mm_mul_pd(_mm_set1_pd(slope), c));
        };
        // maxpd(x, y) is x > y ? x : y and minpd(x, y) is x < y ? x : y: with the operands in
        // this order they pick as std::max, std::min and std::clamp do.
        const __m128d left = _mm_max_pd(end(across.lo, across.slope), end(along.lo, along.slope));
        const __m128d right = _mm_min_pd(end(across.hi, across.slope), end(along.hi, along.slope));
        const auto hold = [](__m128d v, Limits limits) {
            return _mm_min_pd(_mm_set1_pd(limits.hi), _mm_max_pd(_mm_set1_pd(limits.lo), v));
        };
        const __m128d half = _mm_set1_pd(0.5);
        const __m128i from = _mm_add_epi32(FloorTwo(_mm_sub_pd(hold(left, holdLeft), half)),
                                           _mm_set1_epi32(1));
        const __m128i to = FloorTwo(_mm_sub_pd(hold(right, holdRight), half));
        // Taken out through registers: a store read back in halves stalls on its forwarding.
        const __m128i both = _mm_unpacklo_epi32(from, to);
        out[0] = {_mm_cvtsi128_si32(both), _mm_cvtsi128_si32(_mm_shuffle_epi32(both, 1))};
        out[1] = {_mm_cvtsi128_si32(_mm_shuffle_epi32(both, 2)),
                  _mm_cvtsi128_si32(_mm_shuffle_epi32(both, 3))};
    }

    // floor of two doubles within the int32 range, in the two low lanes.
    static __m128i FloorTwo(__m128d v)
    {
        const __m128i t = _mm_cvttpd_epi32(v);
        const __m128i up = _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(t), v));
        return _mm_add_epi32(t, _mm_shuffle_epi32(up, _MM_SHUFFLE(3, 3, 2, 0)));
    }
};

struct RowRange {
    std::int64_t first, last; // none when last < first
};

// Lines of fewer rows than this are worked out row by row in full: finding their middle costs
// more than it saves.
constexpr std::int64_t kMiddleMinRows = 24;

// The rows between a line's ends where only the across band's two ends decide the span: in each
// of them the along band and the box's holds lie clear of those ends by far more than the
// rounding error of either, so the full form would pick the across ends, bit for bit. Each
// condition is a difference that is linear in the row's centre; it is solved for the rows where
// it exceeds twice its margin, and then checked at both ends of the range found, which bounds it
// everywhere between.
RowRange MiddleRows(const RowSpans& spans, std::int64_t row0, std::int64_t row1);

// The spans of rows first..first+count-1 of MiddleRows' range, count a multiple of 4:
// from = floor(across.lo + slope cy - 0.5) + 1 and to = floor(across.hi + slope cy - 0.5), with
// the operations of RowSpans::TwoRows, with AVX when `avx` or else SSE2.
void MiddleSpans(const Band& across, std::int64_t first, std::int64_t count, Span* out, bool avx);

// Whether the processor and the system run AVX instructions.
bool HasAvx();

} // namespace dewvane::ratio_rows
