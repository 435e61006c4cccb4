#!/usr/bin/env bash
# Builds what a Windows x86-64 build of Quiravo is made with, on Debian alone
# (12 or 13; as root for the packages that are missing): Qt (qtbase: Core,
# Gui, Widgets, Test, the windows platform plugin and style), libjpeg-turbo,
# pcaudiolib with its XAudio2 backend, and espeak-ng as a DLL with sonic and
# its data, each cross-built with MinGW-w64 (cmake/mingw-w64-x86_64.cmake)
# from Debian's source package. Qt and libjpeg-turbo are the sources of the
# host's own (Qt's tools are the host's, so the versions must agree);
# espeak-ng, pcaudiolib and sonic are trixie's, whose sources are whole.
#
# Everything goes into a cache folder outside the tree,
#   ${QUIRAVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quiravo-windows}
# where each part is kept in parts/<name>-<digest>: the digest covers the
# part's recipe (its function in this script, its source version, the
# compiler's version and cmake/mingw-w64-x86_64.cmake), so a part is built
# again only when its recipe changes. <digest>/prefix joins the parts (hard
# links) with the compiler's runtime DLLs and a toolchain file to build
# against them; it can be moved as a whole:
#   cmake -DCMAKE_TOOLCHAIN_FILE=<cache>/<digest>/prefix/toolchain.cmake ...
# Sources are kept in sources/, unpacked; folders of older recipes are left
# for the user to remove. The last line printed is the <digest> folder.
#
#   tools/windows/toolchain.sh           build what is missing, print the folder
#   tools/windows/toolchain.sh --recipe  only print the parts' folders and the toolchain's
#   tools/windows/toolchain.sh --part <name>  build one part (qt, libjpeg-turbo,
#                                        pcaudiolib, espeak-ng) unless it is built
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
ROOT=$PWD
SELF=tools/windows/toolchain.sh
TOOLCHAIN_FILE=$ROOT/cmake/mingw-w64-x86_64.cmake

# The cross compilers, the host's Qt tools and the sources' build tools
# (nasm for libjpeg-turbo's SIMD code), and Wine, which compiles espeak-ng's
# data by running espeak-ng itself.
WINDOWS_TOOLCHAIN_PACKAGES=(cmake ninja-build make g++-mingw-w64-x86-64-posix nasm dpkg-dev
    qt6-base-dev qt6-base-dev-tools libjpeg62-turbo wine wine64)
# Where trixie's sources come from.
TRIXIE_MIRROR=${QUIRAVO_TRIXIE_MIRROR:-http://deb.debian.org/debian}

. tools/install-packages.sh
install_missing "$SELF" "${WINDOWS_TOOLCHAIN_PACKAGES[@]}"
as_tree_owner "$0" "$@"
utf8_locale

JOBS=${QUIRAVO_WINDOWS_JOBS:-$(nproc)}
CACHE=${QUIRAVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quiravo-windows}
mkdir -p "$CACHE"
CACHE=$(cd "$CACHE" && pwd)

say() { echo "$SELF: $*" >&2; }

# apt_dir <name> <source list...>: a private apt state in $CACHE/apt/<name>
# reading only the lists given (one-line format, or deb822 files), so the
# system's sources, lists and cache stay untouched; its options for apt
# are left in APT_OPTIONS.
APT_OPTIONS=()
apt_dir() {
    local dir=$CACHE/apt/$1
    shift
    mkdir -p "$dir/parts" "$dir/lists/partial" "$dir/cache/archives/partial"
    rm -f "$dir/parts/"*
    : >"$dir/none.list"
    local n=0 f
    for f in "$@"; do
        case $f in
        *.sources) sed 's/^Types:.*/Types: deb-src/' "$f" >"$dir/parts/$((n++)).sources" ;;
        *.list) sed -n 's/^deb /deb-src /p' "$f" >"$dir/parts/$((n++)).list" ;;
        *) echo "$f" >"$dir/parts/$((n++)).list" ;;
        esac
    done
    APT_OPTIONS=(-q -o "Dir::Etc::SourceList=$dir/none.list" -o "Dir::Etc::SourceParts=$dir/parts"
        -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache")
}

# The host release's sources, from the system's own lists, and trixie's.
host_sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && host_sources+=("$f")
done
apt_dir host "${host_sources[@]}"
HOST_APT=("${APT_OPTIONS[@]}")
apt_dir trixie "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $TRIXIE_MIRROR trixie main"
TRIXIE_APT=("${APT_OPTIONS[@]}")

