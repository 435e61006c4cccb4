#!/usr/bin/env bash
# Plays a whole game in a real window: an X server with a window manager,
# real pointer drags, and screenshots to check what the player sees.
#   play-game.sh <quiravo executable> <folder of shipped pictures>
set -euo pipefail
program=$1
pictures=$2

work=$(mktemp -d)
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "real window: $*" >&2
    [ -s "$work/xvfb.log" ] && sed 's/^/  X server: /' "$work/xvfb.log" >&2
    cp "$work/shot.png" "${TMPDIR:-/tmp}/quiravo-failed-shot.png" 2>/dev/null || true
    exit 1
}

# One picture only: every tile then fits every row, so the right drop for
# each slot is known from outside. The game plays from a folder of its own,
# chosen with --words; the one beside the program must not be the one shown.
mkdir -p "$work/game/immagini" "$work/parole"
cp "$program" "$work/game/quiravo"
cp "$pictures/gatto.jpg" "$work/game/immagini/cane.jpg"
cp "$pictures/gatto.jpg" "$work/parole/gatto.jpg"

# Waits up to $1 seconds for a command to succeed.
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# A display no other X server holds: the first number from 99 on without a
# lock or a socket, and the next one when the server cannot take it after all
# (another one started there meanwhile). The server tells on fd 3 when it is
# ready, so no other server's answer is taken for it.
xserver_ready() { grep -q '^[0-9]' "$work/display"; }
xserver_gone() { ! kill -0 "$xvfb" 2>/dev/null; }
xserver_settled() { xserver_ready || xserver_gone; }
display=""
for n in $(seq 99 299); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$work/display"
    # -noreset: by default the server starts over when its last client
    # leaves, and a client that comes meanwhile (xdpyinfo's check goes, the
    # window manager comes) is refused.
    Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    pids+=("$xvfb")
    wait_for 20 xserver_settled || fail "the X server on :$n neither started nor ended in 20 s"
    if xserver_ready; then
        display=:$n
        break
    fi
done
[ -n "$display" ] || fail "no free display from :99 to :299: $(cat "$work/xvfb.log")"
export DISPLAY=$display
wait_for 10 xdpyinfo >/dev/null 2>&1 || fail "no answer from the X server on $DISPLAY"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "no window manager: $(cat "$work/openbox.log")"

# On that X server, whatever platform the calling environment asks Qt for.
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work "$work/game/quiravo" --words "$work/parole" >"$work/log" 2>&1 &
game=$!
pids+=($game)
find_window() {
    kill -0 "$game" 2>/dev/null || fail "the program ended before its window showed: $(cat "$work/log")"
    wid=$(xdotool search --onlyvisible --name '^Quiravo 1\.0' 2>/dev/null | head -n 1)
    [ -n "$wid" ]
}
wid=""
wait_for 30 find_window || fail "no game window after 30 s: $(cat "$work/log")"

# Screen point at the centre of a design rectangle of the board.
at() { # left top width height
    echo "$((X + WIDTH * ($1 * 2 + $3) / (2 * 738)))" "$((Y + HEIGHT * ($2 * 2 + $4) / (2 * 465)))"
}
region() { # left top width height -> WxH+X+Y a little inside the control
    local l=$((X + WIDTH * $1 / 738 + 3)) t=$((Y + HEIGHT * $2 / 465 + 3))
    local w=$((WIDTH * $3 / 738 - 6)) h=$((HEIGHT * $4 / 465 - 6))
    echo "${w}x${h}+${l}+${t}"
}
shot() { import -window root "$work/shot.png"; }
# Share of dark (text) pixels in a region of the last screenshot.
ink() { convert "$work/shot.png" -crop "$(region "$@")" +repage -colorspace Gray -threshold 40% -negate -format '%[fx:mean]' info:; }
rgb() { convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
has_ink() { awk -v v="$(ink "$@")" 'BEGIN { exit !(v > 0.005) }'; }

tile() { echo 6 $((11 + 40 * ($1 - 1))) 51 38; }
slot() { echo 86 $((11 + 40 * ($1 - 1))) 51 38; }
tail_panel() { echo 142 $((11 + 40 * ($1 - 1))) 259 38; }
score=(176 419 33 38)
play=(408 418 233 39)
frame=(408 11 321 318)

# The window is maximised by the window manager, then laid out: its client
# area is wider than the design and the play button is drawn at its place.
geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; } # X, Y, WIDTH, HEIGHT of the client area
laid_out() { geometry && [ "$WIDTH" -gt 738 ] && shot && has_ink "${play[@]}"; }
wait_for 10 laid_out || fail "the window did not open maximised and laid out (${WIDTH:-?}x${HEIGHT:-?})"

