#!/bin/bash
# Runs a program under a private X server with Orca listening, drives it by keys and
# records what Orca says.  Everything (Xvfb, session bus, accessibility bus,
# speech-dispatcher, brltty, openbox, Orca, the program) is started here, in a
# throwaway HOME, and torn down on exit.
#
# usage: orca-session.sh [-o OUTDIR] [-t SECONDS] [-k] [--no-brltty] STEPS -- PROGRAM [ARGS...]
#   -o  keep logs in OUTDIR (default: a temporary dir, removed unless -k or failure)
#   -t  timeout of each wait step (default 20)
#   --no-brltty  do not start brltty; Orca runs with braille disabled (-d braille)
#
# STEPS, one a line ('#' starts a comment):
#   ready REGEX       wait until Orca has said a line matching REGEX (since start)
#   key KEYSYM...     start a new segment, then press the keys (xdotool key names)
#   speech REGEX      wait until Orca says a line matching REGEX in this segment
#   settle SECONDS    wait until Orca's log has been still for SECONDS
#   nospeech REGEX    fail if a line said in this segment matches REGEX
#   order RE1 => RE2  wait until lines matching RE1 and RE2 are said in this segment;
#                     fail unless RE1's comes first
#   noerror           fail if Orca logged an ERROR or a traceback since the program started
#   let NAME VALUE    from here on, ${NAME} in a step stands for VALUE
# A step after a guard such as [<48] or [>=48] runs only when the major version of
# the Orca listening compares so (the operators are <, <=, =, >=, >).
#
# Exit 0 when every step passed.  OUTDIR/speech.txt holds each segment's lines,
# OUTDIR/orca.log Orca's debug log, OUTDIR/app.log the program's output.
set -u

HERE=$(cd "$(dirname "$0")" && pwd)
OUT= STEP_TIMEOUT=20 KEEP=0 BRLTTY=1
while [ $# -gt 0 ]; do
    case $1 in
        -o) OUT=$2; shift 2 ;;
        -t) STEP_TIMEOUT=$2; shift 2 ;;
        -k) KEEP=1; shift ;;
        --no-brltty) BRLTTY=0; shift ;;
        --) shift; break ;;
        -*) echo "orca-session: unknown option $1" >&2; exit 2 ;;
        *) STEPS=$1; shift ;;
    esac
