#!/usr/bin/env bash
# The README's install and uninstall from source, each case in a scratch prefix of its own:
# what they write, what they refuse to overwrite, what the uninstall takes out and what it
# keeps. Every case runs; the last line counts those that passed and failed.
# usage: check_install_scripts.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=$build
scratch=$(mktemp -d)
cleanup() {
    chmod -R u+rwx "$scratch" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# shellcheck source=tests/cases.sh
source "$top/tests/cases.sh"
# Each case in a new prefix of its own.
case_setup() {
    prefix=$scratch/case-$((passed + failed + skipped))
    mkdir -p "$prefix"
}

# Every path under a folder with its kind, mode, link target and content.
snapshot() {
    (cd "$1" && find . -printf '%y %m %p -> %l\n' | sort &&
        find . -type f -exec sha256sum {} + | sort -k2)
}
install_into() { PREFIX=$1 "$top/scripts/install.sh" >"$log" 2>&1; }
uninstall_from() { PREFIX=$1 "$top/scripts/uninstall.sh" >"$log" 2>&1; }
expect_unchanged() {  # FOLDER BEFORE
    diff -u <(echo "$2") <(snapshot "$1") >>"$notes" || fail "the prefix changed"
}

round_trip_keeps_what_was_there() {
    mkdir -p "$prefix/bin" "$prefix/share/icons/hicolor/48x48/apps" "$prefix/share/doc"
    echo theirs >"$prefix/share/icons/hicolor/48x48/apps/someone-else.png"
    local before
    before=$(snapshot "$prefix")
    install_into "$prefix" || fail "the install failed"
    [ -x "$prefix/bin/quinnet5" ] || fail "no program in $prefix/bin"
    file "$prefix/bin/quinnet5" | grep -q ', stripped' || fail "the program is not stripped"
    ! readelf -SW "$prefix/bin/quinnet5" | grep -qE '\.comment|\.debug_' ||
        fail "the program keeps .comment or debug sections"
    [ "$(stat -c %a "$prefix/bin/quinnet5")" = 755 ] || fail "the program is not mode 755"
    uninstall_from "$prefix" || fail "the uninstall failed"
    expect_unchanged "$prefix" "$before"
}

# Something of someone else's where the install would write: it names it and changes nothing.
refused() {  # WHAT-TO-PLACE PATH
    mkdir -p "$prefix/bin" "$prefix/share/doc/quinnet5"
    echo mine >"$prefix/mine.txt"
    case $1 in
        file) echo "my own program" >"$prefix/$2" ;;
        link) ln -s ../mine.txt "$prefix/$2" ;;
        broken-link) ln -s nowhere "$prefix/$2" ;;
        file-for-folder) mkdir -p "$(dirname "$prefix/$2")" && echo "not a folder" >"$prefix/$2" ;;
    esac
    local before
    before=$(snapshot "$prefix")
    if install_into "$prefix"; then fail "the install went ahead"; fi
    grep -qF "$prefix/$2" "$log" || fail "the install did not name $prefix/$2"
    expect_unchanged "$prefix" "$before"
}
refuses_a_users_program() { refused file bin/quinnet5; }
refuses_a_link() { refused link bin/quinnet5; }
refuses_a_broken_link() { refused broken-link share/doc/quinnet5/copyright; }
refuses_a_file_where_a_folder_goes() { refused file-for-folder share/applications; }

reinstall_then_uninstall_restores() {
    mkdir -p "$prefix/share"
    local before
    before=$(snapshot "$prefix")
    install_into "$prefix" || fail "the first install failed"
    install_into "$prefix" || fail "installing again over its own install failed"
    uninstall_from "$prefix" || fail "the uninstall failed"
    expect_unchanged "$prefix" "$before"
}

two_prefixes_each_uninstalled() {
    local a=$prefix/a b=$prefix/b before
    mkdir -p "$a" "$b"
    before=$(snapshot "$prefix")
    install_into "$a" || fail "the install into a failed"
    install_into "$b" || fail "the install into b failed"
    uninstall_from "$a" || fail "the uninstall from a failed"
    [ -x "$b/bin/quinnet5" ] || fail "uninstalling a took b's program"
    uninstall_from "$b" || fail "the uninstall from b failed"
    expect_unchanged "$prefix" "$before"
}

changed_file_is_kept() {
    install_into "$prefix" || fail "the install failed"
    local entry=$prefix/share/applications/org.quinnet5.quinnet5.desktop
    echo "X-My-Setting=true" >>"$entry"
    uninstall_from "$prefix" || fail "the uninstall failed"
    grep -q "kept $entry" "$log" || fail "the uninstall did not say it kept $entry"
    grep -q 'X-My-Setting=true' "$entry" || fail "the changed file is gone"
    [ ! -e "$prefix/bin/quinnet5" ] || fail "the unchanged program was not taken out"
    [ "$(find "$prefix" -type f | wc -l)" -eq 1 ] || fail "files other than the changed one stayed"
}

