#!/usr/bin/env bash
# Runs the benchmarks (after building) and prints each median against its target.
#   bash scripts/bench.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DEWVANE_BUILD_DIR:-$here/build}"
bash "$here/scripts/dewvane.sh" build >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

csv="$(mktemp)"
trap 'rm -f "$csv"' EXIT
run() { "$@" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
          --benchmark_format=csv 2>/dev/null | grep -v '^$' >>"$csv" || true; }
run "$build/bench/engine_bench" --benchmark_filter='BM_DeriveFromTdbRH'
run "$build/bench/chart_bench" \
    --benchmark_filter='BM_Redraw(WidestAllFamilies|WidestAllFamiliesRatio1_5|WidestAllFamiliesRatio2|Floor|Startup|WidestOverlay)$'
"$build/bench/ui_bench" --benchmark_format=csv 2>/dev/null \
    --benchmark_filter='BM_StartupToFirstPaint|BM_PointerReadout|BM_PickRefreshRedraw/paint:0' \
    | grep -v '^$' >>"$csv" || true
# Few repetitions: one run of the large-project benchmarks takes seconds.
"$build/bench/ui_bench" --benchmark_format=csv --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>/dev/null \
    --benchmark_filter='BM_OpenLargeProject|BM_ReportLargeProject|BM_AddPointAtFiveThousand' \
    | grep -v '^$' >>"$csv" || true
run "$build/bench/zones_bench" --benchmark_filter='BM_HoursTenZonesMillionRecords'
QT_SCALE_FACTOR=2 "$build/bench/ui_bench" --benchmark_format=csv 2>/dev/null \
    --benchmark_filter='BM_PickRefreshRedrawRatio2/paint:0' | grep -v '^$' >>"$csv" || true
run "$build/bench/ui_bench" --benchmark_filter='BM_DragPointStep'
run "$build/bench/import_bench" --benchmark_filter='BM_Import(Chicago|LogMillionRows)$'
run "$build/bench/chart_bench" --benchmark_filter='BM_(RedrawChicago(Dots|Density)|NearestRecordMillion)$'

# name pattern | what | target | unit the target is in
targets='BM_DeriveFromTdbRH_median|DeriveFromTdbRH (nine property calls)|0.5|us
BM_DeriveFromTdbRHExact_median|DeriveFromTdbRH, exact mode|0.5|us
BM_RedrawFloor_median|Floor: fill and 1,500 straight 100 px segments|-|us
BM_RedrawWidestAllFamilies_median|Full redraw, widest window, all six families|400|us
BM_RedrawWidestAllFamilies_median|The same, against twice the floor|2xfloor|us
BM_RedrawWidestAllFamiliesRatio1_5_median|The same at device pixel ratio 1.5|3000|us
BM_RedrawWidestAllFamiliesRatio2_median|The same at device pixel ratio 2|1600|us
BM_RedrawStartup_median|Start-up chart redraw|500|us
BM_RedrawWidestOverlay_median|Redraw, widest, 1,000 points and processes|2000|us
BM_StartupToFirstPaint.*_median|Start-up to first painted chart|250|ms
BM_PointerReadout.*_median|Pointer read-out (state and text)|2|us
BM_PickRefreshRedraw/paint:0.*_median|Pick with refresh and full redraw|1500|us
BM_PickRefreshRedrawRatio2/paint:0.*_median|Pick at ratio 2, widest, all six families|2000|us
BM_OpenLargeProject.*_median|Open 100,000 points and processes, Points window open|1000|ms
BM_ReportLargeProject.*_median|Read and report 100,000 points and processes|1000|ms
BM_AddPointAtFiveThousand.*_median|Add point at 5,000 points, Points window open|2|ms
BM_HoursTenZonesMillionRecords_median|Hours in 10 zones over 1 million records|50|ms
BM_ImportChicago_median|Import of the Chicago weather file, 8,760 hours|20|ms
BM_ImportLogMillionRows_median|Import of a 1-million-row CSV log|1000|ms
BM_RedrawChicagoDots_median|Widest all-families redraw, Chicago year as dots|1.5xBM_RedrawWidestAllFamilies_median|us
BM_RedrawChicagoDensity_median|The same as a density map|1.5xBM_RedrawWidestAllFamilies_median|us
BM_NearestRecordMillion_median|Nearest of 1,000,000 records to the pointer|50|us
BM_DragPointStep.*_median|Drag step, 100 points and processes, maximised|4000|us'

