#!/usr/bin/env bash
# Runs every window test program N times (default 30) while busy loops keep both cores loaded,
# then prints per program how many runs passed and failed. The logs of failed runs stay in
# $DEWVANE_SOAK_LOGS (default: a new directory under /tmp).
#   scripts/ui_soak.sh [N] [build-dir] [program ...]
set -u
runs=${1:-30}
build=${2:-build}
shift $(( $# > 2 ? 2 : $# ))
logs=${DEWVANE_SOAK_LOGS:-$(mktemp -d /tmp/dewvane-soak.XXXXXX)}
mkdir -p "$logs"

if (( $# > 0 )); then
  programs=("$@")
else
  mapfile -t programs < <(find "$build/tests/ui" -maxdepth 1 -type f -name 'tst_*' -perm -u+x | sort)
fi
if (( ${#programs[@]} == 0 )); then
  echo "no window test programs under $build/tests/ui (build them first)" >&2
  exit 2
fi

# One busy loop per core, each bounded so that nothing outlives a killed soak for long.
cores=$(nproc)
busy=()
for (( i = 0; i < cores; ++i )); do
  timeout 4h bash -c 'while :; do :; done' &
  busy+=($!)
done
stop_busy() { for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done; wait 2>/dev/null; }
trap stop_busy EXIT INT TERM

status=0
for program in "${programs[@]}"; do
  name=$(basename "$program")
  passed=0 failed=0
  for (( run = 1; run <= runs; ++run )); do
    if QT_QPA_PLATFORM=offscreen QTEST_DISABLE_STACK_DUMP=1 timeout 300 "$program" \
         > "$logs/$name.$run.log" 2>&1; then
      passed=$((passed + 1))
      rm -f "$logs/$name.$run.log"
    else
      failed=$((failed + 1))
      status=1
    fi
  done
  echo "$name: $passed passed, $failed failed"
done
(( status == 0 )) || echo "logs of the failed runs: $logs"
exit $status
