#!/usr/bin/env bash
# Takes the README's screenshot: a game in progress with the shipped pictures,
# in a real window under Xvfb with a window manager.
#   tools/take-screenshot.sh [build folder] [output png]
# Needs: xvfb x11-utils openbox xdotool imagemagick.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build}
out=${2:-$here/docs/screenshot.png}

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

display=:$((500 + RANDOM % 400))
Xvfb "$display" -screen 0 1100x720x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
XDG_RUNTIME_DIR=$work "$build/quiravo" >/dev/null 2>&1 &
pids+=($!)
wid=$(xdotool search --sync --onlyvisible --name '^Quiravo 1\.0' | head -n 1)
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$wid")"

at() { echo "$((X + WIDTH * ($1 * 2 + $3) / (2 * 738)))" "$((Y + HEIGHT * ($2 * 2 + $4) / (2 * 465)))"; }
ink() { # share of dark pixels inside a design rectangle
    local l=$((X + WIDTH * $1 / 738 + 3)) t=$((Y + HEIGHT * $2 / 465 + 3))
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "$((WIDTH * $3 / 738 - 6))x$((HEIGHT * $4 / 465 - 6))+$l+$t" +repage \
        -colorspace Gray -threshold 40% -negate -format '%[fx:mean>0.005]' info:
}
drag() {
    xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep 0.1 mousemove "$3" "$4" sleep 0.1 mouseup 1 sleep 0.3
}

read -r x y <<<"$(at 408 418 233 39)"
xdotool mousemove "$x" "$y" click 1
sleep 1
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