# Trixie's lists are read again at most once a day; without the network the
# lists already read are used.
refresh_lists() {
    local name=$1
    shift
    local stamp=$CACHE/apt/$name/updated
    if [ -z "$(find "$stamp" -mmin -1440 2>/dev/null)" ]; then
        if apt-get "$@" update >&2; then
            touch "$stamp"
        else
            say "could not read the $name source lists; using those read before"
        fi
    fi
}

# newest_source <apt options...> -- <package>: the newest version of a
# source package in those lists.
newest_source() {
    local options=()
    while [ "$1" != -- ]; do options+=("$1"); shift; done
    apt-cache "${options[@]}" showsrc --only-source "$2" 2>/dev/null |
        sed -n 's/^Version: //p' | sort -V | tail -n 1
}

# The versions built: Qt and libjpeg-turbo as installed on the host.
QT_VERSION=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
JPEG_VERSION=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo)
JPEG_PACKAGE=$(dpkg-query -W -f='${source:Package}' libjpeg62-turbo)
refresh_lists trixie "${TRIXIE_APT[@]}"
ESPEAK_VERSION=$(newest_source "${TRIXIE_APT[@]}" -- espeak-ng)
PCAUDIO_VERSION=$(newest_source "${TRIXIE_APT[@]}" -- pcaudiolib)
SONIC_VERSION=$(newest_source "${TRIXIE_APT[@]}" -- sonic)
for v in ESPEAK_VERSION PCAUDIO_VERSION SONIC_VERSION; do
    [ -n "${!v}" ] || { say "trixie's source lists name no ${v%_VERSION}; is $TRIXIE_MIRROR reachable?"; exit 1; }
done
COMPILER=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
MINGW_VERSION=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)


# source_dir <host|trixie> <package> <version>: the unpacked Debian source
# package, fetched once into $CACHE/sources (shared by every recipe) with
# Debian's patches applied. A mirror that lacks the Debian part of a source
# (its .dsc or its debian tarball) still gives its upstream tarball: that is
# taken alone then, checked against the digest the source index gives.
source_dir() {
    local name=$1 package=$2 version=$3 options
    local dir=$CACHE/sources/${package}_${version//:/_} # make cannot take a colon
    if [ ! -d "$dir" ]; then
        if [ "$name" = host ]; then options=("${HOST_APT[@]}"); else options=("${TRIXIE_APT[@]}"); fi
        [ "$name" = host ] && apt-get "${options[@]}" update >&2
        mkdir -p "$CACHE/sources"
        local download
        download=$(mktemp -d "$CACHE/sources/download.XXXXXX")
        if ! (cd "$download" && apt-get "${options[@]}" source "$package=$version") >&2; then
            local uri file size digest
            rm -rf "${download:?}"/*
            read -r uri file size digest < <(cd "$download" &&
                apt-get "${options[@]}" --print-uris source "$package=$version" | grep "^'.*\.orig\.tar\.")
            [ -n "${file:-}" ] || { say "$package $version: no upstream tarball either"; exit 1; }
            say "$package $version: Debian's part of the source is missing from the mirror; taking $file alone"
            /usr/lib/apt/apt-helper download-file "${uri//\'/}" "$download/$file" "$digest" >&2
            tar -C "$download" -xf "$download/$file"
        fi
        mv "$download"/*/ "$dir"
        rm -rf "$download"
    fi
    echo "$dir"
}

# Built for every part: the toolchain file and the options every CMake
# project is configured with.
CROSS=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN_FILE" -DCMAKE_BUILD_TYPE=Release)

# Wine runs espeak-ng to compile its data: in a private prefix, with the
# compiler's runtime DLLs on its path, no window, no prompt to fetch Mono or
# Gecko and no debugging output.
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
run_wine_env() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
    export WINEPATH="$(windows_path "$MINGW_RUNTIME");$(windows_path /usr/x86_64-w64-mingw32/lib)"
}
MINGW_RUNTIME=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")

# Each part is built by its function into $I (the part's own install
# folder) from the source in $SRC, in the build folder $B.

