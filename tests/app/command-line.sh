#!/usr/bin/env bash
# Runs the built program from the command line: the options that print and
# end need no display, and without a display the game says so in one line.
#   command-line.sh <quiravo executable>
set -uo pipefail
program=$1

# Without -e a failed mktemp would leave $work empty and the files below in /.
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
# Under a character set that is not UTF-8 (LANG=C, no locale at all) Qt 6.8
# warns in three lines of its own before anything the game says; the lines
# counted here are the game's.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
failures=0

fail() {
    echo "command line: $*" >&2
    sed 's/^/  stdout: /' "$work/out" >&2
    sed 's/^/  stderr: /' "$work/err" >&2
    failures=$((failures + 1))
}

# Runs the program with the given environment changes and arguments; a game
# that opened its window after all is stopped rather than waited for.
#   play <env arguments...> -- <program arguments...>
play() {
    local settings=()
    while [ "$1" != -- ]; do settings+=("$1"); shift; done
    shift
    timeout 60 env "${settings[@]}" "$program" "$@" >"$work/out" 2>"$work/err"
    status=$?
}
no_display=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

expect_status() { # wanted, what
    [ "$status" = "$1" ] || fail "$2: status $status, not $1"
}
lines() { grep -c '' "$1"; }

for option in --help -h; do
    play "${no_display[@]}" -- "$option"
    expect_status 0 "$option without a display"
    grep -q '^Usage: .*quiravo \[options\]' "$work/out" || fail "$option: no usage line"
    for listed in --help --version '--words <folder or pack>' '--language <name>'; do
        grep -q -- "$listed" "$work/out" || fail "$option: $listed not listed"
    done
    [ -s "$work/err" ] && fail "$option wrote to stderr"
done

play "${no_display[@]}" -- --version
expect_status 0 "--version without a display"
[ "$(cat "$work/out")" = "Quiravo 1.0" ] || fail "--version printed something else"

# Qt's own options are left to Qt, even the ones that spell h or v.
play "${no_display[@]}" -- -platform offscreen -reverse --help
expect_status 0 "--help after Qt's options"
grep -q '^Usage: ' "$work/out" || fail "--help after Qt's options printed no help"

play "${no_display[@]}" --
expect_status 1 "no display"
[ "$(lines "$work/err")" = 1 ] || fail "no display: not one line on stderr"
grep -q '^Quiravo needs a graphical desktop' "$work/err" || fail "no display: not the desktop message"
[ -s "$work/out" ] && fail "no display wrote to stdout"

# A display that is named but nobody can serve: a socket in a folder of this
# test's own that does not exist. A number such as :99 will not do: a server
# in another sandbox or container, whose lock and socket files are not seen
# here, answers on it through the abstract socket they all share, and the
# game then opened its window on that server. libxcb (1.15) takes a path
# before the colon for a transport it does not know and opens no socket.
display=$work/nosuchdir/x:0
play "${no_display[@]}" DISPLAY="$display" --
expect_status 1 "unreachable display $display"
[ "$(lines "$work/err")" = 1 ] || fail "unreachable display: not one line on stderr"
[[ $(cat "$work/err") == "Quiravo needs a graphical desktop: "*"$display"* ]] || fail "unreachable display: the display is not named"

# With a display, what Qt left of the command line must be the game's.
play QT_QPA_PLATFORM=offscreen -- --bogus
expect_status 2 "an unknown option"
grep -q "^quiravo: Unknown option 'bogus'" "$work/err" || fail "an unknown option is not named"
play QT_QPA_PLATFORM=offscreen -- stray
expect_status 2 "an argument"
grep -q "^quiravo: Unexpected argument 'stray'" "$work/err" || fail "a stray argument is not named"

# A --words that names no folder the game can list is refused at once, in
# one line naming it, before any window opens.
mkfifo "$work/fifo"
ln -s "$work/loop" "$work/loop"
for words in "$work/nowhere" "$program" "$work/fifo" /dev/zero "$work/loop"; do
    play QT_QPA_PLATFORM=offscreen -- --words "$words"
    expect_status 2 "--words $words"
    [ "$(lines "$work/err")" = 1 ] || fail "--words $words: not one line on stderr"
    grep -qF -- "quiravo: --words $words: " "$work/err" || fail "--words $words: the value is not named"
done

# The game ignores a broken pipe: a sound server that went away must not end it.
QT_QPA_PLATFORM=offscreen "$program" >"$work/out" 2>"$work/err" &
game=$!
ignored=""
for _ in $(seq 100); do
    ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/$game/status" 2>/dev/null)
    [ -n "$ignored" ] && (( (16#$ignored >> 12) & 1 )) && break
    sleep 0.1
done
kill "$game" 2>/dev/null; wait "$game" 2>/dev/null
[ -n "$ignored" ] && (( (16#$ignored >> 12) & 1 )) || fail "SIGPIPE is not ignored (SigIgn: ${ignored:-none})"

[ "$failures" = 0 ] || exit 1
echo "command line: all as expected"
