#!/usr/bin/env bash
# An installed tree keeps the data beside the program and starts it from bin/.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install layout: $*" >&2; exit 1; }
lib="$prefix/lib/quiravo"
[ -x "$lib/quiravo" ] || fail "no program in $lib"
[ -L "$prefix/bin/quiravo" ] || fail "bin/quiravo is not a link"
[ "$(readlink -f "$prefix/bin/quiravo")" = "$(readlink -f "$lib/quiravo")" ] || fail "bin/quiravo points elsewhere"
case "$(readlink "$prefix/bin/quiravo")" in /*) fail "bin/quiravo is an absolute link, the tree would not move" ;; esac
[ -f "$lib/lingue.txt" ] || fail "no lingue.txt beside the program"
[ -f "$lib/italiano.lng" ] || fail "no italiano.lng beside the program"
pictures=$(find "$lib/immagini" -name '*.jpg' | wc -l)
[ "$pictures" -ge 60 ] || fail "only $pictures pictures"
for f in share/applications/org.quiravo.Quiravo.desktop share/metainfo/org.quiravo.Quiravo.metainfo.xml \
         share/icons/hicolor/32x32/apps/org.quiravo.Quiravo.png \
         share/icons/hicolor/scalable/apps/org.quiravo.Quiravo.svg; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done

# Moving the whole tree keeps it working.
moved=$(mktemp -d)
trap 'rm -rf "$prefix" "$moved"' EXIT
cp -a "$prefix/." "$moved/"
[ -f "$(dirname "$(readlink -f "$moved/bin/quiravo")")/lingue.txt" ] || fail "moved tree lost its data"
echo "install layout ok: $pictures pictures"
