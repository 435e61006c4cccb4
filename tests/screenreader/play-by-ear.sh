#!/usr/bin/env bash
# Plays a game by keys with Orca listening, and checks what Orca says at
# each moment (round.steps): a round of Tab and one of Shift+Tab over the
# controls, the tile picked up and put back, a wrong drop, each word found
# with the count, the tenth with the praise, a found row visited again, the
# flag's list walked and closed with nothing chosen; and that Orca logs no
# error for anything the game sends.
#   play-by-ear.sh <quiravo executable> <folder of shipped pictures> [orca-session.sh options]
# The game plays from a folder of its own with ten known words, in the
# design's Italian (no language file beside it), and every deal drawn from
# a fixed seed, so that the board the keys walk is known.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
pictures=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/immagini"
cp "$program" "$work/game/quiravo"
for word in barca cane dado gatto luna mela nave pera sole topo; do
    cp "$pictures/$word.jpg" "$work/game/immagini/"
done
# The flag's list, as shipped, but no language file: the texts stay Italian.
printf 'Italiano\r\nEnglish\r\n' >"$work/game/lingue.txt"
# The game takes the words in the order their folder lists them, which the
# filesystem chooses (ext4 by a hash of each name, tmpfs by when each was
# made). round.steps is written for the listing below; for another, the seed
# draws the same places, so the same keys play the same game with other
# words in those places, and the steps are given the words the listing puts
# there: a tile's syllable, a row's tail or whole word, a found word.
written_for="nave barca pera topo sole gatto dado mela cane luna"
python3 -c '
import os, re, sys
listed = [n[:-4] for n in os.listdir(sys.argv[1]) if n.lower().endswith(".jpg")]
written = sys.argv[2].split()
if sorted(listed) != sorted(written):
    sys.exit("play-by-ear: the folder lists %s, not the words of round.steps" % listed)
word = dict(zip(written, listed))
syllable = {w[:2].upper(): word[w][:2].upper() for w in written}
row = {w[2:].upper(): word[w][2:].upper() for w in written} | {w.upper(): word[w].upper() for w in written}
for line in sys.stdin:
    line = re.sub(r"(tessera )([A-Z]+)", lambda m: m[1] + syllable[m[2]], line)
    line = re.sub(r"(riga [0-9]+: )([A-Z]+)", lambda m: m[1] + row[m[2]], line)
    line = re.sub(r"(hai trovato )([a-z]+)", lambda m: m[1] + word[m[2]], line)
    sys.stdout.write(line)
' "$work/game/immagini" "$written_for" <"$here/round.steps" >"$work/round.steps"
# Orca's waits follow the step timeout: generous, since the run only waits
# that long when the machine is starved; a passing run does not.
"$here/orca-session.sh" -t 120 "$@" "$work/round.steps" -- env QUIRAVO_SEED=7 "$work/game/quiravo"