# A write that fails partway: a folder the install writes into is read-only.
stopped_install_is_taken_out() {
    mkdir -p "$prefix/share/man/man1"
    if [ "$(id -u)" -eq 0 ]; then
        mount --bind "$prefix/share/man/man1" "$prefix/share/man/man1" 2>/dev/null || return 77
        trap 'umount "$prefix/share/man/man1"' EXIT  # the case runs in a subshell of its own
        mount -o remount,ro,bind "$prefix/share/man/man1" 2>/dev/null || return 77
    else
        chmod a-w "$prefix/share/man/man1"
    fi
    local before
    before=$(snapshot "$prefix")
    if install_into "$prefix"; then fail "the install went ahead"; fi
    [ -e "$prefix/bin/quinnet5" ] || fail "the install stopped before it wrote anything"
    grep -q 'stopped halfway' "$log" || fail "the install did not say it stopped halfway"
    uninstall_from "$prefix" || fail "the uninstall failed"
    expect_unchanged "$prefix" "$before"
}

# PREFIX=$'A\nB' once installed into A, then made the uninstall delete B/bin/quinnet5.
control_characters_are_refused() {
    mkdir -p "$prefix/B/bin"
    echo "another program" >"$prefix/B/bin/quinnet5"
    local before weird
    before=$(snapshot "$prefix")
    for weird in "$prefix/A"$'\n'"$prefix/B" "$prefix/A"$'\t'; do
        if install_into "$weird"; then fail "the install took a PREFIX with a control character"; fi
        grep -q 'control character' "$log" || fail "the install did not say why it refused"
        if uninstall_from "$weird"; then fail "the uninstall took a PREFIX with a control character"; fi
    done
    expect_unchanged "$prefix" "$before"
}

relative_prefix_is_the_callers() {
    local before
    before=$(snapshot "$prefix")
    (cd "$prefix" && install_into out) || fail "the install failed"
    [ -x "$prefix/out/bin/quinnet5" ] || fail "PREFIX=out did not install into the caller's out"
    [ ! -e "$top/out/bin/quinnet5" ] || fail "PREFIX=out installed into the repository's out"
    (cd "$prefix" && uninstall_from out) || fail "the uninstall failed"
    expect_unchanged "$prefix" "$before"
}

uninstalling_twice_is_fine() {
    install_into "$prefix" || fail "the install failed"
    uninstall_from "$prefix" || fail "the first uninstall failed"
    uninstall_from "$prefix" || fail "the second uninstall failed"
    grep -q 'Nothing of quinnet5 is installed' "$log" || fail "it did not say nothing is installed"
}

manual_names_the_paths_used() {
    install_into "$prefix" || fail "the install failed"
    local page
    # As a reader sees it: roff's escaped minus and backslash as the characters they print.
    page=$(zcat "$prefix/share/man/man1/quinnet5.1.gz" | sed 's/\\-/-/g; s/\\e/\\/g')
    for path in "$prefix/bin/quinnet5" "$prefix/share/applications/org.quinnet5.quinnet5.desktop" \
        "$prefix/share/metainfo/org.quinnet5.quinnet5.metainfo.xml"; do
        grep -qF "$path" <<<"$page" || fail "the manual page does not name $path"
    done
    ! grep -qE '"/usr/(bin|share)/' <<<"$page" || fail "the manual page names /usr paths"
}

# The record decides what is deleted: one that points outside the prefix must be refused.
foreign_record_deletes_nothing() {
    echo "someone's file" >"$prefix/victim"
    mkdir -p "$prefix/p/share/quinnet5"
    local sum before
    sum=$(sha256sum <"$prefix/victim" | cut -c1-64)
    printf '# quinnet5 install record, version 1\nf %s ../victim\nD /\n' "$sum" \
        >"$prefix/p/share/quinnet5/installed"
    before=$(snapshot "$prefix")
    if uninstall_from "$prefix/p"; then fail "the uninstall acted on a record it should refuse"; fi
    expect_unchanged "$prefix" "$before"
    if install_into "$prefix/p"; then fail "the install went ahead over a record it cannot read"; fi
    expect_unchanged "$prefix" "$before"
}

run_case "install and uninstall: the prefix's own folders and file stay" round_trip_keeps_what_was_there
run_case "a user's own bin/quinnet5 stops the install; nothing changes" refuses_a_users_program
run_case "a link at bin/quinnet5 stops the install; nothing changes" refuses_a_link
run_case "a broken link at share/doc/quinnet5/copyright stops the install" refuses_a_broken_link
run_case "a file where share/applications must go stops it before any change" refuses_a_file_where_a_folder_goes
run_case "installed twice, then uninstalled: the prefix is as it was" reinstall_then_uninstall_restores
run_case "installed into a and b: each uninstall takes out its own" two_prefixes_each_uninstalled
run_case "a file changed since the install is kept, and the uninstall says so" changed_file_is_kept
run_case "an install that stops halfway is taken out by the uninstall" stopped_install_is_taken_out
run_case "PREFIX with a newline or a tab is refused; B/bin/quinnet5 survives" control_characters_are_refused
run_case "a relative PREFIX is taken from the caller's folder" relative_prefix_is_the_callers
run_case "uninstalling twice: the second says nothing is installed, status 0" uninstalling_twice_is_fine
run_case "the manual page names the paths the files went to" manual_names_the_paths_used
run_case "a record pointing outside its prefix deletes nothing" foreign_record_deletes_nothing

cases_done
