#!/usr/bin/env bash
# Builds Quiravo and plays it, runs its tests or its benchmarks, installing
# what is missing first (Debian 12, as root).
#   ./dev.sh setup  only install what every command of the README needs
#   ./dev.sh play   build, then start the game with the shipped vocabulary
#   ./dev.sh test   build, then run every test, then again built with the
#                   address and undefined-behaviour sanitizers
#   ./dev.sh bench  build, then run the benchmarks five times each and print
#                   the median figures against their goals; further
#                   arguments go to the benchmark program
set -euo pipefail
cd "$(dirname "$0")"

. tools/install-packages.sh

# dpkg-dev and file are what "cpack -G DEB" needs to make the package.
BUILD_PACKAGES=(cmake g++ make qt6-base-dev libjpeg-dev libbenchmark-dev fonts-liberation dpkg-dev file libespeak-ng1)
TEST_PACKAGES=(desktop-file-utils appstream libjpeg-turbo-progs perl xvfb xauth x11-utils xdotool openbox imagemagick python3-debian)

build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j"$(nproc)"
}

case "${1:-}" in
setup)
    install_missing dev.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    ;;
play)
    install_missing dev.sh "${BUILD_PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec build/quiravo
    ;;
test)
    install_missing dev.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUIRAVO_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
    ;;
bench)
    shift
    install_missing dev.sh "${BUILD_PACKAGES[@]}"
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec build/bench/quiravo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
    ;;
*)
    echo "usage: $0 setup|play|test|bench" >&2
    exit 2
    ;;
esac
