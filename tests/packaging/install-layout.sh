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
# The packs as a build lays them out: plain folders of pictures.
laid=$(mktemp -d)
trap 'rm -rf "$prefix" "$laid"' EXIT
cmake -DDEST="$laid" -P "$build/lay-out-data.cmake" >/dev/null
[ -n "$(ls "$laid/pacchetti")" ] || fail "no packs laid out"
diff -r "$laid/pacchetti" "$lib/pacchetti" >/dev/null || fail "the installed packs differ from those a build lays out"
for f in share/applications/org.quiravo.Quiravo.desktop share/metainfo/org.quiravo.Quiravo.metainfo.xml \
         share/icons/hicolor/32x32/apps/org.quiravo.Quiravo.png \
         share/icons/hicolor/scalable/apps/org.quiravo.Quiravo.svg; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done

# The vocabulary checker: on the PATH with its manual page, checking the
# installed pictures when given no folder.
[ -x "$lib/quiravo-check-vocabulary" ] || fail "no checker in $lib"
[ "$(readlink -f "$prefix/bin/quiravo-check-vocabulary")" = "$(readlink -f "$lib/quiravo-check-vocabulary")" ] \
    || fail "bin/quiravo-check-vocabulary does not lead to the checker"
case "$(readlink "$prefix/bin/quiravo-check-vocabulary")" in /*) fail "bin/quiravo-check-vocabulary is an absolute link" ;; esac
man=$prefix/share/man/man1/quiravo-check-vocabulary.1.gz
gzip -t "$man" 2>/dev/null || fail "no compressed manual page $man"
zcat "$man" | grep -q '^\.TH QUIRAVO-CHECK-VOCABULARY 1' || fail "the manual page has no title line"
checked=$(cd / && "$prefix/bin/quiravo-check-vocabulary") || fail "the installed checker refuses the installed pictures: $checked"
grep -qF "$pictures words in $lib/immagini: $pictures shown" <<<"$checked" || fail "the installed checker did not check $lib/immagini: $checked"

# Debian's machine-readable copyright file: the program under the GPL, the
# pictures under CC BY 4.0, each licence with its text.
/usr/bin/python3 - "$prefix/share/doc/quiravo/copyright" <<'PY' || fail "bad share/doc/quiravo/copyright"
import sys
from debian import copyright
c = copyright.Copyright(open(sys.argv[1], encoding="utf-8"), strict=True)
texts = {p.license.synopsis: p.license.text for p in c.all_license_paragraphs()}
for path, licence in (("src/main.cpp", "GPL-3+"), ("data/immagini/gatto.jpg", "CC-BY-4.0"),
                      ("data/pacchetti/español/gato.jpg", "CC-BY-4.0")):
    found = c.find_files_paragraph(path)
    if found is None or found.license.synopsis != licence:
        sys.exit(f"{path}: not {licence}")
    if len(texts.get(licence, "")) < 200:
        sys.exit(f"{licence}: no licence text")
PY

# A user's own copy: the whole program folder, in her home by default.
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$laid" "$home"' EXIT
[ -x "$prefix/bin/quiravo-own-copy" ] || fail "no bin/quiravo-own-copy"
own="$home/Quiravo"
said=$(cd / && HOME=$home "$prefix/bin/quiravo-own-copy") || fail "quiravo-own-copy failed"
[ -f "$own/quiravo" ] && [ ! -L "$own/quiravo" ] && [ -x "$own/quiravo" ] || fail "the own copy has no program of its own"
diff -r "$lib" "$own" >/dev/null || fail "the own copy differs from the installed folder"
[ -z "$(find "$own" -type l)" ] || fail "the own copy links back into the installation"
grep -qF "$own/quiravo" <<<"$said" || fail "quiravo-own-copy did not tell how to start the copy: $said"
# The README's checks of one's own copy.
"$prefix/bin/quiravo-check-vocabulary" "$own/immagini" >/dev/null || fail "the checker refuses the own copy's pictures"
grep -qF "words in $own/immagini" <<<"$(cd / && "$own/quiravo-check-vocabulary")" \
    || fail "the own copy's checker does not check the own copy's pictures"
printf 'Italiano\nEnglish\n' >"$home/lingue.txt"
"$prefix/bin/quiravo-check-vocabulary" --fix-line-ends "$home/lingue.txt" >/dev/null || fail "--fix-line-ends failed"
[ "$(cat "$home/lingue.txt")" = $'Italiano\r\nEnglish\r' ] || fail "--fix-line-ends left $(od -c "$home/lingue.txt")"

usage=$("$prefix/bin/quiravo-own-copy" --help) || fail "quiravo-own-copy --help failed"
grep -q "^usage: quiravo-own-copy" <<<"$usage" || fail "quiravo-own-copy --help printed no usage: $usage"
if "$prefix/bin/quiravo-own-copy" a b 2>/dev/null; then fail "quiravo-own-copy took two folders"; fi
# An option it does not know is refused in one line, with status 2, before
# anything is made; after --, a folder may begin with a dash.
status=0
(cd "$home" && "$prefix/bin/quiravo-own-copy" -x) >"$home/said" 2>"$home/refused" || status=$?
[ "$status" = 2 ] || fail "quiravo-own-copy -x: status $status, not 2: $(cat "$home/refused")"
[ "$(grep -c '' "$home/refused")" = 1 ] && grep -q "unknown option -x" "$home/refused" \
    || fail "quiravo-own-copy -x did not say in one line that it knows no -x: $(cat "$home/refused")"
[ ! -s "$home/said" ] && [ ! -e "$home/-x" ] || fail "quiravo-own-copy -x did something"
(cd "$home" && "$prefix/bin/quiravo-own-copy" -- -x >/dev/null) || fail "quiravo-own-copy -- -x failed"
diff -r "$lib" "$home/-x" >/dev/null || fail "the copy in the folder -x differs from the installed folder"

# Hers to change: a second copy refuses to overwrite it.
printf 'Portugu\xc3\xaas\r\n' >>"$own/lingue.txt"
rm "$own/immagini/gatto.jpg"
mine=$(cd "$own" && find . -type f -print0 | sort -z | xargs -0 md5sum)
if HOME=$home "$prefix/bin/quiravo-own-copy" 2>"$home/refused"; then
    fail "quiravo-own-copy overwrote an existing copy"
fi
grep -q "already exists" "$home/refused" || fail "no reason given for refusing: $(cat "$home/refused")"
[ "$(cd "$own" && find . -type f -print0 | sort -z | xargs -0 md5sum)" = "$mine" ] || fail "the own copy changed"

# A teacher's copy that plays a pack: the pack is its immagini/.
"$prefix/bin/quiravo-own-copy" --words español "$home/Clase" >/dev/null || fail "quiravo-own-copy --words español failed"
diff -r "$lib/pacchetti/español" "$home/Clase/immagini" >/dev/null || fail "the copy's immagini/ is not the español pack"
if "$prefix/bin/quiravo-own-copy" --words nessuno "$home/Nessuno" 2>"$home/refused"; then
    fail "quiravo-own-copy made a copy with a pack that does not exist"
fi
grep -q "no pack named nessuno" "$home/refused" || fail "no reason given for an unknown pack: $(cat "$home/refused")"
[ ! -e "$home/Nessuno" ] || fail "an unknown pack left a folder behind"
if "$prefix/bin/quiravo-own-copy" --words 2>/dev/null; then fail "quiravo-own-copy took --words without a pack"; fi

# Moving the whole tree keeps it working, the own-copy command too.
moved=$(mktemp -d)
trap 'rm -rf "$prefix" "$laid" "$home" "$moved"' EXIT
cp -a "$prefix/." "$moved/"
[ -f "$(dirname "$(readlink -f "$moved/bin/quiravo")")/lingue.txt" ] || fail "moved tree lost its data"
rm -rf "$prefix"
"$moved/bin/quiravo-own-copy" "$home/a folder/Mia copia" >/dev/null || fail "quiravo-own-copy failed from a moved tree"
diff -r "$moved/lib/quiravo" "$home/a folder/Mia copia" >/dev/null || fail "the copy from a moved tree differs"
echo "install layout ok: $pictures pictures"
