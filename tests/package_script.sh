#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# scripts/package.sh against what a careless or hostile machine puts in its way: links where
# its folders go, untracked secrets, files named like options, another user's folders, two
# runs at once and Ctrl-C. It runs on a small project of its own, in a folder whose name
# has a space, with a stand-in dpkg-buildpackage that lists the source it is given: the
# real build is deb_package's.
# usage: package_script.sh
set -uo pipefail
set -m  # background runs get a process group of their own, as from a terminal
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
# Helpers it runs are written to the build tree's scratch folder: /tmp may not let them run.
tmp=$(mktemp -d -p "${QUINNET_SCRATCH:-${TMPDIR:-/tmp}}")
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=tests/checks.sh
source "$(dirname "$0")/checks.sh"

# The stand-ins: dpkg-buildpackage lists the source's files, one a line (a link marked so),
# its arguments and its README in its output, which is the build's log, and leaves a
# made-up .deb and a file the build leaves that is no result; apt-get says what it was asked to install, and keeps a copy of it;
# sudo runs what it is given, so that the real one is never reached.
mkdir "$tmp/bin"
cat >"$tmp/bin/dpkg-buildpackage" <<'EOF'
#!/bin/sh
find . -mindepth 1 \( -type l -printf 'source: link %P\n' -o -printf 'source: %P\n' \) | sort
echo "arguments: $* | $DEB_BUILD_OPTIONS"
echo "README: $(cat README)"
echo scratch >../debhelper-scratch.txt
if [ -n "${FAKE_BUILD_STARTED:-}" ]; then
    echo "$$" >"$FAKE_BUILD_STARTED"
    for _ in $(seq 300); do [ -e "$FAKE_BUILD_RELEASE" ] && break; sleep 0.1; done
fi
[ -z "${FAKE_BUILD_FAIL:-}" ] || { echo "the stand-in fails"; exit 3; }
echo deb >../quinnet5_1.0.0_amd64.deb
EOF
chmod +x "$tmp/bin/dpkg-buildpackage"
cat >"$tmp/bin/apt-get" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$tmp/apt-args"
for last; do :; done
stat -c '%U %a' "\$(dirname "\$last")" "\$last" >"$tmp/apt-file"
cp "\$last" "$tmp/apt-deb"
EOF
chmod +x "$tmp/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/sudo"
chmod +x "$tmp/bin/sudo"
export PATH="$tmp/bin:$PATH"
# Its runs choose their own build folders; the caller's (the sanitizer build's) is not theirs.
unset BUILD_DIR

project="$tmp/a project"
fresh_project() {
    rm -rf "$project"
    mkdir -p "$project/scripts" "$project/debian" "$project/docs"
    cp "$top/scripts/package.sh" "$top/scripts/lib.sh" "$top/scripts/deps.sh" \
        "$top/scripts/guard.sh" "$project/scripts/"
    cp "$top/debian/changelog" "$top/debian/control" "$project/debian/"
    echo committed >"$project/README"
    echo gone >"$project/docs/deleted.txt"
    ln -s README "$project/readme-link"
    printf '/build*/\n' >"$project/.gitignore"
    git -C "$project" init -q
    git -C "$project" add -A
    git -C "$project" -c user.name=t -c user.email=t@t commit -qm fixture
}
package() {  # LOG [BUILD_DIR [FOLDER]]: package.sh in FOLDER (the project), its output in LOG
    (cd "${3:-$project}" && BUILD_DIR=${2:-build} scripts/package.sh) >"$1" 2>&1
}
package_and_install() {  # LOG [BUILD_DIR]
    (cd "$project" && BUILD_DIR=${2:-build} scripts/package.sh --install) >"$1" 2>&1
}
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
build_log=build/package/build.log

# What goes into the source: the tracked files with their uncommitted changes, and nothing
# untracked, whatever its name or wherever it leads.
fresh_project
echo secret >"$tmp/secret"
echo 'TOKEN=x' >"$project/.env"
ln -s "$tmp/secret" "$project/secret-link"
echo untracked >"$project/--attributes-only"
echo changed >"$project/README"
rm "$project/docs/deleted.txt"
echo staged >"$project/staged.txt" && git -C "$project" add staged.txt
check "a build from the tracked files" package "$tmp/log"
check "names what it built" contains "$tmp/log" "built build/package/quinnet5_${version}_"
list=$project/$build_log
check "an untracked .env stays out" lacks "$list" ".env"
check "an untracked link to a secret stays out" lacks "$list" "secret-link"
check "a file named like an option stays out" lacks "$list" "attributes-only"
check "a tracked link is a link" contains "$list" "source: link readme-link"
check "a file deleted since the commit is left out" lacks "$list" "deleted.txt"
check "a staged file goes in" contains "$list" "source: staged.txt"
check "an uncommitted change goes in" grep -qx "README: changed" "$list"
check "no build folder in the source" lacks "$list" "source: build"
check "built without the tests' tools" grep -qE -- '^arguments: .*-Pnocheck \| nocheck' "$list"
check "the result holds the finished files alone" \
    test "$(cd "$project/build/package/" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ')" = \
        ".made-by-package.sh build.log quinnet5_${version}_amd64.deb "
