#!/usr/bin/env bash
# The menu entry and the software-centre metadata must pass their validators.
set -euo pipefail
dir=$1
desktop-file-validate "$dir/org.quiravo.Quiravo.desktop"
appstreamcli validate --no-net "$dir/org.quiravo.Quiravo.metainfo.xml"
