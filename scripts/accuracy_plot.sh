#!/usr/bin/env bash
# Plots how far the fitted dew-point and wet-bulb expressions (design calculation mode) and the
# exact calculation mode are from an independent exact inversion (docs/accuracy.png), from the
# grid that the accuracy test writes. Needs a build (build/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DEWVANE_BUILD_DIR:-$here/build}"
command -v gnuplot >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq gnuplot-nox
csv="$(mktemp)"
DEWVANE_ACCURACY_CSV="$csv" "$build/tests/engine/engine_tests" \
    --gtest_filter='*FitAccuracy*:ExactModeAccuracy.*' >/dev/null
gnuplot <<PLOT
set datafile separator ","
set terminal pngcairo size 1200,420 font "DejaVu Sans,10"
set output "$here/docs/accuracy.png"
set multiplot layout 1,3 title "Design correlations and exact mode minus exact inversion, at 101.325 kPa"
set grid
set key bottom right font ",8"
set xlabel "Dry-bulb temperature (°C)"
set xrange [-40:70]
set ylabel "Dew-point error (°C)"
set title "Dew point from vapour pressure"
set key top right
plot for [r in "10 20 50 80 100"] "$csv" skip 1 every 20::(r/5-1) using 1:3 with lines lw 2 title "RH ".r." %", \
     "$csv" skip 1 using 1:6 with lines lw 3 lc "black" title "exact mode, every RH"
set ylabel "Wet-bulb error (°C)"
set title "Wet bulb from dry bulb and dew point"
set key bottom right
plot for [r in "10 20 50 80 100"] "$csv" skip 1 every 20::(r/5-1) using 1:4 with lines lw 2 title "RH ".r." %", \
     "$csv" skip 1 using 1:7 with lines lw 3 lc "black" title "exact mode, every RH"
set ylabel "RH error (% RH)"
set title "RH from dry bulb and exact wet bulb"
set xrange [0:70]
set yrange [-20:20]
plot for [r in "10 20 50 80 100"] "$csv" skip 1 every 20::(r/5-1) using 1:5 with lines lw 2 title "RH ".r." %", \
     "$csv" skip 1 using 1:8 with lines lw 3 lc "black" title "exact mode, every RH"
unset multiplot
PLOT
rm -f "$csv"
echo "wrote $here/docs/accuracy.png"
