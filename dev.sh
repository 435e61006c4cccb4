#!/usr/bin/env bash
# Builds Quiravo and plays it, runs its tests or its benchmarks, installing
# what is missing first (Debian 12, as root).
#   ./dev.sh play   build, then start the game with the shipped vocabulary
#   ./dev.sh test   build, then run every test, then again built with the
#                   address and undefined-behaviour sanitizers
#   ./dev.sh bench  build, then run the benchmarks five times each and print
#                   the median figures against their goals; further
#                   arguments go to the benchmark program
set -euo pipefail
cd "$(dirname "$0")"

BUILD_PACKAGES=(cmake g++ make qt6-base-dev libjpeg-dev libbenchmark-dev fonts-liberation)
TEST_PACKAGES=(desktop-file-utils appstream dpkg-dev libjpeg-turbo-progs perl xvfb xauth x11-utils xdotool openbox imagemagick)

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "dev.sh: missing packages: ${missing[*]}; run as root to install them" >&2
        exit 1
    fi
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j"$(nproc)"
}

case "${1:-}" in
play)
    install_missing "${BUILD_PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec build/quiravo
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUIRAVO_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
    ;;
bench)
    shift
    install_missing "${BUILD_PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec build/bench/quiravo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
    ;;
*)
    echo "usage: $0 play|test|bench" >&2
    exit 2
    ;;
esac