build_qt() {
    SRC=$(source_dir host qt6-base "$QT_VERSION")
    # Qt's tools are the host's. No OpenGL, no D-Bus, and only the modules
    # the game and its tests use. DirectWrite 3 leaves qwindows.dll unlinked
    # (QWindowsDirectWriteFontDatabase is not built with MinGW-w64 10), and
    # Debian's source drops the Wintab headers tablet events need.
    cmake -S "$SRC" -B "$B" "${CROSS[@]}" -DCMAKE_INSTALL_PREFIX="$I" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_WITH_PCH=OFF \
        -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
    cmake --build "$B" -j"$JOBS"
    cmake --install "$B"
}

build_jpeg() {
    SRC=$(source_dir host "$JPEG_PACKAGE" "$JPEG_VERSION")
    # The library alone, static and as a DLL, with its SIMD code (nasm).
    cmake -S "$SRC" -B "$B" "${CROSS[@]}" -DCMAKE_INSTALL_PREFIX="$I" \
        -DWITH_TURBOJPEG=OFF -DENABLE_SHARED=ON -DENABLE_STATIC=ON -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
    cmake --build "$B" -j"$JOBS"
    cmake --install "$B"
    rm -rf "${I:?}/share/man" "${I:?}/share/doc"
}

build_pcaudio() {
    SRC=$(source_dir trixie pcaudiolib "$PCAUDIO_VERSION")
    cmake -S "$ROOT/tools/windows/pcaudiolib" -B "$B" "${CROSS[@]}" -DCMAKE_INSTALL_PREFIX="$I" \
        -DPCAUDIOLIB_SOURCE="$SRC"
    cmake --build "$B" -j"$JOBS"
    cmake --install "$B"
}

build_espeak() {
    SRC=$(source_dir trixie espeak-ng "$ESPEAK_VERSION")
    local sonic
    sonic=$(source_dir trixie sonic "$SONIC_VERSION")
    # Sonic is compiled in from its own source (espeak-ng would fetch it
    # from the network otherwise), and no audio: the game plays the samples
    # itself. The data is compiled by espeak-ng.exe, run by Wine (espeak-ng
    # puts $VALGRIND before the program it runs).
    run_wine_env "$B/wine"
    export VALGRIND=wine
    cmake -S "$SRC" -B "$B" "${CROSS[@]}" -DCMAKE_INSTALL_PREFIX="$I" -DBUILD_SHARED_LIBS=ON \
        -DUSE_LIBPCAUDIO=OFF -DUSE_MBROLA=OFF -DBUILD_TESTING=OFF \
        -DFETCHCONTENT_SOURCE_DIR_SONIC-GIT="$sonic" -DFETCHCONTENT_FULLY_DISCONNECTED=ON
    cmake --build "$B" -j"$JOBS"
    cmake --install "$B"
    wineserver -k || true
    rm -rf "${I:?}/share/vim"
}

# The parts, in the order they are built: name, source version, function.
PARTS=(
    "qt $QT_VERSION build_qt"
    "libjpeg-turbo $JPEG_VERSION build_jpeg"
    "pcaudiolib $PCAUDIO_VERSION build_pcaudio"
    "espeak-ng $ESPEAK_VERSION+sonic-$SONIC_VERSION build_espeak"
)

# part_dir <name> <version> <function>: where a part is kept; its digest
# covers its function, the Wine helpers, its source version, the compiler
# and the toolchain file (and for pcaudiolib its CMakeLists.txt), so that a
# part is built again only when one of those changes, not when another
# part's recipe does.
part_dir() {
    local digest
    digest=$( {
        echo "$1 $2"
        echo "$COMPILER, mingw-w64 $MINGW_VERSION"
        sha256sum <"$TOOLCHAIN_FILE"
        declare -f "$3" windows_path run_wine_env
        # The options, less where the tree is: its toolchain file's content
        # is in already, and a clone elsewhere builds the same.
        echo "${CROSS[@]/#-DCMAKE_TOOLCHAIN_FILE=*/}"
        [ "$1" != pcaudiolib ] || sha256sum <"$ROOT/tools/windows/pcaudiolib/CMakeLists.txt"
    } | sha256sum | cut -c1-16)
    echo "$CACHE/parts/$1-$digest"
}

