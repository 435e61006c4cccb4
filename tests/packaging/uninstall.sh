#!/usr/bin/env bash
# The uninstall target takes back all that "cmake --install" put in place,
# and only that.
#   uninstall.sh <build folder>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$prefix" "$log"' EXIT
fail() { echo "uninstall: $*" >&2; exit 1; }

# What another program installed there before.
mkdir -p "$prefix/share/applications" "$prefix/bin"
touch "$prefix/share/applications/other.desktop" "$prefix/bin/other"
# Files and links: the shared folders the install made may stay, empty.
files() { (cd "$prefix" && find . ! -type d | sort); }
before=$(files)

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/lib/quiravo/quiravo" ] || fail "nothing installed"
# A file of the user's, put since in a folder the game shares.
touch "$prefix/share/man/man1/mine.1"
cmake --build "$build" --target uninstall >"$log" 2>&1 || fail "the uninstall target failed: $(cat "$log")"

left=$(files | grep -vx ./share/man/man1/mine.1)
[ "$left" = "$before" ] || fail "left behind or removed: $(diff <(echo "$before") <(echo "$left"))"
[ -f "$prefix/share/man/man1/mine.1" ] || fail "removed a file it did not install"
[ -z "$(find "$prefix" -name '*quiravo*')" ] || fail "left $(find "$prefix" -name '*quiravo*')"
echo "uninstall ok"
