#!/usr/bin/env bash
# The shipped pictures and language list pass the checker without a single
# warning, and there are enough words for varied games.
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
[ "${words:-0}" -ge 100 ] || fail "only ${words:-0} words"
echo "shipped vocabulary: $words words, no warning"
