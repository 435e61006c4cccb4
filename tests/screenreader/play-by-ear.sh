#!/usr/bin/env bash
# Plays a game by keys with Orca listening, and checks what Orca says at
# each moment (round.steps): the tile picked up and put back, a wrong drop,
# each word found with the count, the tenth with the praise, a found row
# visited again; and that Orca logs no error for anything the game sends.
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
# Orca's waits follow the step timeout: generous, since the run only waits
# that long when the machine is starved; a passing run does not.
"$here/orca-session.sh" -t 120 "$@" "$here/round.steps" -- env QUIRAVO_SEED=7 "$work/game/quiravo"
