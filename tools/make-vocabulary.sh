#!/usr/bin/env bash
# Builds data/immagini/, the picture vocabulary: one <word>.jpg per Italian word,
# drawn from the Twemoji graphics (CC BY 4.0, see data/CREDITS.md), and
# docs/vocabulary.png, a contact sheet of every picture with its word.
#
#   tools/make-vocabulary.sh                  (re)build every picture in the table below
#   tools/make-vocabulary.sh --check [DIR]    the same as tools/check-vocabulary.sh [DIR]
#
# Needs: bash 4+, npm (with access to the npm registry), tar, rsvg-convert
# (Debian: librsvg2-bin), ImageMagick 6 or 7 (convert and montage, or magick),
# Liberation Sans (Debian: fonts-liberation), and what tools/check-vocabulary.sh
# needs.
#
# Set TWEMOJI_DIR to an unpacked copy of the package (the directory holding
# dist/svg/) to build without the network.
#
# Running it twice changes nothing: the output is byte-for-byte reproducible and
# a picture is only rewritten when its content differs. Pictures not in the
# table are left alone.
#
# To add a word: add "word codepoint" below (the codepoint is the name of the
# SVG in dist/svg/, without .svg), run the script, look at the contact sheet,
# commit the JPEG and the sheet. A word belongs here only when it teaches its
# first syllable: a consonant and a vowel sounded there (CA-SA, not CH-IAVE,
# AE-REO, CI-OTOLA, or PIE-DE whose i glides into the e), at least two letters
# on the row, a row no other word shows and that is not itself a word of the
# set (PA|PERA beside PERA), and a picture a child of five names with that
# word, without help, at 300 x 300. The checker warns about all but the last
# (and about a hiatus such as PI-A-NO, which is fine: decide by ear); look at
# the sheet for that one. Prefer words that start with a consonant-vowel pair
# the set lacks.
set -euo pipefail

TWEMOJI_PACKAGE=@discordapp/twemoji
TWEMOJI_VERSION=16.0.1

# The frame is 321 x 318 on the board as designed: a picture that fits is
# shown as it is, a larger one is stretched by dropping pixels, which frays
# thin lines. 300 fits with a little room.
SIZE=300     # square picture, in pixels
MARGIN=12    # white border around the drawing, in pixels
QUALITY=85
SHEET_FONT=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
images="$(dirname "$here")/data/immagini"
sheet="$(dirname "$here")/docs/vocabulary.png"
work=""      # scratch directory of a build, removed on exit

# word        codepoint [outline]; themes together, animals first. "outline"
# draws a grey line round a pale drawing that would fade into the white frame.
vocabulary() {
    cat <<'EOF'
gatto       1f408
cane        1f415
topo        1f401 outline
volpe       1f98a
leone       1f981
tigre       1f405
cavallo     1f40e
zebra       1f993
maiale      1f437
pecora      1f40f outline
gallina     1f413 outline
giraffa     1f992
coniglio    1f407
riccio      1f994
panda       1f43c
cervo       1f98c
lontra      1f9a6
mammut      1f9a3
pulcino     1f425
pinguino    1f427
gufo        1f989
tacchino    1f983
colomba     1f54a outline
balena      1f40b
delfino     1f42c
pesce       1f41f
polpo       1f419
gambero     1f990
conchiglia  1f41a outline
tartaruga   1f422
coccodrillo 1f40a
lumaca      1f40c
farfalla    1f98b
cammello    1f42b
canguro     1f998
foca        1f9ad
medusa      1fabc
lucertola   1f98e
serpente    1f40d
coccinella  1f41e
formica     1f41c
mosca       1fab0
verme       1fab1
ragno       1f577
pavone      1f99a
pappagallo  1f99c
fenicottero 1f9a9
gorilla     1f98d
dinosauro   1f995
rinoceronte 1f98f
pipistrello 1f987
mela        1f34e
pera        1f350
banana      1f34c
limone      1f34b
ciliegie    1f352
mirtilli    1fad0
cocomero    1f349
carota      1f955
patata      1f954
pomodoro    1f345
peperone    1fad1
melanzana   1f346
pannocchia  1f33d
piselli     1fadb
zucca       1f383
fungo       1f344
pizza       1f355
torta       1f382
gelato      1f366
budino      1f36e outline
biscotto    1f36a
caramella   1f36c
formaggio   1f9c0
latte       1f95b outline
succo       1f9c3
biberon     1f37c outline
cucchiaio   1f944
sole        2600
luna        1f319
nuvola      2601 outline
tulipano    1f337
girasole    1f33b
foglia      1f341
palma       1f334
cactus      1f335
montagna    1f3d4
vulcano     1f30b
fulmine     26a1
casa        1f3e0
castello    1f3f0 outline
fontana     26f2
regalo      1f381
corona      1f451
fata        1f9da
mago        1f9d9
sirena      1f9dc-200d-2640-fe0f
fantasma    1f47b outline
pagliaccio  1f921 outline
pompiere    1f9d1-200d-1f692
nonno       1f474
nonna       1f475
matita      270f
libro       1f4d6
pallone     26bd
palloncino  1f388
bersaglio   1f3af
tamburo     1f941
microfono   1f3a4
candela     1f56f outline
nave        1f6a2
barca       26f5
razzo       1f680
moto        1f3cd
camion      1f69a outline
bici        1f6b2
macchina    1f697
semaforo    1f6a6
telefono    260e
televisione 1f4fa
lampadina   1f4a1
pennello    1f58c
forbici     2702
martello    1f528
lucchetto   1f512
sedia       1fa91
finestra    1fa9f
doccia      1f6bf
rubinetto   1f6b0
sapone      1f9fc
cerotto     1fa79
zaino       1f392
valigia     1f9f3
borsa       1f45c
cappello    1f452
maglietta   1f455
pantaloni   1f456
mutande     1fa72
calzini     1f9e6
vestito     1f457
dado        1f3b2
robot       1f916
mano        270b
gamba       1f9b5
dente       1f9b7 outline
lingua      1f445
medaglia    1f3c5
coppa       1f3c6
campana     1f514
righello    1f4cf
calamita    1f9f2
secchio     1faa3
carrello    1f6d2
EOF
}

