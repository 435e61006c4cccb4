#!/usr/bin/env bash
# Builds the shipped picture folders from the Twemoji graphics (CC BY 4.0, see
# data/CREDITS.md), one <word>.jpg per word, and a contact sheet of each in
# docs/ with every picture under its word:
#   data/immagini/            tools/vocabulary/immagini.txt   docs/vocabulary.png
#   data/pacchetti/<pack>/    tools/vocabulary/<pack>.txt     docs/vocabulary-<pack>.png
# A pack whose folder holds a word list, parole.txt, instead of a table takes
# its pictures from data/immagini: the build lays them out beside the program,
# and this script makes its contact sheet and checks it.
#
#   tools/make-vocabulary.sh                  (re)build every folder and sheet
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
# a picture is only rewritten when its content differs. Pictures not in a
# table are left alone.
#
# To add a word: add "word codepoint" to the folder's table (the codepoint is
# the name of the SVG in dist/svg/, without .svg; "outline" after it draws a
# grey line round a pale drawing that would fade into the white frame), run the
# script, look at the contact sheet, commit the JPEG and the sheet. A word
# belongs here only when it teaches its first syllable: a consonant and a
# vowel sounded there (CA-SA, not CH-IAVE, AE-REO, CI-OTOLA, or PIE-DE whose i
# glides into the e), at least two letters on the row, a row no other word of
# the folder shows and that is not itself a word of the folder (PA|PERA beside
# PERA), and a picture a child of five names with that word, without help, at
# 300 x 300. The checker warns about all but the last (and about a hiatus such
# as PI-A-NO, which is fine: decide by ear); look at the sheet for that one.
# Listen to a new word too (espeak-ng -v <voice of the folder> -x --ipa WORD):
# the game says it with that voice. Prefer words that start with a
# consonant-vowel pair the folder lacks.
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
top=$(dirname "$here")
tables=$here/vocabulary
work=""      # scratch directory of a build, removed on exit

# The rows of a table or word list, without its comments and blank lines.
rows() { grep -v '^[[:space:]]*\(#\|$\)' "$1"; }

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

# Every picture of a folder's words (read from stdin) with its word under it,
# in alphabetical order, which puts the words of one beginning together. Dates
# are left out of the PNG so that a rebuild gives the same bytes.
#   contact_sheet PICTURE_FOLDER SHEET < words
contact_sheet() {
    local folder=$1 sheet=$2 word files=()
    while read -r word; do
        files+=("$folder/$word.jpg")
    done < <(LC_ALL=C sort)
    mkdir -p "$(dirname "$sheet")"
    "${montage[@]}" -font "$SHEET_FONT" -pointsize 14 -background white \
        -label '%t' "${files[@]}" -tile 12x -geometry 100x100+5+3 "$work/sheet.miff"
    # 256 colours for the whole sheet keep it to about 200 KB.
    "${magick[@]}" "$work/sheet.miff" +dither -colors 256 -strip \
        -define png:exclude-chunks=date,time "png8:$work/sheet.png"
    if ! cmp -s "$work/sheet.png" "$sheet"; then
        cp "$work/sheet.png" "$sheet"
        echo "wrote $sheet"
    fi
}

# Draws the pictures of one table into its folder.
#   pictures TABLE FOLDER
pictures() {
    local table=$1 folder=$2
    local word code how svg inner=$((SIZE - 2 * MARGIN)) changed=0 total=0
    mkdir -p "$folder"
    while read -r word code how; do
        svg=$svgdir/$code.svg
        [[ -f $svg ]] || { echo "$word: no $code.svg in the package" >&2; return 1; }
        case $how in
            "") ;;
            outline) outlined "$svg" >"$work/picture.svg"; svg=$work/picture.svg ;;
            *) echo "$word: unknown treatment \"$how\"" >&2; return 1 ;;
        esac
        rsvg-convert --width "$inner" --height "$inner" --keep-aspect-ratio \
            --page-width "$SIZE" --page-height "$SIZE" --left "$MARGIN" --top "$MARGIN" \
            --background-color white --output "$work/picture.png" "$svg"
        # -type TrueColor keeps three components even for a picture with no colour.
        "${magick[@]}" "$work/picture.png" -background white -alpha remove -alpha off \
            -type TrueColor -interlace none -sampling-factor 2x2 -quality "$QUALITY" \
            -strip "$work/picture.jpg"
        total=$((total + 1))
        if ! cmp -s "$work/picture.jpg" "$folder/$word.jpg"; then
            cp "$work/picture.jpg" "$folder/$word.jpg"
            changed=$((changed + 1))
            echo "wrote $folder/$word.jpg"
        fi
    done < <(rows "$table")
    echo "${folder#"$top"/}: $total pictures, $changed rewritten"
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

    local table name folder sheet words word failed=0
    for table in "$tables"/*.txt; do
        name=$(basename "$table" .txt)
        if [[ $name = immagini ]]; then
            folder=$top/data/immagini sheet=$top/docs/vocabulary.png
        else
            folder=$top/data/pacchetti/$name sheet=$top/docs/vocabulary-$name.png
        fi
        pictures "$table" "$folder"
        rows "$table" | awk '{ print $1 }' | contact_sheet "$folder" "$sheet"
        "$here/check-vocabulary.sh" "$folder" || failed=1
    done
    # Packs of words from data/immagini: checked as the folder laid out.
    for words in "$top"/data/pacchetti/*/parole.txt; do
        [[ -f $words ]] || continue
        name=$(basename "$(dirname "$words")")
        rm -rf "$work/$name" && mkdir "$work/$name"
        while read -r word; do
            cp "$top/data/immagini/$word.jpg" "$work/$name/" || failed=1
        done < <(rows "$words")
        rows "$words" | contact_sheet "$top/data/immagini" "$top/docs/vocabulary-$name.png"
        "$here/check-vocabulary.sh" "$work/$name" || failed=1
    done
    return "$failed"
}

case ${1:-} in
    --check) shift; exec "$here/check-vocabulary.sh" "$@" ;;
    "") build ;;
    *) echo "usage: $0 [--check [DIR]]" >&2; exit 2 ;;
esac
