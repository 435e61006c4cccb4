#!/usr/bin/env bash
# Plays a whole game in a real window: an X server with a window manager,
# real input, and screenshots to check what the player sees.
#   play-game.sh <quiravo executable> <folder of shipped pictures> [mode]
# The mode is how the player moves the tiles:
#   drag  pointer drags onto the slots (the default)
#   taps  clicks only: a tile, then its row's slot or the word beside it
#   keys  the keyboard only, from the deal on
# A control is named by its four design numbers, split on purpose:
# shellcheck disable=SC2046
set -euo pipefail
program=$1
pictures=$2
mode=${3:-drag}
case $mode in
drag | taps | keys) ;;
*)
    echo "play-game.sh: no mode '$mode' (drag, taps or keys)" >&2
    exit 2
    ;;
esac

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

# The X server picks a free display itself and writes its number on fd 3
# once it is ready (-displayfd), so no number is assumed free. A number can
# still be reached from where our server's files cannot be seen (another
# sandbox or container on this machine shares its abstract socket), and a
# game started there on it once opened over ours and took the keys: the
# server lets in only clients with this run's cookie. The entry is for any
# display (family ffff, empty address and number), as the number is known
# only once the server is up; its fields in hex, the cookie last.
: >"$work/xauthority"
printf 'ffff 0000 0000 0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$(mcookie)" |
    xauth -q -f "$work/xauthority" nmerge - || fail "could not write the X server's cookie"
xserver_ready() { grep -q '^[0-9]' "$work/display"; }
xserver_gone() { ! kill -0 "$xvfb" 2>/dev/null; }
xserver_settled() { xserver_ready || xserver_gone; }
: >"$work/display"
# -noreset: by default the server starts over when its last client leaves,
# and a client that comes meanwhile (xdpyinfo's check goes, the window
# manager comes) is refused.
Xvfb -displayfd 3 -auth "$work/xauthority" -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids+=("$xvfb")
wait_for 20 xserver_settled || fail "the X server neither started nor ended in 20 s"
xserver_ready || fail "the X server ended before it took a display"
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY XAUTHORITY=$work/xauthority
wait_for 10 xdpyinfo >/dev/null 2>&1 || fail "no answer from the X server on $DISPLAY"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 wm_running || fail "no window manager: $(cat "$work/openbox.log")"

# On that X server, whatever platform the calling environment asks Qt for.
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work "$work/game/quiravo" --words "$work/parole" >"$work/log" 2>&1 &
game=$!
pids+=("$game")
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
letter_case=(632 384 97 17)
speaker=(606 382 22 22)
flag=(359 424 35 28)
exit_button=(648 418 81 39)

# The window is maximised by the window manager, then laid out: its client
# area is wider than the design and the play button is drawn at its place.
# X, Y, WIDTH, HEIGHT of the client area. xdotool's position of a framed
# window counts the frame twice; xwininfo's is where the client area is.
geometry() {
    local info
    info=$(xwininfo -id "$wid") || return 1
    X=$(awk '/Absolute upper-left X:/ { print $NF }' <<<"$info")
    Y=$(awk '/Absolute upper-left Y:/ { print $NF }' <<<"$info")
    WIDTH=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
    HEIGHT=$(awk '/^ *Height:/ { print $NF }' <<<"$info")
}
laid_out() { geometry && [ "$WIDTH" -gt 738 ] && shot && has_ink "${play[@]}"; }
wait_for 10 laid_out || fail "the window did not open maximised and laid out (${WIDTH:-?}x${HEIGHT:-?})"

# Each step below waits for what it shows.
not() { ! "$@"; }
shows() { shot && "$@"; }
wait_shows() { # what-failed check...
    local what=$1
    shift
    wait_for 10 shows "$@" || fail "$what"
}

# The whole control, edges included: the focus ring runs along them.
box() { # left top width height -> WxH+X+Y
    local l=$((X + WIDTH * $1 / 738)) t=$((Y + HEIGHT * $2 / 465))
    local r=$((X + WIDTH * ($1 + $3) / 738)) b=$((Y + HEIGHT * ($2 + $4) / 465))
    echo "$((r - l))x$((b - t))+$l+$t"
}
# Share of a control's pixels in a colour, in the last screenshot.
share() { # colour left top width height
    local colour=$1
    shift
    convert "$work/shot.png" -crop "$(box "$@")" +repage -fuzz 10% \
        -fill black +opaque "$colour" -fill white -opaque "$colour" -format '%[fx:mean]' info:
}
above() { awk -v v="$1" -v t="$2" 'BEGIN { exit !(v > t) }'; }
# A picked tile is filled yellow; the focused control has a blue frame.
is_picked() { above "$(share 'rgb(255,205,0)' $(tile "$1"))" 0.3; }
has_ring() { above "$(share 'rgb(30,144,255)' "$@")" 0.08; }
score_text() { convert "$work/shot.png" -crop "$(region "${score[@]}")" +repage -format '%#' info:; }

