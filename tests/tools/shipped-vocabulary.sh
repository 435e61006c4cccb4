#!/usr/bin/env bash
# The shipped pictures and packs, laid out as a build lays them beside the
# program, pass the checker without a single warning, each with its credits
# and its voice and enough words for varied games; the main set starts its
# words with enough of the 70 consonant-vowel beginnings to teach every
# syllable family, and each pack keeps the rule that makes it what it is.
#   shipped-vocabulary.sh CHECKER LAY_OUT_SCRIPT
set -euo pipefail

checker=$1
laid=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$laid" "$out"' EXIT
cmake -DDEST="$laid" -P "$2" >/dev/null
fail() { echo "FAIL: $*" >&2; cat "$out" >&2; exit 1; }

# Words whose accented first vowel sits beside the same beginning without
# it (CÁ-MARA beside CA-SA), which the checker warns about: known, until
# their pictures are replaced by words that do not. Each must still warn,
# so that the list shrinks as they go.
twins='
español     búho cámara lápiz
português   lápis médico rádio régua
'

# Checks one folder; prints its number of words.
clean() { # folder least
    local status=0 words word
    "$checker" "$1" >"$out" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "the checker exits with $status on $1"
    for word in $(awk -v pack="$(basename "$1")" '$1 == pack { $1 = ""; print }' <<<"$twins"); do
        grep -q "^WARNING  $word\.jpg: the beginning .* with an accent" "$out" \
            || fail "$word in $1 no longer warns of an accented twin: take it off the list"
        sed -i "/^WARNING  $word\.jpg: the beginning .* with an accent/d" "$out"
    done
    if grep -q '^WARNING\|^REFUSED' "$out"; then fail "$1 is not clean"; fi
    words=$(sed -n 's/^\([0-9]*\) words in .*/\1/p' "$out")
    [ "${words:-0}" -ge "$2" ] || fail "only ${words:-0} words in $1, at least $2 wanted"
    # The credit goes wherever the folder is copied.
    grep -q 'CC BY 4.0' "$1/CREDITS.txt" 2>/dev/null || fail "no credits file naming the pictures' licence in $1"
    echo "$words"
}

main=$laid/immagini
words=$(clean "$main" 150)
missing=()
for c in b c d f g l m n p r s t v z; do
    for v in a e i o u; do
        compgen -G "$main/$c$v*.jpg" >/dev/null || missing+=("${c^^}${v^^}")
    done
done
covered=$((70 - ${#missing[@]}))
[ "$covered" -ge 62 ] || fail "only $covered of the 70 consonant-vowel beginnings start a word; none starts with ${missing[*]}"
echo "shipped vocabulary: $words words, $covered of the 70 beginnings, no warning"

# pack        least words  voice  the rule of its words
packs='
italiano-1    40           it     only open syllables of a consonant and a vowel, hard C and G, no double letter
español       140          es     no silent H at the start
português     140          pt-br  no silent H at the start
'
shipped=$(cd "$laid/pacchetti" && ls | sort)
listed=$(awk 'NF { print $1 }' <<<"$packs" | sort)
[ "$shipped" = "$listed" ] \
    || fail "the packs laid out ($(echo $shipped)) are not the packs this test knows ($(echo $listed))"
while read -r pack least voice rule; do
    [ -n "$pack" ] || continue
    folder=$laid/pacchetti/$pack
    words=$(clean "$folder" "$least")
    [ "$(head -n 1 "$folder/lingua.txt" 2>/dev/null)" = "$voice" ] || fail "$pack does not name the voice $voice in lingua.txt"
    for picture in "$folder"/*.jpg; do
        word=$(basename "$picture" .jpg)
        case $pack in
            italiano-1) grep -qxE '([bdfgklmnprstvz][aeiou]|c[aou]|g[aou])+' <<<"$word" ;;
            *) [[ $word != h* ]] ;;
        esac || fail "$pack: \"$word\" breaks the pack's rule: $rule"
    done
    echo "pack $pack: $words words, voice $voice, no warning but its known accented twins"
done <<<"$packs"
