#!/usr/bin/env bash
# The menu entry and the software-centre metadata must pass their validators,
# and every pack the menu offers must be a shipped one, each offered once.
#   validate-metadata.sh <packaging folder> <shipped packs folder>
set -euo pipefail
dir=$1
packs=$2
desktop="$dir/org.quiravo.Quiravo.desktop"
# Its hints count too: two main categories list the game twice in some menus.
notes=$(desktop-file-validate "$desktop" 2>&1) || { echo "$notes" >&2; exit 1; }
if [ -n "$notes" ]; then
    echo "$notes" >&2
    exit 1
fi
appstreamcli validate --no-net "$dir/org.quiravo.Quiravo.metainfo.xml"

offered=$(sed -n 's/^Exec=quiravo --words //p' "$desktop" | sort)
shipped=$(ls "$packs" | sort)
if [ "$offered" != "$shipped" ]; then
    echo "the menu offers the packs:" $offered >&2
    echo "but the shipped packs are:" $shipped >&2
    exit 1
fi
echo "menu actions: $(wc -w <<<"$offered") packs"