click() { xdotool mousemove $(at "$@") click 1; } # left top width height
press() { xdotool key "$@"; }
drag() { # from-x from-y to-x to-y
    xdotool mousemove "$1" "$2" mousedown 1 \
        mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)) mousemove "$3" "$4" mouseup 1
}

# Deal a game.
# The window opens with the focus on the play button, the first control of
# the Tab order that is enabled before a deal; its ring shows only once a
# key is pressed.
wait_shows "no play button when the window opened" has_ink "${play[@]}"
has_ring "${play[@]}" && fail "a focus ring on the play button before any key"
if [ "$mode" = keys ]; then
    # Tab visits every control once and comes back to the play button, the
    # flag's three stripes as one; Shift+Tab the same way back.
    step() { # key what-failed control...
        press "$1"
        wait_shows "$2" has_ring "${@:3}"
    }
    step Tab "Tab from the play button did not reach the a --> A box" "${letter_case[@]}"
    step Tab "Tab from the a --> A box did not reach the speaker" "${speaker[@]}"
    step Tab "Tab from the speaker did not reach the flag" "${flag[@]}"
    step Tab "Tab from the flag did not reach the exit button" "${exit_button[@]}"
    step Tab "Tab from the exit button did not come back to the play button" "${play[@]}"
    step shift+Tab "Shift+Tab from the play button did not reach the exit button" "${exit_button[@]}"
    step shift+Tab "Shift+Tab from the exit button did not reach the flag" "${flag[@]}"
    step shift+Tab "Shift+Tab from the flag did not reach the speaker" "${speaker[@]}"
    step shift+Tab "Shift+Tab from the speaker did not reach the a --> A box" "${letter_case[@]}"
    step shift+Tab "Shift+Tab from the a --> A box did not come back to the play button" "${play[@]}"
    press space
else
    click "${play[@]}"
fi
wait_shows "no tail on row 1 after the play button" has_ink $(tail_panel 1)
has_ink $(tile 1) || fail "no syllable on tile 1"
has_ink "${play[@]}" && fail "the play button is still shown during the game"
if [ "$mode" = keys ]; then
    wait_shows "no focus ring on tile 1 after the deal" has_ring $(tile 1)
else
    # The deal puts the focus on tile 1, but a player who points sees no ring.
    has_ring $(tile 1) && fail "a focus ring on tile 1 after a deal by the pointer"
fi

# Pointing at a row shows its picture: replace the picture, then point at a
# row as the mode does (hover, tap, or the focus on its slot).
read -r fx fy <<<"$(at "${frame[@]}")"
before=$(rgb "$fx" "$fy")
convert -size 200x150 xc:'rgb(200,0,0)' -quality 95 "$work/parole/gatto.jpg"
# Waits until the frame's centre shows the colour ("red" or "green") after
# pointing at row $1; each try points again.
pointing_shows() { # row colour
    local hx hy r g b
    case $mode in
    drag)
        read -r hx hy <<<"$(at $(tail_panel "$1"))"
        point_step=$((point_step % 8 + 1))
        xdotool mousemove $((hx + point_step)) "$hy"
        ;;
    taps) click $(tail_panel "$1") ;;
    keys) press Left Right ;; # from tile 1 to slot 1, again and again
    esac
    shot
    read -r r g b <<<"$(rgb "$fx" "$fy")"
    case $2 in
    red) [ "$r" -gt 150 ] && [ "$g" -lt 70 ] && [ "$b" -lt 70 ] ;;
    green) [ "$g" -gt 150 ] && [ "$r" -lt 70 ] && [ "$b" -lt 70 ] ;;
    esac
}
point_step=0
shown_row=3
[ "$mode" = keys ] && shown_row=1
wait_for 10 pointing_shows "$shown_row" red \
    || fail "pointing at row $shown_row did not show the new picture (frame centre $before, then $(rgb "$fx" "$fy"))"