# The median of one CSV line in the unit given. CSV: name,iterations,real_time,cpu_time,time_unit,...;
# manual-time runs report real time.
value_in() {
    echo "$1" | awk -F, -v unit="$2" '{
        t = ($0 ~ /StartupToFirstPaint/) ? $3 : $4; u = $5
        f = (u=="ns") ? 1e-9 : (u=="us") ? 1e-6 : (u=="ms") ? 1e-3 : 1
        g = (unit=="ns") ? 1e-9 : (unit=="us") ? 1e-6 : (unit=="ms") ? 1e-3 : 1
        printf "%.3f", t * f / g }'
}

printf '%-48s %12s %12s  %s\n' "Benchmark" "median" "target" "verdict"
failed=0
while IFS='|' read -r pattern what target unit; do
    line="$(grep -E "^\"?${pattern}\"?," "$csv" | head -n 1 || true)"
    if [ -z "$line" ]; then
        printf '%-48s %12s %12s  %s\n' "$what" "-" "$target $unit" "NOT RUN"
        failed=1
        continue
    fi
    value="$(value_in "$line" "$unit")"
    if [ "$target" = "-" ]; then
        floor="$value"
        printf '%-48s %12s %12s  %s\n' "$what" "$value $unit" "-" "(reference)"
        continue
    fi
    if [ "$target" = 2xfloor ]; then
        target="$(awk -v f="${floor:-0}" 'BEGIN { printf "%.3f", 2 * f }')"
    fi
    # FACTORxBENCHMARK: that many times another benchmark's median.
    if [[ "$target" == *xBM_* ]]; then
        base="$(grep -E "^\"?${target#*x}\"?," "$csv" | head -n 1 || true)"
        target="$(awk -v f="${target%%x*}" -v b="$( [ -n "$base" ] && value_in "$base" "$unit" || echo 0)" \
            'BEGIN { printf "%.3f", f * b }')"
    fi
    verdict="$(awk -v v="$value" -v t="$target" 'BEGIN { print (v <= t) ? "ok" : "MISSED" }')"
    [ "$verdict" = ok ] || failed=1
    printf '%-48s %12s %12s  %s\n' "$what" "$value $unit" "$target $unit" "$verdict"
done <<<"$targets"

# Ten million log rows: the peak resident memory the import adds, per record.
perRecord="$("$build/bench/import_bench" --benchmark_format=csv 2>/dev/null \
    --benchmark_filter='BM_ImportLogTenMillionRowsMemory' | awk -F, '
    /^name,/ { for (i = 1; i <= NF; i++) if ($i ~ /bytes_per_record/) c = i; next }
    c && /TenMillionRowsMemory/ { printf "%.1f", $c }' || true)"
if [ -n "$perRecord" ]; then
    verdict="$(awk -v v="$perRecord" 'BEGIN { print (v <= 64) ? "ok" : "MISSED" }')"
    [ "$verdict" = ok ] || failed=1
    printf '%-48s %12s %12s  %s\n' "Import of 10 million log rows, memory per record" \
        "$perRecord B" "64 B" "$verdict"
else
    printf '%-48s %12s %12s  %s\n' "Import of 10 million log rows, memory per record" "-" "64 B" "NOT RUN"
    failed=1
fi

hwm="$(grep -E '^"?BM_StartupToFirstPaint.*_median' "$csv" | head -n 1 | awk -F, '{print $NF}' || true)"
if [ -n "$hwm" ]; then
    printf '%-48s %12s %12s  %s\n' "Resident memory after start-up (VmHWM)" "$(printf '%.1f MB' "$hwm")" "60 MB" \
        "$(awk -v v="$hwm" 'BEGIN { print (v <= 60) ? "ok" : "MISSED" }')"
fi

# --batch over one million rows (fitted and exact), against reading and splitting the same file;
# the start of `dewvane --state` against a program that loads only Qt Core and a plain one.
extra="$(mktemp)"
"$build/bench/batch_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | grep -v '^$' >>"$extra" || true
"$build/bench/start_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | grep -v '^$' >>"$extra" || true
# The median of a benchmark, ms: column 3 is wall time (manual-time runs), 4 is CPU time.
median_ms() { grep -E "^\"?$1(/[^,]*)?_median\"?," "$extra" | head -n 1 | awk -F, -v c="$2" '{
    u = $5; f = (u=="ns") ? 1e-6 : (u=="us") ? 1e-3 : (u=="ms") ? 1 : 1e3; printf "%.1f", $c * f }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v != "" && v <= t) ? "ok" : "MISSED" }'; }
