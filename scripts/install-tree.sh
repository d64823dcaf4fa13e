#!/usr/bin/env bash
# The file work of scripts/install.sh and scripts/uninstall.sh, run as the user who will
# write to the prefix (root, through sudo, where the calling user cannot), so that what it
# checks is what it then changes. Not a command of its own.
#
# usage: install-tree.sh install STAGE PREFIX   places the tree staged at STAGE/PREFIX
#        install-tree.sh uninstall PREFIX       takes out what PREFIX's record lists
#
# Each prefix keeps its own record, PREFIX/share/quinnet5/installed: every file the install
# wrote, with its SHA-256 ("f SUM PATH", inside the prefix), every folder it made inside
# the prefix ("d PATH") and the prefix and its parents where it made them ("D /PATH").
# While an install runs, lines are only ever added to it, so that an install that stops
# halfway can still be taken out.
set -euo pipefail
export LC_ALL=C

record_folder=share/quinnet5
header="# quinnet5 install record, version 1"

say() { printf '%s\n' "$*"; }
die() { printf '%s\n' "$*" >&2; exit 1; }

# A path inside the prefix: relative, no control characters, no "." or ".." parts.
valid_relative() {
    local part
    [ -n "$1" ] && [[ $1 != /* && $1 != *[[:cntrl:]]* ]] || return 1
    IFS=/ read -r -a parts <<<"$1"
    for part in "${parts[@]}"; do
        [[ -n $part && $part != . && $part != .. ]] || return 1
    done
}

at() {  # the full path of a path inside the prefix
    if [ "$prefix" = / ]; then say "/$1"; else say "$prefix/$1"; fi
}

sha() { sha256sum <"$1" | cut -c1-64; }

present() { [ -e "$1" ] || [ -L "$1" ]; }

# What the record says: file_sum[path]=SHA-256 of what was written there (the last line for
# a path counts), file_order (each path once), made (the folders made inside the prefix)
# and made_outside (the prefix and its parents, where made).
declare -A file_sum=()
file_order=()
made=()
made_outside=()
read_record() {
    local line rel sum number=0
    [ -f "$record" ] && [ ! -L "$record" ] || return 1
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        if [ "$number" -eq 1 ]; then
            [ "$line" = "$header" ] || return 1
            continue
        fi
        case $line in
            "f "*)
                sum=${line:2:64}
                rel=${line:67}
                [[ $sum =~ ^[0-9a-f]{64}$ && ${line:66:1} == " " ]] && valid_relative "$rel" ||
                    return 1
                [ -n "${file_sum[$rel]+set}" ] || file_order+=("$rel")
                file_sum[$rel]=$sum
                ;;
            "d "*)
                rel=${line:2}
                valid_relative "$rel" || return 1
                [[ " ${made[*]} " == *" $rel "* ]] || made+=("$rel")
                ;;
            "D "*)
                rel=${line:2}
                # Only the prefix itself or a folder above it.
                [[ $rel == / || ( $rel == /* && ( $prefix == "$rel" || $prefix == "$rel"/* ) ) ]] ||
                    return 1
                [[ " ${made_outside[*]} " == *" $rel "* ]] || made_outside+=("$rel")
                ;;
            *) return 1 ;;
        esac
    done <"$record"
    [ "$number" -ge 1 ]
}

# The Debian package that holds each of the given paths, as dpkg sees them: the path itself
# and the path with its links resolved (on merged systems /bin/x is /usr/bin/x).
declare -A owner=()
find_owners() {
    command -v dpkg-query >/dev/null || return 0
    local given path patterns=() line packages held
    declare -A asked=()
    for given in "$@"; do
        for path in "$given" "$(realpath -m -- "$given")"; do
            [ -n "${asked[$path]+set}" ] && continue
            asked[$path]=1
            # Literal, even where a folder's name holds a wildcard character.
            patterns+=("$(sed 's/[][*?\\]/\\&/g' <<<"$path")")
        done
    done
    while IFS= read -r line; do
        [[ $line == diversion* || $line != *": "* ]] && continue
        packages=${line%%: *}
        held=${line#*: }
        owner[$held]=$packages
    done < <(dpkg-query -S "${patterns[@]}" 2>/dev/null || true)
}
owner_of() {
    local resolved
    resolved=$(realpath -m -- "$1")
    say "${owner[$1]:-${owner[$resolved]:-}}"
}

install_tree() {
    local stage=$1 tree rel path tmp conflicts=() new_files=() new_folders=() keep_made=()
    tree=$stage/$prefix
    [ -d "$tree" ] || die "install-tree.sh: nothing is staged at $tree"
    mapfile -t new_files < <(cd "$tree" && find . -mindepth 1 ! -type d -printf '%P\n' | sort)
    mapfile -t new_folders < <({ cd "$tree" && find . -mindepth 1 -type d -printf '%P\n'
                                 printf "%s\n" share "$record_folder"; } | sort -u)
    for rel in "${new_files[@]}" "${new_folders[@]}"; do
        valid_relative "$rel" || die "install-tree.sh: the build stages an odd path: $rel"
    done

    if present "$record" && ! read_record; then
        conflicts+=("$record is not a record this install can read")
    fi
    # The prefix and the folders above it that are not there yet; the nearest one that is
    # must be a folder.
    local above=() probe=$prefix
    while ! present "$probe"; do
        above=("$probe" "${above[@]}")
        probe=$(dirname -- "$probe")
    done
    [ -d "$probe" ] || conflicts+=("$probe is a file where a folder must go")
    for rel in "${new_folders[@]}"; do
        path=$(at "$rel")
        if [ -L "$path" ] && [ ! -e "$path" ]; then
            conflicts+=("$path is a broken link where a folder must go")
        elif [ -e "$path" ] && [ ! -d "$path" ]; then
            conflicts+=("$path is a file where a folder must go")
        fi
    done
    for rel in "${new_files[@]}"; do
        path=$(at "$rel")
        present "$path" || continue
        if [ -f "$path" ] && [ ! -L "$path" ] && [ "${file_sum[$rel]:-}" = "$(sha "$path")" ]; then
            continue  # written by an earlier install here, and unchanged since
        fi
        conflicts+=("$path is not a file this install wrote: it was there before, or has changed since")
    done
    local paths=()
    for rel in "${new_files[@]}"; do paths+=("$(at "$rel")"); done
    find_owners "${paths[@]}"
    for path in "${paths[@]}"; do
        local package
        package=$(owner_of "$path")
        [ -z "$package" ] || conflicts+=("$path belongs to the Debian package $package")
    done
    if [ ${#conflicts[@]} -gt 0 ]; then
        printf 'Nothing was installed into %s, because:\n' "$prefix" >&2
        printf '  %s\n' "${conflicts[@]}" >&2
        die "Move those files away, or choose another PREFIX."
    fi

    # From here on, every change is on the record before the next one is made.
    local stopped
    stopped="The install stopped halfway. $record lists what it placed: PREFIX=$(printf %q "$prefix") scripts/uninstall.sh takes it out."
    local made_now=() made_above=()
    for path in "${above[@]}"; do
        mkdir -- "$path" || die "$stopped"
        made_above+=("$path")
    done
    for rel in share "$record_folder"; do
        path=$(at "$rel")
        if [ ! -e "$path" ]; then
            mkdir -- "$path" || die "$stopped"
            made_now+=("$rel")
        fi
    done
    if ! present "$record"; then
        say "$header" >"$record" || die "could not write $record"
    fi
    for path in "${made_above[@]}"; do say "D $path" >>"$record"; done
    for rel in "${made_now[@]}"; do say "d $rel" >>"$record"; done
    for rel in "${new_folders[@]}"; do
        path=$(at "$rel")
        [ -e "$path" ] && continue
        mkdir -- "$path" || die "$stopped"
        say "d $rel" >>"$record" || die "$stopped"
        made_now+=("$rel")
    done
    for rel in "${new_files[@]}"; do
        path=$(at "$rel")
        tmp=$(mktemp -- "$(dirname -- "$path")/.quinnet5-XXXXXX") || die "$stopped"
        if ! { cp -- "$tree/$rel" "$tmp" && chmod --reference="$tree/$rel" -- "$tmp" &&
               mv -f -- "$tmp" "$path"; }; then
            rm -f -- "$tmp"
            die "$stopped"
        fi
        say "f $(sha "$tree/$rel") $rel" >>"$record" || die "$stopped"
    done

    # A file an earlier install wrote that this one does not: taken out if unchanged.
    declare -A placed=()
    for rel in "${new_files[@]}"; do placed[$rel]=1; done
    for rel in "${file_order[@]}"; do
        [ -n "${placed[$rel]+set}" ] && continue
        path=$(at "$rel")
        if [ -f "$path" ] && [ ! -L "$path" ] && [ "${file_sum[$rel]}" = "$(sha "$path")" ]; then
            rm -f -- "$path"
        elif present "$path"; then
            say "kept $path: an earlier install wrote it, and it has changed since"
        fi
    done

    # The record, written anew: this install's files and every folder an install here made.
    for rel in "${made[@]}" "${made_now[@]}"; do
        path=$(at "$rel")
        [ -d "$path" ] && [ ! -L "$path" ] && [[ " ${keep_made[*]} " != *" $rel "* ]] &&
            keep_made+=("$rel")
    done
    tmp=$(mktemp -- "$(at "$record_folder")/.installed-XXXXXX")
    {
        say "$header"
        for path in "${made_outside[@]}" "${made_above[@]}"; do say "D $path"; done
        for rel in "${keep_made[@]}"; do say "d $rel"; done
        for rel in "${new_files[@]}"; do say "f $(sha "$tree/$rel") $rel"; done
    } >"$tmp"
    chmod 644 -- "$tmp"
    mv -f -- "$tmp" "$record"
    say "installed ${#new_files[@]} files into $prefix; PREFIX=$(printf %q "$prefix") scripts/uninstall.sh takes them out"
}

uninstall_tree() {
    local rel path package removed=0 folders=0 kept=0
    if ! present "$record"; then
        say "Nothing of quinnet5 is installed in $prefix (there is no $record)."
        return 0
    fi
    read_record || die "$record is not a record this install can read: nothing was taken out."
    local paths=()
    for rel in "${file_order[@]}"; do paths+=("$(at "$rel")"); done
    find_owners "${paths[@]}"
    for rel in "${file_order[@]}"; do
        path=$(at "$rel")
        present "$path" || continue
        package=$(owner_of "$path")
        if [ -L "$path" ] || [ ! -f "$path" ]; then
            say "kept $path: it is no longer the file the install wrote"
        elif [ -n "$package" ]; then
            say "kept $path: it belongs to the Debian package $package now"
        elif [ "${file_sum[$rel]}" != "$(sha "$path")" ]; then
            say "kept $path: it has changed since it was installed"
        else
            rm -f -- "$path" || die "could not take out $path: nothing more was taken out."
            removed=$((removed + 1))
            continue
        fi
        kept=$((kept + 1))
    done
    rm -f -- "$record"
    # Only the empty ones, deepest first: a folder's path is longer than its parent's.
    local folder list=()
    for rel in "${made[@]}"; do list+=("$(at "$rel")"); done
    list+=("${made_outside[@]}")
    while IFS= read -r folder; do
        if [ -d "$folder" ] && [ ! -L "$folder" ] && [ -z "$(ls -A -- "$folder")" ]; then
            rmdir -- "$folder" && folders=$((folders + 1))
        fi
    done < <(for folder in "${list[@]}"; do printf '%s\t%s\n' "${#folder}" "$folder"; done |
             sort -rn | cut -f2-)
    say "took $removed files and $folders folders out of $prefix"
    [ "$kept" -eq 0 ] || say "kept $kept files that changed since, or that a package holds now"
}

case ${1:-} in
    install) [ $# -eq 3 ] || die "usage: $0 install STAGE PREFIX"; prefix=$3 ;;
    uninstall) [ $# -eq 2 ] || die "usage: $0 uninstall PREFIX"; prefix=$2 ;;
    *) die "usage: $0 install STAGE PREFIX | uninstall PREFIX" ;;
esac
[[ $prefix == /* && $prefix != *[[:cntrl:]]* ]] || die "install-tree.sh: odd prefix"
record=$(at "$record_folder")/installed
if [ "$1" = install ]; then install_tree "$2"; else uninstall_tree; fi
