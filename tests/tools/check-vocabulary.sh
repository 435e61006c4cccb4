#!/usr/bin/env bash
# The vocabulary checker against pictures and lists made here: what the game
# shows must pass, what it refuses must be refused with its reason, what plays
# badly must be warned about, and nothing else may be said.
#   check-vocabulary.sh CHECKER
# Needs ImageMagick's convert, cjpeg and djpeg (libjpeg-turbo-progs), perl.
set -euo pipefail

checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

picture() { # file [convert options...]: a 300 x 300 drawing
    local file=$1
    shift
    convert -size 300x300 xc:white -fill '#d33' -draw 'circle 150,150 150,60' "$@" "$file"
}

# Rewrites the first frame header: marker, precision, height, width.
patch_sof() { # file marker precision height width
    perl -0777 -i -pe "s/\\xFF\\xC0..\\K....../pack('CnnC', $3, $4, $5, 3)/se; s/\\xFF\\xC0/\\xFF\\x$2/" "$1"
}

run() { # dir: runs the checker, keeps its output and status
    set +e
    "$checker" "$1" >"$work/out" 2>&1
    status=$?
    set -e
}

expect_status() {
    [ "$status" -eq "$1" ] || fail "$2: exit status $status, expected $1"
}

expect_line() { # kind name text
    grep -qF -- "$1  $2: " "$work/out" && grep -F -- "$1  $2: " "$work/out" | grep -qiF -- "$3" \
        || fail "no \"$1  $2: ...$3...\" line"
}

silent_about() { # name
    if grep -qF -- "$1" "$work/out"; then fail "something said about $1: $(grep -F -- "$1" "$work/out")"; fi
}

report() {
    if ((failures)); then
        echo "--- checker output:" >&2
        cat "$work/out" >&2
        exit 1
    fi
}

# ---- shown: nothing refused, warnings keep status 0 -------------------------
good=$work/good/immagini
mkdir -p "$good"
picture "$good/gatto.jpg"
picture "$good/lepre.jpg" -interlace JPEG
picture "$good/mela.jpg" -colorspace Gray
picture "$work/rgb.ppm"
cjpeg -arithmetic "$work/rgb.ppm" >"$good/nave.jpg"
picture "$good/Àncora.JPG"
picture "$good/chiave.jpg"
picture "$good/ciotola.jpg"
picture "$good/ape.jpg"
picture "$good/topo.jpg"
picture "$good/lupo.jpg"
picture "$good/Cane.jpg"
picture "$good/cane.jpg"
picture "$good/piede.jpg"
picture "$good/piano.jpg"
picture "$good/cuore.jpg"
picture "$good/maiale.jpg"
picture "$good/papera.jpg"
picture "$good/pera.jpg"
picture "$good/temperamatite.jpg"
convert -size 700x700 xc:white "$good/foca.jpg"
picture "$good/pera.png"     # not a .jpg name: not a word
printf 'italiano\nenglish\n' >"$work/good/lingue.txt"
printf 'x' >"$work/good/italiano.lng"
printf 'x' >"$work/good/english.lng"

run "$good"
expect_status 0 "pictures the game shows"
# maiale: the i follows the beginning; temperamatite: its row holds "pera"
# but is not that word.
for name in gatto.jpg lepre.jpg mela.jpg nave.jpg pera.png maiale.jpg temperamatite.jpg; do
    silent_about "$name"
done
grep -q '^REFUSED' "$work/out" && fail "refused a picture the game shows"
warnings="Àncora.JPG|starts with a vowel
Àncora.JPG|capital letters in \"Àncora\"
chiave.jpg|\"ch\" is two consonants
ciotola.jpg|not sounded on its own
piede.jpg|the \"i\" of the beginning \"pi\" may glide into the \"e\"
piano.jpg|the \"i\" of the beginning \"pi\" may glide into the \"a\"
cuore.jpg|the \"u\" of the beginning \"cu\" may glide into the \"o\"
papera.jpg|the row \"pera\" reads as another word of the folder (pera.jpg)
ape.jpg|shows only one letter
ape.jpg|starts with a vowel
lupo.jpg, topo.jpg|the same row \"po\"
Cane.jpg, cane.jpg|the same word twice
Cane.jpg|capital letters
foca.jpg|much larger than the frame
$work/good/lingue.txt|LF alone"
while IFS='|' read -r name text; do
    expect_line WARNING "$name" "$text"
done <<<"$warnings"
[ "$(grep -c '^WARNING' "$work/out")" -eq "$(wc -l <<<"$warnings")" ] \
    || fail "expected $(wc -l <<<"$warnings") warnings, got $(grep -c '^WARNING' "$work/out")"
report

"$checker" --fix-line-ends "$work/good/lingue.txt" >/dev/null
[ "$(od -An -c "$work/good/lingue.txt" | tr -d ' \n')" = 'italiano\r\nenglish\r\n' ] \
    || fail "--fix-line-ends wrote $(od -An -c "$work/good/lingue.txt")"
printf 'italiano\r\nDeutsch\r\n\x1anot read\n' >"$work/good/lingue.txt"
run "$good"
expect_line WARNING "$work/good/lingue.txt" '"Deutsch" has no language file deutsch.lng'
grep -q 'LF alone\|not read' "$work/out" && fail "read past the byte 26 of lingue.txt"
[ "$(grep -c "^WARNING  $work/good/lingue.txt" "$work/out")" -eq 1 ] \
    || fail "a list ending in CR LF read as more than its two names"
report

# ---- refused: each with its reason, status 1 --------------------------------
bad=$work/bad/immagini
mkdir -p "$bad"
picture "$bad/gatto.jpg"
picture "png:$bad/rana.jpg"
picture "$work/whole.jpg"
head -c 3000 "$work/whole.jpg" >"$bad/sole.jpg"
picture "$bad/pera.jpg" -colorspace CMYK
picture "$bad/luna.jpg" && patch_sof "$bad/luna.jpg" C3 8 300 300
picture "$bad/mela.jpg" && patch_sof "$bad/mela.jpg" C0 12 300 300
picture "$bad/nave.jpg" && patch_sof "$bad/nave.jpg" C0 8 20000 20000
mkdir "$bad/casa.jpg"
ln -s nowhere.jpg "$bad/vela.jpg"

run "$bad"
expect_status 1 "pictures the game refuses"
silent_about gatto.jpg
refusals="rana.jpg|not a JPEG file: it is a PNG picture
sole.jpg|damaged or cut short
pera.jpg|CMYK
luna.jpg|lossless
mela.jpg|12-bit
nave.jpg|20000 x 20000 pixels
casa.jpg|not a file
vela.jpg|does not exist"
while IFS='|' read -r name text; do
    expect_line REFUSED "$name" "$text"
done <<<"$refusals"
[ "$(grep -c '^REFUSED' "$work/out")" -eq "$(wc -l <<<"$refusals")" ] \
    || fail "expected $(wc -l <<<"$refusals") refusals, got $(grep -c '^REFUSED' "$work/out")"
report

mkdir "$work/empty"
run "$work/empty"
expect_status 1 "a folder with no pictures"
report

# ---- a missing tool is named, not "command not found" -----------------------
mkdir "$work/bin"
for tool in bash perl dirname; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
set +e
PATH=$work/bin "$checker" "$good" >"$work/out" 2>&1
status=$?
set -e
expect_status 2 "without djpeg"
grep -q 'needs djpeg (Debian package libjpeg-turbo-progs)' "$work/out" || fail "djpeg not named as missing"
grep -q 'command not found' "$work/out" && fail "a bare 'command not found'"
report
echo "check-vocabulary: all cases passed"
