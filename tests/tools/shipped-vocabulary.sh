#!/usr/bin/env bash
# The shipped pictures and language list pass the checker without a single
# warning, and there are enough words, starting with enough of the 70
# consonant-vowel beginnings, for varied games that teach every syllable
# family.
#   shipped-vocabulary.sh CHECKER DATA_IMMAGINI
set -euo pipefail

out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
"$1" "$2" >"$out" 2>&1 || status=$?
fail() { echo "FAIL: $*" >&2; cat "$out" >&2; exit 1; }

[ "$status" -eq 0 ] || fail "the checker exits with $status"
if grep -q '^WARNING\|^REFUSED' "$out"; then fail "the shipped vocabulary is not clean"; fi
words=$(sed -n 's/^\([0-9]*\) words in .*/\1/p' "$out")
[ "${words:-0}" -ge 150 ] || fail "only ${words:-0} words"

missing=()
for c in b c d f g l m n p r s t v z; do
    for v in a e i o u; do
        compgen -G "$2/$c$v*.jpg" >/dev/null || missing+=("${c^^}${v^^}")
    done
done
covered=$((70 - ${#missing[@]}))
[ "$covered" -ge 62 ] || fail "only $covered of the 70 consonant-vowel beginnings start a word; none starts with ${missing[*]}"
# The credit goes wherever the folder is copied.
grep -q 'CC BY 4.0' "$2/CREDITS.txt" 2>/dev/null || fail "no credits file naming the pictures' licence in $2"
echo "shipped vocabulary: $words words, $covered of the 70 beginnings, no warning"
