#!/usr/bin/env bash
# Builds data/immagini/, the picture vocabulary: one <word>.jpg per Italian word,
# drawn from the Twemoji graphics (CC BY 4.0, see data/CREDITS.md).
#
#   tools/make-vocabulary.sh                  (re)build every picture in the table below
#   tools/make-vocabulary.sh --check [DIR]    the same as tools/check-vocabulary.sh [DIR]
#
# Needs: bash 4+, npm (with access to the npm registry), tar, rsvg-convert
# (Debian: librsvg2-bin), ImageMagick 6 or 7 (convert or magick), and what
# tools/check-vocabulary.sh needs.
#
# Set TWEMOJI_DIR to an unpacked copy of the package (the directory holding
# dist/svg/) to build without the network.
#
# Running it twice changes nothing: the output is byte-for-byte reproducible and
# a picture is only rewritten when its content differs. Pictures not in the
# table are left alone.
#
# To add a word: add "word codepoint" below (the codepoint is the name of the
# SVG in dist/svg/, without .svg), run the script, run --check, commit the JPEG.
set -euo pipefail

TWEMOJI_PACKAGE=@discordapp/twemoji
TWEMOJI_VERSION=16.0.1

SIZE=400     # square picture, in pixels
MARGIN=40    # white border around the drawing, in pixels
QUALITY=85

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
images="$(dirname "$here")/data/immagini"
work=""      # scratch directory of a build, removed on exit

# word      codepoint
vocabulary() {
    cat <<'EOF'
gatto     1f408
cane      1f415
topo      1f401
rana      1f438
lupo      1f43a
volpe     1f98a
leone     1f981
tigre     1f405
cavallo   1f40e
zebra     1f993
mucca     1f404
maiale    1f416
pecora    1f411
capra     1f410
giraffa   1f992
coniglio  1f407
riccio    1f994
panda     1f43c
orso      1f43b
gallina   1f414
pulcino   1f425
pinguino  1f427
gufo      1f989
anatra    1f986
balena    1f40b
delfino   1f42c
pesce     1f41f
polpo     1f419
granchio  1f980
squalo    1f988
tartaruga 1f422
lumaca    1f40c
farfalla  1f98b
ape       1f41d
scimmia   1f412
elefante  1f418
sole      2600
luna      1f319
stella    2b50
nuvola    2601
fiore     1f33c
rosa      1f339
fungo     1f344
foglia    1f343
albero    1f333
montagna  26f0
mela      1f34e
pera      1f350
banana    1f34c
limone    1f34b
pesca     1f351
ciliegie  1f352
uva       1f347
carota    1f955
patata    1f954
pomodoro  1f345
pane      1f35e
uovo      1f95a
pizza     1f355
torta     1f382
gelato    1f366
nave      1f6a2
barca     26f5
razzo     1f680
moto      1f3cd
camion    1f69a
bici      1f6b2
treno     1f682
aereo     2708
casa      1f3e0
castello  1f3f0
regalo    1f381
corona    1f451
matita    270f
libro     1f4d5
palla     26bd
chiave    1f511
ombrello  2602
tamburo   1f941
chitarra  1f3b8
candela   1f56f
EOF
}

build() {
    local magick
    if command -v magick >/dev/null; then
        magick=magick
    elif command -v convert >/dev/null; then
        magick=convert
    else
        echo "ImageMagick (convert or magick) is needed" >&2
        return 1
    fi
    command -v rsvg-convert >/dev/null || { echo "rsvg-convert (librsvg2-bin) is needed" >&2; return 1; }

    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT

    local svgdir
    if [[ -n ${TWEMOJI_DIR:-} ]]; then
        svgdir=$TWEMOJI_DIR/dist/svg
    else
        command -v npm >/dev/null || { echo "npm is needed (or set TWEMOJI_DIR)" >&2; return 1; }
        echo "fetching $TWEMOJI_PACKAGE@$TWEMOJI_VERSION"
        (cd "$work" && npm pack --silent "$TWEMOJI_PACKAGE@$TWEMOJI_VERSION" >/dev/null)
        tar -xzf "$work"/*.tgz -C "$work"
        svgdir=$work/package/dist/svg
    fi
    [[ -d $svgdir ]] || { echo "no SVG directory at $svgdir" >&2; return 1; }

    mkdir -p "$images"
    local word code svg inner=$((SIZE - 2 * MARGIN)) changed=0 total=0
    while read -r word code; do
        svg=$svgdir/$code.svg
        [[ -f $svg ]] || { echo "$word: no $code.svg in the package" >&2; return 1; }
        rsvg-convert --width "$inner" --height "$inner" --keep-aspect-ratio \
            --page-width "$SIZE" --page-height "$SIZE" --left "$MARGIN" --top "$MARGIN" \
            --background-color white --output "$work/$word.png" "$svg"
        # -type TrueColor keeps three components even for a picture with no colour.
        "$magick" "$work/$word.png" -background white -alpha remove -alpha off \
            -type TrueColor -interlace none -sampling-factor 2x2 -quality "$QUALITY" \
            -strip "$work/$word.jpg"
        total=$((total + 1))
        if ! cmp -s "$work/$word.jpg" "$images/$word.jpg"; then
            cp "$work/$word.jpg" "$images/$word.jpg"
            changed=$((changed + 1))
            echo "wrote $word.jpg"
        fi
    done < <(vocabulary)
    echo "$total pictures, $changed rewritten"
    "$here/check-vocabulary.sh" "$images"
}

case ${1:-} in
    --check) shift; exec "$here/check-vocabulary.sh" "$@" ;;
    "") build ;;
    *) echo "usage: $0 [--check [DIR]]" >&2; exit 2 ;;
esac
