#!/usr/bin/env bash
# A build lays the shipped data beside the program only the first time; what
# the user then changes there stays, until the data is refreshed on purpose.
#   data-layout.sh <lay-out-data.cmake from the build> <shipped data folder>
set -euo pipefail
script=$1
data=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT

fail() { echo "data layout: $*" >&2; exit 1; }
lay_out() { cmake -DDEST="$dest" "$@" -P "$script"; }
# Every shipped file and picture, by content, as laid out in a folder.
listing() { (cd "$1" && find immagini pacchetti lingue.txt ./*.lng -type f -print0 | sort -z | xargs -0 md5sum); }
# The shipped data as it should be laid out: a pack's word list becomes the
# pictures of the main set that it names, and is not laid out itself.
expected=$(mktemp -d)
trap 'rm -rf "$dest" "$expected"' EXIT
cp -r "$data/immagini" "$data/pacchetti" "$data/lingue.txt" "$data"/*.lng "$expected/"
for list in "$expected"/pacchetti/*/parole.txt; do
    grep -v '^#' "$list" | while read -r word; do cp "$data/immagini/$word.jpg" "$(dirname "$list")/"; done
    rm "$list"
done
[ -n "$(ls "$expected/pacchetti")" ] || fail "no packs shipped in $data/pacchetti"
shipped=$(listing "$expected")
# Every file and folder there, with the files' content.
snapshot() { (cd "$dest" && find . -type f -print0 | sort -z | xargs -0 md5sum && find . | sort); }

lay_out
[ "$(listing "$dest")" = "$shipped" ] || fail "the first build did not lay out the shipped data"

# A teacher's own changes.
printf 'Catal\xc3\xa0\r\n' >>"$dest/lingue.txt"
rm "$dest/immagini/gatto.jpg" "$dest/deutsch.lng" "$dest/pacchetti/italiano-1/casa.jpg"
cp "$data/immagini/cane.jpg" "$dest/immagini/la-mia-scuola.jpg"
mkdir "$dest/pacchetti/la-mia-classe" && cp "$data/immagini/cane.jpg" "$dest/pacchetti/la-mia-classe/"
printf '[Translations]\r\nPrincipale.Esci.Caption=SORTIR\r\n' >"$dest/català.lng"
printf 'Italiano\r\n' >"$dest/english.lng"
before=$(snapshot)
lay_out
after=$(snapshot)
[ "$after" = "$before" ] || fail "a rebuild changed the user's data: $(diff <(echo "$before") <(echo "$after"))"

# Only some of it there: still the user's; nothing is added.
rm -rf "$dest/immagini" "$dest/pacchetti" "$dest"/*.lng
lay_out
[ ! -e "$dest/immagini" ] || fail "a rebuild brought back the pictures beside a list of the user's"
[ ! -e "$dest/pacchetti" ] || fail "a rebuild brought back the packs beside a list of the user's"
[ "$(ls "$dest")" = lingue.txt ] || fail "a rebuild added files beside a list of the user's: $(ls "$dest")"
grep -q Catal "$dest/lingue.txt" || fail "a rebuild overwrote the user's list"
# Only packs of the user's there: the same.
rm "$dest/lingue.txt"
mkdir -p "$dest/pacchetti/la-mia-classe" && cp "$data/immagini/cane.jpg" "$dest/pacchetti/la-mia-classe/"
lay_out
[ "$(ls "$dest")" = pacchetti ] || fail "a rebuild added files beside packs of the user's: $(ls "$dest")"

# Refreshing on purpose brings the shipped data back, over the user's.
cp "$data/immagini/cane.jpg" "$dest/la-mia-scuola.jpg"
mkdir "$dest/immagini" && cp "$data/immagini/cane.jpg" "$dest/immagini/la-mia-scuola.jpg"
mkdir -p "$dest/pacchetti/italiano-1" && cp "$data/immagini/gatto.jpg" "$dest/pacchetti/italiano-1/"
lay_out -DREFRESH=ON
[ "$(listing "$dest")" = "$shipped" ] || fail "refreshing did not bring back exactly the shipped data"
echo "data layout ok"