# build_part <name> <version> <function>: builds a part unless it is kept
# already; its log is kept beside it, and the time it took and its size.
build_part() {
    local dir
    dir=$(part_dir "$@")
    [ -f "$dir/built" ] && return 0
    say "building $1 $2 into $dir"
    local B=$CACHE/build/$1 I=$dir.new start=$SECONDS
    rm -rf "$B" "$I"
    mkdir -p "$B" "$I" "$CACHE/parts"
    # In the background, so that the function stops at its first failure
    # (a condition would switch errexit off inside it).
    ("$3") >"$CACHE/build/$1.log" 2>&1 &
    if ! wait $!; then
        rm -rf "$I"
        tail -n 40 "$CACHE/build/$1.log" >&2
        say "building $1 FAILED; its log: $CACHE/build/$1.log"
        exit 1
    fi
    mv "$CACHE/build/$1.log" "$I/build.log"
    echo "$1 $2: $((SECONDS - start)) s, $(du -sh --exclude=build.log "$I" | cut -f1)" >"$I/built"
    rm -rf "$dir" "$B"
    mv "$I" "$dir"
    say "$(cat "$dir/built")"
}

# The parts of this recipe, and the folder that joins them: the recipe is
# the list of the parts' folders and the function that joins them.
PART_DIRS=()
for p in "${PARTS[@]}"; do
    read -r name version function <<<"$p"
    PART_DIRS+=("$(part_dir "$name" "$version" "$function")")
done

# assemble: joins the parts into $OUT/prefix (hard links: no copies), with
# the compiler's runtime DLLs, which the DLLs there need beside them, and a
# toolchain file that names the folder wherever it is moved.
assemble() {
    local new=$OUT.new dir
    rm -rf "$new"
    mkdir -p "$new/prefix"
    for dir in "${PART_DIRS[@]}"; do
        cp -al "$dir/." "$new/prefix/"
        rm "$new/prefix/build.log" "$new/prefix/built"
        cat "$dir/built" >>"$new/parts.txt"
    done
    cp "$MINGW_RUNTIME/libstdc++-6.dll" "$MINGW_RUNTIME/libgcc_s_seh-1.dll" \
        /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$new/prefix/bin/"
    cp "$TOOLCHAIN_FILE" "$new/prefix/mingw-w64-x86_64.cmake"
    # Qt's own toolchain file (qt-cmake's) loads the one Qt was configured
    # with, in the tree it was built from: it loads the prefix's instead.
    local qt_toolchain=$new/prefix/lib/cmake/Qt6/qt.toolchain.cmake
    sed 's|^set(__qt_initially_configured_toolchain_file .*|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/../../../toolchain.cmake")|' \
        "$qt_toolchain" >"$qt_toolchain.new"
    mv "$qt_toolchain.new" "$qt_toolchain"
    cat >"$new/prefix/toolchain.cmake" <<'END'
# Cross-compiling for Windows x86-64 against the libraries in this folder,
# made by Quiravo's tools/windows/toolchain.sh.
set(QUIRAVO_WINDOWS_PREFIX "${CMAKE_CURRENT_LIST_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake")
END
    echo "$RECIPE" >"$new/recipe.txt"
    rm -rf "$OUT"
    mv "$new" "$OUT"
}

RECIPE=$(printf '%s\n' "${PART_DIRS[@]##*/}"; declare -f assemble)
OUT=$CACHE/$(echo "$RECIPE" | sha256sum | cut -c1-16)

case "${1:-}" in
--recipe)
    for i in "${!PARTS[@]}"; do
        read -r name version function <<<"${PARTS[i]}"
        state=missing
        [ ! -f "${PART_DIRS[i]}/built" ] || state=built
        echo "$name $version: ${PART_DIRS[i]} ($state)"
    done
    echo "$OUT"
    exit 0
    ;;
--part)
    for p in "${PARTS[@]}"; do
        read -r name version function <<<"$p"
        [ "$name" = "${2:-}" ] && build_part "$name" "$version" "$function" && exit 0
    done
    say "no part named ${2:-}; the parts: $(for p in "${PARTS[@]}"; do printf '%s ' "${p%% *}"; done)"
    exit 2
    ;;
"") ;;
*)
    echo "usage: $SELF [--recipe | --part <name>]" >&2
    exit 2
    ;;
esac

if [ ! -f "$OUT/recipe.txt" ]; then
    for p in "${PARTS[@]}"; do
        read -r name version function <<<"$p"
        build_part "$name" "$version" "$function"
    done
    assemble
fi
say "the parts, as they were built:"
sed 's/^/    /' "$OUT/parts.txt" >&2
say "the toolchain is in $OUT ($(du -sh "$OUT" | cut -f1); the whole cache $(du -sh "$CACHE" | cut -f1))"
echo "$OUT"