# The X server hands the events to the game in this order; each check below
# waits for what the drag shows.
drag() { # from-x from-y to-x to-y
    xdotool mousemove "$1" "$2" mousedown 1 \
        mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)) mousemove "$3" "$4" mouseup 1
}

# Deal a game.
read -r px py <<<"$(at "${play[@]}")"
xdotool mousemove "$px" "$py" click 1
dealt() { shot && has_ink $(tail_panel 1); }
wait_for 10 dealt || fail "no tail on row 1 after the play button"
has_ink $(tile 1) || fail "no syllable on tile 1"
has_ink "${play[@]}" && fail "the play button is still shown during the game"

# A hover shows the row's picture: replace the picture, then move over row 3.
read -r fx fy <<<"$(at "${frame[@]}")"
before=$(rgb "$fx" "$fy")
convert -size 200x150 xc:'rgb(200,0,0)' -quality 95 "$work/parole/gatto.jpg"
# Waits until the frame's centre shows the colour ("red" or "green") after a
# move within row $1's tail panel; each try moves the pointer again.
hover_shows() { # row colour
    local hx hy r g b
    read -r hx hy <<<"$(at $(tail_panel "$1"))"
    hover_step=$((hover_step % 8 + 1))
    xdotool mousemove $((hx + hover_step)) "$hy"
    shot
    read -r r g b <<<"$(rgb "$fx" "$fy")"
    case $2 in
    red) [ "$r" -gt 150 ] && [ "$g" -lt 70 ] && [ "$b" -lt 70 ] ;;
    green) [ "$g" -gt 150 ] && [ "$r" -lt 70 ] && [ "$b" -lt 70 ] ;;
    esac
}
hover_step=0
wait_for 10 hover_shows 3 red \
    || fail "hover over row 3 did not show the new picture (frame centre $before, then $(rgb "$fx" "$fy"))"

previous_score=""
for n in 1 2 3 4 5 6 7 8 9 10; do
    read -r ax ay <<<"$(at $(tile "$n"))"
    read -r bx by <<<"$(at $(slot "$n"))"
    drag "$ax" "$ay" "$bx" "$by"
    filled() { shot && has_ink $(slot "$n"); }
    wait_for 10 filled || fail "slot $n stayed empty after a right drop"
    has_ink $(tile "$n") && fail "tile $n kept its syllable after a right drop"
    has_ink "${score[@]}" || fail "no score after drop $n"
    current=$(convert "$work/shot.png" -crop "$(region "${score[@]}")" +repage -format '%#' info:)
    [ "$current" != "$previous_score" ] || fail "the score did not change at drop $n"
    previous_score=$current

    if [ "$n" = 1 ]; then
        # A blank tile fits no row: the slot stays empty and the score stays.
        read -r bx by <<<"$(at $(slot 2))"
        drag "$ax" "$ay" "$bx" "$by"
        # A wrong drop shows nothing to wait for: a hover after it, over a
        # picture made green meanwhile, shows once the drop has been handled.
        convert -size 200x150 xc:'rgb(0,200,0)' -quality 95 "$work/parole/gatto.jpg"
        wait_for 10 hover_shows 4 green || fail "hover over row 4 after a wrong drop did not show the new picture"
        has_ink $(slot 2) && fail "a wrong drop stayed in slot 2"
        [ "$(convert "$work/shot.png" -crop "$(region "${score[@]}")" +repage -format '%#' info:)" = "$previous_score" ] \
            || fail "a wrong drop changed the score"
    fi
    if [ "$n" -lt 10 ]; then
        has_ink "${play[@]}" && fail "the play button came back after $n words"
    fi
done
has_ink "${play[@]}" || fail "the play button did not come back after ten words"
kill -0 "$game" || fail "the program ended"
echo "real window: a whole game played"
