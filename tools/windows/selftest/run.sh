#!/usr/bin/env bash
# Proves the Windows toolchain (tools/windows/toolchain.sh, which this builds
# first when its recipe is not built yet): cross-builds the suites beside
# this file against it and runs them under Wine with ctest, in a private
# Wine prefix on a private X server, with ALSA's null device as the sound
# card. Debian 12 or 13; as root for the packages that are missing.
#   tools/windows/selftest/run.sh [build folder]   default: build-windows-selftest
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../../.."
SELF=tools/windows/selftest/run.sh

. tools/install-packages.sh
# Wine's own fonts stand in badly for Windows' ones: the prefix is given
# Liberation's and DejaVu's.
install_missing "$SELF" xvfb xauth fonts-liberation fonts-dejavu-core
as_tree_owner "$0" "$@"

build=$(mkdir -p "${1:-build-windows-selftest}" && cd "${1:-build-windows-selftest}" && pwd)
toolchain=$(tools/windows/toolchain.sh)

pids=()
cleanup() {
    [ -z "${WINEPREFIX:-}" ] || wineserver -k 2>/dev/null || true
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap cleanup EXIT
fail() { echo "$SELF: $*" >&2; exit 1; }
wait_for() { # seconds command...
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# A home of its own: Wine's sound driver goes to ALSA's null device, so
# XAudio2 has a card to play into on a machine without one.
export HOME=$build/home XDG_CONFIG_HOME=$build/home/.config XDG_RUNTIME_DIR=$build/home/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"

# The X server takes a free display itself and writes its number on fd 3
# once it is ready; it lets in only clients with this run's cookie.
: >"$build/xauthority"
printf 'ffff 0000 0000 0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$(mcookie)" |
    xauth -q -f "$build/xauthority" nmerge -
: >"$build/display"
Xvfb -displayfd 3 -auth "$build/xauthority" -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$build/display" 2>"$build/xvfb.log" &
pids+=($!)
wait_for 20 grep -q '^[0-9]' "$build/display" || fail "the X server did not start: $(cat "$build/xvfb.log")"
export DISPLAY=:$(head -n 1 "$build/display") XAUTHORITY=$build/xauthority

# A Wine prefix made anew for each run, with no prompt to fetch Mono or
# Gecko and no debugging output.
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
wine wineboot --init >"$build/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$build/wineboot.log")"
wineserver -w
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
cp /usr/share/fonts/truetype/liberation/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf "$fonts/"

cmake -S tools/windows/selftest -B "$build/suites" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain/prefix/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine
cmake --build "$build/suites" -j"${QUIRAVO_WINDOWS_JOBS:-$(nproc)}"
ctest --test-dir "$build/suites" --output-on-failure
