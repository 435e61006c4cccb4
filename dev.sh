#!/usr/bin/env bash
# Builds Quiravo and plays it, runs its tests or its benchmarks, or makes its
# Debian package, installing what is missing first (Debian 12 or 13, as
# root). Run as root in a tree that is someone else's, a command installs
# what is missing, then builds as the tree's owner.
#   ./dev.sh setup    only install, as root, the Debian packages every command
#                     of the README needs: the compiler, CMake, Qt 6, libjpeg,
#                     espeak-ng and Liberation fonts (play); Google Benchmark
#                     (bench); dpkg-dev, file and lintian (package); Xvfb,
#                     openbox, xdotool, ImageMagick, AppStream's tools, and
#                     Orca with speech-dispatcher and brltty (test); the
#                     thread sanitizer's runtime (tsan); clang and its
#                     sanitizer runtimes (fuzz/run.sh); and espeak-ng, which
#                     lists the voices; the lists are below
#   ./dev.sh play     build the game alone (no tests, no benchmarks), then
#                     start it with the shipped vocabulary
#   ./dev.sh test     build, then run every test, then again built with the
#                     address and undefined-behaviour sanitizers; the second
#                     half runs even when the first fails, and both are
#                     reported at the end
#   ./dev.sh package  build the game alone with Debian's build flags in
#                     build-package/ and make the Debian package there
#   ./dev.sh bench    build, then run the benchmarks five times each and print
#                     the median figures against their goals; further
#                     arguments go to the benchmark program
#   ./dev.sh tsan     build the suites of the picture worker and cache and of
#                     the speaker with the thread sanitizer and run them; any
#                     report fails the run
set -euo pipefail
cd "$(dirname "$0")"

. tools/install-packages.sh
utf8_locale

# The suites whose code runs threads of its own: the picture worker and the
# cache it shares with the window, and the speaker.
THREADED_SUITES=(tst_picturecache tst_pictureworker tst_preparedpictures tst_hover tst_espeakspeaker tst_speaking)

# dpkg-dev gives Debian's build flags (dpkg-buildflags), which build/ is
# built with, so that the tests see the program the package ships.
PLAY_PACKAGES=(cmake g++ make qt6-base-dev libjpeg-dev fonts-liberation libespeak-ng1 dpkg-dev)
# file is what "cpack -G DEB" needs besides dpkg-dev to make the package.
BUILD_PACKAGES=("${PLAY_PACKAGES[@]}" libbenchmark-dev file)
# The screen reader the game is played by ear with in a test, and the
# servers it talks through: the accessibility bus, speech and braille.
SCREEN_READER_PACKAGES=(orca at-spi2-core dbus-daemon dbus-bin speech-dispatcher speech-dispatcher-espeak-ng brltty)
TEST_PACKAGES=(desktop-file-utils appstream xvfb xauth x11-utils xdotool openbox imagemagick python3-debian lintian
    "${SCREEN_READER_PACKAGES[@]}")
# Not needed by any command: espeak-ng lists the voices the words can be
# spoken in (espeak-ng --voices), and rsvg-convert (librsvg2-bin) draws the
# shipped pictures for tools/make-vocabulary.sh.
TOOL_PACKAGES=(espeak-ng librsvg2-bin)
# The thread sanitizer's runtime, for "tsan".
TSAN_PACKAGES=(libtsan2)

# build <folder> [<cmake option>...] [-- <target>...]: configure, then build
# the targets named, or everything.
build() {
    local dir=$1 options=() targets=()
    shift
    while (($#)) && [ "$1" != -- ]; do options+=("$1"); shift; done
    (($#)) && shift && targets=(--target "$@")
    cmake -S . -B "$dir" "${options[@]}" && cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
}
# The folder every command but the sanitizer runs builds in.
MAIN_BUILD=(build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRAVO_DEBIAN_FLAGS=ON)

case "${1:-}" in
setup)
    install_missing dev.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${TOOL_PACKAGES[@]}" "${TSAN_PACKAGES[@]}" \
        "${FUZZ_PACKAGES[@]}"
    ;;
play)
    install_missing dev.sh "${PLAY_PACKAGES[@]}"
    as_tree_owner "$0" "$@"
    # The game and the data it reads from beside itself; the tests and the
    # benchmarks wait for "test" and "bench", in the same folder.
    build "${MAIN_BUILD[@]}" -- quiravo quiravo_data
    exec build/quiravo
    ;;
test)
    install_missing dev.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    as_tree_owner "$0" "$@"
    # Each half in a subshell of its own, so that a failure in one still
    # lets the other run; the summary says how each half ended.
    normal=0 sanitized=0
    (build "${MAIN_BUILD[@]}" || exit 3
     ctest --test-dir build --output-on-failure -j"$(nproc)") || normal=$?
    # File by file, so that each source is proven to include what it uses.
    (build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUIRAVO_SANITIZE=ON -DQUIRAVO_UNITY_BUILD=OFF || exit 3
     ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)") || sanitized=$?
    ended() { case $1 in 0) echo "every test passed" ;; 3) echo "FAILED to build, no test ran" ;; *) echo "tests FAILED" ;; esac; }
    echo "dev.sh test: build/: $(ended $normal); build-sanitize/ (sanitizers): $(ended $sanitized)"
    [ $normal = 0 ] && [ $sanitized = 0 ]
    ;;
package)
    install_missing dev.sh "${BUILD_PACKAGES[@]}"
    as_tree_owner "$0" "$@"
    build build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRAVO_DEBIAN_FLAGS=ON \
        -DBUILD_TESTING=OFF -DQUIRAVO_BUILD_BENCHMARKS=OFF
    (cd build-package && cpack -G DEB)
    ;;
bench)
    install_missing dev.sh "${BUILD_PACKAGES[@]}"
    as_tree_owner "$0" "$@"
    shift
    build "${MAIN_BUILD[@]}"
    exec build/bench/quiravo_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
    ;;
tsan)
    install_missing dev.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${TSAN_PACKAGES[@]}"
    as_tree_owner "$0" "$@"
    cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRAVO_TSAN=ON -DQUIRAVO_BUILD_BENCHMARKS=OFF
    cmake --build build-tsan -j"$(nproc)" --target "${THREADED_SUITES[@]}"
    # Qt, libjpeg and espeak-ng are not instrumented; tools/tsan.supp lists
    # the reports proven to lie wholly inside them.
    TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan.supp" \
        ctest --test-dir build-tsan --output-on-failure \
        -R "^($(IFS='|'; echo "${THREADED_SUITES[*]}"))\$"
    ;;
*)
    echo "usage: $0 setup|play|test|package|bench|tsan" >&2
    exit 2
    ;;
esac
