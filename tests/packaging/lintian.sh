#!/usr/bin/env bash
# The Debian package made from this build passes lintian with no error and
# no warning. From a build made with Debian's build flags, as the package
# is, lintian must find the program hardened too (its hardening notes are
# only informational, so they are looked for by name).
#   lintian.sh <build folder> <1 when built with Debian's flags, else 0>
set -euo pipefail
build=$1
hardened=$2
if ! command -v lintian >/dev/null; then
    echo "SKIPPED: lintian is not installed (Debian package lintian; ./dev.sh test installs it)"
    exit 77
fi
# CPack stores the file names with accents only under a UTF-8 character set.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
# A umask that lets the group write, as where each user has a group of their
# own: the package's folders must not follow it.
umask 002
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 \
    || fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no package: $(cat "$work/cpack.log")"
deb=${debs[0]}

# Everything lintian says, informational notes too, for the log (into a
# file, so lintian shows every instance of a tag without being asked).
lintian --allow-root --display-info "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -q '^[EW]: ' "$work/lintian"; then
    fail "lintian errors or warnings on $(basename "$deb")"
fi
if [ "$hardened" = 1 ] && grep -q ' hardening-' "$work/lintian"; then
    fail "the program is not hardened as Debian builds it"
fi

# What lintian takes on trust.
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section $(dpkg-deb -f "$deb" Section), not education"
dpkg-deb -x "$deb" "$work/root"
zcat "$work/root/usr/share/doc/quiravo/changelog.Debian.gz" | head -n 1 \
    | grep -qF "quiravo ($(dpkg-deb -f "$deb" Version))" || fail "the changelog does not start with this version"
echo "package ok: $(basename "$deb")"
