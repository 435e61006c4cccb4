#!/usr/bin/env bash
# Builds the fuzz targets into fuzz-build/ (Debian 12 or 13, as root for what
# is missing): the game's library and the targets with clang, libFuzzer and the
# address and undefined-behaviour sanitizers, against a libjpeg built the same
# way from the Debian source of the system's own libjpeg.
#   fuzz/build.sh [target...]   default: every target
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=$ROOT/fuzz-build
FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"

. tools/install-packages.sh
install_missing fuzz/build.sh "${FUZZ_PACKAGES[@]}"
as_tree_owner "$0" "$@"

# The source of the installed libjpeg, fetched through apt with a private
# source list made from the system's own, so the system stays untouched.
jpeg_source() {
    local package version apt=$OUT/apt
    package=$(dpkg-query -W -f='${source:Package}' libjpeg62-turbo)
    version=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo)
    local dir=$OUT/libjpeg/source-${version//:/_} # make cannot take a colon
    mkdir -p "$OUT/libjpeg"
    if [ ! -d "$dir" ]; then
        mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
        : >"$apt/none.list"
        local f n=0
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$f" ] && sed -n 's/^deb /deb-src /p' "$f" >"$apt/parts/$((n++)).list"
        done
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$((n++)).sources"
        done
        local opts=(-q -o "Dir::Etc::SourceList=$apt/none.list" -o "Dir::Etc::SourceParts=$apt/parts"
            -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
        apt-get "${opts[@]}" update >&2
        local download
        download=$(mktemp -d "$OUT/libjpeg/download.XXXXXX")
        (cd "$download" && apt-get "${opts[@]}" source "$package=$version") >&2
        mv "$download"/*/ "$dir"
        rm -rf "$download"
    fi
    echo "$dir"
}

JPEG=$OUT/libjpeg/install
if [ ! -f "$JPEG/lib/libjpeg.a" ]; then
    source_dir=$(jpeg_source)
    # No SIMD: the assembly would escape the instrumentation; its results are
    # the same as the C code's.
    cmake -S "$source_dir" -B "$OUT/libjpeg/build" -DCMAKE_C_COMPILER=clang -DCMAKE_C_FLAGS="$FLAGS" \
        -DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=0 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0
    cmake --build "$OUT/libjpeg/build" -j2 --target jpeg-static
    mkdir -p "$JPEG/include" "$JPEG/lib"
    cp "$source_dir"/{jpeglib.h,jmorecfg.h,jerror.h} "$OUT/libjpeg/build/jconfig.h" "$JPEG/include/"
    cp "$OUT/libjpeg/build/libjpeg.a" "$JPEG/lib/"
fi

cmake -S fuzz -B "$OUT/targets" -DCMAKE_CXX_COMPILER=clang++ -DQUIRAVO_FUZZ_JPEG_PREFIX="$JPEG" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$OUT/targets" -j2 "${targets[@]}"