if [ "$mode" = keys ]; then
    has_ring $(slot 1) || fail "no focus ring on slot 1 after Right"
    press Left
    wait_shows "Left from slot 1 did not bring the focus back to tile 1" has_ring $(tile 1)
fi

# Tile $1 onto row $1, picking it up first by tap or key. Row 3 is also put
# back once, and row 5 is reached through the next open slot.
place() {
    local n=$1
    case $mode in
    drag)
        drag $(at $(tile "$n")) $(at $(slot "$n"))
        return
        ;;
    taps) click $(tile "$n") ;;
    keys)
        wait_shows "no focus ring on tile $n" has_ring $(tile "$n")
        press space
        ;;
    esac
    wait_shows "tile $n was not picked up" is_picked "$n"
    if [ "$n" = 3 ]; then
        # A second tap within the double-click interval (Qt's 400 ms here)
        # would leave the tile in hand: a child's double tap means one.
        if [ "$mode" = taps ]; then sleep 0.5; click $(tile 3); else press Escape; fi
        wait_shows "tile 3 was not put back" not is_picked 3
        has_ink $(slot 3) && fail "a put-back filled slot 3"
        if [ "$mode" = taps ]; then click $(tile 3); else press space; fi
        wait_shows "tile 3 was not picked up again" is_picked 3
    fi
    if [ "$mode" = taps ]; then
        # The slot on odd rows, the word beside it on even ones.
        if ((n % 2)); then click $(slot "$n"); else click $(tail_panel "$n"); fi
        return
    fi
    press Right
    wait_shows "Right from tile $n did not bring the focus to slot $n" has_ring $(slot "$n")
    if [ "$n" = 5 ]; then
        press Down
        wait_shows "Down from slot 5 did not reach slot 6" has_ring $(slot 6)
        press Up
        wait_shows "Up from slot 6 did not reach slot 5" has_ring $(slot 5)
    fi
    press space
}

# A blank tile fits no row, and a tap or a key does not even pick it up: the
# slot stays empty and the score stays.
wrong_drop() { # on slot 2, with tile 1 blank
    case $mode in
    drag)
        drag $(at $(tile 1)) $(at $(slot 2))
        ;;
    taps)
        click $(tile 1)
        click $(slot 2)
        ;;
    keys)
        wait_shows "the focus did not go on to tile 2 after drop 1" has_ring $(tile 2)
        press Up
        wait_shows "Up from tile 2 did not reach tile 1" has_ring $(tile 1)
        press space Right
        wait_shows "Right from tile 1 did not reach the nearest open slot, 2" has_ring $(slot 2)
        press space Left
        wait_shows "Left from slot 2 did not come back to tile 2" has_ring $(tile 2)
        ;;
    esac
    if [ "$mode" != keys ]; then
        # Nothing shows the drop: pointing at a row after it, at a picture
        # made green meanwhile, shows once it has been handled.
        convert -size 200x150 xc:'rgb(0,200,0)' -quality 95 "$work/parole/gatto.jpg"
        wait_for 10 pointing_shows 4 green || fail "pointing at row 4 after a wrong drop did not show the new picture"
    fi
    is_picked 1 && fail "blank tile 1 was picked up"
    return 0
}

previous_score=""
for n in 1 2 3 4 5 6 7 8 9 10; do
    place "$n"
    wait_shows "slot $n stayed empty after a right drop" has_ink $(slot "$n")
    has_ink $(tile "$n") && fail "tile $n kept its syllable after a right drop"
    is_picked "$n" && fail "tile $n is still picked after its drop"
    has_ink "${score[@]}" || fail "no score after drop $n"
    current=$(score_text)
    [ "$current" != "$previous_score" ] || fail "the score did not change at drop $n"
    previous_score=$current

    if [ "$n" = 1 ]; then
        wrong_drop
        has_ink $(slot 2) && fail "a wrong drop stayed in slot 2"
        [ "$(score_text)" = "$previous_score" ] || fail "a wrong drop changed the score"
    fi
    if [ "$n" -lt 10 ]; then
        has_ink "${play[@]}" && fail "the play button came back after $n words"
    fi
done
has_ink "${play[@]}" || fail "the play button did not come back after ten words"
if [ "$mode" = keys ]; then
    wait_shows "the focus did not go to the play button after the last word" has_ring "${play[@]}"
fi
kill -0 "$game" || fail "the program ended"
echo "real window: a whole game played by $mode"