batch="$(median_ms BM_BatchEndToEnd 4)"
exact="$(median_ms BM_BatchEndToEndExact 4)"
split="$(median_ms BM_BatchReadSplit 4)"
state="$(median_ms BM_StartState 3)"
qtcore="$(median_ms BM_StartQtCore 3)"
plain="$(median_ms BM_StartPlain 3)"
rm -f "$extra"
v="$(verdict "$batch" 1000)"; [ "$v" = ok ] || failed=1
printf '%-48s %12s %12s  %s\n' "--batch, 1,000,000 rows (dry bulb, RH)" "${batch:--} ms" "1000 ms" "$v"
printf '%-48s %12s %12s  %s\n' "--batch, the same in exact mode" "${exact:--} ms" "-" "(reported)"
printf '%-48s %12s %12s  %s\n' "Reading and splitting the same file alone" "${split:--} ms" "-" "(reference)"
printf '%-48s %12s\n' "  ratio of the whole run to reading alone" \
    "$(awk -v a="$batch" -v b="$split" 'BEGIN { if (b > 0) printf "%.1f x", a / b; else print "-" }')"
limit="$(awk -v q="$qtcore" 'BEGIN { printf "%.1f", 1.5 * q }')"
v="$(verdict "$state" "$limit")"; [ "$v" = ok ] || failed=1
printf '%-48s %12s %12s  %s\n' "dewvane --state, one call (wall)" "${state:--} ms" "$limit ms" "$v"
printf '%-48s %12s %12s  %s\n' "  a Qt Core program (target 1.5 x this)" "${qtcore:--} ms" "-" "(reference)"
printf '%-48s %12s %12s  %s\n' "  a plain C++ program" "${plain:--} ms" "-" "(reference)"
# A larger window: the widest all-families redraw at chart scales 1, 2 and 3.3 against the floor
# (fill and as many straight segments as the chart draws, scaled as its lines are: s times as long
# and as wide) at the same size; target 2 x. Against the same segments one pixel wide, reported.
scaled="$(mktemp)"
"$build/bench/chart_bench" --benchmark_filter='BM_Redraw(Floor|ThinFloor)?AtScale/|BM_RedrawStateOnly/' --benchmark_repetitions=10 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | grep -v '^$' >>"$scaled" || true
for s in 10 20 33; do
    redraw="$(grep -E "^\"?BM_RedrawAtScale/${s}_median" "$scaled" | head -n 1 || true)"
    floor="$(grep -E "^\"?BM_RedrawFloorAtScale/${s}_median" "$scaled" | head -n 1 || true)"
    r="$( [ -n "$redraw" ] && value_in "$redraw" us || true)"
    f="$( [ -n "$floor" ] && value_in "$floor" us || true)"
    t="$(awk -v f="${f:-0}" 'BEGIN { printf "%.3f", 2 * f }')"
    v="$(awk -v v="$r" -v t="$t" 'BEGIN { print (v != "" && v <= t) ? "ok" : "MISSED" }')"
    [ "$v" = ok ] || failed=1
    printf '%-48s %12s %12s  %s\n' "Redraw at chart scale $(awk -v s="$s" 'BEGIN { print s / 10 }'), against 2 x floor" \
        "${r:--} us" "$t us" "$v"
    thin="$(grep -E "^\"?BM_RedrawThinFloorAtScale/${s}_median" "$scaled" | head -n 1 || true)"
    if [ -n "$thin" ]; then
        t="$(awk -v f="$(value_in "$thin" us)" 'BEGIN { printf "%.3f", 2 * f }')"
        printf '%-48s %12s %12s  %s\n' "  the same, against 2 x one-pixel-wide segments" "${r:--} us" "$t us" "(reported)"
    fi
done
# Only the state changed (the chart kept, the state's marks drawn over it): target 0.5 x the
# floor at the design's size; at the larger scales reported against the same.
for s in 10 20 33; do
    state="$(grep -E "^\"?BM_RedrawStateOnly/${s}_median" "$scaled" | head -n 1 || true)"
    floor="$(grep -E "^\"?BM_RedrawFloorAtScale/${s}_median" "$scaled" | head -n 1 || true)"
    r="$( [ -n "$state" ] && value_in "$state" us || true)"
    f="$( [ -n "$floor" ] && value_in "$floor" us || true)"
    t="$(awk -v f="${f:-0}" 'BEGIN { printf "%.3f", 0.5 * f }')"
    v="$(awk -v v="$r" -v t="$t" 'BEGIN { print (v != "" && v <= t) ? "ok" : "MISSED" }')"
    if [ "$s" = 10 ]; then
        [ "$v" = ok ] || failed=1
    else
        v="(reported)"
    fi
    printf '%-48s %12s %12s  %s\n' "State-only redraw at scale $(awk -v s="$s" 'BEGIN { print s / 10 }'), against 0.5 x floor" \
        "${r:--} us" "$t us" "$v"
done
rm -f "$scaled"
exit "$failed"
