#!/usr/bin/env bash
# Checks a picture folder the way the game reads it, with the game's own
# checker, quiravo-check-vocabulary: from the build folder of this source
# tree (built first, so that it is current) or else as installed with the game.
#
#   tools/check-vocabulary.sh [DIR]                 DIR, by default data/immagini,
#                                                   and the lingue.txt beside it
#   tools/check-vocabulary.sh --fix-line-ends FILE  end a lingue.txt's lines with CR LF
#
# QUIRAVO_BUILD names another build folder (default: build/), QUIRAVO_CHECKER
# a checker to run as it is, without building. Exit status as
# the checker's: 0 when nothing is refused, 1 when something is, 2 on a
# usage error or when there is no checker.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=$(dirname "$here")
build=${QUIRAVO_BUILD:-$tree/build}

if [ -n "${QUIRAVO_CHECKER:-}" ]; then
    checker=$QUIRAVO_CHECKER
elif [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" --target quiravo-check-vocabulary >/dev/null \
        || { echo "${0##*/}: quiravo-check-vocabulary does not build in $build" >&2; exit 2; }
    checker=$build/quiravo-check-vocabulary
elif command -v quiravo-check-vocabulary >/dev/null; then
    checker=quiravo-check-vocabulary
else
    echo "${0##*/}: no checker: build it with 'cmake -S $tree -B $build && cmake --build $build --target quiravo-check-vocabulary', or install the game" >&2
    exit 2
fi
(($#)) || set -- "$tree/data/immagini"
exec "$checker" "$@"