check "the checkout is left as it was" \
    test "$(git -C "$project" status --porcelain | sort)" = "$(printf '%s\n' ' D docs/deleted.txt' \
        ' M README' '?? --attributes-only' '?? .env' '?? secret-link' 'A  staged.txt' | sort)"
first=$(readlink "$project/build/package")
check "a second run replaces the first's result" package "$tmp/log"
check "  as a link to a folder of its own beside it" test "$(readlink "$project/build/package")" != "$first"
check "  the first's folder removed" test ! -e "$project/build/$first"
deb_name=quinnet5_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
check "--install" package_and_install "$tmp/log"
check "  hands apt-get the .deb as a file" grep -qx "/.*/$deb_name" "$tmp/apt-args"
check "  from the run's own folder, not the build folder" lacks "$tmp/apt-args" "/build/package/"
check "  which no one else can write to" \
    test "$(tr '\n' ' ' <"$tmp/apt-file")" = "$(id -un) 700 $(id -un) 644 "
check "  removed once installed" test ! -e "$(tail -n 1 "$tmp/apt-args")"

# Links and folders it did not make are refused, and what they lead to is untouched.
fresh_project
mkdir -p "$project/build" "$tmp/victim"
echo keep >"$tmp/victim/keep.txt"
ln -s "$tmp/victim" "$project/build/package"
check "build/package as a link is refused" not package "$tmp/log"
check "  saying why" contains "$tmp/log" "build/package was not made by this script"
check "  and what it leads to stays" test -f "$tmp/victim/keep.txt"
check "  and the link too" test -L "$project/build/package"
rm "$project/build/package"
mkdir "$project/build/package" && echo mine >"$project/build/package/notes.txt"
check "a build/package of someone else's making is refused" not package "$tmp/log"
check "  and kept" test -f "$project/build/package/notes.txt"

fresh_project
mkdir "$tmp/elsewhere"
ln -s "$tmp/elsewhere" "$project/build"
check "a build folder that is a link is refused" not package "$tmp/log"
check "  saying why" contains "$tmp/log" "build is a symbolic link"
check "  writing nothing where it leads" test -z "$(ls -A "$tmp/elsewhere")"

# Build folders of other names and kinds, a space in their name.
fresh_project
git -C "$project" init -q build
check "a build folder that is a checkout of its own" package "$tmp/log"
check "  stays out of the source" lacks "$project/$build_log" "source: build"
check "a build folder of another name" package "$tmp/log" "out of tree"
check "  stays out of the source" lacks "$project/out of tree/package/build.log" "source: out of tree"

# Folders others can write to, or that belong to another user, are refused; names it
# cannot check, before anything is made.
mkdir -m 1777 "$tmp/shared"
check "a build folder every user can write to is refused" not package "$tmp/log" "$tmp/shared"
check "  saying why" contains "$tmp/log" "$tmp/shared can be written by other users (mode 1777)"
check "a build folder of ours in a sticky folder builds" package "$tmp/log" "$tmp/shared/ours"
mkdir -m 777 -- "$project/-wide"
check "a build folder named like an option, every user can write to, is refused" \
    not package "$tmp/log" -wide
check "  saying why" contains "$tmp/log" "/-wide can be written by other users (mode 777)"
rmdir -- "$project/-wide"
check "a new build folder named like an option is made and built into" package "$tmp/log" -wide
check "  holding the result" test -f "$project/-wide/package/$deb_name"
newline=$tmp/a$'\n'b
mkdir -m 777 "$newline"
check "a build folder with a newline in its name is refused" \
    not package "$tmp/log" "$newline/build"
check "  saying why" contains "$tmp/log" "BUILD_DIR: its name holds a control character"
check "  before anything is made" test -z "$(ls -A "$newline")"
mkdir -m 755 "$tmp/acl"
if setfacl -m u:nobody:rwx "$tmp/acl" 2>/dev/null && setfacl -m "g:$(id -gn):rx" "$project/build"; then
    check "a build folder with an ACL granting write is refused" not package "$tmp/log" "$tmp/acl"
    check "  saying why" contains "$tmp/log" "$tmp/acl can be written by other users (mode 775)"
    check "a build folder with any ACL is refused" not package "$tmp/log"
    check "  saying why" contains "$tmp/log" "build has an access control list"
    setfacl -b "$project/build"
else
    echo "skipped: the ACL rows (no setfacl, or no ACLs on $tmp's file system)"
fi
if [ "$(id -u)" -eq 0 ]; then
    mkdir "$tmp/theirs" && chown nobody "$tmp/theirs"
    check "another user's build folder is refused" not package "$tmp/log" "$tmp/theirs"
    check "  saying why" contains "$tmp/log" "$tmp/theirs belongs to another user"
    check "  and left empty" test -z "$(ls -A "$tmp/theirs")"
