#!/usr/bin/env bash
# Takes the README's screenshot: a game in progress with the shipped pictures,
# in a real window under Xvfb with a window manager. The deal is drawn from a
# fixed seed, so every run shows the same words; set QUIRAVO_SEED to another
# number for another deal.
#   tools/take-screenshot.sh [build folder] [output png]
# Needs: xvfb xauth x11-utils openbox xdotool imagemagick.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/screenshot.png}
export QUIRAVO_SEED=${QUIRAVO_SEED:-5}

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "take-screenshot: $*" >&2; exit 1; }
wait_for() { # seconds command...
    local end=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# The X server takes a free display itself and writes its number on fd 3 once
# it is ready. It lets in only clients with this run's cookie (an entry for
# any display, as the number is not known before), so nothing else running on
# the machine opens a window in the picture.
: >"$work/xauthority"
printf 'ffff 0000 0000 0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$(mcookie)" |
    xauth -q -f "$work/xauthority" nmerge -
: >"$work/display"
Xvfb -displayfd 3 -auth "$work/xauthority" -screen 0 1100x720x24 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 20 grep -q '^[0-9]' "$work/display" || fail "the X server did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY XAUTHORITY=$work/xauthority
openbox >/dev/null 2>&1 &
pids+=($!)
wm_running() { xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 10 wm_running || fail "the window manager did not start"
XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb "$build/quiravo" >/dev/null 2>&1 &
pids+=($!)
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quiravo 1\.0' | head -n 1) || fail "no game window after 30 s"

at() { echo "$((X + WIDTH * ($1 * 2 + $3) / (2 * 738)))" "$((Y + HEIGHT * ($2 * 2 + $4) / (2 * 465)))"; }
ink() { # share of dark pixels inside a design rectangle
    local l=$((X + WIDTH * $1 / 738 + 3)) t=$((Y + HEIGHT * $2 / 465 + 3))
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "$((WIDTH * $3 / 738 - 6))x$((HEIGHT * $4 / 465 - 6))+$l+$t" +repage \
        -colorspace Gray -threshold 40% -negate -format '%[fx:mean>0.005]' info:
}
has_ink() { [ "$(ink "$@")" = 1 ]; }
# Once the window manager has maximised the window and the game has laid it
# out, the play button is drawn at its place.
laid_out() {
    eval "$(xdotool getwindowgeometry --shell "$wid")" && [ "$WIDTH" -gt 738 ] && has_ink 408 418 233 39
}
wait_for 10 laid_out || fail "the window did not open maximised and laid out"
drag() {
    xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 mousemove "$3" "$4" sleep 0.1 mouseup 1 sleep 0.3
}

read -r x y <<<"$(at 408 418 233 39)"
xdotool mousemove "$x" "$y" click 1
wait_for 10 has_ink 142 11 259 38 || fail "no game was dealt"
# Find the right tile for the first rows by trying them, as a child would.
for row in 1 2 3 4; do
    top=$((11 + 40 * (row - 1)))
    read -r sx sy <<<"$(at 86 "$top" 51 38)"
    for tile in 1 2 3 4 5 6 7 8 9 10; do
        read -r tx ty <<<"$(at 6 $((11 + 40 * (tile - 1))) 51 38)"
        drag "$tx" "$ty" "$sx" "$sy"
        [ "$(ink 86 "$top" 51 38)" = 1 ] && break
    done
done
read -r x y <<<"$(at 142 131 259 38)"
xdotool mousemove "$x" "$y" sleep 0.2 mousemove $((x + 10)) "$y" sleep 0.5
import -window root "$work/full.png"
convert "$work/full.png" -crop "${WIDTH}x$((HEIGHT + Y))+$X+0" +repage -strip "$out"
echo "wrote $out"