# The drawing twice: beneath, with a stroke that only shows outside its
# edges; above, as it is. Each package SVG is one line, one <svg> element.
outlined() {
    local viewbox drawing
    viewbox=$(grep -o 'viewBox="[^"]*"' "$1" | head -n 1)
    drawing=$(sed -e 's/^<svg[^>]*>//' -e 's#</svg>$##' "$1")
    printf '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" %s>' "$viewbox"
    printf '<defs><g id="drawing">%s</g></defs>' "$drawing"
    printf '<use xlink:href="#drawing" stroke="#66757F" stroke-width="0.8" stroke-linejoin="round"/>'
    printf '<use xlink:href="#drawing"/></svg>\n'
}

# Every picture of the table with its word under it, in alphabetical order,
# which puts the words of one beginning together. Dates are left out of the
# PNG so that a rebuild gives the same bytes.
contact_sheet() {
    local word files=()
    while read -r word; do
        files+=("$images/$word.jpg")
    done < <(vocabulary | awk '{ print $1 }' | LC_ALL=C sort)
    mkdir -p "$(dirname "$sheet")"
    "${montage[@]}" -font "$SHEET_FONT" -pointsize 14 -background white \
        -label '%t' "${files[@]}" -tile 12x -geometry 100x100+5+3 "$work/sheet.miff"
    # 256 colours for the whole sheet keep it to about 200 KB.
    "${magick[@]}" "$work/sheet.miff" +dither -colors 256 -strip \
        -define png:exclude-chunks=date,time "png8:$work/vocabulary.png"
    if ! cmp -s "$work/vocabulary.png" "$sheet"; then
        cp "$work/vocabulary.png" "$sheet"
        echo "wrote $sheet"
    fi
}

build() {
    local magick montage
    if command -v magick >/dev/null; then
        magick=(magick) montage=(magick montage)
    elif command -v convert >/dev/null && command -v montage >/dev/null; then
        magick=(convert) montage=(montage)
    else
        echo "ImageMagick (convert and montage, or magick) is needed" >&2
        return 1
    fi
    [[ -f $SHEET_FONT ]] || { echo "$SHEET_FONT (fonts-liberation) is needed" >&2; return 1; }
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
    while read -r word code how; do
        svg=$svgdir/$code.svg
        [[ -f $svg ]] || { echo "$word: no $code.svg in the package" >&2; return 1; }
        case $how in
            "") ;;
            outline) outlined "$svg" >"$work/$word.svg"; svg=$work/$word.svg ;;
            *) echo "$word: unknown treatment \"$how\"" >&2; return 1 ;;
        esac
        rsvg-convert --width "$inner" --height "$inner" --keep-aspect-ratio \
            --page-width "$SIZE" --page-height "$SIZE" --left "$MARGIN" --top "$MARGIN" \
            --background-color white --output "$work/$word.png" "$svg"
        # -type TrueColor keeps three components even for a picture with no colour.
        "${magick[@]}" "$work/$word.png" -background white -alpha remove -alpha off \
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
    contact_sheet
    "$here/check-vocabulary.sh" "$images"
}

case ${1:-} in
    --check) shift; exec "$here/check-vocabulary.sh" "$@" ;;
    "") build ;;
    *) echo "usage: $0 [--check [DIR]]" >&2; exit 2 ;;
esac
