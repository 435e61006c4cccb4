#!/usr/bin/env bash
# Builds Quiravo and plays it or runs its tests, installing what is missing
# first (Debian 12, as root).
#   ./dev.sh play   build, then start the game with the shipped vocabulary
#   ./dev.sh test   build, then run every test
set -euo pipefail
cd "$(dirname "$0")"

BUILD_PACKAGES=(cmake g++ make qt6-base-dev libjpeg-dev fonts-liberation)
TEST_PACKAGES=(desktop-file-utils appstream dpkg-dev)

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "dev.sh: missing packages: ${missing[*]}; run as root to install them" >&2
        exit 1
    fi
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build build -j"$(nproc)"
}

case "${1:-}" in
play)
    install_missing "${BUILD_PACKAGES[@]}"
    build
    exec build/quiravo
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
*)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
