#!/usr/bin/env bash
# Follows the README as a newcomer would on a fresh Debian system: makes a
# root of the release with debootstrap, from the archive this machine's apt
# already uses, and in it, with no locale set and no sudo, installs git as
# root, clones this tree into a user's home, runs "./dev.sh setup" as root
# and "./dev.sh test" as that user.
#   .ci/fresh-root.sh <suite>     e.g. trixie, bookworm
# The root as debootstrap leaves it is cached under $QUIRAVO_CI_CACHE
# (default /var/cache/quiravo-ci) and made again when anything it is made
# from changes: the suite, the archive, its release file, debootstrap's
# version or this script. Each run works on a fresh copy of it; the
# packages apt downloads are kept beside it, the installed ones are not.
# Needs root, debootstrap and util-linux's unshare.
set -euo pipefail
suite=${1:?usage: $0 <suite>}
tree=$(cd "$(dirname "$0")/.." && pwd)
cache=${QUIRAVO_CI_CACHE:-/var/cache/quiravo-ci}
[ "$(id -u)" = 0 ] || { echo "$0: needs root (debootstrap, chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap

# The archive of this machine's own release, as apt knows it.
host_suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-cache policy | awk -v s="$host_suite/main" '$3 == s && $2 ~ /^https?:/ { print $2; exit }')
[ -n "$mirror" ] || { echo "$0: no archive of $host_suite in apt's sources" >&2; exit 1; }
release=$(mktemp)
trap 'rm -f "$release"' EXIT
/usr/lib/apt/apt-helper -q download-file "$mirror/dists/$suite/InRelease" "$release" >/dev/null
key=$( { echo "$suite $mirror"; grep -m1 '^Date:' "$release"; debootstrap --version; cat "$0"; } | sha256sum | cut -c1-16)

mkdir -p "$cache"
base=$cache/$suite-$key
if [ ! -d "$base" ]; then
    rm -rf "$cache/$suite"-*.partial
    echo "fresh-root: debootstrap $suite from $mirror"
    debootstrap --variant=minbase "$suite" "$base.partial" "$mirror" >"$cache/$suite-debootstrap.log" 2>&1 \
        || { tail -n 20 "$cache/$suite-debootstrap.log" >&2; exit 1; }
    # Older roots of this suite are of no more use.
    find "$cache" -maxdepth 1 -name "$suite-*" -type d ! -name "*.partial" -exec rm -rf {} +
    mv "$base.partial" "$base"
fi

root=$cache/run-$suite
archives=$cache/archives-$suite
rm -rf "$root"
mkdir -p "$archives/partial"
cp -a "$base" "$root"
trap 'rm -f "$release"; findmnt -R "$root" >/dev/null 2>&1 || rm -rf "$root"' EXIT

# The tree as a user gets it: a clone of what is committed.
bundle=$root/quiravo.bundle
git -C "$tree" bundle create "$bundle" HEAD >/dev/null 2>&1

# What the README asks of a newcomer, in a root with nothing but the base
# system: no git, no sudo, no locale. A private mount and process
# namespace holds the root's /proc, /dev, /sys and /tmp, and whatever the
# tests start ends with it.
cat >"$root/newcomer.sh" <<'EOF'
set -eu
export DEBIAN_FRONTEND=noninteractive
quiet() { "$@" >/var/tmp/apt.log 2>&1 || { tail -n 30 /var/tmp/apt.log; exit 1; }; }
echo "fresh-root: apt-get install git, as root"
quiet apt-get update -q
quiet apt-get install -y -q git
useradd -m -s /bin/bash pupil
as_pupil() { runuser -u pupil -- env -i PATH=/usr/bin:/bin HOME=/home/pupil USER=pupil sh -c "$1"; }
as_pupil "git -c init.defaultBranch=main -c advice.detachedHead=false clone -q /quiravo.bundle ~/quiravo"
cd /home/pupil/quiravo
echo "fresh-root: ./dev.sh setup, as root"
start=$(date +%s)
./dev.sh setup >/var/tmp/setup.log 2>&1 || { tail -n 30 /var/tmp/setup.log; exit 1; }
echo "fresh-root: setup took $(($(date +%s) - start)) s"
echo "fresh-root: ./dev.sh test, as pupil"
start=$(date +%s)
status=0
as_pupil 'cd ~/quiravo && ./dev.sh test' || status=$?
echo "fresh-root: test took $(($(date +%s) - start)) s"
exit $status
EOF
echo "fresh-root: $suite root in $root"
status=0
unshare --mount --pid --fork --mount-proc="$root/proc" sh -c '
    r=$1 archives=$2
    mount --rbind /dev "$r/dev"
    mount -t tmpfs shm "$r/dev/shm"
    mount -t sysfs sys "$r/sys"
    mount -t tmpfs tmp "$r/tmp"
    mount --bind "$archives" "$r/var/cache/apt/archives"
    exec chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root sh /newcomer.sh' \
    sh "$root" "$archives" || status=$?
echo "fresh-root: $suite: $([ $status = 0 ] && echo passed || echo "FAILED ($status)")"
exit $status
