#!/usr/bin/env bash
# Set-up, build, run and test Dewvane on Debian 12.
#   scripts/dewvane.sh run    install what is missing, build, start the program
#   scripts/dewvane.sh test   install what is missing, build, run every test headless
#   scripts/dewvane.sh build  install what is missing and build
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${DEWVANE_BUILD_DIR:-$here/build}"

packages=(build-essential cmake qt6-base-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core xvfb xauth)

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
        cd "$build"
        QT_QPA_PLATFORM=offscreen QTEST_DISABLE_STACK_DUMP=1 \
            ctest --output-on-failure --timeout 300 -j"$(nproc)"
        ;;
    *)
        echo "usage: $0 run|test|build" >&2
        exit 2
        ;;
esac
