#!/usr/bin/env bash
# Writes the seed corpus of every fuzz target: small valid files of each kind
# and the bad ones the tests pin.
#   fuzz/make-corpus.sh [folder]   default: fuzz-build/seeds
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/install-packages.sh
install_missing "$0" "${FUZZ_PACKAGES[@]}"
as_tree_owner "$0" "$@"
DEST=${1:-fuzz-build/seeds}
# Written beside and moved into place only when whole, so that a seed folder
# that is there is never one a failure left half made.
mkdir -p "$(dirname "$DEST")"
OUT=$(mktemp -d "${DEST%/}.partial.XXXXXX")
trap 'rm -rf "$OUT"' EXIT
mkdir -p "$OUT/picture" "$OUT/language" "$OUT/listfile"

# Pictures: every kind from the tests' compressor, and a shipped one.
if ! fuzz/build.sh fuzz_seeds >/dev/null; then
    echo "$0: fuzz_seeds does not build, so there are no seeds" >&2
    exit 1
fi
fuzz-build/targets/fuzz_seeds "$OUT/picture"
cp data/immagini/gatto.jpg "$OUT/picture/"

# Language files: the shipped ones and the rules of the format.
cp data/*.lng "$OUT/language/"
lng() { printf "$2" >"$OUT/language/$1"; }
lng all-keys.lng '[Translations]\r\nPrincipale.Esci.Caption=EXIT\r\nPrincipale.Panel32.Caption=YOU FOUND\r\nPrincipale.Panel34.Caption=WORDS\r\nPrincipale.Panel35.Caption=PLAY\r\nPrincipale.Caption=Quiravo 1.0\r\n'
lng case-and-blanks.lng '[TRANSLATIONS]\r\n  principale.esci.caption  =  EXIT  \r\n'
lng quotes.lng "[Translations]\r\nPrincipale.Esci.Caption=\"EXIT\"\r\nPrincipale.Panel35.Caption='PLAY'\r\nPrincipale.Panel32.Caption=\"\r\n"
lng sections.lng '; comment\r\n[Other]\r\nPrincipale.Esci.Caption=NO\r\n[Translations]\r\nPrincipale.Panel34.Caption=WORDS\r\nnot a key line\r\n[Translations]\r\nPrincipale.Esci.Caption=LATER\r\n'
lng empty-value.lng '[Translations]\r\nPrincipale.Esci.Caption=\r\nPrincipale.Panel35.Caption=   \r\n'
lng utf8-bom.lng '\xef\xbb\xbf[Translations]\nPrincipale.Panel35.Caption=SPIEL \xc3\x9cBER\n'
lng windows-1252.lng '[Translations]\r\nPrincipale.Panel35.Caption=JOUER \xc0 \x80\r\n'
lng no-breaks.lng '[Translations] Principale.Esci.Caption=EXIT'
lng nul.lng '[Translations]\r\nPrincipale.Esci.Caption=EX\0IT\r\n'
lng empty.lng ''

# Language lists: the shipped one and the line rules.
cp data/lingue.txt "$OUT/listfile/"
lst() { printf "$2" >"$OUT/listfile/$1"; }
lst crlf.txt 'italiano\r\nenglish\r\n'
lst cr-only.txt 'italiano\renglish'
lst lf-only.txt 'italiano\nenglish\n'
lst blanks.txt ' english \r\n\r\nEnglish\r\n'
lst ctrl-z.txt 'italiano\r\n\x1aenglish\r\n'
lst utf8.txt 'fran\xc3\xa7ais\r\nespa\xc3\xb1ol\r\n'
lst windows-1252.txt 'fran\xe7ais\r\nespa\xf1ol\r\n'
lst empty.txt ''

rm -rf "$DEST"
mv "$OUT" "$DEST"
