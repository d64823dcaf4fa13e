#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
# Every file says whose it is and under what licence (reuse lint), and debian/copyright
# says the same: one holder, and the MIT licence, which Debian calls Expat. The files are
# those git tracks, as the work tree has them: a developer's untracked notes are no file of
# the project's.
# usage: check_licence.sh REUSE [CHECKOUT]     (default: this one)
set -euo pipefail
reuse=${1:?usage: $0 REUSE [CHECKOUT]}
top=$(cd "${2:-$(dirname "$0")/..}" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
tracked=$(mktemp -d)
trap 'rm -rf "$tracked"' EXIT
(cd "$top" && git ls-files -z | tar --null -T - --ignore-failed-read -cf - 2>/dev/null) |
    tar -C "$tracked" -xf -

"$reuse" --root "$tracked" lint
# The tags spelled in two parts, so that reuse does not read these lines as this file's own.
copyright=SPDX-FileCopyright""Text licence=SPDX-License""-Identifier
holders=$(git -C "$top" grep -h -o "$copyright: .*" | sed "s/^$copyright: //; s/ *\(-->\)\{0,1\}\$//" |
    LC_ALL=C sort -u)
holders+=$'\n'$(sed -n 's/^Copyright: //p' "$top/.reuse/dep5")
holders=$(LC_ALL=C sort -u <<<"$holders")
licences=$(git -C "$top" grep -h -o "$licence: [A-Za-z0-9.-]*" | sed "s/^$licence: //" | LC_ALL=C sort -u)
[ "$(wc -l <<<"$holders")" -eq 1 ] || fail "more than one holder: $holders"
[ "$licences" = MIT ] || fail "licences other than MIT: $licences"
debian_holder=$(sed -n 's/^Copyright: //p' "$top/debian/copyright")
[ "$debian_holder" = "$holders" ] ||
    fail "debian/copyright names '$debian_holder', the files '$holders'"
grep -qx 'License: Expat' "$top/debian/copyright" || fail "debian/copyright's licence is not Expat"
echo "every file: $holders, MIT; debian/copyright agrees"