done
[ -n "${STEPS:-}" ] && [ $# -gt 0 ] || { sed -n '7,12p' "$0" >&2; exit 2; }
[ -r "$STEPS" ] || { echo "orca-session: cannot read $STEPS" >&2; exit 2; }

# Every part must be there: a machine without Orca fails here, it does not skip.
missing=()
for tool in Xvfb xauth mcookie dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher openbox xprop speech-dispatcher orca xdotool python3; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
[ $BRLTTY = 0 ] || command -v brltty >/dev/null 2>&1 || missing+=(brltty)
if [ ${#missing[@]} -gt 0 ]; then
    echo "orca-session: missing: ${missing[*]} (./dev.sh setup installs them)" >&2
    exit 1
fi

if [ -n "$OUT" ]; then mkdir -p "$OUT"; W=$(mktemp -d "$OUT/run.XXXXXX"); KEEP=1
else W=$(mktemp -d "${TMPDIR:-/tmp}/orca-session.XXXXXX"); fi
LOG=$W/orca.log SPEECH=$W/speech.txt
: >"$LOG"; : >"$SPEECH"

# A clean, private environment: nothing of the caller's desktop leaks in or out.
for v in $(env | sed -n 's/^\(DBUS_[A-Z_]*\|AT_SPI[A-Z_]*\|XDG_[A-Z_]*\|DISPLAY\|XAUTHORITY\|WAYLAND_DISPLAY\|SPEECHD_[A-Z_]*\|BRLAPI_[A-Z_]*\)=.*/\1/p'); do unset "$v"; done
export HOME=$W/home XDG_RUNTIME_DIR=$W/run
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export NO_AT_BRIDGE=0 GTK_A11Y=atspi QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME/orca" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

# Speech goes to espeak-ng through ALSA into a null device: Orca waits on a
# speech server that really synthesizes, but nothing is heard.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
LogLevel 3
LogDir "default"
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultVolume 100
EOF
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$XDG_CONFIG_HOME/speech-dispatcher/modules/" 2>/dev/null

PIDS=()
FAILED=0
# clock in microseconds from bash itself: polling must stay cheap on a loaded machine
now_us() { echo "${EPOCHREALTIME/./}"; }
T0=$(now_us)
elapsed() { local us=$(( ${EPOCHREALTIME/./} - T0 )); printf '%d.%02d' $((us / 1000000)) $((us % 1000000 / 10000)); }
say() { echo "[$(elapsed)s] $*" >>"$W/session.log"; }
die() { say "FAIL: $*"; echo "orca-session: FAIL: $*" >&2; FAILED=1; exit 1; }

stop_pids() {   # TERM, up to 3 s grace, then KILL
    local p alive
    for p in "$@"; do kill -TERM "$p" 2>/dev/null; done
    for _ in $(seq 30); do
        alive=0
        for p in "$@"; do kill -0 "$p" 2>/dev/null && alive=1; done
        [ $alive = 0 ] && return
        sleep 0.1
    done
    for p in "$@"; do kill -KILL "$p" 2>/dev/null; done
}

cleanup() {
    local rc=$?
    # the program and Orca first, while the servers they talk to are still up
    stop_pids ${APP_PID:-} ${ORCA_PID:-}
    local rest=() i
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do rest+=("${PIDS[i]}"); done
    stop_pids "${rest[@]}"
    # Daemons that forked away from us (the a11y bus daemon, registryd, speech
    # modules) run with our private HOME in their environment: end just those.
    for p in $(grep -lza "^HOME=$HOME\$" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
        [ "$p" != $$ ] && kill -KILL "$p" 2>/dev/null
    done
    [ -n "${BRLAPI_SOCK:-}" ] && rm -f "$BRLAPI_SOCK"
    if [ $rc != 0 ] || [ $FAILED = 1 ]; then echo "orca-session: logs kept in $W" >&2
    elif [ $KEEP = 0 ]; then rm -rf "$W"; fi
    exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# poll CMD every 0.1 s until it succeeds, at most $1 (whole) seconds
waitfor() {
    local end=$(( ${EPOCHREALTIME/./} + $1 * 1000000 )); shift
    until "$@" >/dev/null 2>&1; do
        (( ${EPOCHREALTIME/./} > end )) && return 1
        sleep 0.1
    done
    return 0
}

# --- X server, window manager, buses -------------------------------------
# Autorepeat only after 30 s: on a loaded machine xdotool's release can come late
# enough for the server to repeat the key (seen: one Space picked a tile up and put it back).
# Only clients with this run's cookie get in: a program another test sends
# to this display number (its server in another mount namespace shares the
# abstract socket's name) is refused, not given Orca's keys. The entry
# holds for any display (family ffff, empty address and number), as the
# number is known only once the server is up.
export XAUTHORITY=$W/xauthority
: >"$XAUTHORITY"
printf 'ffff 0000 0000 0012 4d49542d4d414749432d434f4f4b49452d31 0010 %s\n' "$(mcookie)" |
    xauth -q -f "$XAUTHORITY" nmerge - || die "could not write the X server's cookie"
Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1024x768x24 -nolisten tcp -noreset -ardelay 30000 -arinterval 30000 \
    3>"$W/display" 2>"$W/xvfb.log" &
PIDS+=($!)
waitfor "$STEP_TIMEOUT" test -s "$W/display" || die "Xvfb did not start"
export DISPLAY=:$(head -n1 "$W/display")
say "X on $DISPLAY"

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$W/dbus.addr" 2>"$W/dbus.log" &
PIDS+=($!)
waitfor "$STEP_TIMEOUT" test -s "$W/dbus.addr" || die "no session bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$W/dbus.addr")

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$W/atspi.log" 2>&1 &
PIDS+=($!)
waitfor "$STEP_TIMEOUT" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    || die "no accessibility bus"
say "a11y bus up"

openbox --sm-disable >"$W/openbox.log" 2>&1 &
PIDS+=($!)
waitfor "$STEP_TIMEOUT" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || die "no window manager"

# --- speech and braille servers -------------------------------------------
speech-dispatcher -s -t 0 >"$W/speechd.log" 2>&1 &
PIDS+=($!)
waitfor "$STEP_TIMEOUT" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || die "speech-dispatcher did not start"

ORCA_OPTS=()
if [ $BRLTTY = 1 ]; then
    # A BrlAPI server of our own on a free socket, so Orca's braille set-up returns
    # at once; other sessions' brltty stay untouched.
    for n in $(seq $((40 + $$ % 50)) 99); do
        [ -e "/var/lib/BrlAPI/$n" ] && continue
        export BRLAPI_HOST=:$n BRLAPI_AUTH=none
        BRLAPI_SOCK=/var/lib/BrlAPI/$n
        break
    done
    brltty -n -q -b no -s no -x no -f /dev/null -A "host=:${BRLAPI_HOST#:},auth=none" \
        -P "$W/brltty.pid" >"$W/brltty.log" 2>&1 &
    PIDS+=($!)
    waitfor "$STEP_TIMEOUT" test -S "$BRLAPI_SOCK" || die "brltty did not open $BRLAPI_SOCK"
else
    ORCA_OPTS+=(-d braille)
fi
say "speech and braille up"

# --- Orca ------------------------------------------------------------------
# What Orca says, and in which order, differs between its versions: steps may
# be guarded by the major version.
ORCA_VERSION=$(orca --version 2>/dev/null | grep -oE '[0-9]+(\.[0-9]+)+' | head -n1)
ORCA_MAJOR=${ORCA_VERSION%%.*}
[ -n "$ORCA_MAJOR" ] || die "cannot tell Orca's version from orca --version"
say "Orca $ORCA_VERSION"
# On a loaded machine Orca's own start-up watchdog and AT-SPI call timeout are
# what fail first; both follow the step timeout unless the caller set them.
export ORCA_HANG_SECONDS=${ORCA_HANG_SECONDS:-$STEP_TIMEOUT}
export ORCA_ATSPI_TIMEOUT_MS=${ORCA_ATSPI_TIMEOUT_MS:-$((STEP_TIMEOUT * 1000))}
/usr/bin/python3 "$HERE/orca-run.py" "${ORCA_OPTS[@]}" -u "$XDG_DATA_HOME/orca" --debug-file "$LOG" >"$W/orca.out" 2>&1 &
ORCA_PID=$!
# The last line Orca logs before it listens: "Starting registry" up to Orca 43,
# "Starting Atspi main event loop" since.
listening() { grep -qE "ORCA: Starting (registry|Atspi main event loop)" "$LOG"; }
orca_up() { kill -0 $ORCA_PID || return 0; listening; }
waitfor "$((STEP_TIMEOUT * 2))" orca_up; kill -0 $ORCA_PID 2>/dev/null && listening || die "Orca did not start: $(tail -n 3 "$W/orca.out")"
say "Orca listening"

# --- the program -----------------------------------------------------------
"$@" >"$W/app.log" 2>&1 &
APP_PID=$!
APP_LOG_START=$(wc -l <"$LOG")
say "program started: $*"

# --- steps -----------------------------------------------------------------
SEG_START=0   # log lines before the current segment
SEG=start
echo "== $SEG" >>"$SPEECH"

spoken_since() {   # SPEECH OUTPUT texts after line $1 of the log
    awk -v s="$1" 'NR > s && /SPEECH OUTPUT: / {
        sub(/.*SPEECH OUTPUT: \047/, ""); sub(/\047( voice=[^ {]*)? *\{.*$/, ""); print }' "$LOG"
}
has_speech() { spoken_since "$1" | grep -Eq -- "$2"; }
check_alive() { kill -0 $APP_PID 2>/dev/null || die "program exited"; kill -0 $ORCA_PID 2>/dev/null || die "Orca exited"; }
close_segment() { spoken_since "$SEG_START" | sed 's/^/  /' >>"$SPEECH"; }
settle() {   # log unchanged for $1 seconds (tenths kept), at most STEP_TIMEOUT
    local need=$(( ${1%.*} * 10 + ${1#*.} )) still=0 last size
    [[ $1 == *.* ]] || need=$(( $1 * 10 ))
    local end=$(( ${EPOCHREALTIME/./} + STEP_TIMEOUT * 1000000 ))
    last=$(stat -c %s "$LOG")
    while (( still < need )); do
        (( ${EPOCHREALTIME/./} > end )) && return 1
        sleep 0.1
        size=$(stat -c %s "$LOG")
        if [ "$size" = "$last" ]; then still=$((still + 1)); else still=0; last=$size; fi
    done
    return 0
}

# the guard [OPN] of a step holds for the Orca listening
guard_holds() {
    [[ $1 =~ ^\[(<|<=|=|>=|>)([0-9]+)\]$ ]] || return 2
    local v=${BASH_REMATCH[2]}
    case ${BASH_REMATCH[1]} in
        '<') ((ORCA_MAJOR < v)) ;; '<=') ((ORCA_MAJOR <= v)) ;; '=') ((ORCA_MAJOR == v)) ;;
        '>=') ((ORCA_MAJOR >= v)) ;; '>') ((ORCA_MAJOR > v)) ;;
    esac
}
declare -A VARS=()
n=0
while IFS= read -r line || [ -n "$line" ]; do
    line=${line%%#*}
    read -r cmd arg <<<"$line"
    [ -z "${cmd:-}" ] && continue
    n=$((n + 1))
    if [[ $cmd == \[* ]]; then
        guard_holds "$cmd"; held=$?
        [ $held = 2 ] && die "step $n: bad guard '$cmd'"
        [ $held = 0 ] || continue
        read -r cmd arg <<<"$arg"
    fi
    for name in "${!VARS[@]}"; do arg=${arg//"\${$name}"/${VARS[$name]}}; done
    [[ $arg == *'${'* ]] && die "step $n: unknown name in '$arg'"
    check_alive
    case $cmd in
        let) VARS[${arg%% *}]=${arg#* } ;;
        ready)
            waitfor "$STEP_TIMEOUT" has_speech 0 "$arg" || die "step $n: never said /$arg/"
            say "ready after $(elapsed)s"
            echo "startup_seconds=$(elapsed)" >>"$W/timing"
            ;;
        key)
            close_segment
            SEG_START=$(wc -l <"$LOG")
            SEG="key $arg"
            echo "== $SEG" >>"$SPEECH"
            # shellcheck disable=SC2086
            xdotool key --delay 40 $arg || die "step $n: xdotool failed"
            ;;
        speech)
            waitfor "$STEP_TIMEOUT" has_speech "$SEG_START" "$arg" \
                || die "step $n: after '$SEG' Orca did not say /$arg/; it said: $(spoken_since "$SEG_START" | tr '\n' '|')"
            ;;
        settle) settle "$arg" || die "step $n: Orca never went quiet" ;;
        nospeech)
            ! has_speech "$SEG_START" "$arg" || die "step $n: after '$SEG' Orca said /$arg/"
            ;;
        order)
            re1=${arg%% => *} re2=${arg#* => }
            for re in "$re1" "$re2"; do
                waitfor "$STEP_TIMEOUT" has_speech "$SEG_START" "$re" \
                    || die "step $n: after '$SEG' Orca did not say /$re/; it said: $(spoken_since "$SEG_START" | tr '\n' '|')"
            done
            spoken_since "$SEG_START" | awk -v a="$re1" -v b="$re2" \
                '$0 ~ a && !sa { sa = NR } $0 ~ b && sa && !sb { sb = NR } END { exit !(sa && sb) }' \
                || die "step $n: after '$SEG' /$re1/ did not come before /$re2/; it said: $(spoken_since "$SEG_START" | tr '\n' '|')"
            ;;
        noerror)
            if tail -n +"$((APP_LOG_START + 1))" "$LOG" | grep -aE 'ERROR|Traceback' >"$W/errors.txt"; then
                die "step $n: Orca logged errors: $(head -c 400 "$W/errors.txt")"
            fi
            ;;
        *) die "step $n: unknown step '$cmd'" ;;
    esac
done <"$STEPS"
close_segment
say "done"
cat "$SPEECH"
