#!/usr/bin/env bash
# Set-up, build, run and test Dewvane on Debian 12.
#   scripts/dewvane.sh run    install what is missing, build, start the program
#   scripts/dewvane.sh test   install what is missing, build, run every test headless, then
#                             the suite under sanitizers and a bounded fuzz run
#   scripts/dewvane.sh quick-test   the main test suite only
#   scripts/dewvane.sh build  install what is missing and build
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DEWVANE_BUILD_DIR:-$here/build}"

packages=(build-essential cmake qt6-base-dev qt6-svg-dev poppler-utils libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core fonts-dejavu-extra xvfb xauth
          clang libclang-rt-14-dev appstream desktop-file-utils dpkg-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$p")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" >/dev/null
    fi
}

build_all() {
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDEWVANE_BUILD_UI=ON -DDEWVANE_BUILD_TESTS=ON -DDEWVANE_BUILD_BENCH=ON >/dev/null
    cmake --build "$build" -j"$(nproc)"
}

run_tests() {
    (cd "$1" && QT_QPA_PLATFORM=offscreen QTEST_DISABLE_STACK_DUMP=1 \
        ctest --output-on-failure --timeout 300 -j"$(nproc)")
}

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, then a bounded
# fuzz run of the entry paths. Any sanitizer report fails the run.
hardened_checks() {
    local asan="${build}-asan" fuzz="${build}-fuzz"
    local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    cmake -S "$here" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEWVANE_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        >/dev/null
    cmake --build "$asan" -j"$(nproc)"
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
    LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        run_tests "$asan"

    echo "== Fuzzing the entry paths for ${DEWVANE_FUZZ_SECONDS:-60} s"
    CXX=clang++ cmake -S "$here" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDEWVANE_BUILD_UI=OFF -DDEWVANE_BUILD_TESTS=OFF -DDEWVANE_BUILD_BENCH=OFF \
        -DDEWVANE_BUILD_FUZZ=ON \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
    cmake --build "$fuzz" -j"$(nproc)" --target entry_fuzz project_fuzz
    local corpus
    corpus="$(mktemp -d)"
    "$fuzz/fuzz/entry_fuzz" -max_total_time="${DEWVANE_FUZZ_SECONDS:-60}" -timeout=10 \
        -seed="${DEWVANE_FUZZ_SEED:-1}" \
        -print_final_stats=1 "$corpus" "$here/fuzz/corpus"
    rm -rf "$corpus"

    echo "== Fuzzing the project reader for ${DEWVANE_PROJECT_FUZZ_SECONDS:-30} s"
    corpus="$(mktemp -d)"
    "$fuzz/fuzz/project_fuzz" -max_total_time="${DEWVANE_PROJECT_FUZZ_SECONDS:-30}" -timeout=10 \
        -seed="${DEWVANE_FUZZ_SEED:-1}" -dict="$here/fuzz/project.dict" \
        -print_final_stats=1 "$corpus" "$here/fuzz/project_corpus"
    rm -rf "$corpus"
}

case "${1:-}" in
    build)
        install_missing
        build_all
        ;;
    run)
        install_missing
        build_all
        if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
            echo "No display found: starting under a virtual X server (xvfb-run)."
            exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/app/dewvane"
        fi
        exec "$build/app/dewvane"
        ;;
    test)
        install_missing
        build_all
        run_tests "$build"
        hardened_checks
        ;;
    quick-test)
        install_missing
        build_all
        run_tests "$build"
        ;;
    *)
        echo "usage: $0 run|test|quick-test|build" >&2
        exit 2
        ;;
esac