else
    echo "skipped: another user's folder (needs root to make one)"
fi

# A build folder whose parent others can change, as an ACL lets them, or below a link of
# anyone's: refused, before anything is made there or where the link leads.
mkdir -m 755 "$tmp/open" "$tmp/led-to"
setfacl -m u:nobody:rwx "$tmp/open" 2>/dev/null || chmod 777 "$tmp/open"
check "a build folder whose parent others can change is refused" not package "$tmp/log" "$tmp/open/build"
check "  saying why" contains "$tmp/log" "$tmp/open can be written by other users"
check "  and making nothing there" test -z "$(ls -A "$tmp/open")"
ln -s "$tmp/led-to" "$tmp/link-above"
check "a build folder below a link is refused" not package "$tmp/log" "$tmp/link-above/build"
check "  saying why" contains "$tmp/log" "$tmp/link-above is a symbolic link"
check "  and making nothing where it leads" test -z "$(ls -A "$tmp/led-to")"

# A copy that is no checkout.
rm -rf "$tmp/copy" && cp -r "$project" "$tmp/copy" && rm -rf "$tmp/copy/.git" "$tmp/copy/build"
check "a copy that is no git checkout is refused" not package "$tmp/log" build "$tmp/copy"
check "  saying why" contains "$tmp/log" "no git checkout"

# A failed build says so, and keeps its log where the result would be.
fresh_project
export FAKE_BUILD_FAIL=1
check "a failed build fails" not package "$tmp/log"
unset FAKE_BUILD_FAIL
check "  saying so" contains "$tmp/log" "dpkg-buildpackage failed with status 3"
check "  its log kept" contains "$project/build/package/build.log" "the stand-in fails"

# Two runs at once, and Ctrl-C in the middle of one.
fresh_project
export FAKE_BUILD_STARTED=$tmp/started FAKE_BUILD_RELEASE=$tmp/release
rm -f "$tmp/started" "$tmp/release"
(cd "$project" && exec scripts/package.sh) >"$tmp/first.log" 2>&1 &
first=$!
for _ in $(seq 300); do [ -e "$tmp/started" ] && break; sleep 0.1; done
check "a second run while one builds is refused" not package "$tmp/log"
check "  saying why" contains "$tmp/log" "another package.sh is building in build"
: >"$tmp/release"
check "the first run ends well" wait "$first"

rm -f "$tmp/started" "$tmp/release"
(cd "$project" && exec scripts/package.sh) >"$tmp/log" 2>&1 &
run=$!
for _ in $(seq 300); do [ -e "$tmp/started" ] && break; sleep 0.1; done
kill -INT -- "-$run"  # Ctrl-C: the whole process group
wait "$run"
status=$?
check "Ctrl-C ends the run with 130" test "$status" -eq 130 ||
    { echo "    status $status, its output:"; sed 's/^/    /' "$tmp/log"; } >&2
check "  saying it was interrupted" \
    contains "$tmp/log" "interrupted by SIGINT; nothing of this run was kept, and the earlier result stays"
check "  not that the build failed" lacks "$tmp/log" "dpkg-buildpackage failed"
check "  leaving no work folder" test -z "$(find "$project" -maxdepth 1 -name 'build.package.*')"
check "  and the earlier result" test -f "$project/build/package/quinnet5_${version}_amd64.deb"

# SIGTERM to the script alone, as a service manager or kill sends it: the build ends too.
rm -f "$tmp/started" "$tmp/release"
(cd "$project" && exec scripts/package.sh) >"$tmp/log" 2>&1 &
run=$!
for _ in $(seq 300); do [ -s "$tmp/started" ] && break; sleep 0.1; done
builder=$(cat "$tmp/started")
sent=$SECONDS
kill -TERM "$run"
wait "$run"
check "SIGTERM to its PID ends the run with 143" test $? -eq 143
check "  within seconds, not when the build ends" test $((SECONDS - sent)) -lt 10
check "  and the build under way" not kill -0 "$builder"
check "  leaving no work folder" test -z "$(find "$project" -maxdepth 1 -name 'build.package.*')"
check "  and the earlier result" test -f "$project/build/package/quinnet5_${version}_amd64.deb"
unset FAKE_BUILD_STARTED FAKE_BUILD_RELEASE

# A mount inside the earlier result, which only root can make: nothing on it is removed.
if [ "$(id -u)" -eq 0 ] && mkdir "$project/build/package/mounted" &&
    mount -t tmpfs tmpfs "$project/build/package/mounted"; then
    echo keep >"$project/build/package/mounted/keep.txt"
    earlier=$project/build/$(readlink "$project/build/package")
    check "a mount in the earlier result: the new result takes its place" package "$tmp/log"
    check "  saying what stays" contains "$tmp/log" "stays in part: a mount in it"
    check "  and what is on it stays" test -f "$earlier/mounted/keep.txt"
    umount "$earlier/mounted"
else
    echo "skipped: a mount in the earlier result (needs root, and tmpfs)"
fi

finish "package.sh"
