#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# What the scripts take from the environment stays what it says: EXTRA_PACKAGES names
# packages to install, never apt-get's options or removals, and CMAKE_ARGS is split into
# words, never expanded as file names. CMake and apt-get here are stand-ins.
# usage: script_inputs.sh
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Helpers it runs are written to the build tree's scratch folder: /tmp may not let them run.
tmp=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=tests/checks.sh
source "$(dirname "$0")/checks.sh"

# Stand-ins that record what they were given, so that apt-get is never reached for real,
# nor sudo, which would run the real one; cmake fails, which ends the test command there.
mkdir "$tmp/bin"
for tool in cmake:1 apt-get:0; do
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/%s.args"\nexit %s\n' "$tmp" "${tool%:*}" "${tool#*:}" \
        >"$tmp/bin/${tool%:*}"
    chmod +x "$tmp/bin/${tool%:*}"
done
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/sudo"
chmod +x "$tmp/bin/sudo"

# apt-cache knows the names an archive's lists would, many of them beginning as the name
# asked for does, more than a pipe holds.
# shellcheck disable=SC2016  # the stand-in's own $1
printf '#!/bin/sh\n[ "$1" = pkgnames ] && printf "%%s\\n" q5-missing.lib++0 xterm xtermcontrol lxterminal &&
    seq -f "q5-missing.lib++0-%%g" 100000\n' >"$tmp/bin/apt-cache"
chmod +x "$tmp/bin/apt-cache"

# Each word that apt-get would read as more than a package to install: an option, a removal,
# a version, a release, an architecture, a pattern.
for word in -o xvfb- xvfb=2:21 xvfb/bookworm xvfb:i386 'xvfb*' '?name(xvfb)' Xvfb; do
    PATH="$tmp/bin:$PATH" EXTRA_PACKAGES="$word" "$top/scripts/deps.sh" build >"$tmp/log" 2>&1
    check "'$word' in EXTRA_PACKAGES is refused" test $? -eq 2
    check "  saying which" grep -qF "EXTRA_PACKAGES holds '$word'" "$tmp/log"
    check "  before apt-get runs" test ! -e "$tmp/apt-get.args"
done
# A name of no package, which apt-get would take for a pattern of every name it matches.
for word in xterm. xterm.+ q5-missing; do
    rm -f "$tmp/apt-get.args"
    PATH="$tmp/bin:$PATH" EXTRA_PACKAGES="$word" "$top/scripts/deps.sh" build >"$tmp/log" 2>&1
    check "'$word', no package's name, is refused" test $? -eq 2
    check "  saying which" grep -qF "no package is named '$word'" "$tmp/log"
    check "  before apt-get installs anything" not grep -qx install "$tmp/apt-get.args"
done
rm -f "$tmp/apt-get.args"
# A plain name, with the characters Debian's names may hold, reaches apt-get as written.
PATH="$tmp/bin:$PATH" EXTRA_PACKAGES="q5-missing.lib++0" "$top/scripts/deps.sh" build >"$tmp/log" 2>&1
check "a plain package name is handed to apt-get" grep -qx -- "q5-missing.lib++0" "$tmp/apt-get.args"
check "  the archive's lists, which know it, not fetched again" not grep -qx update "$tmp/apt-get.args"
# Lists that know the name but are too old for its files, on a machine kept long: the
# install fails until they are fetched again, then is tried once more.
mkdir "$tmp/stale"
# shellcheck disable=SC2016  # the stand-in's own variables
printf '#!/bin/sh\necho "$*" >>"%s/apt-get.calls"\ncase $* in *install*) grep -q update "%s/apt-get.calls" ;; esac\n' \
    "$tmp" "$tmp" >"$tmp/stale/apt-get"
chmod +x "$tmp/stale/apt-get"
PATH="$tmp/stale:$tmp/bin:$PATH" EXTRA_PACKAGES="q5-missing.lib++0" "$top/scripts/deps.sh" build >"$tmp/log" 2>&1
check "stale lists: the install succeeds" test $? -eq 0
check "  on its second try, once the lists are fetched" \
    test "$(grep -oE '^(install|update)' "$tmp/apt-get.calls" | tr '\n' ' ')" = "install update install "

# A wait that is not a number of seconds is refused, and nothing written in it runs.
# shellcheck disable=SC2016  # the command is the input's, for bash's arithmetic to find
for wait in 'PATH[$(touch "$tmp/ran")0]' 1e3 -1 ' 5'; do
    QUINNET_WAIT_SECONDS=$wait "$top/tests/run_program.sh" /bin/true >"$tmp/log" 2>&1
    check "QUINNET_WAIT_SECONDS='$wait' is refused" test $? -eq 2
    check "  saying why" grep -qF "not a number of seconds" "$tmp/log"
    check "  running nothing in it" test ! -e "$tmp/ran"
done

PATH="$tmp/bin:$PATH" BUILD_DIR="$tmp/build" CMAKE_ARGS="-DA=1 *.md" \
    "$top/scripts/test.sh" >"$tmp/log" 2>&1
check "CMAKE_ARGS split at its space" grep -qx -- "-DA=1" "$tmp/cmake.args"
check "  and a pattern in it passed as written" grep -qxF -- "*.md" "$tmp/cmake.args"
check "  not as the files it matches" not grep -qx README.md "$tmp/cmake.args"

# A BUILD_DIR that someone else could have filled (CMake's cache there names code to run) or
# could still change: refused by run.sh and test.sh before CMake reads it.
mkdir -m 777 "$tmp/pub" && mkdir -m 755 "$tmp/pub/b" "$tmp/real"
ln -s "$tmp/real" "$tmp/link"
for row in "pub/b:$tmp/pub can be written by other users (mode 777)" \
    "link/b:$tmp/link is a symbolic link"; do
    for script in run.sh test.sh; do
        rm -f "$tmp/cmake.args"
        PATH="$tmp/bin:$PATH" BUILD_DIR="$tmp/${row%%:*}" "$top/scripts/$script" >"$tmp/log" 2>&1
        check "$script with BUILD_DIR $tmp/${row%%:*} is refused" test $? -eq 1
        check "  saying why" grep -qF "BUILD_DIR: ${row#*:}" "$tmp/log"
        check "  before cmake runs" test ! -e "$tmp/cmake.args"
    done
done
check "  and nothing is made where the link leads" test -z "$(ls -A "$tmp/real")"

finish "scripts' inputs"
