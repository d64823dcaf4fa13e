#!/usr/bin/env bash
# The cases of the source install that need a whole system to themselves: files a Debian
# package holds, and a user who installs through sudo into a prefix they cannot see into.
# It installs and removes the package, adds a user and gives the clone to them, so it runs
# only in a throwaway root (fresh_root.sh runs it there) and only when told so.
# usage: check_install_scripts_as_root.sh --throwaway-root DEB
set -uo pipefail
[ "${1:-}" = --throwaway-root ] && [ $# -eq 2 ] ||
    { echo "usage: $0 --throwaway-root DEB   (it changes the whole system)" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "check_install_scripts_as_root.sh needs root" >&2; exit 2; }
deb=$(realpath "$2")
top=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export DEBIAN_FRONTEND=noninteractive

# shellcheck source=tests/cases.sh
source "$top/tests/cases.sh"
package_installed() { dpkg-query -W -f='${Status}' quinnet5 2>/dev/null | grep -q 'install ok installed'; }
install_package() { package_installed || apt-get install -y -q "$deb" >>"$log" 2>&1; }
remove_package() { ! package_installed || apt-get purge -y -q quinnet5 >>"$log" 2>&1; }
package_intact() {
    local problems
    problems=$(dpkg --verify quinnet5 2>&1) || true
    [ -z "$problems" ] || fail "dpkg --verify quinnet5: $problems"
}
snapshot() {
    (cd "$1" && find . -printf '%y %m %u %p -> %l\n' | sort &&
        find . -type f -exec sha256sum {} + | sort -k2)
}

# /usr/bin/quinnet5 and the rest belong to the package: the install names it and stops.
refuses_package_files() {  # PREFIX
    install_package || fail "apt-get install $deb failed"
    local before
    before=$(snapshot /usr/share/applications)
    if PREFIX=$1 "$top/scripts/install.sh" >>"$log" 2>&1; then fail "the install went ahead"; fi
    grep -q 'belongs to the Debian package quinnet5' "$log" || fail "it did not name the package"
    package_intact
    diff <(echo "$before") <(snapshot /usr/share/applications) >>"$notes" || fail "files changed"
}
refuses_over_usr() { refuses_package_files /usr; }
refuses_over_root() { refuses_package_files /; }  # /bin is a link to usr/bin

# Installed from source into /usr, then the package takes the same paths over: the uninstall
# leaves the package's files alone.
keeps_what_a_package_took_over() {
    remove_package || fail "apt-get purge quinnet5 failed"
    PREFIX=/usr "$top/scripts/install.sh" >>"$log" 2>&1 || fail "the install into /usr failed"
    install_package || fail "apt-get install $deb over the source install failed"
    PREFIX=/usr "$top/scripts/uninstall.sh" >>"$log" 2>&1 || fail "the uninstall failed"
    grep -q 'kept /usr/bin/quinnet5: it belongs to the Debian package quinnet5' "$log" ||
        fail "the uninstall did not say it kept the package's program"
    package_intact
    [ ! -e /usr/share/quinnet5 ] || fail "the source install's record is still there"
}

# A user with sudo, and a prefix only root can look into: the install and the uninstall
# both decide as root, so the folders that were there stay.
through_sudo_into_a_closed_prefix() {
    install_packages_quietly sudo || fail "could not install sudo"
    id tester >/dev/null 2>&1 || useradd --create-home tester
    echo 'tester ALL=(ALL) NOPASSWD: ALL' >/etc/sudoers.d/tester
    chmod 440 /etc/sudoers.d/tester
    rm -rf /opt/secret
    mkdir -p /opt/secret/bin /opt/secret/share/applications /opt/secret/share/man/man1 \
        /opt/secret/share/icons
    chmod 700 /opt/secret
    local before
    before=$(snapshot /opt/secret)
    # The user builds in a clone of their own.
    chown -R tester: "$top"
    as_tester() { runuser -u tester -- env -i PATH=/usr/bin:/bin HOME=/home/tester "$@"; }
    as_tester env PREFIX=/opt/secret "$top/scripts/install.sh" >>"$log" 2>&1 ||
        fail "the install as the user failed"
    [ -x /opt/secret/bin/quinnet5 ] || fail "nothing was installed"
    as_tester env PREFIX=/opt/secret "$top/scripts/uninstall.sh" >>"$log" 2>&1 ||
        fail "the uninstall as the user failed"
    diff -u <(echo "$before") <(snapshot /opt/secret) >>"$notes" ||
        fail "/opt/secret is not as it was"
}
install_packages_quietly() { apt-get install -y -q --no-install-recommends "$@" >>"$log" 2>&1; }

run_case "PREFIX=/usr over the installed package: refused, the package intact" refuses_over_usr
run_case "PREFIX=/ over the installed package: refused, the package intact" refuses_over_root
run_case "files the package took over since are kept by the uninstall" keeps_what_a_package_took_over
run_case "a user through sudo, into a prefix only root can see into" through_sudo_into_a_closed_prefix
remove_package

cases_done
