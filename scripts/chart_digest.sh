#!/usr/bin/env bash
# Compares the chart pixels this tree draws with those a commit draws: builds chart_digest here
# and in a temporary worktree of the commit (with this tree's copy of the program) and prints
# both sets of digests. Exits 1 when they differ.
#   bash scripts/chart_digest.sh <commit> [ratio ...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="${1:?usage: chart_digest.sh <commit> [ratio ...]}"
shift
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

other="$(mktemp -d)"
trap 'git -C "$here" worktree remove --force "$other" >/dev/null 2>&1 || rm -rf "$other"' EXIT
git -C "$here" worktree add --detach "$other" "$commit" >/dev/null 2>&1
cp "$here/bench/chart_digest.cpp" "$other/bench/"
grep -q chart_digest "$other/bench/CMakeLists.txt" ||
    printf '\nadd_executable(chart_digest chart_digest.cpp)\ntarget_link_libraries(chart_digest PRIVATE dewvane_chart_image)\n' \
        >>"$other/bench/CMakeLists.txt"

digests() {
    local tree="$1"
    shift
    cmake -S "$tree" -B "$tree/build-digest" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEWVANE_BUILD_UI=OFF \
        -DDEWVANE_BUILD_TESTS=OFF -DDEWVANE_BUILD_BENCH=ON >/dev/null
    cmake --build "$tree/build-digest" -j"$(nproc)" --target chart_digest >/dev/null
    "$tree/build-digest/bench/chart_digest" "$@" 2>/dev/null
}
mine="$(digests "$here" "$@")"
theirs="$(digests "$other" "$@")"
printf 'this tree:\n%s\n%s:\n%s\n' "$mine" "$commit" "$theirs"
[ "$mine" = "$theirs" ]
