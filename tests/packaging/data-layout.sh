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
listing() { (cd "$1" && find immagini lingue.txt ./*.lng -type f -print0 | sort -z | xargs -0 md5sum); }
shipped=$(listing "$data")
# Every file and folder there, with the files' content.
snapshot() { (cd "$dest" && find . -type f -print0 | sort -z | xargs -0 md5sum && find . | sort); }

lay_out
[ "$(listing "$dest")" = "$shipped" ] || fail "the first build did not lay out the shipped data"

# A teacher's own changes.
printf 'Portugu\xc3\xaas\r\n' >>"$dest/lingue.txt"
rm "$dest/immagini/gatto.jpg" "$dest/deutsch.lng"
cp "$data/immagini/cane.jpg" "$dest/immagini/la-mia-scuola.jpg"
printf '[Translations]\r\nPrincipale.Esci.Caption=SAIR\r\n' >"$dest/português.lng"
printf 'Italiano\r\n' >"$dest/english.lng"
before=$(snapshot)
lay_out
after=$(snapshot)
[ "$after" = "$before" ] || fail "a rebuild changed the user's data: $(diff <(echo "$before") <(echo "$after"))"

# Only some of it there: still the user's; nothing is added.
rm -rf "$dest/immagini" "$dest"/*.lng
lay_out
[ ! -e "$dest/immagini" ] || fail "a rebuild brought back the pictures beside a list of the user's"
[ "$(ls "$dest")" = lingue.txt ] || fail "a rebuild added files beside a list of the user's: $(ls "$dest")"
grep -q Portugu "$dest/lingue.txt" || fail "a rebuild overwrote the user's list"

# Refreshing on purpose brings the shipped data back, over the user's.
cp "$data/immagini/cane.jpg" "$dest/la-mia-scuola.jpg"
mkdir "$dest/immagini" && cp "$data/immagini/cane.jpg" "$dest/immagini/la-mia-scuola.jpg"
lay_out -DREFRESH=ON
[ "$(listing "$dest")" = "$shipped" ] || fail "refreshing did not bring back exactly the shipped data"
echo "data layout ok"
