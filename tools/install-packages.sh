# Sourced by the build scripts: install_missing <caller> <package...> installs
# the Debian packages that are not installed yet (as root), and tells a user
# who is not root which ones are missing; as_tree_owner and utf8_locale set
# up the rest of what every command needs.

# The fuzz targets (fuzz/build.sh): Debian's default clang and its
# sanitizer runtimes, whatever their version in this release, and dpkg-dev,
# whose dpkg-source unpacks the libjpeg source they are built against.
FUZZ_PACKAGES=(cmake make clang libclang-rt-dev dpkg-dev qt6-base-dev libjpeg-dev)

install_missing() {
    local caller=$1 missing=() p
    shift
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "$caller: missing packages: ${missing[*]}; run as root to install them" >&2
        exit 1
    fi
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# as_tree_owner <script> <args...>: run as root in a tree that belongs to
# someone else, builds as that user instead, so that no folder the build
# makes there is root's. Call it after install_missing, and after the one
# cd the scripts make to their tree (a relative script is found from where
# it was started).
as_tree_owner() {
    local uid gid entry groups=--clear-groups self=$1
    shift
    [[ $self = /* ]] || self=$OLDPWD/$self
    uid=$(stat -c %u .) gid=$(stat -c %g .)
    [ "$(id -u)" = 0 ] && [ "$uid" != 0 ] || return 0
    if entry=$(getent passwd "$uid"); then
        groups=--init-groups
        HOME=$(echo "$entry" | cut -d: -f6)
        export HOME USER=${entry%%:*} LOGNAME=${entry%%:*}
    fi
    echo "${self##*/}: building as $(id -nu "$uid" 2>/dev/null || echo "user $uid"), who owns $PWD" >&2
    exec setpriv --reuid="$uid" --regid="$gid" "$groups" -- "$self" "$@"
}

# A UTF-8 character set, whatever the locale: with none (a fresh system, a
# container, su -) CPack cannot store the file names with accents.
# C.UTF-8 comes with every Debian system; a UTF-8 locale of the user's stays.
utf8_locale() {
    [ "$(locale charmap 2>/dev/null)" = UTF-8 ] && return 0
    export LC_ALL=C.UTF-8
}
