# Sourced by the build scripts: install_missing <caller> <package...> installs
# the Debian packages that are not installed yet (as root), and tells a user
# who is not root which ones are missing.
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
